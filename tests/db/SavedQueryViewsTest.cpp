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

// A connection that makes only the views a query reads can run that query, and has no other.
TEST_F(SavedQueryViews, EachQueryPreparesWithOnlyTheViewsItReads)
{
    for (const QString& name : SavedQueries::Names()) {
        Database bare = Database::Open(Db().Path());
        try {
            SavedQueries::CreateViewsRead(bare, name);
            SavedQuery(bare, name);
        } catch (const DbError& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.Message().toStdString();
        }
    }
    Database bare = Database::Open(Db().Path());
    SavedQueries::CreateViewsRead(bare, QStringLiteral("qry_TrialBalanceUpto"));
    EXPECT_EQ(bare.Scalar(QStringLiteral("SELECT group_concat(name) FROM temp.sqlite_master")).ToText(),
        QStringLiteral("qry_GroupMasterReport"));
}

} // namespace
