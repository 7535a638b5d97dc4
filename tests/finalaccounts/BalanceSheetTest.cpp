#include "StatementsTestData.h"

#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "finalaccounts/BalanceSheet.h"
#include "finalaccounts/ProfitAndLoss.h"

#include <functional>

namespace {

using Outcome = TrialBalance::Outcome;
const QDate YearEnd(2027, 3, 31);

class BalanceSheetTest : public StatementsTest {
protected:
    Money Account6() const
    {
        return Db().Scalar(QStringLiteral("SELECT OpBal FROM tbl_AccountMaster WHERE Code = 6")).ToMoney();
    }
    // Account 6's balance in the trial balance the sheet was built from.
    Money CarriedBySix() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT CuBal FROM tbl_TempTrialBalanceUpto WHERE AccCode = 6"))
            .ToMoney();
    }
    // Sum of a column of a saved query or table, 0 without rows.
    Money Sum(const QString& expr, const QString& from) const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT coalesce(sum(") + expr + QStringLiteral("), 0) FROM ") + from)
            .ToMoney();
    }
    QString TrialBalanceRows() const
    {
        return Db()
            .Scalar(QStringLiteral("SELECT group_concat(AccCode || ':' || OpBal || ':' || CuBal, ' ') FROM "
                                   "(SELECT * FROM tbl_TempTrialBalanceUpto ORDER BY AccCode)"))
            .ToText();
    }
};

// Random books with an opening and movements on account 6 and the closing stock entered on account
// 4 at the end: the net result is the statements' debits less credits and the balance sheet's
// difference; the sheet adds it to account 6's row, so both sides add up to the same, and account
// 6's opening stays as it was.
TEST_F(BalanceSheetTest, RandomBooksBalanceOnceAccountSixsRowCarriesTheNetResult)
{
    const quint32 seed = 2713;
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    const Money opening6 = Money::FromUnits(-int64_t(random.bounded(100000000)) * 100);
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = 6"), opening6);
    AddGroup(QStringLiteral("SD"), QStringLiteral("SUNDRY DEBTORS"), 1003, QStringLiteral("6500"));
    AddRandomBooks(seed, opening6, { 1, 2, 3, 5, 6 }, 100);
    ASSERT_EQ(Sum(QStringLiteral("OpBal"), QStringLiteral("tbl_AccountMaster")), Money());
    const QDate start(2026, 4, 1);
    std::vector<QDate> dates { YearEnd, start };
    for (int i = 0; i < 6; ++i)
        dates.push_back(start.addDays(random.bounded(365)));
    for (const QDate& asOn : dates) {
        SCOPED_TRACE(asOn.toString(Qt::ISODate).toStdString());
        const Money stock = Money::FromUnits(int64_t(random.bounded(100000000)) * 100);
        Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = ? WHERE Code = 4"), stock);
        ASSERT_EQ(TrialBalance::CallQryTrialBalanceSheetUpto(Db(), asOn), Outcome::Filled);
        const std::optional<Money> net = ProfitAndLoss::NetProfitLoss(Db());
        ASSERT_TRUE(net);
        EXPECT_EQ(*net,
            Sum(QStringLiteral("Debit"), QStringLiteral("qry_ProfitAndLossReport"))
                - Sum(QStringLiteral("Credit"), QStringLiteral("qry_ProfitAndLossReport")));
        const Money liabilities
            = Sum(QStringLiteral("Debit"), QStringLiteral("qry_BalanceSheetFinalDetailedReport"));
        const Money assets
            = Sum(QStringLiteral("Credit"), QStringLiteral("qry_BalanceSheetFinalDetailedReport"))
            + Sum(QStringLiteral("Debit"),
                QStringLiteral("qry_BalanceSheetFinalDetailedReportForClosingStock"));
        EXPECT_EQ(liabilities - assets, *net);

        ASSERT_EQ(BalanceSheet::CallBuild(Db(), asOn), Outcome::Filled);
        EXPECT_EQ(Account6(), opening6);
        EXPECT_EQ(Sum(QStringLiteral("DebitAmount"), BalanceSheet::Table),
            Sum(QStringLiteral("CreditAmount"), BalanceSheet::Table));
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempTFormatBalanceSheetFinal WHERE "
                                       "DebitAmount IS NULL OR CreditAmount IS NULL OR DebitGroupTotal IS "
                                       "NULL OR CreditGroupTotal IS NULL"))
                .ToInt(),
            0);
    }
}

