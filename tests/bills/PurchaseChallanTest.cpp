/*
 * Tests purchase challans, which hold a party, item lines and taxes like a purchase bill but post
 * nothing to the ledger, together with the texts and lists of the challan reports. Most tests save
 * challans made by the fixture's helper and then read them back through Load, captions, master
 * guards or plain SQL. Serials start at 1 in each test and follow the order of saving, and later
 * steps rely on them. One test stores a bill and a challan under the same serial and type, to show
 * that neither reaches into the other's tables.
 */
#include "BillTestData.h"

#include "bills/ChallanReports.h"
#include "bills/PurchaseBill.h"
#include "bills/PurchaseChallan.h"
#include "db/MasterTable.h"
#include "masters/AccountMaster.h"
#include "masters/ItemMaster.h"
#include "platform/Rounding.h"

#include <functional>

namespace {

constexpr int64_t PurchaseChallanPartyOne = 20;
constexpr int64_t PurchaseChallanPartyTwo = 21;
// An account of its own for the agent, so that a loaded agent name cannot be mistaken for one of
// the parties.
constexpr int64_t Agent = 22;
constexpr int64_t PurchaseChallanVatAccount = 31;
constexpr int64_t PurchaseChallanAVatAccount = 32;
// Its name, D'SOUZA, contains a quote, which would break a query that pasted the name into its
// text unescaped.
constexpr int64_t Apostrophe = 23;

// Provides the accounts and items the challans refer to, and a helper for a challan CheckRules
// accepts.
class PurchaseChallanTest : public BillTest {
protected:
    void SetUp() override
    {
        BillTest::SetUp();
        Account(PurchaseChallanPartyOne, QStringLiteral("SUPPLIER ONE"));
        Account(PurchaseChallanPartyTwo, QStringLiteral("SUPPLIER TWO"));
        Account(Agent, QStringLiteral("AGENT"));
        Account(Apostrophe, QStringLiteral("D'SOUZA"));
        Account(PurchaseChallanVatAccount, QStringLiteral("VAT INPUT"));
        Account(PurchaseChallanAVatAccount, QStringLiteral("A VAT INPUT"));
        Item(5, QStringLiteral("GREY"));
        Item(6, QStringLiteral("WHITE"));
    }

