#include "db/SavedQueries.h"

#include "TestFixtures.h"

namespace {

class SavedQueryViews : public CompanyTest { };

TEST_F(SavedQueryViews, EveryQueryPreparesOnAFreshCompany)
{
    EXPECT_TRUE(SavedQueries::CreateViews(Db()).isEmpty());
    ASSERT_FALSE(SavedQueries::Names().isEmpty());
    for (const QString& name : SavedQueries::Names()) {
        try {
            SavedQuery(Db(), name);
        } catch (const DbError& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.Message().toStdString();
        }
    }
}

} // namespace
