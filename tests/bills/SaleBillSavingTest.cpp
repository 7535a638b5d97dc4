/*
 * Stores sale bills in a test database and reads the tables back to prove that header, lines,
 * ledger rows and receipts agree after a save, an update or a delete. A test builds a bill in
 * memory, writes it, then compares the result with literal texts such as "20>2 Dr 10000.00": the
 * posted account, the account opposite, the side and the amount. Serials run per type, with credit
 * and cash bills sharing SAL and returns under RSL, so a document is known by serial and type
 * together. Tests start without bills, as the first one saved is expected to get serial 1. The
 * random test adds purchases because they post to the same ledger table.
 */
#include "BillTestData.h"

#include "bills/PurchaseBill.h"
#include "bills/SaleBill.h"
#include "db/SavedQueries.h"
#include "platform/Recordset.h"

#include <atomic>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace {

// These codes also stand as plain numbers in the expected ledger texts ("20>2", "31>20") and in
// the failing condition on account 30, so a changed constant needs those changed with it. Account
// 2 in the same texts is the sales book.
constexpr int64_t SaleBillSavingPartyOne = 20;
constexpr int64_t SaleBillSavingPartyTwo = 21;
constexpr int64_t SaleBillSavingTdsAccount = 30;
constexpr int64_t TaxAccount = 31;

class SaleBillSavingTest : public BillTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the accounts and items below are added to the data it
        // prepares.
        BillTest::SetUp();
        Account(SaleBillSavingPartyOne, QStringLiteral("PARTY ONE"));
        Account(SaleBillSavingPartyTwo, QStringLiteral("PARTY TWO"));
        Account(SaleBillSavingTdsAccount, QStringLiteral("TDS RECEIVABLE"));
        Account(TaxAccount, QStringLiteral("SALES TAX PAYABLE"));
        Item(5, QStringLiteral("GREY"));
        Item(6, QStringLiteral("WHITE"));
    }

    // A bill of one line of the given amount, as the window hands it over.
    static SaleBill Bill(
        SaleBill::Kind kind, const QString& number, Money subTotal, int64_t party = SaleBillSavingPartyOne)
    {
        SaleBill b;
        b.BillKind = kind;
        b.Date = QDate(2026, 5, 10);
        b.BVNo = number;
        b.AccCode = party;
        b.BookCode = SaleBill::SalesBook;
        // Leaves the bill with a total that matches its line, so an untaxed bill can be saved or
        // checked without a recalculation.
        OneGreyLine(b, subTotal);
        return b;
    }
    // Puts TDS and sales tax on a bill that already has its amount. A percent of 0 still sets the
    // account code but gives a zero amount, which the tests use to show that the amount decides
    // whether an account is kept or posted.
    static void WithTaxes(SaleBill& b, double tdsPer, double stPer)
    {
        b.TDSCode = SaleBillSavingTdsAccount;
        b.TDSPer = tdsPer;
        // TDS has to be set before the sales tax, whose base is reduced by it. For 10000 at 2 %
        // and 5 %, TDS is 200 and the tax is 5 % of 9800, which is 490; in the other order it
        // would come to 500.
        b.TDSAmt = SaleBill::PercentAmount(b.TDSBase(), tdsPer);
        b.STCode = TaxAccount;
        b.STPer = stPer;
        b.STAmt = SaleBill::PercentAmount(b.SalesTaxBase(), stPer);
        // The total was worked out before the taxes were known, so it is brought up to date last:
        // 10000 less 200 TDS gives 9800. The sales tax does not raise it.
        b.RecalcBillTotal();
    }

    // Gives the stored rows as one text, so that a text taken before a write can be compared with
    // one taken after it.
    QString Tables() const { return BillTables("tbl_SalMan", "tbl_SalTrn"); }
    // Enters a receipt as a bare row tied to its bill by serial and type; the bill number 'X'
    // matches no bill. The party is fixed to the first one, whichever bill the serial names.
    void Receipt(int64_t srNo, const QString& type, Money amount)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, "
                                    "BillNo, RecPayDate, RecPayAmount, RecPaySrNo, RecPayType) "
                                    "VALUES (?, ?, ?, 'X', '2026-05-20', ?, 7, 'CIR')"),
            srNo, SaleBillSavingPartyOne, type, amount);
    }
};