// Account 6 brought in with Cr 2000 of last year's profit (the capital 2000 less): the sheet shows
// it with this year's profit of 5200, both sides agree, and the master keeps its opening, so the
// trial balance built afterwards still balances.
TEST_F(BalanceSheetTest, AccountSixsOpeningStaysAndTheSheetAddsTheYearsResultToIt)
{
    LoadStatements();
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = -20000000 WHERE Code = 6"));
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = -280000000 WHERE Code = 106"));
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        ASSERT_EQ(BalanceSheet::CallBuild(Db(), YearEnd), Outcome::Filled);
        EXPECT_EQ(BalanceSheetTable().toStdString(),
            "1: [PROFIT & LOSS A/C 7200.00] || [CASH-IN-HAND 15700.00]\n"
            "2: PROFIT & LOSS A/C 7200.00 || CASH 15700.00\n"
            "3: [SUNDRY CREDITORS 12000.00] || [SUNDRY DEBTORS 6500.00]\n"
            "4: D'SOUZA & CO 12000.00 || AMBICA MILLS 6500.00\n"
            "5: [CAPITAL ACCOUNT 28000.00] || \n"
            "6: OWNER CAPITAL 28000.00 || [CLOSING STOCK 25000.00]\n"
            "7:  || CLOSING STOCK 25000.00\n"
            "lines: 28\n");
        EXPECT_EQ(Account6(), Money::Rupees(-2000));
        // The trial balance: every account but the closing stock, which stands outside the books.
        ASSERT_EQ(TrialBalance::CallQryTrialBalanceSheetUpto(Db(), YearEnd), Outcome::Filled);
        EXPECT_EQ(Sum(QStringLiteral("OpBal"), QStringLiteral("tbl_TempTrialBalanceUpto WHERE AccCode <> 4")),
            Money());
        EXPECT_EQ(Sum(QStringLiteral("CuBal"), QStringLiteral("tbl_TempTrialBalanceUpto WHERE AccCode <> 4")),
            Money());
    }
}

TEST_F(BalanceSheetTest, LiabilitiesLeftAssetsRightAndTheClosingStockAfterAnEmptyLine)
{
    LoadStatements();
    // The first build: account 6 has no row of its own until it carries the net profit.
    ASSERT_EQ(BalanceSheet::CallBuild(Db(), YearEnd), Outcome::Filled);
    EXPECT_EQ(Account6(), Money());
    EXPECT_EQ(BalanceSheetTable().toStdString(),
        "1: [PROFIT & LOSS A/C 5200.00] || [CASH-IN-HAND 15700.00]\n"
        "2: PROFIT & LOSS A/C 5200.00 || CASH 15700.00\n"
        "3: [SUNDRY CREDITORS 12000.00] || [SUNDRY DEBTORS 6500.00]\n"
        "4: D'SOUZA & CO 12000.00 || AMBICA MILLS 6500.00\n"
        "5: [CAPITAL ACCOUNT 30000.00] || \n"
        "6: OWNER CAPITAL 30000.00 || [CLOSING STOCK 25000.00]\n"
        "7:  || CLOSING STOCK 25000.00\n"
        "lines: 28\n");
    // A second build gives the same sheet.
    const QString first = BalanceSheetTable();
    ASSERT_EQ(BalanceSheet::CallBuild(Db(), YearEnd), Outcome::Filled);
    EXPECT_EQ(BalanceSheetTable(), first);
}

