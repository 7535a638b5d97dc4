/*
 * Builds trial balances over a small set of books and over random ones, and checks the rows, the
 * in-use flag and the messages to the user. Every kind of run writes the same table,
 * tbl_TempTrialBalanceUpto, so a test copies the rows it wants to compare before it starts the
 * next run. A run either replaces all the rows or leaves the earlier ones as they were, also when
 * it fails or another connection holds the flag. Balances are signed, debits positive, and obey
 * CuBal = OpBal + DbAmt - CrAmt.
 */
#include "TrialBalanceTestData.h"

#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "finalaccounts/TrialBalanceReport.h"

#include <QRandomGenerator>
#include <functional>

namespace {

using TrialBalanceOutcome = TrialBalance::Outcome;
using Run = TrialBalance::Run;

class TrialBalanceTest : public TrialBalanceCompanyTest {
protected:
    void SetUp() override
    {
        TrialBalanceCompanyTest::SetUp();
        // One group with a main group and one without, in different categories, so that the joins
        // to the group and category names are tested both ways.
        AddGroup(QStringLiteral("SD"), QStringLiteral("SUNDRY DEBTORS"), 1003, QStringLiteral("6500"));
        AddGroup(QStringLiteral("EXP"), QStringLiteral("EXPENSES"), 1002, QString());
        AddAccount(101, QStringLiteral("AMBICA"), QStringLiteral("SD"), Money::Rupees(1000));
        AddAccount(102, QStringLiteral("BHARAT"), QStringLiteral("SD"), Money());
        // Never posted, never given a placeholder.
        AddAccount(150, QStringLiteral("NEW PARTY"), QStringLiteral("EXP"), Money(), false);
        // The debited account comes first: 500 from AMBICA into account 1 in May, then 300 from
        // account 1 to BHARAT in July. The dates lie on either side of 31 May, where the tests
        // split the year.
        Post(1, QDate(2026, 5, 10), 1, 101, Money::Rupees(500));
        Post(2, QDate(2026, 7, 15), 102, 1, Money::Rupees(300));
    }

    // "code OpBal DbAmt CrAmt CuBal" of the accounts the cases look at, in rupees.
    QStringList Rows() const
    {
        QStringList out;
        const auto rows = Read();
        // An account without a row is left out of the list instead of shown as zeros, so a missing
        // row and a row of zeros compare differently.
        for (int64_t code : { 1, 101, 102, 150 }) {
            const auto it = rows.find(code);
            if (it == rows.end())
                continue;
            const Account& a = it->second;
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(code)
                       .arg(a.OpBal.ToText(), a.DbAmt.ToText(), a.CrAmt.ToText(), a.CuBal.ToText());
        }
        return out;
    }
};

TEST_F(TrialBalanceTest, EveryAccountHasItsRowWithTheGroupsOfItsGroupMaster)
{
    ASSERT_EQ(TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2027, 3, 31)), TrialBalanceOutcome::Filled);
    const auto rows = Read();
    // Account 150 has no ledger row at all; the equal counts show that the build starts from the
    // account master and not from the ledger.
    EXPECT_EQ(
        int(rows.size()), int(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt()));
    EXPECT_EQ(rows.at(101).GroupName, QStringLiteral("SUNDRY DEBTORS"));
    EXPECT_EQ(rows.at(101).MainGroup, QStringLiteral("6500"));
    EXPECT_EQ(rows.at(101).CategoryCode, 1003);
    EXPECT_EQ(rows.at(2).GroupName, QStringLiteral("SALES ACCOUNTS"));
    EXPECT_EQ(rows.at(2).CategoryCode, 1001);
    // Its category's name, group code and account name come along.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT CategoryName || '/' || GroupCode || '/' || AccName FROM "
                                         "tbl_TempTrialBalanceUpto WHERE AccCode = 150"))
                  .ToText(),
        QStringLiteral("PROFIT & LOSS ACCOUNT/EXP/NEW PARTY"));
}