TEST_F(SaleBillSavingTest, RulesInTheirOrderWithTheirMessages)
{
    // Two numbers are taken before the rules run: "R-1" by a return and "7" by a credit bill. Both
    // bills have serial 1, each in its own type, which the last check of this test depends on.
    Bill(SaleBill::Kind::ReturnSales, QStringLiteral("R-1"), Money::Rupees(50)).SaveNew(Db());
    SaleBill stored = Bill(SaleBill::Kind::Credit, QStringLiteral("7"), Money::Rupees(50));
    stored.SaveNew(Db());

    // A bill with nothing filled in breaks six rules at once, which pins the order of the
    // messages. The two tax rules stay silent because their amounts are zero.
    SaleBill empty;
    empty.Lines.clear();
    EXPECT_EQ(empty.CheckRules(Db(), State().Company),
        (QStringList { QStringLiteral("Date (Bill) Out Of Range..."),
            QStringLiteral("Bill No. Not Entered..."), QStringLiteral("Party Not Entered..."),
            QStringLiteral("Sale Book Not Entered..."), QStringLiteral("Total Bill Amount is Zero"),
            QStringLiteral("Transactions Not Entered...") }));

    // Each case changes one good bill and lists the exact messages expected, in order; an empty
    // list means the bill passes. The number " r-1 " counts as taken by "R-1", so blanks around it
    // and letter case make no difference.
    struct Case {
        const char* name;
        std::function<void(SaleBill&)> change;
        QStringList failed;
    } cases[] = {
        { "a good bill", [](SaleBill&) {}, {} },
        { "the day before the year", [](SaleBill& b) { b.Date = QDate(2026, 3, 31); },
            { QStringLiteral("Date (Bill) Out Of Range...") } },
        { "the last day of the year", [](SaleBill& b) { b.Date = QDate(2027, 3, 31); }, {} },
        { "the number of a return bill", [](SaleBill& b) { b.BVNo = QStringLiteral(" r-1 "); },
            { QStringLiteral("This Bill No. Already Exists...") } },
        { "TDS without its account",
            [](SaleBill& b) {
                // Both amounts are set while the account codes are still 0. An account is asked
                // for once its amount is not zero, and both rules report in the same pass.
                b.TDSAmt = Money::Rupees(2);
                b.STAmt = Money::Rupees(3);
            },
            { QStringLiteral("TDS Account Not Entered..."),
                QStringLiteral("Sales-Tax Account Not Entered...") } },
        { "a typed total of zero", [](SaleBill& b) { b.InvoiceAmt = Money(); },
            { QStringLiteral("Total Bill Amount is Zero") } },
        { "a first line without item", [](SaleBill& b) { b.Lines.front().ItemName = QStringLiteral(" "); },
            { QStringLiteral("Transactions Not Entered...") } },
        { "pieces and quantities below 0",
            [](SaleBill& b) {
                // The messages come in the order of the rules and not of the lines: the quantity
                // of -2.5 on the first line is reported last, after the two faults of the second
                // line.
                b.Lines.front().Pieces = -5;
                b.Lines.front().Quantity = -2.5;
                b.Lines.push_back(b.Lines.front());
                // The copied line gets back a positive count and quantity, so what is wrong with
                // it is confined to the two fields set next.
                b.Lines.back().Pieces = b.Lines.back().Quantity = 1;
                b.Lines.back().WFinishQty = -1;
                b.Lines.back().DamageQty = -0.5;
            },
            { QStringLiteral("Finished Pics Cannot Be Negative..."),
                QStringLiteral("Without Finished Qty Cannot Be Negative..."),
                QStringLiteral("Damage Qty Cannot Be Negative..."),
                QStringLiteral("Finished Qty Cannot Be Negative...") } },
    };
    for (const Case& c : cases) {
        // A fresh bill for each case, so no change carries over to the next. Its number 8 is free,
        // and the accounting year takes in 31 March 2027 but not 31 March 2026.
        SaleBill b = Bill(SaleBill::Kind::Credit, QStringLiteral("8"), Money::Rupees(100));
        c.change(b);
        EXPECT_EQ(b.CheckRules(Db(), State().Company), c.failed) << c.name;
    }
    // The stored bill keeps its own number; the return bill under the same serial still counts.
    EXPECT_EQ(stored.CheckRules(Db(), State().Company), QStringList());
    // Number 7 belongs to the credit bill with serial 1, and this return claims serial 1 too. A
    // check that left out the bill's own record by serial alone would take the two for the same
    // bill and let the number pass.
    SaleBill returned = Bill(SaleBill::Kind::ReturnSales, QStringLiteral("7"), Money::Rupees(50));
    returned.SrNo = 1;
    EXPECT_EQ(returned.CheckRules(Db(), State().Company),
        QStringList { QStringLiteral("This Bill No. Already Exists...") });
}

TEST_F(SaleBillSavingTest, PostingTable)
{
    // The rows a bill must post and the party's net, debit positive. The sales tax is taken out of
    // the book's share: 10000 less 490 credits the book with 9510. On a sale TDS goes through the
    // party as a pair of rows, while a return posts the party once, already net at 9800. A total
    // of 1234.50 is posted as 1234.
    struct Case {
        const char* name;
        SaleBill::Kind kind;
        const char* subTotal;
        double tdsPer, stPer;
        QStringList rows;
        const char* partyNet; // debit positive
    } cases[] = {
        { "sub-total 10000, TDS 2 %, sales tax 5 %", SaleBill::Kind::Credit, "10000", 2, 5,
            { "20>2 Dr 10000.00", "2>20 Cr 9510.00", "30>20 Dr 200.00", "20>30 Cr 200.00",
                "31>20 Cr 490.00" },
            "9800" },
        { "no taxes: two rows", SaleBill::Kind::Cash, "1234.50", 0, 0,
            { "20>2 Dr 1234.00", "2>20 Cr 1234.00" }, "1234" },
        { "sales tax alone", SaleBill::Kind::Credit, "1000", 0, 5,
            { "20>2 Dr 1000.00", "2>20 Cr 950.00", "31>20 Cr 50.00" }, "1000" },
        { "a return with TDS and sales tax", SaleBill::Kind::ReturnSales, "10000", 2, 5,
            { "20>2 Cr 9800.00", "2>20 Dr 9510.00", "30>20 Cr 200.00", "31>20 Dr 490.00" }, "-9800" },
    };
    // Gives the bills the numbers P1 to P4. The first three are saved as SAL with serials 1 to 3,
    // and the return starts its own count at 1.
    int n = 0;
    for (const Case& c : cases) {
        SaleBill b = Bill(c.kind, QStringLiteral("P%1").arg(++n), M(c.subTotal));
        WithTaxes(b, c.tdsPer, c.stPer);
        const int64_t srNo = b.SaveNew(Db());
        EXPECT_EQ(Posted(srNo, b.Type()), c.rows) << c.name;
        // The party's net must equal the bill total: 10000 debit less 200 credit is 9800 for the
        // first case, and a return gives the same figure with a minus.
        EXPECT_EQ(CheckedPosting(b, srNo, SaleBillSavingPartyOne, c.name), M(c.partyNet)) << c.name;
    }
    // The worked example: 10200 on each side.
    Money debits;
    // Serial 1 of type SAL is the first case. Its debits are 10000 for the party and 200 for TDS;
    // its credits are 9510, 200 and 490.
    for (const LedgerRows::Row& r : LedgerRows::ReadDocument(Db(), 1, QStringLiteral("SAL")))
        debits += r.Damt;
    EXPECT_EQ(debits, Money::Rupees(10200));
}

