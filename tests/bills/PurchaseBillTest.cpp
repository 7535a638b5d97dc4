/*
 * Drives purchase, general purchase and return bills through their arithmetic, entry rules,
 * saving, loading, rewriting and deleting, against the database the fixture provides. Tests build
 * a bill with the fixture's helper, add a TDS or change fields where needed, save it, and then
 * compare ledger rows, reloaded objects or plain SQL results with expected texts. Serials are
 * counted per type from 1, so the order in which a test saves its bills decides the serials it
 * reads later. A bill in storage is therefore named by kind and serial together.
 */
#include "BillTestData.h"

#include "bills/PurchaseBill.h"
#include "db/SavedQueries.h"
#include "platform/Recordset.h"

namespace {

// The expected ledger texts and one SQL condition below spell these codes out as digits: "20>40"
// is PartyOne against Expenses and "AccCode = 30" is TdsAccount. Changing a value here means
// changing those strings as well.
constexpr int64_t PartyOne = 20;
constexpr int64_t PartyTwo = 21;
constexpr int64_t TdsAccount = 30;
constexpr int64_t VatAccount = 31;
constexpr int64_t AVatAccount = 32;
constexpr int64_t Expenses = 40;

using Kind = PurchaseBill::Kind;

// Adds the purchase side's accounts and two items to the common bill fixture, with helpers that
// make a bill CheckRules accepts. A test then spoils or extends only the field it is about.
class PurchaseBillTest : public BillTest {
protected:
    void SetUp() override
    {
        // The base setup goes first, since the accounts and items are added on top of it.
        BillTest::SetUp();
        PurchaseAccounts();
        // GREY is the item on the line each helper-made bill gets. WHITE serves as a second line,
        // and as an item for which no purchase rate is found.
        Item(5, QStringLiteral("GREY"));
        Item(6, QStringLiteral("WHITE"));
    }

    // A bill of one line of the given amount, as the window hands it over.
    static PurchaseBill Bill(Kind kind, const QString& number, Money subTotal, int64_t party = PartyOne)
    {
        PurchaseBill b;
        b.BillKind = kind;
        b.Date = QDate(2026, 5, 10);
        // All four dates lie inside the company's year, which runs from 1 April 2026 to 31 March
        // 2027 in these tests, so a date message can only come from a date the test itself
        // changes.
        b.ChlDt = b.OrdDt = b.LRDt = b.Date;
        b.BVNo = number;
        b.AccCode = party;
        // The name is filled along with the code because the check for a repeated bill number is
        // skipped while PartyName is empty. Any party other than PartyOne is named SUPPLIER TWO,
        // so a third party would need its own name here.
        b.PartyName = party == PartyOne ? QStringLiteral("SUPPLIER ONE") : QStringLiteral("SUPPLIER TWO");
        // A general purchase is booked to an expense account chosen per bill, the other two kinds
        // to the fixed purchase book, account 3 in the ledger rows.
        b.BookCode = kind == Kind::GenPur ? Expenses : PurchaseBill::PurchaseBook;
        OneGreyLine(b, subTotal);
        return b;
    }
    // Sets account and amount together, since CheckRules refuses a TDS amount without its account,
    // and then works the total out again: a sub total of 1000 with a TDS of 50 leaves 950.
    static void WithTds(PurchaseBill& b, Money tds)
    {
        b.TDSCode = TdsAccount;
        b.TDSAmt = tds;
        b.RecalcBillTotal();
    }

    // Writes the payment row straight into the table. The tests ask only whether a row exists for
    // a bill's type and serial, so the amount of 100, the bill number X and the voucher serial 7
    // carry no meaning. The type is the stored text, such as PUR, GPR or RPR, and not a Kind.
    void Payment(int64_t srNo, const QString& type)
    {
        Db().Execute(QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, "
                                    "BillNo, RecPayDate, RecPayAmount, RecPaySrNo, RecPayType) "
                                    "VALUES (?, ?, ?, 'X', '2026-05-20', 100, 7, 'CEP')"),
            srNo, PartyOne, type);
    }
};

