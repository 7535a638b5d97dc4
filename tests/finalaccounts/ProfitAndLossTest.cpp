/*
 * Checks the net result, the gross profit and the two-sided tables of the trading and profit and
 * loss accounts against books small enough to add up by hand. The rounding and wording of the net
 * result are tested from plain values, without a company. The other tests read
 * tbl_TempTrialBalanceUpto, so a trial balance must be built before each figure is asked for, and
 * built again whenever the books, the date or that table's rows change. Amounts are signed as
 * debits: a positive net is a loss, a negative one a profit.
 */
#include "StatementsTestData.h"

#include "finalaccounts/ProfitAndLoss.h"

namespace {

// The two calls form a chain: the label and amount shown are worked out from the net, and the
// report's formulas are made from that shown result, not from the net itself. A rounding slip in
// the first step would therefore reach the report too.
TEST(ProfitAndLossNet, TheNetResultAsShownAndAsTheReportGetsIt)
{
    // Net is in units of 1/10000 rupee, so 12345000 is 1234.5. An empty Net stands for a sum over
    // no rows and differs from zero in one place: the amount is blank instead of "0".
    struct Case {
        std::optional<Money> Net;
        const char *Label, *Amount, *NetProfit, *NetLoss, *NetProfitText, *NetLossText;
    };
    // Zero counts as a profit. The rounding pair lies exactly halfway: 1234.555 gives 1234.56 and
    // -1234.505 gives 1234.51, the sign being dropped and told by the label alone.
    const Case cases[] {
        { Money(), "Net Profit :", "0", "NetProfit=0", "NetLoss=0", "NetProfit", "" },
        { Money::FromUnits(12345000), "Net Loss :", "1234.5", "NetProfit=0", "NetLoss=1234.5", "",
            "NetLoss" },
        { Money::FromUnits(-12345000), "Net Profit :", "1234.5", "NetProfit=1234.5", "NetLoss=0", "NetProfit",
            "" },
        // Two decimals, half away from zero.
        { Money::FromUnits(12345550), "Net Loss :", "1234.56", "NetProfit=0", "NetLoss=1234.56", "",
            "NetLoss" },
        { Money::FromUnits(-12345050), "Net Profit :", "1234.51", "NetProfit=1234.51", "NetLoss=0",
            "NetProfit", "" },
        // Nothing to sum: the box keeps its text, and the report prints 0.
        { std::nullopt, "Net Profit :", "", "NetProfit=0", "NetLoss=0", "NetProfit", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Net ? c.Net->ToText().toStdString() : "Null");
        const ProfitAndLoss::NetResult shown = ProfitAndLoss::GetNetProfitLoss(c.Net);
        EXPECT_EQ(shown.Label, QString::fromLatin1(c.Label));
        EXPECT_EQ(shown.Amount, QString::fromLatin1(c.Amount));
        const ProfitAndLoss::NetFormulas f = ProfitAndLoss::NetResultFormulas(shown);
        EXPECT_EQ(f.NetProfit, QString::fromLatin1(c.NetProfit));
        EXPECT_EQ(f.NetLoss, QString::fromLatin1(c.NetLoss));
        EXPECT_EQ(f.NetProfitText, QString::fromLatin1(c.NetProfitText));
        EXPECT_EQ(f.NetLossText, QString::fromLatin1(c.NetLossText));
    }
}

class ProfitAndLossTest : public StatementsTest {
protected:
    void SetUp() override
    {
        // The books must be in before the build, which takes its rows from them. A failed
        // assertion here keeps the test body from running on a table that was not filled.
        StatementsTest::SetUp();
        LoadStatements();
        ASSERT_EQ(
            TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2027, 3, 31)), TrialBalance::Outcome::Filled);
    }
};

TEST_F(ProfitAndLossTest, NetResultAndGrossProfitOfTheBooks)
{
    // Debits less credits: opening stock 20000, purchases 9000, return 500 and rent 3000, less
    // sales 12000, closing stock 25000 and interest 700, gives -5200, a profit.
    EXPECT_EQ(ProfitAndLoss::NetProfitLoss(Db()), Money::Rupees(-5200));
    // Gross profit leaves rent and interest out: 25000 + 11500 - 20000 - 9000 = 7500.
    const ProfitAndLoss::GrossProfit gp = ProfitAndLoss::GPAmtAndPercentage(Db());
    EXPECT_EQ(gp.GP, QStringLiteral("7500.00"));
    // 7500 of the sales group's 11500 (sales less the return).
    EXPECT_EQ(gp.GPPercentage, QStringLiteral("65.22 % "));
    // Up to 30 June: purchases and the return not yet made, the closing stock as entered.
    ASSERT_EQ(TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2026, 6, 30)), TrialBalance::Outcome::Filled);
    // The sum is -14000, a profit of 14000; without the rent of 3000 the gross profit is the 17000
    // expected next.
    EXPECT_EQ(ProfitAndLoss::NetProfitLoss(Db()), Money::Rupees(20000 + 3000 - 12000 - 25000));
    EXPECT_EQ(ProfitAndLoss::GPAmtAndPercentage(Db()).GP, QStringLiteral("17000.00"));
}