TEST_F(SaleBillSavingTest, TheHeaderWritesItsColumnsOnlyWhenTheyHoldSomething)
{
    // A zero TDS keeps no TDS account, a zero sales tax no sales-tax account.
    SaleBill b = Bill(SaleBill::Kind::Credit, QStringLiteral(" 15 "), Money::Rupees(1250));
    // The codes and percents are filled in but both amounts stay zero, as when a user picks an
    // account and nothing is deducted. The header must then drop the code and the percent.
    b.TDSCode = SaleBillSavingTdsAccount;
    b.TDSPer = 2;
    b.STCode = TaxAccount;
    b.STPer = 4;
    b.AgentCode = SaleBillSavingPartyTwo;
    b.DueDays = 30;
    b.ChlNo = QStringLiteral(" CH-9 ");
    b.CompanyFolder = QStringLiteral("TEST");
    const int64_t srNo = b.SaveNew(Db());
    EXPECT_EQ(srNo, 1);
    Statement h = Db().Query(QStringLiteral("SELECT * FROM tbl_SalMan WHERE SrNo = 1 AND Type = 'SAL'"));
    ASSERT_TRUE(h.Step());
    EXPECT_EQ(h.GetText(QStringLiteral("BVNo")), QStringLiteral("15"));
    EXPECT_EQ(h.GetInt(QStringLiteral("TDSCode")), 0);
    EXPECT_EQ(h.GetDouble(QStringLiteral("TDSPer")), 0);
    EXPECT_EQ(h.GetInt(QStringLiteral("STCode")), 0);
    EXPECT_EQ(h.GetInt(QStringLiteral("AgentCode")), SaleBillSavingPartyTwo);
    EXPECT_EQ(h.GetInt(QStringLiteral("DueDays")), 30);
    EXPECT_EQ(h.GetText(QStringLiteral("ChlNo")), QStringLiteral("CH-9"));
    EXPECT_EQ(h.GetText(QStringLiteral("AmountInWords")),
        QStringLiteral("Rupees One Thousand Two Hundred Fifty Only"));
    EXPECT_EQ(h.GetText(QStringLiteral("CompanyFolder")), QStringLiteral("TEST"));
    // An empty QString equals a null one, so these two checks accept either an empty text or a
    // NULL in the column.
    EXPECT_EQ(h.GetText(QStringLiteral("RemovalTimeForCR")), QString());
    EXPECT_EQ(h.GetText(QStringLiteral("MarkOutStandingCleared")), QString());
    EXPECT_EQ(Count(QStringLiteral(
                  "SELECT count(*) FROM tbl_SalTrn WHERE SrNo = 1 AND Type = 'SAL' AND RowNo = 1")),
        1);
    // Just the party and the book are posted; a tax account left on the bill would have shown up
    // as further rows.
    EXPECT_EQ(Posted(1, QStringLiteral("SAL")).size(), 2);

    // Serials are counted per type.
    EXPECT_EQ(Bill(SaleBill::Kind::ReturnSales, QStringLiteral("R1"), Money::Rupees(5)).SaveNew(Db()), 1);
    // A cash bill gets serial 2 because it continues the count of the credit bill, and the search
    // below finds it under the credit kind for the same reason. The return's number is not found
    // there: a search stays within one type, although the rule on taken numbers looks across both.
    EXPECT_EQ(Bill(SaleBill::Kind::Cash, QStringLiteral("16"), Money::Rupees(5)).SaveNew(Db()), 2);
    EXPECT_EQ(SaleBill::FindByNumber(Db(), SaleBill::Kind::Credit, QStringLiteral("16")), 2);
    EXPECT_EQ(SaleBill::FindByNumber(Db(), SaleBill::Kind::Credit, QStringLiteral("R1")), std::nullopt);
    EXPECT_EQ(SaleBill::FindByNumber(Db(), SaleBill::Kind::ReturnSales, QStringLiteral("r1")), 1);
}