// The bill's arithmetic: taxes rounded to whole rupees with a half to the even rupee, the TDS in
// two steps, the total to the paisa.
TEST_F(PurchaseBillTest, Arithmetic)
{
    // The amounts are worked out while the table is built; the loop after it only compares them as
    // text with two decimals, so a whole-rupee result must read 52.00 and not 52.
    struct Case {
        const char* name;
        Money got;
        const char* expected;
    } cases[] = {
        { "VAT 5 % of 1050: 52.5 to the even 52", PurchaseBill::TaxAmount(M("1050"), 5), "52.00" },
        { "additional VAT 5 % of 1030: 51.5 to the even 52", PurchaseBill::TaxAmount(M("1030"), 5), "52.00" },
        { "VAT in one step: 1 % of 5349.50 is 53.495, giving 53", PurchaseBill::TaxAmount(M("5349.50"), 1),
            "53.00" },
        { "TDS 15 % of 1010: 151.5 to the even 152", PurchaseBill::TdsAmount(M("1010"), 15), "152.00" },
        { "TDS in two steps: 1 % of 5349.50 shown 53.50, giving 54", PurchaseBill::TdsAmount(M("5349.50"), 1),
            "54.00" },
        { "a zero percent", PurchaseBill::TaxAmount(M("1000"), 0), "0.00" },
    };
    // The two cases on 5349.50 keep the two ways of rounding apart. In one step 53.495 lies below
    // the half and gives 53; rounded to the paisa first it becomes 53.50, a half between 53 and
    // 54, and goes to the even 54.
    for (const Case& c : cases)
        EXPECT_EQ(c.got.Format(2), QString::fromLatin1(c.expected)) << c.name;
    // A tax or TDS beyond the books is refused; it was taken as 0.
    const Money most = Money::FromUnits(Money::MaxUnits);
    // Each percent is above 100, so the result passes the largest amount Money holds: 200 %
    // doubles it and 101 % exceeds it by a hundredth. Three functions are called because each must
    // let the error through to its caller.
    EXPECT_THROW(PurchaseBill::TaxAmount(most, 200), MoneyRangeError);
    EXPECT_THROW(PurchaseBill::TdsAmount(most, 150), MoneyRangeError);
    EXPECT_THROW(PurchaseBill::PercentAmount(most, 101), MoneyRangeError);

    // Bare fields are enough here: the total is worked out from the amounts of the header and
    // needs no lines, party or date.
    PurchaseBill b;
    b.BasicAmt = M("1000");
    b.TDSAmt = M("20");
    b.STAmt = M("50");
    b.FreightAmt = M("10");
    b.DisAmt = M("5");
    // 1000 - 20 + 50 + 10 - 5 = 1035: the TDS and the discount are taken off, the tax and the
    // freight added.
    b.RecalcBillTotal();
    EXPECT_EQ(b.InvoiceAmt.Format(2), QStringLiteral("1035.00"));
    b.ASTAmt = M("2.40");
    b.BasicAmt = M("1000.40");
    // Total works from the fields as they are at the call, so the changed amounts count without
    // another RecalcBillTotal: 1000.40 - 20 + 50 + 2.40 + 10 - 5 = 1037.80.
    EXPECT_EQ(b.Total(), M("1037.80")); // not rounded to whole rupees

    // LineAmount takes quantity and rate as text and gives the amount back as text with two
    // decimals.
    EXPECT_EQ(PurchaseBill::LineAmount(QStringLiteral("2.5"), QStringLiteral("10")), QStringLiteral("25.00"));
    // Quantities are added to three decimals, 2.5 + 0.125 = 2.625, and amounts to the paisa, 25 +
    // 0.40. ToText drops the trailing zero and gives 25.4, where Format(2) would give 25.40.
    std::vector<PurchaseBill::Line> lines(2);
    lines[0].Pieces = 3;
    lines[0].Quantity = 2.5;
    lines[0].Amount = M("25");
    lines[1].Pieces = 4;
    lines[1].Quantity = 0.125;
    lines[1].Amount = M("0.40");
    const auto t = PurchaseBill::TotalsOf(lines);
    EXPECT_EQ(t.Pieces, 7);
    EXPECT_EQ(t.Quantity.ToText(), QStringLiteral("2.625"));
    EXPECT_EQ(t.Amount.ToText(), QStringLiteral("25.4"));
}

// Each kind's ledger rows; a TDS, in every kind, moves the party back by it, so the party nets to
// the bill's total: a credit for a purchase, a debit for a return.
TEST_F(PurchaseBillTest, PostingTable)
{
    // One bill per case, with its sub total and TDS as text and the ledger rows expected after
    // saving.
    struct Case {
        const char* name;
        Kind kind;
        const char* subTotal;
        const char* tds;
        // A row reads account, contra account, side and amount: "20>3 Cr 1180.00" credits account
        // 20 against 3. Postings come in mirrored pairs, so a bill without TDS has two rows and
        // one with TDS has four.
        QStringList rows;
        const char* partyNet; // debit positive
    } cases[] = {
        { "a credit purchase of 1180", Kind::Pur, "1180", "0", { "20>3 Cr 1180.00", "3>20 Dr 1180.00" },
            "-1180" },
        { "a general purchase of 10000 with TDS 200", Kind::GenPur, "10000", "200",
            { "20>40 Cr 10000.00", "40>20 Dr 10000.00", "20>30 Dr 200.00", "30>20 Cr 200.00" }, "-9800" },
        { "a purchase return of 590", Kind::ReturnPurchase, "590", "0",
            { "20>3 Dr 590.00", "3>20 Cr 590.00" }, "590" },
        { "a purchase with TDS 50 and a total of 950", Kind::Pur, "1000", "50",
            { "20>3 Cr 1000.00", "3>20 Dr 1000.00", "20>30 Dr 50.00", "30>20 Cr 50.00" }, "-950" },
        { "a return with TDS 50 and a total of 950", Kind::ReturnPurchase, "1000", "50",
            { "20>3 Dr 1000.00", "3>20 Cr 1000.00", "20>30 Cr 50.00", "30>20 Dr 50.00" }, "950" },
    };
    int n = 0;
    for (const Case& c : cases) {
        // The five bills stay in the database together and share PartyOne, for whom CheckRules
        // refuses a repeated number, so each gets its own: P1 to P5.
        PurchaseBill b = Bill(c.kind, QStringLiteral("P%1").arg(++n), M(c.subTotal));
        // With a TDS of 0 the bill is left without a TDS account, and no TDS pair is expected
        // among its rows.
        if (!M(c.tds).IsZero())
            WithTds(b, M(c.tds));
        const int64_t srNo = b.SaveNew(Db());
        // The rows are looked up by serial and type together. The five saves give the serials 1,
        // 1, 1, 2 and 2, so the serial alone would mix the kinds.
        EXPECT_EQ(Posted(srNo, b.Type()), c.rows) << c.name;
        // The party's net is its rows added up: for the general purchase a credit of 10000 and a
        // debit of 200 give -9800, which is the bill's total owed to the supplier.
        EXPECT_EQ(CheckedPosting(b, srNo, PartyOne, c.name), M(c.partyNet)) << c.name;
    }
}

