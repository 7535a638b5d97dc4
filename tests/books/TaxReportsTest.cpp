/*
 * Checks the sale and purchase tax reports against a small company database: the summary by tax
 * name, the monthly table with a column for each tax name, and the texts of selections, headings
 * and captions. FillSummary and FillMonthly write their results to tables, which the tests read
 * back through Db(). The side chooses between sale and purchase bills, and the books choice
 * narrows the purchases by type. For the monthly table TaxNames runs first, since its list decides
 * the column in which FillMonthly puts a bill's figure.
 */
#include "books/TaxReports.h"

#include "TestFixtures.h"

namespace {

// Bills of every type under two tax types, one bill under a tax type that is gone.
class TaxReportsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the script below uses Db().
        CompanyTest::SetUp();
        // Money is stored as whole numbers, 10000 to the unit, so 1050000 reads back as 105.
        // Several bills share serial 1 and differ in type, so a line in tbl_PurTrn needs both to
        // find its bill. Tax code 99 on sale bill 2 has no row in the tax master, which makes it
        // the bill without a tax name.
        Db().ExecScript(QStringLiteral("INSERT INTO tbl_SalePurchaseTaxMaster (Code, Name, SalePer, "
                                       "PurchasePer) VALUES (11, 'VAT 5%', 5, 5),"
                                       " (12, 'CST 2%', 2, 2);"
                                       "INSERT INTO tbl_AccountMaster (Code, Name, GrpCode, OpBal) VALUES "
                                       "(101, 'AMBICA MILLS', 'SUNDRY', 0);"
                                       "INSERT INTO tbl_SalMan (SrNo, Type, BVNo, Date, AccCode, "
                                       "SalePurchaseTaxTypeCode, BasicAmt, STAmt, "
                                       "InvoiceAmt) VALUES"
                                       " (1, 'SAL', '1', '2026-05-01', 101, 11, 1000000, 50000, 1050000),"
                                       " (1, 'RSL', 'R1', '2026-05-02', 101, 11, 100000, 5000, 105000),"
                                       " (2, 'SAL', '2', '2026-06-01', 101, 99, 2000000, 0, 2000000);"
                                       "INSERT INTO tbl_PurMan (SrNo, Type, BVNo, Date, AccCode, "
                                       "SalePurchaseTaxTypeCode, BasicAmt, STAmt, "
                                       "InvoiceAmt) VALUES"
                                       " (1, 'PUR', 'P1', '2026-05-01', 101, 11, 1000000, 50000, 1050000),"
                                       " (1, 'GPR', 'G1', '2026-05-02', 101, 12, 1000000, 20000, 1020000),"
                                       " (1, 'RPR', 'RP1', '2026-05-03', 101, 11, 100000, 5000, 105000);"
                                       "INSERT INTO tbl_PurTrn (SrNo, Type, ItemCode, Quantity, Amount) "
                                       "VALUES (1, 'PUR', 1, 12.5, 1000000),"
                                       " (1, 'PUR', 1, 2.5, 0);"));
    }
    QStringList Summary() const
    {
        QStringList out;
        // Sorted by rowid and not by name, so the tests also hold FillSummary to the order in
        // which it writes its rows.
        Statement st = Db().Query(QStringLiteral(
            "SELECT TaxTypeName, TotInvoiceAmt FROM tbl_TempSalePurchaseTaxSummary ORDER BY rowid"));
        while (st.Step())
            out << st.Column(0).ToText() + u'=' + st.Column(1).ToMoney().ToText();
        return out;
    }
};

// A fill replaces what the one before it left: the purchase result no longer holds the sale side's
// 200, and the last fill, which finds no bills, leaves the table empty.
TEST_F(TaxReportsTest, TheSummaryHoldsEveryBillOfThePeriod)
{
    const QDate from(2026, 4, 1), to(2027, 3, 31);
    // Returns summed like bills; a bill whose tax type is gone under an empty name.
    TaxReports::FillSummary(Db(), TaxReports::Side::Sale, TaxReports::Books::Both, from, to);
    // VAT 5% is bill 1 at 105 plus the return R1 at 10.5, together 115.5. The empty name comes
    // ahead of it.
    EXPECT_EQ(Summary(), QStringList({ QStringLiteral("=200"), QStringLiteral("VAT 5%=115.5") }));
    TaxReports::FillSummary(Db(), TaxReports::Side::Purchase, TaxReports::Books::Both, from, to);
    // G1 alone gives CST 2% its 102; VAT 5% is P1 at 105 plus the return RP1 at 10.5.
    EXPECT_EQ(Summary(), QStringList({ QStringLiteral("CST 2%=102"), QStringLiteral("VAT 5%=115.5") }));
    TaxReports::FillSummary(Db(), TaxReports::Side::Purchase, TaxReports::Books::Purchase, from, to);
    // Books::Purchase takes the PUR bill alone, so neither G1 nor the return RP1 is counted.
    EXPECT_EQ(Summary(), QStringList({ QStringLiteral("VAT 5%=105") }));
    // The only GPR bill is dated 2026-05-02, before this period starts.
    TaxReports::FillSummary(
        Db(), TaxReports::Side::Purchase, TaxReports::Books::GenPurchase, QDate(2026, 6, 1), to);
    EXPECT_TRUE(Summary().isEmpty());
}