// An update rewrites what the window holds and keeps the rest: the serial, the receipts against
// the bill, its cleared mark and its tax type.
TEST_F(SaleBillSavingTest, AnUpdateKeepsTheSerialReceiptsClearedMarkAndTaxType)
{
    SaleBill b = Bill(SaleBill::Kind::Credit, QStringLiteral("1"), Money::Rupees(1000));
    WithTaxes(b, 2, 5);
    b.SaveNew(Db());
    Bill(SaleBill::Kind::Credit, QStringLiteral("2"), Money::Rupees(700)).SaveNew(Db());
    Receipt(1, QStringLiteral("SAL"), Money::Rupees(300));
    // Sets columns to values no bill in this test carries, so that the later check can tell a
    // column left alone from one written again with a default.
    Db().Execute(QStringLiteral("UPDATE tbl_SalMan SET MarkOutStandingCleared = 'Yes', "
                                "SalePurchaseTaxTypeCode = 4, ExcAmt = 9 WHERE SrNo = 1"));

    // Starts from the stored bill, as an edit would, so whatever is not changed below goes back as
    // it was read.
    SaleBill changed = *SaleBill::Load(Db(), SaleBill::Kind::Credit, 1);
    changed.AccCode = SaleBillSavingPartyTwo;
    changed.BVNo = QStringLiteral("1A");
    changed.Lines.push_back(changed.Lines.front());
    changed.Lines.back().ItemCode = 6;
    changed.Lines.back().RowNo = 2;
    // Adding a line does not touch the amount, so it is set by hand to twice 1000 before the total
    // is worked out again.
    changed.BasicAmt = Money::Rupees(2000);
    // Zero percents take the taxes off the bill. The old TDS and sales-tax rows must then vanish
    // from the ledger, leaving two rows under the new party.
    WithTaxes(changed, 0, 0);
    changed.Rewrite(Db(), 1);

    const auto back = SaleBill::Load(Db(), SaleBill::Kind::Credit, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BVNo, QStringLiteral("1A"));
    EXPECT_EQ(back->AccCode, SaleBillSavingPartyTwo);
    EXPECT_EQ(back->Lines.size(), 2u);
    EXPECT_EQ(back->STCode, 0);
    EXPECT_EQ(Posted(1, QStringLiteral("SAL")), (QStringList { "21>2 Dr 2000.00", "2>21 Cr 2000.00" }));
    // Joins the three kept columns into one text: Yes, 4 and 9 read as "Yes49". A NULL in one of
    // them would make the whole text NULL and fail the check.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT MarkOutStandingCleared || SalePurchaseTaxTypeCode || ExcAmt "
                                         "FROM tbl_SalMan WHERE SrNo = 1"))
                  .ToText(),
        QStringLiteral("Yes49"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_OutStandingRecPay WHERE SalPurSrNo = 1")), 1);
    // The update must not have drawn a new serial, nor touched the lines of bill 2.
    EXPECT_EQ(SaleBill::Serials(Db(), SaleBill::Kind::Credit), (std::vector<int64_t> { 1, 2 }));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_SalTrn WHERE SrNo = 2 AND Type = 'SAL'")), 1);

    // A bill deleted meanwhile is not written again.
    ASSERT_TRUE(SaleBill::Delete(Db(), SaleBill::Kind::Credit, 2));
    // The rewrite has to notice that the header is gone and throw. Posting regardless would leave
    // ledger rows without a bill, which the next count rules out.
    EXPECT_THROW(changed.Rewrite(Db(), 2), RecordChangedError);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE SrNo = 2 AND Type = 'SAL'")), 0);
}

TEST_F(SaleBillSavingTest, ADeleteTakesTheReceiptsAndLeavesTheOtherTypeAlone)
{
    // Both bills have serial 1 and differ in type alone, so a delete that matched on the serial
    // only would take the sale and its receipt as well.
    Bill(SaleBill::Kind::Credit, QStringLiteral("1"), Money::Rupees(1000)).SaveNew(Db());
    Bill(SaleBill::Kind::ReturnSales, QStringLiteral("R1"), Money::Rupees(400)).SaveNew(Db());
    Receipt(1, QStringLiteral("SAL"), Money::Rupees(300));
    Receipt(1, QStringLiteral("RSL"), Money::Rupees(100));
    EXPECT_TRUE(SaleBill::HasReceipts(Db(), SaleBill::Kind::ReturnSales, 1));
    const QStringList sale = Posted(1, QStringLiteral("SAL"));

    EXPECT_TRUE(SaleBill::Delete(Db(), SaleBill::Kind::ReturnSales, 1));
    for (const char* table : { "tbl_SalMan", "tbl_SalTrn", "tbl_TrnMan" })
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1 WHERE SrNo = 1 AND Type = 'RSL'")
                            .arg(QString::fromLatin1(table))),
            0)
            << table;
    EXPECT_FALSE(SaleBill::HasReceipts(Db(), SaleBill::Kind::ReturnSales, 1));
    EXPECT_TRUE(SaleBill::HasReceipts(Db(), SaleBill::Kind::Credit, 1));
    EXPECT_EQ(Posted(1, QStringLiteral("SAL")), sale);
    EXPECT_TRUE(SaleBill::Load(Db(), SaleBill::Kind::Credit, 1));
    // A second delete finds nothing and answers false instead of throwing.
    EXPECT_FALSE(SaleBill::Delete(Db(), SaleBill::Kind::ReturnSales, 1));
}