    // A challan of one line of the given amount, as the window hands it over.
    static PurchaseChallan Challan(
        const QString& number, Money subTotal, int64_t party = PurchaseChallanPartyOne)
    {
        // Starts from New, which takes the challan's date. Only the party's code is set, without
        // its name, and that is enough for the challan rules below, including the one on repeated
        // numbers.
        PurchaseChallan c = PurchaseChallan::New(QDate(2026, 5, 10));
        c.BVNo = number;
        c.AccCode = party;
        OneGreyLine(c, subTotal);
        return c;
    }
};

TEST_F(PurchaseChallanTest, RulesInTheirOrderWithTheirMessages)
{
    // An untouched challan gives four messages in a fixed order. Unlike a purchase bill it is not
    // asked for a document type or a book.
    EXPECT_EQ(PurchaseChallan().CheckRules(Db(), State().Company),
        (QStringList { QStringLiteral("Challan Date Out Of Range..."),
            QStringLiteral("Challan No. Not Entered..."), QStringLiteral("Party Not Entered..."),
            QStringLiteral("Transactions Not Entered...") }));
    // Stored as serial 1 and left in place: the cases on repeated numbers are checked against it.
    Challan(QStringLiteral("C-7"), Money::Rupees(50)).SaveNew(Db());
    const QStringList taken { QStringLiteral("This Challan No. Already Exists For This Party...") };

    // Each case spoils a good challan in one respect, or leaves it good, and names the whole list
    // of messages expected.
    struct Case {
        const char* name;
        std::function<void(PurchaseChallan&)> change;
        QStringList failed;
    } cases[] = {
        { "a good challan", [](PurchaseChallan&) {}, {} },
        { "the first and last days of the year", [](PurchaseChallan& c) { c.Date = QDate(2026, 4, 1); }, {} },
        { "the year's last day", [](PurchaseChallan& c) { c.Date = QDate(2027, 3, 31); }, {} },
        { "one day after the year's end", [](PurchaseChallan& c) { c.Date = QDate(2027, 4, 1); },
            { QStringLiteral("Challan Date Out Of Range...") } },
        { "two failures in one box: the number, then the lines",
            [](PurchaseChallan& c) {
                // Spaces alone do not count as a number.
                c.BVNo = QStringLiteral("  ");
                c.Lines.clear();
            },
            { QStringLiteral("Challan No. Not Entered..."), QStringLiteral("Transactions Not Entered...") } },
        { "no party", [](PurchaseChallan& c) { c.AccCode = 0; }, { QStringLiteral("Party Not Entered...") } },
        { "a first line without item name", [](PurchaseChallan& c) { c.Lines.front().ItemName.clear(); },
            { QStringLiteral("Transactions Not Entered...") } },
        { "pieces below 0", [](PurchaseChallan& c) { c.Lines.front().Pieces = -3; },
            { QStringLiteral("Pieces Cannot Be Negative...") } },
        { "the party's number again, in another case and spaced",
            [](PurchaseChallan& c) { c.BVNo = QStringLiteral(" c-7 "); }, taken },
        { "the number for another party",
            [](PurchaseChallan& c) {
                // The same number with another party is free, since a number is taken only for the
                // party that used it.
                c.BVNo = QStringLiteral("C-7");
                c.AccCode = PurchaseChallanPartyTwo;
            },
            {} },
        { "the stored challan keeps its own number",
            [](PurchaseChallan& c) {
                // With serial 1 this stands for the stored challan itself, which the check must
                // leave out; with the same number and no serial it would be reported as taken.
                c.BVNo = QStringLiteral("C-7");
                c.SrNo = 1;
            },
            {} },
    };
    for (const Case& c : cases) {
        // Made anew for each case and not saved, so number 8 stays free throughout.
        PurchaseChallan ch = Challan(QStringLiteral("8"), Money::Rupees(100));
        c.change(ch);
        EXPECT_EQ(ch.CheckRules(Db(), State().Company), c.failed) << c.name;
    }
}

TEST_F(PurchaseChallanTest, SerialsAreTheHighestPlusOne)
{
    // With no challan stored the numbering starts at 1.
    EXPECT_EQ(PurchaseChallan::NextSerial(Db()), 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Challan(QString::number(i), Money::Rupees(10)).SaveNew(Db()), i);
    ASSERT_TRUE(PurchaseChallan::Delete(Db(), 3));
    // Serial 3 was the highest and is gone, so the highest plus one is 3 again: a deleted last
    // serial is reused.
    EXPECT_EQ(Challan(QStringLiteral("4"), Money::Rupees(10)).SaveNew(Db()), 3);
    ASSERT_TRUE(PurchaseChallan::Delete(Db(), 2));
    // Deleting serial 2 leaves a gap which is not filled: the highest is 3, so the next is 4.
    EXPECT_EQ(Challan(QStringLiteral("5"), Money::Rupees(10)).SaveNew(Db()), 4);
    EXPECT_EQ(PurchaseChallan::Serials(Db()), (std::vector<int64_t> { 1, 3, 4 }));
    // A delete of a missing serial answers false and does not throw.
    EXPECT_FALSE(PurchaseChallan::Delete(Db(), 2));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_ChallanTrn WHERE SrNo = 2")), 0);
}

TEST_F(PurchaseChallanTest, Arithmetic)
{
    // The two halves go in different directions, 50.5 down to 50 and 51.5 up to 52. Rounding
    // halves up would still pass the second, so the first is the one that proves the even rule.
    struct Case {
        const char* name;
        Money got;
        const char* expected;
    } cases[] = {
        { "12.5 % of 1000", PurchaseChallan::TaxAmount(M("1000"), 12.5), "125.00" },
        { "5 % of 1010: 50.5 to the even 50", PurchaseChallan::TaxAmount(M("1010"), 5), "50.00" },
        { "5 % of 1030: 51.5 to the even 52", PurchaseChallan::TaxAmount(M("1030"), 5), "52.00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.Format(2), QString::fromLatin1(c.expected)) << c.name;

    // The amounts are texts in rupees. The first two rows reach the same total, once with
    // additional VAT and once with freight: 1000 + 125 + 50 - 10 - 5 = 1160.
    struct Total {
        const char *sub, *vat, *avat, *freight, *discount, *addLess, *expected;
    } totals[] = {
        { "1000", "125", "50", "0", "10", "-5", "1160.00" },
        { "1000", "125", "0", "50", "10", "-5", "1160.00" },
        { "100", "0", "0", "10.25", "0", "0", "110.25" },
        { "100", "0", "0", "0", "0", "2.50", "102.50" },
    };
    for (const Total& t : totals) {
        // The challan has no lines; the total is worked out from the header's amounts alone.
        PurchaseChallan c;
        c.BasicAmt = M(t.sub);
        c.STAmt = M(t.vat);
        c.ASTAmt = M(t.avat);
        c.FreightAmt = M(t.freight);
        c.DisAmt = M(t.discount);
        // AddLess carries its own sign and is added as it is, -5 lowering the total and 2.50
        // raising it, while the discount is entered positive and taken off.
        c.AddLess = M(t.addLess);
        c.RecalcBillTotal();
        // The total keeps its paise, as 110.25 shows. The freight is printed on a failure because
        // the first two rows share their sub total.
        EXPECT_EQ(c.InvoiceAmt.Format(2), QString::fromLatin1(t.expected)) << t.sub << " " << t.freight;
    }
    // The days are handed over as text: 30 days from 1 April is 1 May, and an empty text counts as
    // no days.
    EXPECT_EQ(BillDocument::DueDateOf(QDate(2026, 4, 1), QStringLiteral("30")), QDate(2026, 5, 1));
    EXPECT_EQ(BillDocument::DueDateOf(QDate(2026, 4, 1), QString()), QDate(2026, 4, 1));
}

// Saved with a transporter and a VAT account at 5 %: loading shows them, 5.00 and the VAT worked
// out again (50.00), and the stored total; an update without changes writes the same row.
TEST_F(PurchaseChallanTest, LoadWorksTheTaxesOutAndAnUpdateWritesTheSameRow)
{
    PurchaseChallan c = Challan(QStringLiteral(" 15 "), Money::Rupees(1000));
    c.AgentCode = Agent;
    c.STCode = PurchaseChallanVatAccount;
    c.STPer = 5;
    c.STAmt = Money::Rupees(50);
    c.ASTCode = PurchaseChallanAVatAccount;
    c.ASTPer = 1; // with no amount: nothing kept
    c.FreightAmt = M("12.50");
    c.AddLess = M("-2.50");
    c.RecalcBillTotal();
    // Set after RecalcBillTotal, which had made it 1000 + 50 + 12.50 - 2.50 = 1060. The odd rupee
    // shows later whether the stored total is kept or worked out again.
    c.InvoiceAmt = M("1061"); // typed over
    c.OrdNo = QStringLiteral(" O-2 ");
    c.Tpt = QStringLiteral(" ROADWAYS ");
    c.DueDays = 30;
    ASSERT_EQ(c.SaveNew(Db()), 1);

    Statement h = Db().Query(QStringLiteral("SELECT * FROM tbl_ChallanMan WHERE SrNo = 1"));
    ASSERT_TRUE(h.Step());
    // The type is the same PUR the purchase bills use, so only the table tells a challan from a
    // bill.
    EXPECT_EQ(h.GetText(QStringLiteral("Type")), QStringLiteral("PUR"));
    EXPECT_EQ(h.GetText(QStringLiteral("BVNo")), QStringLiteral("15"));
    EXPECT_EQ(h.GetInt(QStringLiteral("STCode")), PurchaseChallanVatAccount);
    // An additional VAT without an amount leaves both its account and its percent NULL.
    EXPECT_TRUE(h.IsNull(QStringLiteral("ASTCode")));
    EXPECT_TRUE(h.IsNull(QStringLiteral("ASTPer")));
    EXPECT_EQ(h.GetMoney(QStringLiteral("AddLess")), M("-2.50"));
    EXPECT_EQ(h.GetInt(QStringLiteral("DiscountOption")), 1);
    EXPECT_EQ(h.GetText(QStringLiteral("Tpt")), QStringLiteral("ROADWAYS"));
    // Saving a challan posts no ledger rows.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE Type <> 'ZZZ'")), 0);

    auto back = PurchaseChallan::Load(Db(), 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PartyName, QStringLiteral("SUPPLIER ONE"));
    EXPECT_EQ(back->AgentName, QStringLiteral("AGENT"));
    EXPECT_EQ(back->Tpt, QStringLiteral("ROADWAYS"));
    EXPECT_EQ(back->STName, QStringLiteral("VAT INPUT"));
    EXPECT_EQ(Rounding::FormatFixed(back->STPer, 2), QStringLiteral("5.00"));
    // 5 % of the sub total of 1000.
    EXPECT_EQ(back->STAmt.Format(2), QStringLiteral("50.00"));
    EXPECT_EQ(back->ASTCode, 0);
    EXPECT_EQ(back->BasicAmt, Money::Rupees(1000));
    // The total is read back as it was stored, at 1061, although the amounts beside it still add
    // up to 1060.
    EXPECT_EQ(back->InvoiceAmt, M("1061"));
    EXPECT_EQ(back->OrdNo, QStringLiteral("O-2"));
    ASSERT_EQ(back->Lines.size(), 1u);

    // Joins the columns of both tables into one text, so a change in any of them shows in a single
    // comparison. The lines need no ORDER BY because only one is stored.
    auto row = [this] {
        QString all;
        for (const char* sql :
            { "SELECT * FROM tbl_ChallanMan ORDER BY SrNo", "SELECT * FROM tbl_ChallanTrn" }) {
            Statement st = Db().Query(QString::fromLatin1(sql));
            while (st.Step())
                for (int i = 0; i < st.ColumnCount(); ++i)
                    all += st.Column(i).ToText() + u'|';
        }
        return all;
    };
    const QString before = row();
    // The object just loaded is written back unchanged. The comparison fails if Load drops a field
    // or the rewrite works the total out again.
    back->Rewrite(Db(), 1);
    EXPECT_EQ(row(), before);
}

// A challan shares the type PUR and its serials with the purchase bills, but not their tables:
// saving, updating and deleting one never touches a bill's ledger rows or payments.
TEST_F(PurchaseChallanTest, ChallansLeaveThePurchaseBillsOfTheirSerialAlone)
{
    // This bill has a sub total but no lines, which CheckRules would refuse; SaveNew still stores
    // it, so checking the rules first is up to the caller.
    PurchaseBill b;
    b.Date = QDate(2026, 5, 10);
    b.BVNo = QStringLiteral("B1");
    b.AccCode = PurchaseChallanPartyOne;
    b.BookCode = PurchaseBill::PurchaseBook;
    b.BasicAmt = Money::Rupees(500);
    b.RecalcBillTotal();
    ASSERT_EQ(b.SaveNew(Db()), 1);
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_OutStandingRecPay (SalPurSrNo, PartyCode, SalPurType, BillNo, "
                       "RecPayAmount, RecPaySrNo, RecPayType) VALUES (1, 20, 'PUR', 'B1', 10, 1, 'CEP')"));
    auto ledger = [this] {
        return Count(QStringLiteral("SELECT count(*) FROM tbl_TrnMan WHERE SrNo = 1 AND Type = 'PUR'"));
    };
    // The party's row and the purchase book's row.
    ASSERT_EQ(ledger(), 2);

    PurchaseChallan c = Challan(QStringLiteral("C1"), Money::Rupees(100));
    // The challan gets serial 1 too, since challans are counted in their own table. With the same
    // serial and type as the bill, any statement aimed at a shared table would hit the bill's
    // rows.
    ASSERT_EQ(c.SaveNew(Db()), 1);
    // Save, rewrite and delete are run in turn before the bill is looked at, so the checks below
    // cover all three.
    c.Rewrite(Db(), 1);
    EXPECT_TRUE(PurchaseChallan::Delete(Db(), 1));
    EXPECT_EQ(ledger(), 2);
    EXPECT_TRUE(PurchaseBill::HasPayments(Db(), PurchaseBill::Kind::Pur, 1));
    EXPECT_TRUE(PurchaseBill::Load(Db(), PurchaseBill::Kind::Pur, 1));
}

TEST_F(PurchaseChallanTest, TheLastRateIsTheLatestChallanLine)
{
    // SUPPLIER ONE's later challan is saved first and D'SOUZA's is saved last, so picking the
    // first or the last one saved would fail for one of them. SUPPLIER TWO's 15 is the latest of
    // all and must not show for the others.
    struct Line {
        int64_t party;
        QDate date;
        double rate;
    } lines[] = {
        { PurchaseChallanPartyOne, QDate(2026, 4, 5), 12 },
        { PurchaseChallanPartyOne, QDate(2026, 4, 1), 10 },
        { PurchaseChallanPartyTwo, QDate(2026, 4, 9), 15 },
        { Apostrophe, QDate(2026, 4, 1), 10 },
        { Apostrophe, QDate(2026, 4, 5), 12 },
    };
    int n = 0;
    for (const Line& l : lines) {
        PurchaseChallan c = Challan(QString::number(++n), Money::Rupees(100), l.party);
        c.Date = l.date;
        // The rate is set over the one the helper's line came with, and the caption must show this
        // stored rate. The amount stays 100.
        c.Lines.front().Rate = l.rate;
        c.SaveNew(Db());
    }
    EXPECT_EQ(PurchaseChallan::LastRateCaption(Db(), QStringLiteral("SUPPLIER ONE"), QStringLiteral("GREY")),
        QStringLiteral("Last Purchase Rate : 12"));
    // A name with a quote must find its challans like any other.
    EXPECT_EQ(PurchaseChallan::LastRateCaption(Db(), QStringLiteral("D'SOUZA"), QStringLiteral("GREY")),
        QStringLiteral("Last Purchase Rate : 12"));
    // The party has challans, but none with this item.
    EXPECT_EQ(PurchaseChallan::LastRateCaption(Db(), QStringLiteral("SUPPLIER ONE"), QStringLiteral("WHITE")),
        QString());
}

// An account that only a challan names, as party, agent or tax account, stays; so does its item.
TEST_F(PurchaseChallanTest, TheAccountMasterKeepsTheAccountsOfAChallan)
{
    // These four accounts are used by the one challan below and nowhere else in this test, so a
    // guard that holds one of them back can only have found it there.
    Account(40, QStringLiteral("PARTY ONLY HERE"));
    Account(41, QStringLiteral("AGENT ONLY HERE"));
    Account(42, QStringLiteral("VAT ONLY HERE"));
    Account(43, QStringLiteral("A VAT ONLY HERE"));
    PurchaseChallan c = Challan(QStringLiteral("G1"), Money::Rupees(1000), 40);
    c.AgentCode = 41;
    c.STCode = 42;
    c.STPer = 5;
    // The tax amounts must not be zero: a tax without an amount is stored without its account, and
    // the guard would have nothing to find.
    c.STAmt = Money::Rupees(50);
    c.ASTCode = 43;
    c.ASTPer = 1;
    c.ASTAmt = Money::Rupees(10);
    c.SaveNew(Db());
    const MasterTable accounts(Db(), AccountMaster::Definition());
    // FailedGuards lists what keeps a record from being removed, so a list that is not empty means
    // the account stays. The four codes stand for party, agent, VAT and additional VAT, four
    // different columns of the header.
    for (int64_t code : { 40, 41, 42, 43 })
        EXPECT_FALSE(accounts.FailedGuards(Value(code)).isEmpty()) << code;
    // The counter-check: no challan names SUPPLIER TWO, so nothing holds it.
    EXPECT_TRUE(accounts.FailedGuards(Value(int64_t(PurchaseChallanPartyTwo))).isEmpty());
    // And the item of its line.
    const MasterTable items(Db(), ItemMaster::Table());
    // GREY is on the challan's line and is held; WHITE is on none and is free.
    EXPECT_FALSE(items.FailedGuards(Value(int64_t(5))).isEmpty());
    EXPECT_TRUE(items.FailedGuards(Value(int64_t(6))).isEmpty());
}

TEST_F(PurchaseChallanTest, ReportTextsForThePartyAndItemChosen)
{
    const QDate from(2016, 4, 1), to(2017, 3, 31);
    // The report's own date syntax, with year, month and day. It stands alone when nothing is
    // chosen, and goes into brackets behind the conditions when a party or an item is.
    const QString period
        = QStringLiteral("{qry_ChallanReports.Date} in Date (2016,04,01) to Date (2017,03,31)");
    // The four combinations of party and item chosen or left empty. One choice gives "GREY and
    // Challan", both give "SUPPLIER ONE and GREY". The header keeps D'SOUZA as it is, while the
    // selection doubles the quote because the name stands inside quotes there.
    struct Case {
        const char* party;
        const char* item;
        const char* subHeader;
        QString selection;
    } cases[] = {
        { "", "", "All Party Challan (From 01/04/2016 to 31/03/2017)", period },
        { "D'SOUZA", "", "D'SOUZA and Challan (From 01/04/2016 to 31/03/2017)",
            QStringLiteral("{qry_ChallanReports.PartyName} = 'D''SOUZA' and (") + period + u')' },
        { "", "GREY", "GREY and Challan (From 01/04/2016 to 31/03/2017)",
            QStringLiteral("{qry_ChallanReports.ItemName} = 'GREY' and (") + period + u')' },
        { "SUPPLIER ONE", "GREY", "SUPPLIER ONE and GREY (From 01/04/2016 to 31/03/2017)",
            QStringLiteral(
                "{qry_ChallanReports.PartyName} = 'SUPPLIER ONE' and {qry_ChallanReports.ItemName} = "
                "'GREY' and (")
                + period + u')' },
    };
    for (const Case& c : cases) {
        const QString party = QString::fromLatin1(c.party), item = QString::fromLatin1(c.item);
        EXPECT_EQ(ChallanReports::SubHeader(party, item, from, to), QString::fromLatin1(c.subHeader));
        EXPECT_EQ(ChallanReports::Selection(party, item, from, to), c.selection);
    }
    EXPECT_EQ(ChallanReports::ReportFile(ChallanReports::Layout::ChallanWise), QStringLiteral("134.rpt"));
    EXPECT_EQ(ChallanReports::ReportFile(ChallanReports::Layout::DateWise), QStringLiteral("133.rpt"));

    // The lists: each name once, by name; none without challans.
    EXPECT_TRUE(ChallanReports::PartyNames(Db()).isEmpty());
    // SUPPLIER TWO is saved first and SUPPLIER ONE twice, so the list below is right only if it is
    // sorted by name and free of repeats.
    Challan(QStringLiteral("1"), Money::Rupees(10), PurchaseChallanPartyTwo).SaveNew(Db());
    Challan(QStringLiteral("2"), Money::Rupees(10), PurchaseChallanPartyOne).SaveNew(Db());
    Challan(QStringLiteral("3"), Money::Rupees(10), PurchaseChallanPartyOne).SaveNew(Db());
    EXPECT_EQ(ChallanReports::PartyNames(Db()), (QStringList { "SUPPLIER ONE", "SUPPLIER TWO" }));
    // All three challans carry the same item, which is listed once.
    EXPECT_EQ(ChallanReports::ItemNames(Db()), QStringList { "GREY" });
}

} // namespace