// Serials are counted per type; credit and cash purchases share PUR's.
TEST_F(PurchaseBillTest, AFirstReturnBesideFortyPurchasesIsNumberOneAndGoesAlone)
{
    // Amounts of 101 to 140 make the bills differ, so rows of a wrong bill would show in the
    // comparisons below.
    for (int i = 1; i <= 40; ++i)
        Bill(Kind::Pur, QString::number(i), Money::Rupees(100 + i)).SaveNew(Db());
    Bill(Kind::GenPur, QStringLiteral("G1"), Money::Rupees(70)).SaveNew(Db());
    // The next serial is one above the highest of its own type: 41 after forty purchases, 2 after
    // a single general purchase.
    EXPECT_EQ(PurchaseBill::NextSerial(Db(), Kind::Pur), 41);
    EXPECT_EQ(PurchaseBill::NextSerial(Db(), Kind::GenPur), 2);
    PurchaseBill r = Bill(Kind::ReturnPurchase, QStringLiteral("R1"), Money::Rupees(590));
    EXPECT_EQ(r.SaveNew(Db()), 1);
    EXPECT_EQ(Posted(1, QStringLiteral("RPR")), (QStringList { "20>3 Dr 590.00", "3>20 Cr 590.00" }));
    // Taken before the delete: the purchase and the general purchase also have serial 1, and their
    // rows must come out unchanged when the return of that serial goes.
    const QStringList purchaseOne = Posted(1, QStringLiteral("PUR"));
    const QStringList generalOne = Posted(1, QStringLiteral("GPR"));

    EXPECT_TRUE(PurchaseBill::Delete(Db(), Kind::ReturnPurchase, 1));
    EXPECT_TRUE(Posted(1, QStringLiteral("RPR")).isEmpty());
    EXPECT_EQ(Posted(1, QStringLiteral("PUR")), purchaseOne);
    EXPECT_EQ(Posted(1, QStringLiteral("GPR")), generalOne);
    // Two item lines of serial 1 remain, the purchase's and the general purchase's; the return's
    // went with its header.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_PurTrn WHERE SrNo = 1 AND Type <> 'ZZZ'")), 2);
    EXPECT_TRUE(PurchaseBill::Load(Db(), Kind::Pur, 1));
    // A second delete finds no such bill and answers false instead of throwing, although bills of
    // other types with serial 1 are still there.
    EXPECT_FALSE(PurchaseBill::Delete(Db(), Kind::ReturnPurchase, 1));
    EXPECT_EQ(PurchaseBill::Serials(Db(), Kind::ReturnPurchase), std::vector<int64_t> {});
    EXPECT_EQ(PurchaseBill::Serials(Db(), Kind::GenPur), std::vector<int64_t> { 1 });
}