// A type condition, and the brackets around both conditions, appear when a single book is asked
// for. With Both, the date condition stands bare.
TEST_F(TaxReportsTest, TheDetailedSelectionByBooks)
{
    const QDate from(2026, 4, 1), to(2027, 3, 31);
    EXPECT_EQ(TaxReports::DetailedSelection(TaxReports::Side::Sale, TaxReports::Books::Both, from, to),
        QStringLiteral("{qry_SaleTaxDetailedReport.SaleDate} in Date (2026,04,01) to Date (2027,03,31)"));
    EXPECT_EQ(
        TaxReports::DetailedSelection(TaxReports::Side::Purchase, TaxReports::Books::GenPurchase, from, to),
        QStringLiteral("({qry_PurchaseTaxDetailedReport.Type} = 'GPR') and "
                       "({qry_PurchaseTaxDetailedReport.PurchaseDate} "
                       "in Date (2026,04,01) to Date (2027,03,31))"));
    EXPECT_EQ(TaxReports::DetailedSelection(TaxReports::Side::Purchase, TaxReports::Books::Both, from, to),
        QStringLiteral(
            "{qry_PurchaseTaxDetailedReport.PurchaseDate} in Date (2026,04,01) to Date (2027,03,31)"));
}

// A bill's figure goes into the TaxName column numbered by the place of its tax name in the list,
// counted from 1. The other columns stay null, shown here as "-".
TEST_F(TaxReportsTest, EachBillInTheColumnOfItsTaxName)
{
    const QDate from(2026, 4, 1), to(2027, 3, 31);
    const QStringList names
        = TaxReports::TaxNames(Db(), TaxReports::Side::Purchase, TaxReports::Books::Both, from, to);
    // VAT 5% is on two bills but listed once, and the list is in name order: the earliest bill,
    // P1, has VAT 5%, yet CST 2% comes first.
    EXPECT_EQ(names, QStringList({ QStringLiteral("CST 2%"), QStringLiteral("VAT 5%") }));
    // The result is the number of bills written: P1, G1 and RP1. The false asks for amounts, where
    // true asks for quantities.
    EXPECT_EQ(TaxReports::FillMonthly(
                  Db(), TaxReports::Side::Purchase, TaxReports::Books::Both, false, from, to, names),
        3);
    QStringList rows;
    Statement st
        = Db().Query(QStringLiteral("SELECT TempTableRowNo, BillNo, InvoiceAmt, TaxName1, TaxName2, TaxName3 "
                                    "FROM tbl_TempSalePurchaseTaxMonthly ORDER BY TempTableRowNo"));
    while (st.Step())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(st.Column(0).ToText(), st.Column(1).ToText(), st.Column(2).ToMoney().ToText(),
                        st.Column(3).IsNull() ? QStringLiteral("-") : st.Column(3).ToMoney().ToText(),
                        st.Column(4).IsNull() ? QStringLiteral("-") : st.Column(4).ToMoney().ToText(),
                        st.Column(5).IsNull() ? QStringLiteral("-") : st.Column(5).ToMoney().ToText());
    // G1 fills TaxName1 and the two VAT bills fill TaxName2; TaxName3 stays null, as there is no
    // third name.
    EXPECT_EQ(rows,
        QStringList({ QStringLiteral("1 P1 105 - 105 -"), QStringLiteral("2 G1 102 102 - -"),
            QStringLiteral("3 RP1 10.5 - 10.5 -") }));
    // Quantities of the purchase bill's lines.
    TaxReports::FillMonthly(
        Db(), TaxReports::Side::Purchase, TaxReports::Books::Purchase, true, from, to, names);
    // P1's two lines hold 12.5 and 2.5, so 15 lands in TaxName2, the place of VAT 5% in the list.
    // The query has no filter, so a row of the amounts fill still standing first would give 105
    // instead.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT TaxName2 FROM tbl_TempSalePurchaseTaxMonthly")).ToMoney().ToText(),
        QStringLiteral("15"));
    // The sale side reads the job-work bills alone.
    EXPECT_EQ(TaxReports::TaxNames(Db(), TaxReports::Side::Sale, TaxReports::Books::Both, from, to),
        QStringList({ QString(), QStringLiteral("VAT 5%") }));
}

// This has a suite name of its own because GoogleTest does not let TEST and TEST_F share one.
TEST(TaxReportsText, TaxNameFieldsAndSubHeaders)
{
    const QStringList three { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    EXPECT_EQ(TaxReports::TaxNameFieldText(three, 1), QStringLiteral("...................A"));
    EXPECT_EQ(TaxReports::TaxNameFieldText(three, 3), QStringLiteral("...................C"));
    // Places count from 1, and one past the end of the list gives the dots alone.
    EXPECT_EQ(TaxReports::TaxNameFieldText(three, 4), QStringLiteral("..................."));
    // The first flag picks Quantity over Amount, the second Summary over Detailed.
    EXPECT_EQ(TaxReports::MonthlySubHeaderMain(TaxReports::Side::Sale, true, false),
        QStringLiteral("Sales-Tax Monthly Quantity Report (Detailed)"));
    EXPECT_EQ(TaxReports::MonthlySubHeaderMain(TaxReports::Side::Purchase, false, true),
        QStringLiteral("Purchase-Tax Monthly Amount Report (Summary)"));
    EXPECT_EQ(TaxReports::FindKind(QStringLiteral("SaleTaxMonthlyReport"))->Caption,
        QStringLiteral("Sales-Tax (Monthly Report)"));
    EXPECT_EQ(TaxReports::FindKind(QStringLiteral("PurchaseTaxReport"))->Caption,
        QStringLiteral("Purchase-Tax Reports"));
}

} // namespace