// Bill 1 cleared by a receipt of all its 1000.00, bill 2 of 1000.00 marked cleared by hand, both
// then changed in amount: the receipt's mark follows the bill's balance, open again for what was
// raised and cleared again once brought back down; the hand mark stands.
TEST_F(SaleBillSavingTest, AMarkTheReceiptsSetFollowsTheBillsAmount)
{
    Bill(SaleBill::Kind::Credit, QStringLiteral("1"), Money::Rupees(1000)).SaveNew(Db());
    Bill(SaleBill::Kind::Credit, QStringLiteral("2"), Money::Rupees(1000)).SaveNew(Db());
    ClearedByVoucher(QStringLiteral("SAL"), 1, QStringLiteral("1"), SaleBillSavingPartyOne,
        Money::Rupees(1000), Money::Rupees(1000));
    Db().Execute(
        QStringLiteral("UPDATE tbl_SalMan SET MarkOutStandingCleared = 'Yes', MarkClearedBy = 'Hand' "
                       "WHERE SrNo = 2 AND Type = 'SAL'"));
    // Lists the party's open bills as "number balance". The date limits take in the whole company
    // year and due dates up to 2200, so that the marks and balances decide what is listed.
    const auto open = [&] {
        Statement st = SavedQuery(Db(), QStringLiteral("qry_OutStandingSalesBillWiseTotRecAndTotBal"));
        st.Bind(QStringLiteral(":RecPayUpTo"), State().Company.CompanyToDate)
            .Bind(QStringLiteral(":BillUpTo"), State().Company.CompanyToDate)
            .Bind(QStringLiteral(":DueUpTo"), QDate(2200, 12, 31))
            .Bind(QStringLiteral(":AboveBalance"), Money())
            .Bind(QStringLiteral(":PartyCode"), SaleBillSavingPartyOne);
        QStringList bills;
        while (st.Step())
            bills << st.GetText(QStringLiteral("InvoiceNo")) + u' '
                    + st.GetMoney(QStringLiteral("ToTreatFinalBillWiseBalAmt")).Format(2);
        return bills;
    };
    // Both bills are set to the same amount at each step. Against a receipt of 1000, an amount of
    // 1500 leaves 500.00 open and 1001 leaves 1.00, while 900 is overpaid and stays cleared. Bill
    // 2 stays off the list through its hand mark, although this test enters no receipt for it.
    const struct {
        int Amount;
        const char* Marks;
        QStringList Open;
    } steps[] = {
        { 1500, "1= 2=Yes", { QStringLiteral("1 500.00") } },
        { 1000, "1=Yes 2=Yes", {} },
        { 900, "1=Yes 2=Yes", {} },
        { 1001, "1= 2=Yes", { QStringLiteral("1 1.00") } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Amount);
        for (int64_t srNo : { 1, 2 }) {
            SaleBill changed
                = Bill(SaleBill::Kind::Credit, QString::number(srNo), Money::Rupees(step.Amount));
            // The bill is built anew, so this part is taken from the database. It is read again at
            // every step because the step before has rewritten the record.
            changed.Stored = SaleBill::Load(Db(), SaleBill::Kind::Credit, srNo)->Stored;
            changed.Rewrite(Db(), srNo);
        }
        // The inner query fixes the order of the bills. A NULL mark would drop its bill from the
        // joined text, so "1=" also shows that an opened bill holds an empty text.
        EXPECT_EQ(
            Db().Scalar(QStringLiteral("SELECT group_concat(SrNo || '=' || MarkOutStandingCleared, ' ') "
                                       "FROM (SELECT SrNo, MarkOutStandingCleared FROM tbl_SalMan "
                                       "WHERE Type = 'SAL' ORDER BY SrNo)"))
                .ToText(),
            QString::fromLatin1(step.Marks));
        EXPECT_EQ(open(), step.Open);
    }
}

// A statement that fails half-way through a save, an update or a delete leaves every table as it
// was: the bill's header, lines, ledger rows and receipts land together or not at all.
TEST_F(SaleBillSavingTest, AFailureHalfWayLeavesTheTablesAsTheyWere)
{
    SaleBill b = Bill(SaleBill::Kind::Credit, QStringLiteral("1"), Money::Rupees(1000));
    WithTaxes(b, 2, 5);
    b.SaveNew(Db());
    // The delete case depends on this row: SQLite fires a trigger per affected row, so without a
    // receipt to remove nothing would fail.
    Receipt(1, QStringLiteral("SAL"), Money::Rupees(300));
    // The first three texts name the write to break, and the last function performs it. The
    // condition on account 30 lets other accounts' rows through and stops at the TDS row, which is
    // why that bill carries 2 % TDS on 500.
    struct Case {
        const char* name;
        const char* failing; // the write that fails, the table and when
        const char* table;
        const char* when;
        std::function<void()> write;
    } cases[] = {
        { "save: the fourth ledger row fails", "INSERT", "tbl_TrnMan", "WHEN NEW.AccCode = 30",
            [this] {
                SaleBill n = Bill(SaleBill::Kind::Credit, QStringLiteral("2"), Money::Rupees(500));
                WithTaxes(n, 2, 0);
                n.SaveNew(Db());
            } },
        { "update: the ledger rows fail after the header and lines", "INSERT", "tbl_TrnMan", "",
            [this] {
                SaleBill n = Bill(SaleBill::Kind::Credit, QStringLiteral("1B"), Money::Rupees(9));
                n.Rewrite(Db(), 1);
            } },
        { "delete: the receipts fail last", "DELETE", "tbl_OutStandingRecPay", "",
            [this] { SaleBill::Delete(Db(), SaleBill::Kind::Credit, 1); } },
    };
    for (const Case& c : cases) {
        // The text is taken before the failure is armed and compared after it is removed, so what
        // differs can come only from the write itself.
        const QString before = Tables();
        FailWrites(c.failing, c.table, c.when);
        EXPECT_THROW(c.write(), DbError) << c.name;
        WritesMendedAgain();
        // The failed write must also have ended its transaction; one left open would hold its
        // locks and draw later statements into it.
        EXPECT_FALSE(Db().InTransaction()) << c.name;
        EXPECT_EQ(Tables(), before) << c.name;
    }
}