TEST_F(PurchaseBillTest, RulesInTheirOrderWithTheirMessages)
{
    // A bill nobody has filled in gives its messages together in one list, in a fixed order. The
    // test sets no date at all, yet only the bill date is complained of. The document type's name
    // has to be cleared first, or its message would not appear.
    PurchaseBill empty;
    empty.InvDocumentTypeName.clear();
    EXPECT_EQ(empty.CheckRules(Db(), State().Company),
        (QStringList { QStringLiteral("Date (Bill) Out Of Range..."),
            QStringLiteral("Bill No. Not Entered..."), QStringLiteral("Document Type Not Entered..."),
            QStringLiteral("Party Not Entered..."), QStringLiteral("Purchase Book Not Entered..."),
            QStringLiteral("Transactions Not Entered...") }));

    // Each case starts from a good bill and spoils part of it, so the list expected is what that
    // change alone causes.
    struct Case {
        const char* name;
        std::function<void(PurchaseBill&)> change;
        QStringList failed;
    } cases[] = {
        { "a good bill", [](PurchaseBill&) {}, {} },
        { "the first and last days of the year",
            [](PurchaseBill& b) {
                // Both ends of the year belong to it: 1 April 2026 and 31 March 2027 are accepted.
                b.Date = QDate(2026, 4, 1);
                b.ChlDt = QDate(2027, 3, 31);
            },
            {} },
        { "every date outside the year",
            [](PurchaseBill& b) {
                // One day outside either end is refused. The messages come in the order bill,
                // challan, L.R. and order, whatever the order of these assignments.
                b.Date = QDate(2026, 3, 31);
                b.ChlDt = QDate(2027, 4, 1);
                b.LRDt = QDate(2025, 1, 1);
                b.OrdDt = QDate(2028, 1, 1);
            },
            { QStringLiteral("Date (Bill) Out Of Range..."), QStringLiteral("Date (Challan) Out Of Range..."),
                QStringLiteral("Date (L.R) Out Of Range..."),
                QStringLiteral("Date (Order) Out Of Range...") } },
        { "TDS and VAT without their accounts",
            [](PurchaseBill& b) {
                // The helper leaves both account codes empty, so an amount alone is enough to
                // demand its account.
                b.TDSAmt = Money::Rupees(2);
                b.STAmt = Money::Rupees(3);
            },
            { QStringLiteral("TDS Account Not Entered..."),
                QStringLiteral("Sales-Tax Account Not Entered...") } },
        { "additional VAT without its account is accepted",
            [](PurchaseBill& b) { b.ASTAmt = Money::Rupees(3); }, {} },
        { "a general purchase without expense account",
            [](PurchaseBill& b) {
                // A general purchase without its expense account gets the same message as a
                // purchase without its book, since both are kept in BookCode.
                b.BillKind = Kind::GenPur;
                b.BookCode = 0;
            },
            { QStringLiteral("Purchase Book Not Entered...") } },
        { "no document type", [](PurchaseBill& b) { b.InvDocumentTypeName = QStringLiteral(" "); },
            { QStringLiteral("Document Type Not Entered...") } },
        { "two failures: bill number first, then the lines",
            [](PurchaseBill& b) {
                // A number made of spaces counts as not entered.
                b.BVNo = QStringLiteral("  ");
                b.Lines.clear();
            },
            { QStringLiteral("Bill No. Not Entered..."), QStringLiteral("Transactions Not Entered...") } },
        { "pieces, weight and quantity below 0, a return's too",
            [](PurchaseBill& b) {
                // The kind is changed to a return to show that a return is entered with positive
                // figures too; its direction comes from the kind and not from a minus sign.
                b.BillKind = Kind::ReturnPurchase;
                b.Lines.front().Pieces = -5;
                b.Lines.front().ItmWt = -0.25;
                b.Lines.front().Quantity = -2.5;
            },
            { QStringLiteral("Pieces Cannot Be Negative..."), QStringLiteral("Item Wt Cannot Be Negative..."),
                QStringLiteral("Qty Cannot Be Negative...") } },
    };
    for (const Case& c : cases) {
        // A fresh bill for each case, and none is saved, so one change cannot leak into the next
        // and number 8 is never found as taken.
        PurchaseBill b = Bill(Kind::Pur, QStringLiteral("8"), Money::Rupees(100));
        c.change(b);
        EXPECT_EQ(b.CheckRules(Db(), State().Company), c.failed) << c.name;
    }
}

// A supplier's bill number is the party's own: it may not repeat for the party in any of the three
// books, and is free for another party.
TEST_F(PurchaseBillTest, OneBillNumberPerPartyAcrossTheThreeBooks)
{
    const QStringList taken { QStringLiteral("This Bill No. Already Exists For This Party...") };
    // This one stored general purchase is what the three kinds are checked against in the loop.
    Bill(Kind::GenPur, QStringLiteral("A-7"), Money::Rupees(50)).SaveNew(Db());
    for (const Kind kind : { Kind::Pur, Kind::GenPur, Kind::ReturnPurchase }) {
        // " a-7 " is found equal to "A-7", so spaces around the number and the case of its letters
        // do not make it a different number.
        EXPECT_EQ(
            Bill(kind, QStringLiteral(" a-7 "), Money::Rupees(5)).CheckRules(Db(), State().Company), taken);
        EXPECT_EQ(
            Bill(kind, QStringLiteral("A-7"), Money::Rupees(5), PartyTwo).CheckRules(Db(), State().Company),
            QStringList());
    }
    // The stored bill keeps its own number; a bill of another type under the same serial does not.
    PurchaseBill stored = *PurchaseBill::Load(Db(), Kind::GenPur, 1);
    // A loaded bill carries its serial and kind, by which the check leaves the bill itself out.
    // Without that, no stored bill could be saved again under its own number.
    EXPECT_EQ(stored.CheckRules(Db(), State().Company), QStringList());
    PurchaseBill other = Bill(Kind::Pur, QStringLiteral("A-7"), Money::Rupees(5));
    // Serial 1 belongs to the stored general purchase, while this bill is a purchase. Leaving out
    // by serial alone would miss the clash, so the kind has to match as well.
    other.SrNo = 1;
    EXPECT_EQ(other.CheckRules(Db(), State().Company), taken);
    // Looked for only when a party is shown.
    other.PartyName.clear();
    // The party's code is still set, so the missing name brings no message that the party is not
    // entered; it only switches off the search for the number.
    EXPECT_EQ(other.CheckRules(Db(), State().Company), QStringList());
}