// Each case starts from a build up to 31 May and then asks for June and July.
TEST_F(TrialBalanceTest, RunsReplaceTheRowsWholeOrNotAtAll)
{
    // Up to 31 May the postings of July are not in yet: AMBICA has 1000 - 500 = 500, and BHARAT is
    // still at 0.
    const QStringList first { "1 0 500 0 500", "101 1000 0 500 500", "102 0 0 0 0", "150 0 0 0 0" };
    // June and July: May's movements are brought into OpBal.
    const QStringList second { "1 500 0 300 200", "101 500 0 0 500", "102 0 300 0 300", "150 0 0 0 0" };
    // A second connection to the same company file plays the other workstation. It stays open over
    // all the cases, as their functions use it by reference.
    Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    // Before sets up the obstacle and After removes it. Expected is looked at only when Fails is
    // false, so the failing cases fill it with a value that is not compared.
    struct Case {
        const char* Name;
        std::function<void()> Before;
        std::function<void()> After;
        bool Fails; // a DbError reaches the caller
        TrialBalanceOutcome Expected;
        QStringList Rows;
        const char* FlagAfter;
        QStringList Told;
    } cases[] = {
        { "a second run holds only its own rows", [] {}, [] {}, false, TrialBalanceOutcome::Filled, second,
            "NO", {} },
        { "another workstation is building",
            [&] {
                // Setting the flag is enough to look like a running build; no lock is held, so the
                // refusal comes from the flag alone.
                other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempTrialBalanceUpto = 'YES'"));
            },
            [&] {
                other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempTrialBalanceUpto = 'NO'"));
            },
            false, TrialBalanceOutcome::InUse, first, "YES", { "Report In Use. Please Retry..." } },
        { "a row that cannot be written",
            [&] {
                // A TEMP trigger exists on this connection only and is not stored in the company
                // file. It refuses a single account's row, so rows already written by the run have
                // to be taken back for the first set to reappear.
                Db().ExecScript(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON "
                                               "tbl_TempTrialBalanceUpto WHEN NEW.AccCode = 102 "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            },
            [&] { Db().ExecScript(QStringLiteral("DROP TRIGGER temp.refuse")); }, true,
            TrialBalanceOutcome::Filled, first, "NO", {} },
        { "the company database is busy",
            [&] {
                // Shortened so that the case fails after 50 ms instead of the usual wait; After
                // puts the usual value back.
                Db().SetBusyTimeout(50);
                // BEGIN IMMEDIATE takes the write lock at once. Other connections can still read,
                // which lets the rows and the flag be checked while the lock is held.
                other.ExecScript(QStringLiteral("BEGIN IMMEDIATE"));
            },
            [&] {
                other.ExecScript(QStringLiteral("ROLLBACK"));
                Db().SetBusyTimeout(Database::BusyTimeoutMs);
            },
            true, TrialBalanceOutcome::Filled, first, "NO", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs the May rows in place, because "not at all" can be seen only when the
        // old rows differ from those of the new run.
        ASSERT_EQ(
            TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2026, 5, 31)), TrialBalanceOutcome::Filled);
        ASSERT_EQ(Rows(), first);
        // Drops earlier messages, so that Texts holds only what the run under test has said.
        dialogs->Clear();
        c.Before();
        if (c.Fails) {
            EXPECT_THROW(
                TrialBalance::CallQryTrialBalanceFromUpto(Db(), QDate(2026, 6, 1), QDate(2026, 7, 31)),
                DbError);
        } else {
            EXPECT_EQ(TrialBalance::CallQryTrialBalanceFromUpto(Db(), QDate(2026, 6, 1), QDate(2026, 7, 31)),
                c.Expected);
        }
        // Checked before After runs: in the in-use case After resets the flag, which has to be
        // seen still at "YES", untouched by the refused run.
        EXPECT_EQ(Rows(), c.Rows);
        EXPECT_EQ(Flag(), QString::fromLatin1(c.FlagAfter));
        EXPECT_EQ(dialogs->Texts(), c.Told);
        if (!c.Told.isEmpty()) {
            EXPECT_EQ(dialogs->LastMessage().Buttons, MsgButtons::RetryCancel);
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
        }
        c.After();
        // Whatever the outcome, the table can be used again once the obstacle is gone; a flag left
        // set would block the next case.
        EXPECT_TRUE(TrialBalance::IsTempTrialBalanceUptoFree(Db()));
    }
}

