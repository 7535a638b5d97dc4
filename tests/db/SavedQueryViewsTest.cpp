#include "db/SavedQueries.h"

#include "TestFixtures.h"

#include <QFile>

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

// The outstanding bills as on a date are worked out in one part that the bill-wise lists of
// receipts and payments and the outstanding reports both take, each with its own parameters.
TEST_F(SavedQueryViews, TheOutstandingQueriesShareTheirAsOnPart)
{
    QFile part(QStringLiteral(":/sql/queries/parts/OutStandingAsOn.sql"));
    ASSERT_TRUE(part.open(QIODevice::ReadOnly));
    const QString marked = QStringLiteral("marked AS (");
    ASSERT_TRUE(QString::fromUtf8(part.readAll()).contains(marked));
    for (const char* name : { "qry_OutStandingBillWiseTotRecPayAndTotBal", "qry_OutStandingBillsRecPay" }) {
        const QString sql = SavedQueries::Sql(QString::fromLatin1(name));
        EXPECT_EQ(sql.count(marked), 1) << name;
        EXPECT_FALSE(sql.contains(QStringLiteral("--"))) << name;
    }
}

} // namespace