TEST_F(PurchaseBillTest, TheHeaderAndLinesAreWrittenAndReadBack)
{
    // Spaces are put around the number here and around the other texts below, to show that they
    // are stored trimmed.
    PurchaseBill b = Bill(Kind::Pur, QStringLiteral(" 15 "), Money::Rupees(1000));
    b.TDSCode = TdsAccount; // with no TDS amount: no account kept
    b.TDSPer = 2;
    b.STCode = VatAccount;
    b.STPer = 5;
    b.STAmt = Money::Rupees(50);
    b.ASTCode = AVatAccount;
    b.ASTPer = 1;
    b.ASTAmt = Money(); // none: no account kept
    b.FreightAmt = M("12.50");
    b.DisAmt = M("2.50");
    // 1000 + 50 + 12.50 - 2.50 = 1060; the TDS and the additional VAT are zero and add nothing.
    b.RecalcBillTotal();
    b.ChlNo = QStringLiteral(" CH-1 ");
    b.OrdNo = QStringLiteral(" O-2 ");
    b.LRNo = QStringLiteral(" LR-3 ");
    b.Tpt = QStringLiteral(" ROADWAYS ");
    b.DueDays = 30;
    // The copy carries the first line's row number along, so RowNo is set to 2 below with the
    // other fields.
    PurchaseBill::Line second = b.Lines.front();
    second.ItemCode = 6;
    second.ItemName = QStringLiteral("WHITE");
    second.Description = QStringLiteral(" LOT 9 ");
    second.Pieces = 4;
    second.ItmWt = 1.25;
    second.Quantity = 2.5;
    second.Rate = 10;
    second.Amount = Money::Rupees(25);
    second.RowNo = 2;
    // The line is added after the total was worked out and its 25 does not enter BasicAmt. The
    // save takes the header's amounts as they stand, so 1060 is stored and posted.
    b.Lines.push_back(second);
    ASSERT_EQ(b.SaveNew(Db()), 1);

    // The row is read with plain SQL before Load is tried, so that a mistake in writing cannot be
    // hidden by a matching mistake in reading.
    Statement h = Db().Query(QStringLiteral("SELECT * FROM tbl_PurMan WHERE SrNo = 1 AND Type = 'PUR'"));
    ASSERT_TRUE(h.Step());
    EXPECT_EQ(h.GetText(QStringLiteral("BVNo")), QStringLiteral("15"));
    // No agent is stored as NULL.
    EXPECT_TRUE(h.IsNull(QStringLiteral("AgentCode")));
    // Account 30 and 2 % were set above but the TDS amount is zero, so neither is kept. The VAT,
    // with an amount of 50, keeps its account, and the additional VAT, without one, loses it.
    EXPECT_EQ(h.GetInt(QStringLiteral("TDSCode")), 0);
    EXPECT_EQ(h.GetDouble(QStringLiteral("TDSPer")), 0);
    EXPECT_EQ(h.GetInt(QStringLiteral("STCode")), VatAccount);
    EXPECT_EQ(h.GetInt(QStringLiteral("ASTCode")), 0);
    EXPECT_EQ(h.GetMoney(QStringLiteral("InvoiceAmt")), M("1060"));
    EXPECT_EQ(h.GetInt(QStringLiteral("DiscountOption")), 1);
    EXPECT_EQ(h.GetInt(QStringLiteral("InvDocumentTypeCode")), 1);
    EXPECT_EQ(h.GetText(QStringLiteral("ChlNo")), QStringLiteral("CH-1"));
    EXPECT_EQ(h.GetText(QStringLiteral("Tpt")), QStringLiteral("ROADWAYS"));
    EXPECT_EQ(h.GetText(QStringLiteral("MarkOutStandingCleared")), QString());

    const auto back = PurchaseBill::Load(Db(), Kind::Pur, 1);
    ASSERT_TRUE(back);
    // The bill saved here had no names for its book and its VAT account, so Load must find them
    // through the stored codes.
    EXPECT_EQ(back->PartyName, QStringLiteral("SUPPLIER ONE"));
    EXPECT_EQ(back->BookName, QStringLiteral("PURCHASE A/C"));
    EXPECT_EQ(back->STName, QStringLiteral("VAT INPUT"));
    EXPECT_EQ(back->STPer, 5);
    EXPECT_EQ(back->InvDocumentTypeName, QStringLiteral("INVOICE"));
    EXPECT_EQ(back->OrdNo, QStringLiteral("O-2"));
    EXPECT_EQ(back->LRNo, QStringLiteral("LR-3"));
    EXPECT_EQ(back->DueDays, 30);
    // The size is asserted first, since the checks below index the second line.
    ASSERT_EQ(back->Lines.size(), 2u);
    EXPECT_EQ(back->Lines[1].ItemName, QStringLiteral("WHITE"));
    EXPECT_EQ(back->Lines[1].Description, QStringLiteral("LOT 9"));
    EXPECT_EQ(back->Lines[1].Pieces, 4);
    EXPECT_DOUBLE_EQ(back->Lines[1].ItmWt, 1.25);
    EXPECT_DOUBLE_EQ(back->Lines[1].Quantity, 2.5);
    EXPECT_EQ(back->Lines[1].Amount, Money::Rupees(25));
    EXPECT_EQ(back->Lines[1].RowNo, 2);
    // The book's amount holds the taxes, freight and discount.
    EXPECT_EQ(Posted(1, QStringLiteral("PUR")), (QStringList { "20>3 Cr 1060.00", "3>20 Dr 1060.00" }));
}