// Few hundred bills of the five types (sale bills and returns; purchases, general purchases and
// purchase returns) with random lines, percents, typed totals, octroi, freight, discount,
// add/less, TDS and taxes, saved, updated and deleted at random: after every step each document
// balances, its party nets to its total, and a delete leaves no row of its serial and type while
// the other types' documents under the same serial stay as they were.
TEST_F(SaleBillSavingTest, RandomBillsAlwaysBalance)
{
    Db().ExecScript(QStringLiteral("PRAGMA synchronous=OFF;")); // speed only
    constexpr int64_t Expenses = 40;
    constexpr int64_t VatAccount = 41;
    Account(Expenses, QStringLiteral("JOB CHARGES"));
    Account(VatAccount, QStringLiteral("VAT INPUT"));
    // A fixed seed repeats the same bills on each run. One draw more or less anywhere shifts all
    // that follow, and with them the counts checked at the end.
    std::mt19937 random(20260601);
    // Gives 0 to n - 1, so n must be above zero. The plain remainder is used because the standard
    // distributions may give other values with another library.
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    // Draws steps of 100 money units, from zero up to but not including maxRupees * 10000 units:
    // amount(200) gives at most 1999900.
    auto amount
        = [&](int64_t maxRupees) { return Money::FromUnits(int64_t(pick(int(maxRupees * 100))) * 100); };
    const QStringList types { QStringLiteral("SAL"), QStringLiteral("RSL"), QStringLiteral("PUR"),
        QStringLiteral("GPR"), QStringLiteral("RPR") };
    auto isSale
        = [](const QString& type) { return type == QStringLiteral("SAL") || type == QStringLiteral("RSL"); };
    // Anything but RSL counts as a credit bill, so callers ask isSale first. Cash bills are not
    // drawn, as they are stored under SAL as well.
    auto saleKind = [](const QString& type) {
        return type == QStringLiteral("RSL") ? SaleBill::Kind::ReturnSales : SaleBill::Kind::Credit;
    };
    auto purchaseKind = [](const QString& type) {
        return type == QStringLiteral("GPR") ? PurchaseBill::Kind::GenPur
            : type == QStringLiteral("RPR")  ? PurchaseBill::Kind::ReturnPurchase
                                             : PurchaseBill::Kind::Pur;
    };
    auto makeSale = [&](SaleBill::Kind kind, int i) {
        SaleBill b;
        b.BillKind = kind;
        // The offset runs from 0 to 364, which reaches exactly from 1 April 2026 to 31 March 2027,
        // the last day the rules accept.
        b.Date = QDate(2026, 4, 1).addDays(pick(365));
        b.BVNo = QStringLiteral("%1-%2").arg(kind == SaleBill::Kind::ReturnSales ? "R" : "S").arg(i);
        b.AccCode = pick(2) ? SaleBillSavingPartyOne : SaleBillSavingPartyTwo;
        b.BookCode = SaleBill::SalesBook;
        const int lines = 1 + pick(5);
        for (int l = 0; l < lines; ++l) {
            SaleBill::Line line;
            line.ItemCode = 5 + pick(2);
            line.ItemName = line.ItemCode == 5 ? QStringLiteral("GREY") : QStringLiteral("WHITE");
            line.Quantity = double(1 + pick(10000)) / 100;
            line.Rate = double(1 + pick(5000)) / 100;
            line.Amount = Money::FromTextOrZero(
                SaleBill::LineAmount(QString::number(line.Quantity), QString::number(line.Rate)));
            line.RowNo = l + 1;
            b.Lines.push_back(line);
        }
        b.BasicAmt = SaleBill::TotalsOf(b.Lines).Amount;
        // The amounts are filled in from octroi down to sales tax because each base is worked out
        // from the bill as it stands at that moment; the sales-tax base, for one, needs the TDS
        // already in place.
        b.OctroiAmt = SaleBill::PercentAmount(b.OctroiBase(), pick(3) ? 0 : pick(5));
        b.FreightAmt = pick(3) ? Money() : amount(200);
        b.DisAmt = SaleBill::PercentAmount(b.DiscountBase(), pick(3) ? 0 : pick(15));
        // The difference of two draws can fall on either side of zero, so both additions and
        // deductions occur.
        b.AddLess = pick(3) ? Money() : amount(100) - amount(100);
        if (pick(2)) {
            b.TDSCode = SaleBillSavingTdsAccount;
            b.TDSAmt = SaleBill::PercentAmount(b.TDSBase(), 1 + pick(10));
        }
        if (pick(2)) {
            b.STCode = TaxAccount;
            b.STAmt = SaleBill::PercentAmount(b.SalesTaxBase(), 1 + pick(12));
        }
        b.RecalcBillTotal();
        // About one bill in five gets a total that no longer equals the sum of its parts. The
        // posting has to follow the total and still balance.
        if (pick(5) == 0)
            b.InvoiceAmt += Money::Rupees(1 + pick(50)); // a typed-over total
        // A total of zero would break the rule on the bill amount and give the ledger nothing to
        // post.
        if (b.InvoiceAmt.IsZero())
            b.InvoiceAmt = Money::Rupees(1);
        return b;
    };
    auto makePurchase = [&](PurchaseBill::Kind kind, int i) {
        PurchaseBill b;
        b.BillKind = kind;
        b.Date = QDate(2026, 4, 1).addDays(pick(365));
        b.ChlDt = b.OrdDt = b.LRDt = b.Date;
        b.BVNo = QStringLiteral("P-%1").arg(i);
        b.AccCode = pick(2) ? SaleBillSavingPartyOne : SaleBillSavingPartyTwo;
        // A general purchase is booked to an expense account in place of the purchase book, so its
        // ledger rows name account 40.
        b.BookCode = kind == PurchaseBill::Kind::GenPur ? Expenses : PurchaseBill::PurchaseBook;
        const int lines = 1 + pick(5);
        for (int l = 0; l < lines; ++l) {
            PurchaseBill::Line line;
            line.ItemCode = 5 + pick(2);
            line.ItemName = line.ItemCode == 5 ? QStringLiteral("GREY") : QStringLiteral("WHITE");
            line.Quantity = double(1 + pick(10000)) / 1000;
            line.Rate = double(1 + pick(5000)) / 100;
            line.Amount = Money::FromTextOrZero(
                PurchaseBill::LineAmount(QString::number(line.Quantity), QString::number(line.Rate)));
            line.RowNo = l + 1;
            b.Lines.push_back(line);
        }
        b.BasicAmt = PurchaseBill::TotalsOf(b.Lines).Amount;
        if (pick(2)) {
            b.TDSCode = SaleBillSavingTdsAccount;
            // Here TDS and tax are both taken on the basic amount, so unlike on a sale bill
            // neither lowers the base of the other.
            b.TDSAmt = PurchaseBill::TdsAmount(b.BasicAmt, 1 + pick(10));
        }
        if (pick(2)) {
            b.STCode = VatAccount;
            b.STAmt = PurchaseBill::TaxAmount(b.BasicAmt, 1 + pick(12));
        }
        b.ASTAmt = pick(3) ? Money() : PurchaseBill::TaxAmount(b.BasicAmt, 1);
        b.FreightAmt = pick(3) ? Money() : amount(200);
        b.DisAmt = pick(3) ? Money() : amount(50);
        b.RecalcBillTotal();
        if (pick(5) == 0)
            b.InvoiceAmt += M("0.40"); // a typed-over total
        return b;
    };
    // What every stored document must show; answers the ledger of one document as text.
    auto check = [&](int64_t srNo, const QString& type) -> QString {
        std::optional<int64_t> party;
        Money total;
        if (isSale(type)) {
            if (const auto stored = SaleBill::Load(Db(), saleKind(type), srNo)) {
                party = stored->AccCode;
                // Debit counts as positive: a sale raises what the party owes and its return
                // lowers it. Purchases below have the opposite signs, so a purchase of 500 must
                // net to -500 and its return to 500.
                total = type == QStringLiteral("RSL") ? -stored->InvoiceAmt : stored->InvoiceAmt;
            }
        } else if (const auto stored = PurchaseBill::Load(Db(), purchaseKind(type), srNo)) {
            party = stored->AccCode;
            total = type == QStringLiteral("RPR") ? stored->InvoiceAmt : -stored->InvoiceAmt;
        }
        const auto rows = LedgerRows::ReadDocument(Db(), srNo, type);
        if (!party) {
            EXPECT_TRUE(rows.empty()) << type.toStdString() << srNo;
            EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM %1 WHERE SrNo = %2 AND Type = '%3'")
                                .arg(isSale(type) ? "tbl_SalTrn" : "tbl_PurTrn")
                                .arg(srNo)
                                .arg(type)),
                0);
            return {};
        }
        Money debits, credits, net;
        for (const LedgerRows::Row& r : rows) {
            debits += r.Damt;
            credits += r.Camt;
            // The party can have more than one row in a document, as with TDS, so its rows are
            // summed and not looked up singly.
            if (r.AccCode == *party)
                net += r.Damt - r.Camt;
        }
        EXPECT_EQ(debits, credits) << type.toStdString() << srNo;
        EXPECT_EQ(net, total) << type.toStdString() << srNo;
        return Posted(srNo, type).join(u';');
    };

    // The serials that should exist now, by type. It is kept beside the database and is compared
    // with it at the end.
    std::map<QString, std::set<int64_t>> live;
    int updates = 0, deletes = 0;
    for (int i = 0; i < 500; ++i) {
        const QString type = types[pick(int(types.size()))];
        std::set<int64_t>& serials = live[type];
        // Of the draws 0 to 3, two save, one updates and one deletes. A type without bills has
        // nothing to change, so it saves.
        const int step = serials.empty() ? 0 : pick(4);
        int64_t srNo = 0;
        auto save = [&]() -> int64_t {
            if (isSale(type))
                return makeSale(saleKind(type), i).SaveNew(Db());
            return makePurchase(purchaseKind(type), i).SaveNew(Db());
        };
        if (step <= 1) {
            srNo = save();
            // A new serial must not belong to a live bill. That of a deleted bill may come again,
            // since it was taken out of the set.
            EXPECT_FALSE(serials.count(srNo));
            serials.insert(srNo);
        } else {
            srNo = *std::next(serials.begin(), pick(int(serials.size())));
            QStringList othersBefore;
            // The other types are read under the same serial, where a statement that forgot the
            // type would do its damage. Types without such a document give empty texts, which must
            // stay empty too.
            for (const QString& other : types)
                if (other != type)
                    othersBefore << check(srNo, other);
            if (step == 2) {
                if (isSale(type))
                    makeSale(saleKind(type), i).Rewrite(Db(), srNo);
                else
                    makePurchase(purchaseKind(type), i).Rewrite(Db(), srNo);
                ++updates;
            } else {
                ASSERT_TRUE(isSale(type) ? SaleBill::Delete(Db(), saleKind(type), srNo)
                                         : PurchaseBill::Delete(Db(), purchaseKind(type), srNo));
                serials.erase(srNo);
                ++deletes;
            }
            QStringList othersAfter;
            for (const QString& other : types)
                if (other != type)
                    othersAfter << check(srNo, other);
            EXPECT_EQ(othersAfter, othersBefore);
        }
        // After a delete the same call proves that the ledger rows and lines are gone.
        check(srNo, type);
    }
    // An empty text means that a bill believed live is missing, so this catches one lost during a
    // step on some other serial.
    for (const auto& [type, serials] : live)
        for (const int64_t s : serials)
            EXPECT_NE(check(s, type), QString());
    // Guards the test itself: about a quarter of the 500 steps, some 125, should fall to each, and
    // a run with hardly any would prove little.
    EXPECT_GT(updates, 50);
    EXPECT_GT(deletes, 50);
    // No ledger row of a bill is left without its header.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan AS t WHERE t.Type IN ('SAL', 'RSL') AND "
                                   "NOT EXISTS (SELECT 1 FROM tbl_SalMan AS h WHERE h.SrNo = t.SrNo AND "
                                   "h.Type = t.Type)")),
        0);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan AS t WHERE t.Type IN ('PUR', 'GPR', 'RPR') "
                             "AND NOT EXISTS (SELECT 1 FROM tbl_PurMan AS h WHERE h.SrNo = t.SrNo AND "
                             "h.Type = t.Type)")),
        0);
}

