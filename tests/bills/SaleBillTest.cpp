/*
 * Checks the sale bill's arithmetic and what it reads back from stored bills. The first two tests
 * work in memory; the others fill the database through the fixture's helpers (Account, Item, Bill,
 * Line, PurchaseLine) and read it through SaleBill's static functions or a query by name. A stored
 * bill is known by its type together with its serial, so a return (RSL) may carry the serial of a
 * sale bill (SAL), and some tests store such a pair to show that the two do not mix.
 */
#include "BillTestData.h"

#include "bills/PurchaseBill.h"
#include "bills/SaleBill.h"
#include "db/SavedQueries.h"

namespace {

class SaleBillTest : public BillTest { };

// The bill arithmetic, applied in the order a user fills the tab: discount, octroi, TDS, then
// sales tax; every change recomputes the total.
TEST_F(SaleBillTest, TotalsTaxesAndDiscountsRoundAsTheBillDoes)
{
    // The percents go in; dis, tds, st and total are what must come out. Amounts are text, so the
    // table holds a figure like 5349.50 digit for digit.
    struct Case {
        const char* name;
        const char* subTotal;
        double disPer, octroiPer, tdsPer, stPer;
        const char* freight;
        const char* addLess;
        const char* dis;
        const char* tds;
        const char* st;
        const char* total;
    } cases[] = {
        { "a half rupee goes down to the even rupee", "1234.50", 0, 0, 0, 0, "0", "0", "0", "0", "0",
            "1234.00" },
        { "a half rupee goes up to the even rupee", "1235.50", 0, 0, 0, 0, "0", "0", "0", "0", "0",
            "1236.00" },
        { "TDS 2 % then sales tax 5 %, which stays out of the total", "10000", 0, 0, 2, 5, "0", "0", "0",
            "200", "490", "9800.00" },
        { "discount 10 % on sub-total, octroi and freight", "1000", 10, 2, 0, 0, "30", "0", "105", "0", "0",
            "945.00" },
        { "a negative add/less", "100", 0, 0, 0, 0, "0", "-0.50", "0", "0", "0", "100.00" },
        { "1 % TDS in two steps: 53.495 shown 53.50, then 54", "5349.50", 0, 0, 1, 0, "0", "0", "0", "54",
            "0", "5296.00" },
    };
    for (const Case& c : cases) {
        SaleBill b;
        b.BasicAmt = M(c.subTotal);
        b.FreightAmt = M(c.freight);
        b.AddLess = M(c.addLess);
        // Octroi comes before the discount because the discount's base holds it: 2 % of 1000 is
        // 20, and 10 % of 1000 + 20 + 30 freight is 105. With the two lines swapped the discount
        // would be 103.
        b.OctroiAmt = SaleBill::PercentAmount(b.OctroiBase(), c.octroiPer);
        b.DisAmt = SaleBill::PercentAmount(b.DiscountBase(), c.disPer);
        // In the last case the TDS of 54 leaves 5349.50 - 54 = 5295.50, a half that goes to the
        // even 5296.
        b.TDSAmt = SaleBill::PercentAmount(b.TDSBase(), c.tdsPer);
        // Sales tax is worked on what TDS leaves, 5 % of 10000 - 200 = 490, so the total is
        // brought up to date before SalesTaxBase is read.
        b.RecalcBillTotal();
        const Money beforeTax = b.InvoiceAmt;
        b.STAmt = SaleBill::PercentAmount(b.SalesTaxBase(), c.stPer);
        b.RecalcBillTotal();
        EXPECT_EQ(b.DisAmt, M(c.dis)) << c.name;
        EXPECT_EQ(b.TDSAmt, M(c.tds)) << c.name;
        EXPECT_EQ(b.STAmt, M(c.st)) << c.name;
        // The total is a whole rupee also after a negative add/less: 100 - 0.50 = 99.50, whose
        // even neighbour is 100.
        EXPECT_EQ(b.InvoiceAmt.Format(2), QString::fromLatin1(c.total)) << c.name;
        // The second recompute ran with the tax set, so an equal total shows that the tax is kept
        // beside it and not added.
        EXPECT_EQ(b.InvoiceAmt, beforeTax) << c.name;
    }
    // One rounding step would have given 53.
    EXPECT_EQ(M("53.495").Rounded(0), M("53"));
    // A percent amount beyond the books is refused; it was taken as 0.
    EXPECT_THROW(SaleBill::PercentAmount(Money::FromUnits(Money::MaxUnits), 200), MoneyRangeError);
}

// A line's amount is the product of its quantity and rate as the line keeps them, exactly: from
// the figures typed it was 10.005 x 5 = 50.03 beside a stored quantity of 10.01.
TEST_F(SaleBillTest, TheLineAmountComesFromTheFiguresTheLineKeeps)
{
    // A sale line keeps its quantity to two places, a purchase line to three: 10.005 becomes 10.01
    // and x 5 gives 50.05, while 1.0005 becomes 1.001. The product is then given to two places, 3
    // x 12.345 = 37.035 as 37.04. An empty quantity counts as 0.
    struct Case {
        bool Sale;
        const char* Quantity;
        const char* Rate;
        const char* Amount;
    } cases[] = {
        { true, "10.005", "5", "50.05" },
        // A rate keeps three places: 12.345 was taken as 12.35 (123.50 for 10).
        { true, "10.000", "12.345", "123.45" },
        { true, "3", "12.345", "37.04" },
        { true, "1000", "0.875", "875.00" },
        // A rate with a fourth place no box takes typed (an item's, a stored one) is kept whole.
        { true, "1000", "0.8756", "875.60" },
        { true, "1.005", "1", "1.01" },
        { true, "", "12", "0.00" },
        { false, "1.0005", "5.555", "5.56" }, // 1.001 x 5.555
        { false, "2.5", "10", "25.00" },
    };
    for (const Case& c : cases) {
        const QString q = QString::fromLatin1(c.Quantity), r = QString::fromLatin1(c.Rate);
        EXPECT_EQ(c.Sale ? SaleBill::LineAmount(q, r) : PurchaseBill::LineAmount(q, r),
            QString::fromLatin1(c.Amount))
            << c.Quantity << " x " << c.Rate;
    }

    std::vector<SaleBill::Line> lines(3);
    lines[0].Pieces = 4;
    lines[0].Quantity = 10.125;
    lines[0].Amount = M("0.10");
    lines[1].Pieces = 6;
    lines[1].Quantity = 0.1;
    lines[1].Amount = M("0.20");
    // No pieces are set on this line, so it adds nothing to the 4 + 6 of the others.
    lines[2].Quantity = 0.2;
    lines[2].Amount = M("1234.05");
    // The quantities are doubles, whose sum may land a hair beside 10.425, so the rounding to
    // 10.43 must not hang on the last binary digit. The amounts are Money and add up exactly.
    const auto t = SaleBill::TotalsOf(lines);
    EXPECT_EQ(t.Pieces, 10);
    EXPECT_EQ(t.Quantity, QStringLiteral("10.43")); // 10.425 shown away from zero
    EXPECT_EQ(t.Amount, M("1234.35"));
}

TEST_F(SaleBillTest, TheBillNumberFollowsTheLatestBillOfTheBook)
{
    Account(7, QStringLiteral("SALES SECOND BOOK"));
    EXPECT_EQ(SaleBill::ProposeBillNumber(Db(), 2), QString()); // no bill yet: blank

    Bill({ .SrNo = 1, .BVNo = QStringLiteral("0077"), .Book = 2 });
    // The proposal is the latest bill's number plus one, written without the leading zeros.
    EXPECT_EQ(SaleBill::ProposeBillNumber(Db(), 2), QStringLiteral("78"));
    // The latest by serial, whatever its type.
    Bill({ .SrNo = 4, .Type = QStringLiteral("RSL"), .BVNo = QStringLiteral("A-12"), .Book = 2 });
    // A-12 does not begin with a digit and counts as 0, so 1 is proposed and not 13.
    EXPECT_EQ(SaleBill::ProposeBillNumber(Db(), 2), QStringLiteral("1"));
    Bill({ .SrNo = 2, .BVNo = QStringLiteral("41"), .Book = 7 });
    // Each book follows its own bills: serial 4 of book 2 is higher than serial 2 here, yet 41 + 1
    // is proposed.
    EXPECT_EQ(SaleBill::ProposeBillNumber(Db(), 7), QStringLiteral("42"));

    // New after a bill of book 7 proposes book 7's next number and sets the book back to 2.
    const QDate today(2026, 6, 15);
    // Book 7 serves only to find the number; the 99 passed as the number shown gives way to it.
    SaleBill b = SaleBill::New(Db(), SaleBill::Kind::Credit, 7, QStringLiteral("99"), today);
    EXPECT_EQ(b.BVNo, QStringLiteral("42"));
    EXPECT_EQ(b.BookCode, 2);
    EXPECT_EQ(b.BookName, QStringLiteral("SALES A/C"));
    // Without a book shown the number shown stays.
    EXPECT_EQ(SaleBill::New(Db(), SaleBill::Kind::Credit, 0, QStringLiteral("99"), today).BVNo,
        QStringLiteral("99"));
    // A book without bills: blank.
    Account(8, QStringLiteral("THIRD BOOK"));
    // The 99 is dropped here too: it stays only when no book is given, not when the book has no
    // bills.
    EXPECT_EQ(SaleBill::New(Db(), SaleBill::Kind::Credit, 8, QStringLiteral("99"), today).BVNo, QString());

    // Numbers are compared without outer spaces or regard to case, and only among bills of the
    // type asked, so the return's A-12 is still free for a sale bill. No book is passed: 41 counts
    // as used although it stands in book 7.
    EXPECT_TRUE(SaleBill::BillNumberUsed(Db(), QStringLiteral("SAL"), QStringLiteral(" 41 ")));
    EXPECT_FALSE(SaleBill::BillNumberUsed(Db(), QStringLiteral("SAL"), QStringLiteral("A-12")));
    EXPECT_TRUE(SaleBill::BillNumberUsed(Db(), QStringLiteral("RSL"), QStringLiteral("a-12")));
}

TEST_F(SaleBillTest, ANewBillCarriesTheLatestTaxesAndStartsOnItsVariantsParty)
{
    Account(30, QStringLiteral("TDS RECEIVABLE"));
    Account(31, QStringLiteral("SALES TAX PAYABLE"));
    const QDate today(2026, 6, 15);
    // With no bill stored there are no taxes to carry over, so the codes stay 0 and the names
    // empty.
    SaleBill first = SaleBill::New(Db(), SaleBill::Kind::Credit, 2, QString(), today);
    EXPECT_EQ(first.TDSCode, 0);
    EXPECT_EQ(first.TDSName, QString());
    EXPECT_EQ(first.AccCode, 0);
    EXPECT_EQ(first.Date, today);
    EXPECT_EQ(first.ChlDt, today);
    EXPECT_EQ(first.OrdDt, today);
    EXPECT_EQ(first.LRDt, today);
    EXPECT_EQ(first.DueDays, 0);
    EXPECT_EQ(first.GreyYarnSale, QStringLiteral("Grey"));
    EXPECT_EQ(first.BillType, QStringLiteral("Other"));
    EXPECT_EQ(first.DiscountOption, 1);

    Bill({ .SrNo = 3,
        .BVNo = QStringLiteral("5"),
        .TDSCode = 30,
        .TDSPer = 2,
        .OctroiPer = 1.5,
        .STCode = 31,
        .STPer = 5 });
    // Written after serial 3 but with a lower serial, so its 9 % must not be carried: the latest
    // bill is the one with the highest serial, not the last one written.
    Bill({ .SrNo = 1, .BVNo = QStringLiteral("6"), .TDSCode = 0, .TDSPer = 9 });
    const SaleBill cash = SaleBill::New(Db(), SaleBill::Kind::Cash, 2, QString(), today);
    EXPECT_EQ(cash.TDSCode, 30);
    EXPECT_EQ(cash.TDSName, QStringLiteral("TDS RECEIVABLE"));
    EXPECT_DOUBLE_EQ(cash.TDSPer, 2);
    EXPECT_DOUBLE_EQ(cash.OctroiPer, 1.5);
    EXPECT_EQ(cash.STCode, 31);
    EXPECT_EQ(cash.STName, QStringLiteral("SALES TAX PAYABLE"));
    EXPECT_DOUBLE_EQ(cash.STPer, 5);
    // Codes, names and percents are carried over, but the amounts start at zero, as the new bill
    // has no lines yet to work them from.
    EXPECT_TRUE(cash.STAmt.IsZero());
    EXPECT_TRUE(cash.TDSAmt.IsZero());
    // A cash bill starts on the CASH account, where the credit bill above started with no party.
    EXPECT_EQ(cash.AccCode, 1);
    EXPECT_EQ(cash.PartyName, QStringLiteral("CASH"));
    EXPECT_EQ(cash.BVNo, QStringLiteral("6")); // after "5", the book's bill of the highest serial
}

TEST_F(SaleBillTest, TheLastRateIsTheLatestSaleLineOfThePartyAndItem)
{
    Account(20, QStringLiteral("D'Souza"));
    Account(21, QStringLiteral("OTHER PARTY"));
    Item(5, QStringLiteral("GREY"));
    Item(6, QStringLiteral("WHITE"));
    EXPECT_EQ(SaleBill::LastRateCaption(Db(), QStringLiteral("D'Souza"), QStringLiteral("GREY")), QString());

    // The lower serial has the later date, so the two orders disagree: by date the last rate is
    // 14.5, by serial it would be 11.
    Bill({ .SrNo = 1, .BVNo = QStringLiteral("1"), .Party = 20, .Date = QDate(2026, 5, 20) });
    Line(1, QStringLiteral("SAL"), 5, 10, 14.5, 1);
    Bill({ .SrNo = 2, .BVNo = QStringLiteral("2"), .Party = 20, .Date = QDate(2026, 5, 3) });
    Line(2, QStringLiteral("SAL"), 5, 10, 11, 1);
    Line(2, QStringLiteral("SAL"), 6, 10, 7, 2);
    // A later return and another party's later bill do not count.
    Bill({ .SrNo = 3,
        .Type = QStringLiteral("RSL"),
        .BVNo = QStringLiteral("R1"),
        .Party = 20,
        .Date = QDate(2026, 6, 1) });
    Line(3, QStringLiteral("RSL"), 5, 1, 50, 1);
    Bill({ .SrNo = 4, .BVNo = QStringLiteral("4"), .Party = 21, .Date = QDate(2026, 6, 2) });
    Line(4, QStringLiteral("SAL"), 5, 1, 60, 1);

    // The apostrophe in the party's name has to reach the query as part of the value; put bare
    // into the SQL text it would end the string.
    EXPECT_EQ(SaleBill::LastRateCaption(Db(), QStringLiteral("D'Souza"), QStringLiteral("GREY")),
        QStringLiteral("Last Rate : 14.5"));
    EXPECT_EQ(SaleBill::LastRateCaption(Db(), QStringLiteral("d'souza"), QStringLiteral("WHITE")),
        QStringLiteral("Last Rate : 7"));
    EXPECT_EQ(SaleBill::LastRateCaption(Db(), QString(), QStringLiteral("GREY")), QString());
}

TEST_F(SaleBillTest, TheStockAddsWholeNumbersOfEachKindOfLine)
{
    Item(5, QStringLiteral("GREY"), 0, 10.4); // 10
    Item(6, QStringLiteral("WHITE"), 0, 3);
    // Purchases are added up before they are rounded: rounding each line first would give 5 + 0
    // and not 6.
    PurchaseLine(1, QStringLiteral("PUR"), 5, 5.25);
    PurchaseLine(2, QStringLiteral("PUR"), 5, 0.25); // purchases 5.5: 6, a half to even
    PurchaseLine(1, QStringLiteral("RPR"), 5, 1);
    PurchaseLine(1, QStringLiteral("GPR"), 5, 100); // expenses move no stock
    Line(1, QStringLiteral("SAL"), 5, 3.5, 1, 1); // 4
    Line(1, QStringLiteral("RSL"), 5, 2, 1, 1);
    // Opening stock, purchases and sale returns come in, sales and purchase returns go out, which
    // leaves 13.
    EXPECT_EQ(SaleBill::CurrentStock(Db(), 5), 10 + 6 + 2 - 4 - 1);
    EXPECT_EQ(SaleBill::CurrentStock(Db(), 6), 3); // only its placeholders
    // An unknown item gives no figure at all, which a caller can tell from a stock of 0.
    EXPECT_EQ(SaleBill::CurrentStock(Db(), 404), std::nullopt);

    Statement st = Db().Query(QStringLiteral("SELECT * FROM qry_CurrentStockFinal WHERE Code = 6"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("Name")), QStringLiteral("WHITE"));
    // CurrentStock still gave 3 for this item, so a NULL kind has to count as 0 there; in plain
    // SQL arithmetic one NULL makes the whole sum NULL.
    EXPECT_TRUE(st.IsNull(QStringLiteral("TotSaleQty"))); // no line of that kind: empty
}

TEST_F(SaleBillTest, TheInvoiceQueryListsTheLinesOfSaleBillsOnly)
{
    Account(20, QStringLiteral("PARTY ONE"), {}, QStringLiteral("MARKET ROAD"));
    Account(25, QStringLiteral("AGENT ONE"));
    Item(5, QStringLiteral("GREY"));
    // The header's 250.00 is the sum of two lines of 10 x 12.5 = 125; the query repeats the
    // header's figures on the row of each line.
    Bill({ .SrNo = 1,
        .BVNo = QStringLiteral("11"),
        .Party = 20,
        .Agent = 25,
        .Date = QDate(2026, 5, 3),
        .InvoiceAmt = M("250.00"),
        .DueDays = 30 });
    Line(1, QStringLiteral("SAL"), 5, 10, 12.5, 1);
    Line(1, QStringLiteral("SAL"), 5, 10, 12.5, 2);
    Bill({ .SrNo = 2, .BVNo = QStringLiteral("12"), .Party = 20, .Date = QDate(2026, 5, 4) });
    Line(2, QStringLiteral("SAL"), 5, 1, 1, 1);
    // A return with the same serial as a sale bill stays out of every serial range.
    Bill({ .SrNo = 1, .Type = QStringLiteral("RSL"), .BVNo = QStringLiteral("R1"), .Party = 20 });
    Line(1, QStringLiteral("RSL"), 5, 1, 1, 1);

    const QStringList needed { "SerialNo", "BVNo", "Date", "Name", "Item", "Rate", "Pieces", "Quantity",
        "Amount", "Add1", "Add2", "Add3", "ChlNo", "ChlDt", "OrdNo", "OrdDt", "Agent", "DueDate", "DisAmt",
        "AddLess", "AddLessNarration", "InvoiceAmt", "AmountInWords" };
    Statement st = Db().Query(
        QStringLiteral("SELECT * FROM qry_Invoice WHERE SerialNo >= 1 AND SerialNo <= 1 ORDER BY RowNo"));
    for (const QString& c : needed)
        EXPECT_GE(st.ColumnIndex(c), 0) << c.toStdString();
    int rows = 0;
    while (st.Step()) {
        ++rows;
        EXPECT_EQ(st.GetText(QStringLiteral("Name")), QStringLiteral("PARTY ONE"));
        EXPECT_EQ(st.GetText(QStringLiteral("Add1")), QStringLiteral("MARKET ROAD"));
        EXPECT_EQ(st.GetText(QStringLiteral("Agent")), QStringLiteral("AGENT ONE"));
        EXPECT_EQ(st.GetText(QStringLiteral("Item")), QStringLiteral("GREY"));
        // 3 May plus 30 due days: 28 days reach 31 May and two more give 2 June.
        EXPECT_EQ(st.GetDate(QStringLiteral("DueDate")), QDate(2026, 6, 2));
        EXPECT_EQ(st.GetMoney(QStringLiteral("InvoiceAmt")), M("250"));
        EXPECT_EQ(st.GetMoney(QStringLiteral("Amount")), M("125"));
    }
    // Without this count the checks in the loop would pass unseen if no row came back; a third row
    // would mean that the return's line got in.
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(Db().Scalar(QStringLiteral("SELECT Agent FROM qry_Invoice WHERE SerialNo = 2")).IsNull());
    EXPECT_TRUE(
        SavedQueries::MoneyColumns(QStringLiteral("qry_Invoice")).contains(QStringLiteral("InvoiceAmt")));
}

TEST_F(SaleBillTest, AStoredBillLoadsWithItsNamesAndLinesInOrder)
{
    Account(20, QStringLiteral("PARTY ONE"));
    Account(25, QStringLiteral("AGENT ONE"));
    Item(5, QStringLiteral("GREY"));
    Item(6, QStringLiteral("WHITE"));
    Bill({ .SrNo = 3, .BVNo = QStringLiteral("11"), .Party = 20, .Agent = 25 });
    // Row 2 is written before row 1, here and on the return below, so that row order and writing
    // order differ.
    Line(3, QStringLiteral("SAL"), 6, 2, 3, 2, 1.5);
    Line(3, QStringLiteral("SAL"), 5, 10, 12.5, 1);
    Line(3, QStringLiteral("SAL"), 404, 1, 1, 3); // its item is gone: not listed
    Bill({ .SrNo = 3, .Type = QStringLiteral("RSL"), .BVNo = QStringLiteral("R1"), .Party = 20 });
    Line(3, QStringLiteral("RSL"), 6, 1, 1, 2);
    Line(3, QStringLiteral("RSL"), 5, 1, 1, 1);

    const auto b = SaleBill::Load(Db(), SaleBill::Kind::Credit, 3);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->BVNo, QStringLiteral("11"));
    EXPECT_EQ(b->PartyName, QStringLiteral("PARTY ONE"));
    EXPECT_EQ(b->AgentName, QStringLiteral("AGENT ONE"));
    EXPECT_EQ(b->BookName, QStringLiteral("SALES A/C"));
    // Three lines were stored; the one of item 404 has no item to take its name from and is left
    // out.
    ASSERT_EQ(b->Lines.size(), 2u);
    EXPECT_EQ(b->Lines[0].ItemName, QStringLiteral("GREY"));
    EXPECT_EQ(b->Lines[1].RowNo, 2);
    EXPECT_DOUBLE_EQ(b->Lines[1].DamageQty, 1.5);
    // Return bills keep their lines in the order they were written.
    const auto r = SaleBill::Load(Db(), SaleBill::Kind::ReturnSales, 3);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Lines.size(), 2u);
    EXPECT_EQ(r->Lines[0].ItemName, QStringLiteral("WHITE"));
    EXPECT_FALSE(SaleBill::Load(Db(), SaleBill::Kind::Cash, 4));
    // Cash and credit bills share one run of serials: the bill loaded above as Credit is listed
    // for Cash, and the return with the same serial adds no second 3.
    EXPECT_EQ(SaleBill::Serials(Db(), SaleBill::Kind::Cash), std::vector<int64_t> { 3 });

    EXPECT_EQ(SaleBill::LatestAgentOf(Db(), 20), 0); // the return, serial 3 like the bill, came last
    // No value means that the account is the party of no bill, as 25 is only an agent; the 0 above
    // means that the party's latest bill has no agent.
    EXPECT_EQ(SaleBill::LatestAgentOf(Db(), 25), std::nullopt);
}

} // namespace