// An update rewrites what the window holds and keeps the rest: the serial, the payments against
// the bill, its cleared mark and the columns the window does not write.
TEST_F(PurchaseBillTest, AnUpdateKeepsTheSerialPaymentsAndClearedMark)
{
    // Two bills: serial 1 is updated, and serial 2 is deleted near the end to test an update that
    // comes too late.
    Bill(Kind::GenPur, QStringLiteral("1"), Money::Rupees(1000)).SaveNew(Db());
    Bill(Kind::GenPur, QStringLiteral("2"), Money::Rupees(700)).SaveNew(Db());
    Payment(1, QStringLiteral("GPR"));
    // Both columns are set behind the bill's back, so a rewrite that replaced the whole row would
    // lose them. The mark is put in by hand, with only 100 paid against the bill.
    Db().Execute(QStringLiteral(
        "UPDATE tbl_PurMan SET MarkOutStandingCleared = 'Yes', ExcAmt = 9 WHERE SrNo = 1 AND Type = 'GPR'"));

    // The bill is loaded before it is changed, as in an edit; the fields not touched below go back
    // as they were read.
    PurchaseBill changed = *PurchaseBill::Load(Db(), Kind::GenPur, 1);
    changed.AccCode = PartyTwo;
    changed.AgentCode = PartyOne;
    changed.BVNo = QStringLiteral("1A");
    WithTds(changed, Money::Rupees(20));
    changed.Rewrite(Db(), 1);

    const auto back = PurchaseBill::Load(Db(), Kind::GenPur, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BVNo, QStringLiteral("1A"));
    EXPECT_EQ(back->AgentName, QStringLiteral("SUPPLIER ONE"));
    EXPECT_EQ(back->InvoiceAmt, Money::Rupees(980));
    // The party moves from account 20 to 21 and a TDS pair is new. The list is complete, so rows
    // left over from the old posting would make it fail.
    EXPECT_EQ(Posted(1, QStringLiteral("GPR")),
        (QStringList { "21>40 Cr 1000.00", "40>21 Dr 1000.00", "21>30 Dr 20.00", "30>21 Cr 20.00" }));
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT MarkOutStandingCleared || ExcAmt FROM tbl_PurMan WHERE SrNo = 1 "
                                   "AND Type = 'GPR'"))
            .ToText(),
        QStringLiteral("Yes9"));
    // The payment still belongs to the bill although the party has changed, because HasPayments
    // asks by kind and serial.
    EXPECT_TRUE(PurchaseBill::HasPayments(Db(), Kind::GenPur, 1));
    EXPECT_EQ(PurchaseBill::Serials(Db(), Kind::GenPur), (std::vector<int64_t> { 1, 2 }));
    // The old item line is replaced, not joined by a second one.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_PurTrn WHERE SrNo = 1 AND Type = 'GPR'")), 1);

    // The agent taken off again is left empty.
    changed.AgentCode = 0;
    // The same object is written again without a new Load; an agent code of 0 must turn the stored
    // agent into NULL.
    changed.Rewrite(Db(), 1);
    EXPECT_TRUE(
        Db().Scalar(QStringLiteral("SELECT AgentCode FROM tbl_PurMan WHERE SrNo = 1 AND Type = 'GPR'"))
            .IsNull());

    // A bill deleted meanwhile is not written again.
    ASSERT_TRUE(PurchaseBill::Delete(Db(), Kind::GenPur, 2));
    // Rewrite refuses a serial that is no longer there. Otherwise ledger rows could be posted for
    // a bill without a header, which the count after it rules out.
    EXPECT_THROW(changed.Rewrite(Db(), 2), RecordChangedError);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE SrNo = 2 AND Type = 'GPR'")), 0);
}

// A payment of 950.00 cleared the general purchase bill of 1000.00, 50.00 short: raised to
// 1020.00 the bill is open for the 70.00 now short; back at 1000.00 it is cleared again.
TEST_F(PurchaseBillTest, AMarkThePaymentsSetFollowsTheBillsAmount)
{
    Bill(Kind::GenPur, QStringLiteral("1"), Money::Rupees(1000)).SaveNew(Db());
    ClearedByVoucher(
        QStringLiteral("GPR"), 1, QStringLiteral("1"), PartyOne, Money::Rupees(1000), Money::Rupees(950));
    // Rewrites the bill with the given amount and returns the stored mark and the open balance in
    // one text, parted by a slash. An open bill gives "/70.00" and a cleared one "Yes/", where the
    // query has no row.
    const auto changeTo = [&](int amount) -> QString {
        PurchaseBill changed = Bill(Kind::GenPur, QStringLiteral("1"), Money::Rupees(amount));
        // The changed bill is built new and not loaded, so Stored has to be taken over from the
        // bill in the database before the rewrite.
        changed.Stored = PurchaseBill::Load(Db(), Kind::GenPur, 1)->Stored;
        changed.Rewrite(Db(), 1);
        Statement st
            = SavedQuery(Db(), QStringLiteral("qry_OutStandingGenAndPurchaseBillWiseTotPaidAndTotBal"));
        // The limits are set wide, with payments and bills up to the end of the company's year and
        // due dates up to 2200, so the bill is missing from the result only when nothing is open.
        st.Bind(QStringLiteral(":RecPayUpTo"), State().Company.CompanyToDate)
            .Bind(QStringLiteral(":BillUpTo"), State().Company.CompanyToDate)
            .Bind(QStringLiteral(":DueUpTo"), QDate(2200, 12, 31))
            .Bind(QStringLiteral(":AboveBalance"), Money())
            .Bind(QStringLiteral(":PartyCode"), PartyOne);
        return Db().Scalar(
                       QStringLiteral(
                           "SELECT MarkOutStandingCleared FROM tbl_PurMan WHERE Type = 'GPR' AND SrNo = 1"))
                   .ToText()
            + u'/'
            + (st.Step() ? st.GetMoney(QStringLiteral("ToTreatFinalBillWiseBalAmt")).Format(2) : QString());
    };
    // 1020 - 950 = 70: the whole difference is open again, including the 50 that had been let go
    // when the bill was cleared.
    EXPECT_EQ(changeTo(1020), QStringLiteral("/70.00"));
    EXPECT_EQ(changeTo(1000), QStringLiteral("Yes/"));
}