TEST_F(TrialBalanceTest, AReadOnlyUserBuildsItWritingNothingButTheFlagAndTheReportTable)
{
    State().Company.AccessRight = CompanyRights::Level::Read;
    // Counts the rows, the rows with a date and the debit total. count(Date) skips NULL, so a date
    // written into a placeholder would change the text even with the number of rows unchanged.
    const QString ledger
        = QStringLiteral("SELECT count(*) || ' ' || count(Date) || ' ' || SUM(Damt) FROM tbl_TrnMan");
    const QString before = Db().Scalar(ledger).ToText();
    EXPECT_EQ(TrialBalance::CallQryTrialBalanceFromUpto(Db(), QDate(2026, 6, 1), QDate(2026, 7, 31)),
        TrialBalanceOutcome::Filled);
    EXPECT_EQ(
        Rows(), QStringList({ "1 500 0 300 200", "101 500 0 0 500", "102 0 300 0 300", "150 0 0 0 0" }));
    EXPECT_EQ(Flag(), QStringLiteral("NO"));
    // No ledger row is added or changed; the placeholders keep their empty dates.
    EXPECT_EQ(Db().Scalar(ledger).ToText(), before);
}

TEST_F(TrialBalanceTest, ABuildInsideACallersTransactionGoesBackWithIt)
{
    ASSERT_EQ(TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2026, 5, 31)), TrialBalanceOutcome::Filled);
    {
        // Never committed, so the closing brace rolls it back together with the build made inside
        // it.
        Transaction outer(Db());
        // Build returns the number of rows written: the template's six accounts and the three of
        // the fixture.
        EXPECT_EQ(TrialBalance::Build(Db(), Run::FromUpto(QDate(2026, 6, 1), QDate(2026, 7, 31))), 9);
        EXPECT_EQ(Read().at(102).CuBal, Money::Rupees(300));
    }
    // Back to the May figures, 0 and 500, where June and July had made them 300 and 200.
    EXPECT_EQ(Read().at(102).CuBal, Money());
    EXPECT_EQ(Read().at(1).CuBal, Money::Rupees(500));
}