TEST_F(BalanceSheetTest, AccountSixsRowCarriesTheRoundedNetResult)
{
    LoadStatements();
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET OpBal = 77770000 WHERE Code = 6"));
    struct Case {
        std::optional<int64_t> Net; // units of the one profit and loss row; none: no row at all
        int64_t Carried;
    };
    const Case cases[] {
        { 12345000, 12345000 }, // a loss of 1234.50 as a debit
        { -12345000, -12345000 }, // a profit as a credit
        { 12345050, 12345100 }, // two decimals, half away from zero
        { -12345050, -12345100 }, { 0, 0 }, { std::nullopt, 0 }, // nothing to sum: the row as built
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Net ? *c.Net : -1);
        ASSERT_EQ(TrialBalance::CallQryTrialBalanceSheetUpto(Db(), YearEnd), Outcome::Filled);
        Db().Execute(
            QStringLiteral("DELETE FROM tbl_TempTrialBalanceUpto WHERE CategoryCode IN (1001, 1002)"));
        if (c.Net)
            Db().Execute(QStringLiteral("INSERT INTO tbl_TempTrialBalanceUpto (AccCode, AccName, CuBal, "
                                        "GroupCode, CategoryCode) VALUES (104, 'RENT', ?, 'OFEX', 1002)"),
                Money::FromUnits(*c.Net));
        const std::optional<Money> carried = BalanceSheet::CarryNetResult(Db(), YearEnd);
        EXPECT_EQ(carried.has_value(), c.Net.has_value());
        EXPECT_EQ(carried.value_or(Money()), Money::FromUnits(c.Carried));
        EXPECT_EQ(Account6(), Money::FromUnits(77770000));
        // Account 6's row: its opening with the result added.
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT OpBal || ' ' || CuBal FROM tbl_TempTrialBalanceUpto "
                                             "WHERE AccCode = 6"))
                      .ToText(),
            QStringLiteral("%1 %1").arg(77770000 + c.Carried));
    }
}

TEST_F(BalanceSheetTest, AFailedBuildLeavesAccountSixAndBothTablesAsTheyWere)
{
    LoadStatements();
    State().Company.AccessRight = CompanyRights::Level::Read;
    // A reader's build carries the result too: the statements are a report.
    ASSERT_EQ(BalanceSheet::CallBuild(Db(), YearEnd), Outcome::Filled);
    ASSERT_EQ(CarriedBySix(), Money::Rupees(-5200));
    const QString sheet = BalanceSheetTable();
    const QString trial = TrialBalanceRows();
    State().Company.AccessRight = CompanyRights::Level::Administrator;
    // More rent since: the next build would carry a profit of 4200.
    Post(50, QDate(2027, 1, 15), 104, 1, Money::Rupees(1000));

    Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
    struct Case {
        const char* Name;
        std::function<void()> Before, After;
        std::function<void()> Build;
        QStringList Told;
    } cases[] = {
        { "a line that cannot be written",
            [&] {
                Db().ExecScript(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON "
                                               "tbl_TempTFormatBalanceSheetFinal WHEN NEW.RowNo = 3 "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            },
            [&] { Db().ExecScript(QStringLiteral("DROP TRIGGER temp.refuse")); },
            [&] { EXPECT_THROW(BalanceSheet::CallBuild(Db(), YearEnd), DbError); }, {} },
        { "the company database is busy",
            [&] {
                Db().SetBusyTimeout(50);
                other.ExecScript(QStringLiteral("BEGIN IMMEDIATE"));
            },
            [&] {
                other.ExecScript(QStringLiteral("ROLLBACK"));
                Db().SetBusyTimeout(Database::BusyTimeoutMs);
            },
            // The claim of the trial balance is what waits: the build itself writes only its
            // own tables.
            [&] {
                try {
                    BalanceSheet::CallBuild(Db(), YearEnd);
                    ADD_FAILURE() << "built";
                } catch (const DbError& e) {
                    EXPECT_TRUE(e.IsBusy());
                }
            },
            {} },
        { "another workstation holds the trial balance",
            [&] {
                other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempTrialBalanceUpto = 'YES'"));
            },
            [&] {
                other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempTrialBalanceUpto = 'NO'"));
            },
            [&] { EXPECT_EQ(BalanceSheet::CallBuild(Db(), YearEnd), Outcome::InUse); },
            { "Report In Use. Please Retry..." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        dialogs->Clear();
        c.Before();
        c.Build();
        c.After();
        EXPECT_EQ(Account6(), Money());
        EXPECT_EQ(BalanceSheetTable(), sheet);
        EXPECT_EQ(TrialBalanceRows(), trial);
        EXPECT_EQ(dialogs->Texts(), c.Told);
    }
    ASSERT_EQ(BalanceSheet::CallBuild(Db(), YearEnd), Outcome::Filled);
    EXPECT_EQ(CarriedBySix(), Money::Rupees(-4200));
    EXPECT_EQ(Account6(), Money());
}

} // namespace