TEST_F(PurchaseBillTest, ADeleteTakesThePaymentsAndLeavesTheOtherTypesAlone)
{
    // Both bills get serial 1 in their own type, and each gets a payment, so a delete that looked
    // at the serial alone would take the return's rows too.
    Bill(Kind::Pur, QStringLiteral("1"), Money::Rupees(1000)).SaveNew(Db());
    Bill(Kind::ReturnPurchase, QStringLiteral("R1"), Money::Rupees(400)).SaveNew(Db());
    Payment(1, QStringLiteral("PUR"));
    Payment(1, QStringLiteral("RPR"));
    EXPECT_TRUE(PurchaseBill::Delete(Db(), Kind::Pur, 1));
    EXPECT_FALSE(PurchaseBill::HasPayments(Db(), Kind::Pur, 1));
    EXPECT_TRUE(PurchaseBill::HasPayments(Db(), Kind::ReturnPurchase, 1));
    EXPECT_EQ(Posted(1, QStringLiteral("RPR")).size(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_PurTrn WHERE SrNo = 1 AND Type = 'PUR'")), 0);

    // A write failing half-way leaves the tables as they were.
    FailWrites("INSERT", "tbl_TrnMan", "WHEN NEW.AccCode = 30");
    PurchaseBill b = Bill(Kind::Pur, QStringLiteral("2"), Money::Rupees(500));
    // The forced failure hits only a row of account 30, the TDS account, so the bill needs a TDS
    // for its save to fail at all.
    WithTds(b, Money::Rupees(5));
    EXPECT_THROW(b.SaveNew(Db()), DbError);
    // The failed save must also end its transaction, not just throw.
    EXPECT_FALSE(Db().InTransaction());
    // Zero, because the only earlier purchase was deleted above; a row found here could only come
    // from the failed save.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_PurMan WHERE Type = 'PUR'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type = 'PUR'")), 0);
}

// A new bill: the document type of the latest bill of any type while the master has it, the
// purchase book for purchases and returns, the cash account as party of a cash purchase.
TEST_F(PurchaseBillTest, ANewBillStartsAsItsKindSays)
{
    const QDate today(2026, 6, 15);
    // No bill is stored yet, so there is no latest document type to follow and type 1, INVOICE, is
    // used.
    PurchaseBill first = PurchaseBill::New(Db(), Kind::Pur, false, today);
    EXPECT_EQ(first.InvDocumentTypeCode, 1);
    EXPECT_EQ(first.InvDocumentTypeName, QStringLiteral("INVOICE"));
    EXPECT_EQ(first.BookCode, 3);
    EXPECT_EQ(first.BookName, QStringLiteral("PURCHASE A/C"));
    EXPECT_EQ(first.AccCode, 0);
    EXPECT_EQ(first.Date, today);
    EXPECT_EQ(first.ChlDt, today);
    EXPECT_EQ(first.OrdDt, today);
    EXPECT_EQ(first.LRDt, today);

    const PurchaseBill cash = PurchaseBill::New(Db(), Kind::Pur, true, today);
    EXPECT_EQ(cash.AccCode, 1);
    EXPECT_EQ(cash.PartyName, QStringLiteral("CASH"));
    // The cash flag counts for a purchase only; a return made with it still starts without a
    // party.
    EXPECT_EQ(PurchaseBill::New(Db(), Kind::ReturnPurchase, true, today).AccCode, 0);
    EXPECT_EQ(PurchaseBill::New(Db(), Kind::ReturnPurchase, false, today).BookCode, 3);
    const PurchaseBill general = PurchaseBill::New(Db(), Kind::GenPur, false, today);
    // A general purchase has no fixed book. CheckRules refuses it until an expense account is
    // chosen.
    EXPECT_EQ(general.BookCode, 0);
    EXPECT_EQ(general.BookName, QString());

    Db().Execute(
        QStringLiteral("INSERT INTO tbl_InvoiceDocumentTypeMaster (Code, Name) VALUES (4, 'DEBIT NOTE')"));
    PurchaseBill b = Bill(Kind::ReturnPurchase, QStringLiteral("R1"), Money::Rupees(5));
    b.InvDocumentTypeCode = 4;
    b.SaveNew(Db());
    Bill(Kind::Pur, QStringLiteral("P1"), Money::Rupees(5)).SaveNew(Db()); // serial 1 too, written later
    // The return with type 4 and the purchase with type 1 both have serial 1. At equal serials the
    // bill written later decides, so INVOICE is offered.
    EXPECT_EQ(
        PurchaseBill::New(Db(), Kind::GenPur, false, today).InvDocumentTypeName, QStringLiteral("INVOICE"));
    // G1 takes type 4 with serial 1 and G2 type 1 with serial 2, so following the first general
    // purchase instead of the last would give 4.
    PurchaseBill second = Bill(Kind::GenPur, QStringLiteral("G1"), Money::Rupees(5));
    second.InvDocumentTypeCode = 4;
    second.SaveNew(Db());
    Bill(Kind::GenPur, QStringLiteral("G2"), Money::Rupees(5)).SaveNew(Db());
    // The highest serial of any type: general purchase 2, of type 1.
    EXPECT_EQ(PurchaseBill::New(Db(), Kind::Pur, false, today).InvDocumentTypeCode, 1);
    // Giving G2 type 4 shows that the 1 before was really read from that bill and was not just the
    // fallback.
    Db().Execute(
        QStringLiteral("UPDATE tbl_PurMan SET InvDocumentTypeCode = 4 WHERE Type = 'GPR' AND SrNo = 2"));
    EXPECT_EQ(
        PurchaseBill::New(Db(), Kind::Pur, false, today).InvDocumentTypeName, QStringLiteral("DEBIT NOTE"));
    // A type gone from the master: 1 "INVOICE".
    Db().Execute(QStringLiteral("DELETE FROM tbl_InvoiceDocumentTypeMaster WHERE Code = 4"));
    const PurchaseBill gone = PurchaseBill::New(Db(), Kind::Pur, false, today);
    EXPECT_EQ(gone.InvDocumentTypeCode, 1);
    EXPECT_EQ(gone.InvDocumentTypeName, QStringLiteral("INVOICE"));
    // The fallback is for new bills only. A stored bill whose type is gone loads with an empty
    // name, which CheckRules reports as not entered.
    EXPECT_EQ(PurchaseBill::Load(Db(), Kind::GenPur, 2)->InvDocumentTypeName, QString());
}

// The last purchase rate: the party's latest purchase line of the item, by bill date; general
// purchases and returns are not purchases of goods.
TEST_F(PurchaseBillTest, TheLastRateIsTheLatestPurchaseLineOfThePartyAndItem)
{
    // With no purchase of the item the caption is empty, without any "Last Purchase Rate" text.
    EXPECT_EQ(PurchaseBill::LastRateCaption(Db(), QStringLiteral("SUPPLIER ONE"), QStringLiteral("GREY")),
        QString());
    // The bill of 1 July is saved before the one of 1 June, so the order of dates and the order of
    // serials disagree and only a choice by date finds 12.5.
    PurchaseBill later = Bill(Kind::Pur, QStringLiteral("1"), M("1250"));
    later.Date = QDate(2026, 7, 1);
    later.SaveNew(Db());
    PurchaseBill earlier = Bill(Kind::Pur, QStringLiteral("2"), M("1100"));
    earlier.Date = QDate(2026, 6, 1);
    earlier.SaveNew(Db());
    // Dated 1 August, this would be the latest of all if general purchases counted.
    PurchaseBill general = Bill(Kind::GenPur, QStringLiteral("3"), M("1300"));
    general.Date = QDate(2026, 8, 1);
    general.SaveNew(Db());
    Bill(Kind::Pur, QStringLiteral("4"), M("1400"), PartyTwo).SaveNew(Db());
    EXPECT_EQ(PurchaseBill::LastRateCaption(Db(), QStringLiteral("SUPPLIER ONE"), QStringLiteral("GREY")),
        QStringLiteral("Last Purchase Rate : 12.5"));
    EXPECT_EQ(PurchaseBill::LastRateCaption(Db(), QStringLiteral("SUPPLIER ONE"), QStringLiteral("WHITE")),
        QString());

    // The purchase book lists purchase lines only, with their money as amounts.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM qry_PurchaseBookReport")), 3);
    EXPECT_TRUE(SavedQueries::MoneyColumns(QStringLiteral("qry_PurchaseBookReport"))
                    .contains(QStringLiteral("Amount")));
    // Bill 4 is PartyTwo's and kept the helper's date, so party, date and amount tell it apart
    // from the other three.
    Statement st = Db().Query(QStringLiteral("SELECT AccName, ItmName, BillDate, Rate, Amount, BookName FROM "
                                             "qry_PurchaseBookReport WHERE BVNo = '4'"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("AccName")), QStringLiteral("SUPPLIER TWO"));
    EXPECT_EQ(st.GetDate(QStringLiteral("BillDate")), QDate(2026, 5, 10));
    EXPECT_EQ(st.GetMoney(QStringLiteral("Amount")), M("1400"));
    EXPECT_EQ(st.GetText(QStringLiteral("BookName")), QStringLiteral("PURCHASE A/C"));
}

} // namespace