// A few hundred random balanced vouchers over accounts of the three categories, checked for random
// periods against a plain sum of the rows.
TEST_F(TrialBalanceTest, RandomBooksBalanceAndAgreeWithAPlainSumOfTheirRows)
{
    // Fixed, so that a failure can be repeated; the trace prints it. The periods use the next
    // seed, to keep them apart from the numbers that draw the vouchers.
    const quint32 seed = 4107;
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed + 1);
    auto between
        = [&](int64_t low, int64_t high) { return low + int64_t(random.bounded(quint64(high - low + 1))); };
    // Opening balances adding up to zero with the fixture's AMBICA (1000 Dr); accounts 4 and 6
    // are never posted and stay at 0.
    std::vector<Movement> rows { { 1, QDate(2026, 5, 10), Money::Rupees(500), {} },
        { 101, QDate(2026, 5, 10), {}, Money::Rupees(500) },
        { 102, QDate(2026, 7, 15), Money::Rupees(300), {} },
        { 1, QDate(2026, 7, 15), {}, Money::Rupees(300) } };
    // The list above repeats the fixture's two vouchers as single debit and credit rows. With the
    // random ones added, it must match the ledger row for row, or the plain sums would be wrong.
    const std::vector<Movement> posted
        = AddRandomBooks(seed, Money::Rupees(1000), { 1, 2, 3, 5, 101, 102, 150 });
    rows.insert(rows.end(), posted.begin(), posted.end());
    // Total debits can equal total credits later on only if the opening balances cancel out first.
    ASSERT_EQ(Db().Scalar(QStringLiteral("SELECT SUM(OpBal) FROM tbl_AccountMaster")).ToInt(), 0);
    const QDate start(2026, 4, 1), end(2027, 3, 31);

    // The plain sums: brought forward before From, and the period's own debits and credits.
    auto expected = [&](const QDate& from, const QDate& to) {
        // Starts with every account of the master, so accounts without movements are expected too,
        // with their opening balance alone.
        std::map<int64_t, Account> out;
        for (Statement st = Db().Query(QStringLiteral("SELECT Code, OpBal FROM tbl_AccountMaster"));
             st.Step();)
            out[st.GetInt(QStringLiteral("Code"))].OpBal = st.GetMoney(QStringLiteral("OpBal"));
        for (const Movement& m : rows) {
            Account& a = out[m.Acc];
            // Both ends of the period belong to it. A row dated From counts as movement and not as
            // brought forward; a row after To counts nowhere.
            if (m.Date < from)
                a.OpBal += m.Damt - m.Camt;
            else if (m.Date <= to) {
                a.DbAmt += m.Damt;
                a.CrAmt += m.Camt;
            }
        }
        for (auto& [code, a] : out)
            a.CuBal = a.OpBal + a.DbAmt - a.CrAmt;
        return out;
    };

    // The whole year and its first and last single days are the edges; the 25 random periods come
    // on top.
    std::vector<std::pair<QDate, QDate>> periods { { start, end }, { start, start }, { end, end } };
    for (int i = 0; i < 25; ++i) {
        // Days 0 to 364 run from 1 April 2026 to 31 March 2027, both reachable. The two dates come
        // in any order and are swapped below if need be.
        QDate a = start.addDays(between(0, 364)), b = start.addDays(between(0, 364));
        periods.push_back(a <= b ? std::pair { a, b } : std::pair { b, a });
    }
    for (const auto& [from, to] : periods) {
        SCOPED_TRACE(QStringLiteral("%1 to %2")
                         .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                         .toStdString());
        ASSERT_EQ(TrialBalance::CallQryTrialBalanceFromUpto(Db(), from, to), TrialBalanceOutcome::Filled);
        // A copy, still needed after the later run up to To has overwritten the table.
        const auto period = Read();
        const auto sums = expected(from, to);
        ASSERT_EQ(period.size(), sums.size());
        Money debits, credits, periodDebits, periodCredits;
        // Positive balances are added to the debits and the rest to the credits, whose total is
        // therefore negative or zero; a zero balance changes neither.
        for (const auto& [code, a] : period) {
            SCOPED_TRACE(code);
            const Account& e = sums.at(code);
            EXPECT_EQ(a.OpBal, e.OpBal);
            EXPECT_EQ(a.DbAmt, e.DbAmt);
            EXPECT_EQ(a.CrAmt, e.CrAmt);
            EXPECT_EQ(a.CuBal, a.OpBal + a.DbAmt - a.CrAmt);
            (a.CuBal > Money() ? debits : credits) += a.CuBal;
            periodDebits += a.DbAmt;
            periodCredits += a.CrAmt;
        }
        EXPECT_EQ(debits, -credits);
        EXPECT_EQ(periodDebits, periodCredits);

        // Two-sided, both sides add up to the same.
        TrialBalanceReport::Filltbl_TempTFormatTrialBalanceUpto(Db(), QString(), QString());
        // SUM over a side without amounts is NULL, which coalesce turns into 0. This has to come
        // before the next run, since the two-sided table is filled from the rows of this period.
        EXPECT_EQ(
            Db().Scalar(QStringLiteral(
                            "SELECT coalesce(SUM(DebitAmount), 0) FROM tbl_TempTFormatTrialBalanceUpto"))
                .ToMoney(),
            debits);
        // Compared with the negative total: the credit column keeps its sign.
        EXPECT_EQ(
            Db().Scalar(QStringLiteral(
                            "SELECT coalesce(SUM(CreditAmount), 0) FROM tbl_TempTFormatTrialBalanceUpto"))
                .ToMoney(),
            credits);

        // The balance at To is the same from the year's start.
        ASSERT_EQ(TrialBalance::CallQryTrialBalanceUpto(Db(), to), TrialBalanceOutcome::Filled);
        // Only CuBal can be compared. With the later start, movements before From sit in OpBal;
        // here they are in DbAmt and CrAmt.
        for (const auto& [code, a] : Read())
            EXPECT_EQ(a.CuBal, period.at(code).CuBal) << code;
    }

    // At the year's end every balance is the account's current balance, and the balance sheet's
    // trial balance has the same rows.
    ASSERT_EQ(TrialBalance::CallQryTrialBalanceUpto(Db(), end), TrialBalanceOutcome::Filled);
    // Kept aside because the balance sheet's run below fills the same table.
    const auto yearEnd = Read();
    for (const auto& [code, a] : yearEnd)
        EXPECT_EQ(a.CuBal, LedgerRows::CurrentBalance(Db(), code).Amount) << code;
    ASSERT_EQ(TrialBalance::CallQryTrialBalanceSheetUpto(Db(), end), TrialBalanceOutcome::Filled);
    const auto sheet = Read();
    ASSERT_EQ(sheet.size(), yearEnd.size());
    for (const auto& [code, a] : sheet) {
        EXPECT_EQ(a.OpBal, yearEnd.at(code).OpBal) << code;
        EXPECT_EQ(a.CuBal, yearEnd.at(code).CuBal) << code;
        EXPECT_EQ(a.GroupName, yearEnd.at(code).GroupName) << code;
    }
}

} // namespace