// With no sales to divide by, the percentage is a bare "0.00", without the percent sign and
// trailing blank it otherwise carries. The gross profit is still worked out: 7500 less the missing
// 11500 is -4000.
TEST_F(ProfitAndLossTest, GrossProfitPercentageWithoutSales)
{
    struct Case {
        const char* Name;
        const char* Sql;
        const char* GP;
        const char* Percentage;
    };
    // In the last case 400000000 units are purchases of 40000 instead of 9000, so the profit falls
    // by 31000 to -23500, and 23500 / 11500 is 204.35 %.
    const Case cases[] {
        // The group's balance adds up to nothing.
        { "sales of 0", "UPDATE tbl_TempTrialBalanceUpto SET CuBal = 0 WHERE GroupCode = 'SALE'", "-4000.00",
            "0.00" },
        { "no sales account", "DELETE FROM tbl_TempTrialBalanceUpto WHERE GroupCode = 'SALE'", "-4000.00",
            "0.00" },
        // A gross loss still gives a percentage without its sign.
        { "a gross loss", "UPDATE tbl_TempTrialBalanceUpto SET CuBal = 400000000 WHERE AccCode = 3",
            "-23500.00", "204.35 % " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built afresh for each case, since the case's statement changes the built rows and would
        // otherwise carry over into the next one.
        ASSERT_EQ(
            TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2027, 3, 31)), TrialBalance::Outcome::Filled);
        Db().Execute(QString::fromLatin1(c.Sql));
        const ProfitAndLoss::GrossProfit gp = ProfitAndLoss::GPAmtAndPercentage(Db());
        EXPECT_EQ(gp.GP, QString::fromLatin1(c.GP));
        EXPECT_EQ(gp.GPPercentage, QString::fromLatin1(c.Percentage));
    }
}

TEST_F(ProfitAndLossTest, TwoSidedTablesHaveHeadingsWithTheGroupsTotalsOnEachSide)
{
    // Five accounts and 25 spare lines. The longer side uses six of the 30, a heading and an
    // account line for each of its three groups.
    EXPECT_EQ(ProfitAndLoss::Filltbl_TempTFormatTradingAccount(Db()), 5 + 25);
    // The sales group stands on both sides: the return on the left, the sales on the right.
    EXPECT_EQ(StatementTable(ProfitAndLoss::TradingTable).toStdString(),
        "1: {TRADING ACCOUNT} [OPENING STOCK 20000.00] || {TRADING ACCOUNT} [SALES ACCOUNTS 12000.00]\n"
        "2: OPENING STOCK 20000.00 || SALES A/C 12000.00\n"
        "3: {TRADING ACCOUNT} [PURCHASE ACCOUNTS 9000.00] || {TRADING ACCOUNT} [CLOSING STOCK 25000.00]\n"
        "4: PURCHASE A/C 9000.00 || CLOSING STOCK 25000.00\n"
        "5: {TRADING ACCOUNT} [SALES ACCOUNTS 500.00] || \n"
        "6: SALES RETURN 500.00 || \n"
        "lines: 30\n");
    EXPECT_EQ(ProfitAndLoss::Filltbl_TempTFormatProfitLossAccount(Db()), 2 + 25);
    EXPECT_EQ(StatementTable(ProfitAndLoss::ProfitLossTable).toStdString(),
        "1: {PROFIT & LOSS ACCOUNT} [OFFICE EXPENSES 3000.00] || {PROFIT & LOSS ACCOUNT} [OTHER INCOME "
        "700.00]\n"
        "2: RENT 3000.00 || INTEREST RECEIVED 700.00\n"
        "lines: 27\n");
}

TEST_F(ProfitAndLossTest, ASideLongerThanTheSpareLinesGetsEveryLine)
{
    // Thirty expenses, each in a group of its own: 60 lines against 32 + 25 prepared.
    for (int i = 0; i < 30; ++i) {
        // Padded to two digits, E00 to E29, so that each code is distinct and of equal length.
        const QString code = QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0'));
        AddGroup(code, QStringLiteral("EXPENSE GROUP ") + code, 1002, QString());
        AddAccount(300 + i, QStringLiteral("EXPENSE ") + code, code, Money::Rupees(10 + i));
    }
    ASSERT_EQ(TrialBalance::CallQryTrialBalanceUpto(Db(), QDate(2027, 3, 31)), TrialBalance::Outcome::Filled);
    // The left side has 31 accounts with the rent, each under its own heading: 62 lines, more than
    // the 57 prepared.
    EXPECT_EQ(ProfitAndLoss::Filltbl_TempTFormatProfitLossAccount(Db()), 62);
    // The sum comes back in stored units: 3000 + 300 + 435 = 3735 rupees, or 37350000. A highest
    // RowNo of 62 shows that the lines beyond the prepared ones are numbered on.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(DebitAccName) || ' ' || sum(DebitAmount) || ' ' || "
                                         "max(RowNo) FROM tbl_TempTFormatProfitLossAccount"))
                  .ToText(),
        QStringLiteral("31 %1 62").arg((3000 + 30 * 10 + 435) * 10000));
}

} // namespace
