/*
 * Compares the account and group balance queries of a company database with
 * LedgerRows::CurrentBalance, asked for one account at a time. The fixture writes accounts by
 * plain SQL and posts journals through LedgerRows, so the queries read postings made by the
 * program's own code. One test spreads pseudo-random postings over many accounts, the other uses a
 * small ledger that can be worked out by hand. A debit raises a balance and a credit lowers it.
 */
#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "platform/Money.h"

#include "TestFixtures.h"

#include <QRandomGenerator>
#include <map>

namespace {

class MasterListQueriesTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        CompanyFiles::PrepareConnection(Db());
    }
    void AddAccount(int64_t code, const QString& name, const QString& group, Money opBal)
    {
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES (?, ?, ?, ?)"),
            code, name, group, opBal);
        LedgerRows::AddPlaceholder(Db(), code);
    }
    // Posts one journal as two mirrored rows: each names the other's account in RefAccCode, and
    // the debit of one equals the credit of the other. With srNo 1 the date is 2 April 2026; the
    // remainder by 300 keeps it within 299 days of 1 April.
    void Post(int64_t srNo, int64_t debitAcc, int64_t creditAcc, Money amount)
    {
        LedgerRows::Row d, c;
        d.SrNo = c.SrNo = srNo;
        d.Type = c.Type = LedgerRows::Types::Journal;
        d.Date = c.Date = QDate(2026, 4, 1).addDays(srNo % 300);
        d.AccCode = c.RefAccCode = debitAcc;
        c.AccCode = d.RefAccCode = creditAcc;
        d.Damt = c.Camt = amount;
        LedgerRows::PostDocument(Db(), { d, c });
    }
    // The first column is read as an integer, so a query must select a numeric key. A key that
    // comes twice keeps its last amount.
    std::map<int64_t, Money> Balances(const QString& sql)
    {
        std::map<int64_t, Money> out;
        Statement st = Db().Query(sql);
        while (st.Step())
            out[st.Column(0).ToInt()] = st.Column(1).ToMoney();
        return out;
    }
};

// The balance lists agree with the one balance of the ledger for every account, and each group's
// balance is the sum of its accounts'.
TEST_F(MasterListQueriesTest, BalancesAreTheCurrentBalancesOfEveryAccount)
{
    // The fixed seed gives the same accounts and amounts on each run, so a failure can be
    // repeated.
    QRandomGenerator rng(50);
    const QString groups[] = { QStringLiteral("CASH"), QStringLiteral("SALE"), QStringLiteral("2500") };
    for (int64_t code = 101; code <= 140; ++code)
        AddAccount(code, QStringLiteral("PARTY %1").arg(code), groups[rng.bounded(3)],
            Money::FromUnits((int64_t(rng.bounded(2000001)) - 1000000) * 100));
    for (int64_t n = 1; n <= 400; ++n) {
        const int64_t a = 1 + rng.bounded(140);
        const int64_t b = 1 + rng.bounded(140);
        // Only codes 1 to 6, which the company holds from the start, and 101 to 140, added above,
        // are posted to. Around one draw in ten passes, so some 40 of the 400 numbers become
        // journals.
        if ((a > 6 && a < 101) || (b > 6 && b < 101) || a == b)
            continue;
        Post(n, a, b, Money::FromUnits(int64_t(rng.bounded(1, 50000000)) * 100));
    }
    const auto listed = Balances(
        QStringLiteral("SELECT \"Account Code\", \"Cu Balance\" FROM qry_TrialBalanceWithGroupReport"));
    const int64_t accounts = Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt();
    // The loop below walks only the listed accounts; this count is what shows that none is
    // missing.
    ASSERT_EQ(int64_t(listed.size()), accounts);
    for (const auto& [code, amount] : listed) {
        SCOPED_TRACE(code);
        EXPECT_EQ(amount, LedgerRows::CurrentBalance(Db(), code).Amount);
    }
    // Each group's balance is the sum of its accounts' balances.
    const auto byGroup = Balances(QStringLiteral(
        "SELECT g.rowid, b.CuBal FROM qry_GroupBalances AS b JOIN tbl_GroupMaster AS g ON g.Code = b.Code"));
    // Walks the group master, so a group without accounts must be listed too, with 0: at() throws
    // for a group the query left out.
    Statement st = Db().Query(QStringLiteral("SELECT rowid, Code FROM tbl_GroupMaster"));
    int groupsSeen = 0;
    while (st.Step()) {
        Money sum;
        Statement acc = Db().Query(
            QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE GrpCode = ?"), st.Column(1).ToText());
        while (acc.Step())
            sum += LedgerRows::CurrentBalance(Db(), acc.Column(0).ToInt()).Amount;
        EXPECT_EQ(byGroup.at(st.Column(0).ToInt()), sum) << st.Column(1).ToText().toStdString();
        ++groupsSeen;
    }
    EXPECT_EQ(size_t(groupsSeen), byGroup.size());
}

// The outstanding lists hold the accounts and groups whose balance is not 0, and no other.
TEST_F(MasterListQueriesTest, OutstandingListsLeaveOutClearedAccountsAndGroups)
{
    AddAccount(101, QStringLiteral("AMBICA MILLS"), QStringLiteral("SALE"), Money::Rupees(500));
    AddAccount(102, QStringLiteral("CHETAN & SONS"), QStringLiteral("SALE"), Money());
    AddAccount(103, QStringLiteral("D'SOUZA & CO"), QStringLiteral("2500"), Money::Rupees(-100));
    // 101 cleared by a payment of its whole balance; 103 owes 100 less 40.
    Post(1, 1, 101, Money::Rupees(500));
    // Account 1 took in 500 above and pays out 40 here, which leaves the 460 expected below.
    Post(2, 103, 1, Money::Rupees(40));
    const auto accounts = Balances(
        QStringLiteral("SELECT AccCode, CuBal FROM qry_AccountOutStandingReport ORDER BY AccCode"));
    const std::map<int64_t, Money> expected { { 1, Money::Rupees(460) }, { 103, Money::Rupees(-60) } };
    EXPECT_EQ(accounts, expected);
    // Group codes are text and sort as text, so 2500 comes before CASH.
    Statement st
        = Db().Query(QStringLiteral("SELECT Code, CuBal FROM qry_GroupOutStandingReport ORDER BY Code"));
    QStringList groups;
    while (st.Step())
        groups << st.Column(0).ToText() + u'=' + st.Column(1).ToMoney().ToText();
    // SALE and the groups without balances are left out.
    EXPECT_EQ(groups, QStringList({ QStringLiteral("2500=-60"), QStringLiteral("CASH=460") }));
}

} // namespace