// Two connections saving bills at the same time, as two workstations would: every bill lands
// whole under a serial of its own.
TEST_F(SaleBillSavingTest, TwoConnectionsSavingAtOnceDrawDistinctSerials)
{
    const int each = 150;
    // Written from both threads, hence atomic.
    std::atomic<int> failures { 0 };
    auto saver = [&](int64_t party, const QString& tag) {
        // An exception that left a thread's function would end the whole program, so it is counted
        // here and judged after the joins.
        try {
            // Each thread opens a connection of its own; sharing one would put both savers on the
            // same transaction and test nothing of the locking.
            const Database db = Database::Open(State().DatabasePath);
            db.ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
            for (int i = 0; i < each; ++i) {
                SaleBill b = Bill(SaleBill::Kind::Credit, QStringLiteral("%1-%2").arg(tag).arg(i),
                    Money::Rupees(100 + i), party);
                // A busy database is expected here, so the same bill is tried again at once. Other
                // errors, or a busy answer once attempt has passed 200, go to the outer handler.
                for (int attempt = 0;; ++attempt) {
                    try {
                        b.SaveNew(db);
                        break;
                    } catch (const DbError& e) {
                        if (!e.IsBusy() || attempt > 200)
                            throw;
                    }
                }
            }
        } catch (const std::exception&) {
            ++failures;
        }
    };
    std::thread one(saver, SaleBillSavingPartyOne, QStringLiteral("A"));
    std::thread two(saver, SaleBillSavingPartyTwo, QStringLiteral("B"));
    // Both threads use variables of this function by reference, so they have to finish before
    // anything is read or goes out of scope.
    one.join();
    two.join();
    EXPECT_EQ(failures.load(), 0);
    const std::vector<int64_t> serials = SaleBill::Serials(Db(), SaleBill::Kind::Credit);
    // 300 serials running from 1 to 300 mean that no bill was lost and no number skipped.
    ASSERT_EQ(serials.size(), size_t(2 * each));
    EXPECT_EQ(serials.front(), 1);
    EXPECT_EQ(serials.back(), 2 * each);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_SalTrn WHERE Type = 'SAL'")), 2 * each);
    // Untaxed bills post two rows each, so 300 bills give 600, which is 4 * 150.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'SAL'")), 4 * each);
    // Looks for serials whose rows do not balance, are not two, or carry more than one bill
    // number; two bills written under one serial would show up here.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM (SELECT SrNo FROM tbl_TrnMan WHERE Type = 'SAL' "
                                   "GROUP BY SrNo HAVING sum(Damt) <> sum(Camt) OR count(*) <> 2 "
                                   "OR count(DISTINCT InvoiceNo) <> 1)")),
        0);
    // Each party's balance moved by its bills' totals.
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), SaleBillSavingPartyOne).Amount,
        Money::Rupees(100 * each + each * (each - 1) / 2));
    // The amounts run from 100 to 249: 150 * 100 is 15000, and 0 to 149 add 11175, so each party
    // ends at 26175.
    EXPECT_EQ(LedgerRows::CurrentBalance(Db(), SaleBillSavingPartyTwo).Amount,
        Money::Rupees(100 * each + each * (each - 1) / 2));
}

} // namespace
