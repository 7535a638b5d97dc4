/*
 * Drives a dispatch through its life against a real company database: proposing a challan number,
 * checking the header and the grid, saving, loading, updating, deleting, and reading it back
 * through the report query. A test typically builds a dispatch with the shared helpers, changes a
 * few texts in it, then compares either the messages returned or the raw table rows. Entry fields
 * are texts, so many cases turn on how a text becomes a stored number. Saving gives a new dispatch
 * its serial, and that serial ties the header row to its line and taka rows. Tables of cases
 * inside one test share one database, so leftovers of one case must not reach the next.
 */
#include "lotregister/Dispatch.h"

#include "DispatchTestData.h"
#include "LotTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"
#include "db/SavedQueries.h"
#include "platform/Money.h"

namespace {

using namespace DispatchTestData;

// Expected values in the tests lean on the masters added here: party 101 is SHAH FABRICS, firm 1
// is ASHOK PROCESSORS, item 1 is GREY POPLIN and job 1 is DYEING. Changing those helper records
// changes the results of many tests at once.
class DispatchTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the masters are written into the company
        // database it provides.
        CompanyTest::SetUp();
        AddMasters(Db());
    }
    // Stores a dispatch of the firm with this challan number (written as given).
    void Store(int64_t srNo, int64_t firm, const QString& challanNo)
    {
        // Goes past Dispatch on purpose: the number lands untrimmed and unchecked, with no line or
        // taka rows, so a test can set up any earlier state, whatever the rules would say to it.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1InvoiceMan (SrNo, ChallanNo, Firmcode, PartyCode) "
                           "VALUES (?, ?, ?, 101)"),
            srNo, challanNo, firm);
    }
    // The rows joined by " / ", their cells by "|".
    std::string Rows(const char* table, const char* columns)
    {
        // Table and column names are put into the SQL as text, and the table must have a SrNo
        // column. Sorting by rowid within a serial keeps the lines in the order they were written.
        // An empty table gives an empty string, which the refusal tests use to show that nothing
        // was stored.
        return LotTestData::QueryRows(
            Db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY SrNo, rowid").arg(columns, table))
            .join(QStringLiteral(" / "))
            .toStdString();
    }
};

// The proposal is built from the firm's dispatch with the highest serial: the digits after the
// prefix plus one, without leading zeros. AB0041 as the latest gives AB42 even if an earlier
// serial holds AB0090. Without an earlier dispatch the proposal is empty. Firm code 0, or a
// dispatch that already has a serial, gets the bare prefix back.
TEST_F(DispatchTest, TheNextChallanNumberOfAFirm)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int64_t, int64_t, const char*>> stored; // serial, firm, number
        const char* firmCode;
        const char* box; // the prefix the firm's choice wrote
        const char* srNo;
        const char* proposed;
    };
    const Case cases[] = {
        { "a firm's first dispatch", {}, "1", "AB", "", "" },
        { "another firm's dispatches do not count", { { 1, 2, "CD0007" } }, "1", "AB", "", "" },
        { "after AB0041", { { 1, 1, "AB0041" } }, "1", "AB", "", "AB42" },
        { "the latest by serial, not the highest", { { 1, 1, "AB0090" }, { 2, 1, "AB0041" } }, "1", "AB", "",
            "AB42" },
        { "a prefix with blanks around", { { 1, 1, "AB7" } }, "1", " AB ", "", "AB8" },
        { "no digits after the prefix", { { 1, 1, "ABX" } }, "1", "AB", "", "AB1" },
        { "a firm without prefix", { { 1, 1, "41" } }, "1", "", "", "42" },
        { "firm code 0", { { 1, 1, "AB0041" } }, "0", "AB", "", "AB" },
        { "a stored dispatch with its own firm", { { 1, 1, "AB0041" } }, "1", "AB", "1", "AB" },
        { "a stored dispatch with another firm", { { 1, 1, "AB0041" }, { 2, 2, "CD3" } }, "2", "CD", "1",
            "CD" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse serials 1 and 2, and a dispatch left from the case before would count as
        // the firm's latest.
        Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceMan"));
        for (const auto& [serial, firm, number] : c.stored)
            Store(serial, firm, QString::fromLatin1(number));
        Dispatch d;
        d.FirmCode = QString::fromLatin1(c.firmCode);
        // The challan box holds just the firm's prefix at this point; the proposal reads the
        // prefix from here and not from a parameter.
        d.ChallanNo = QString::fromLatin1(c.box);
        d.SrNo = QString::fromLatin1(c.srNo);
        EXPECT_EQ(d.ProposedChallanNo(Db()), QString::fromLatin1(c.proposed));
    }
}

// The whole list of messages is compared, so a case fails on a missing message, on an extra one
// and on a changed order.
TEST_F(DispatchTest, HeaderRulesInOrder)
{
    // Serial 7 belongs to firm 2, while the dispatch under test is of firm 1: a challan number has
    // to be unique across firms. The update case below takes over this same serial.
    Store(7, 2, QStringLiteral("AB42"));
    struct Case {
        const char* name;
        std::function<void(Dispatch&)> change;
        QStringList messages;
    };
    // The two dates are the nearest days outside the company's year, which runs from 1 April 2026
    // to 31 March 2027. The challan cases show that blanks and letter case do not make a number
    // different, and that a bare prefix counts as not entered.
    const Case cases[] = {
        { "all entered", [](Dispatch&) {}, {} },
        { "a date after the year's end", [](Dispatch& d) { d.InvoiceDate = QDate(2027, 4, 1); },
            { "Date (Challan) Out Of Range..." } },
        { "a date before the year", [](Dispatch& d) { d.InvoiceDate = QDate(2026, 3, 31); },
            { "Date (Challan) Out Of Range..." } },
        { "empty challan number", [](Dispatch& d) { d.ChallanNo = QStringLiteral("  "); },
            { "Challan No. Not Entered..." } },
        { "the firm's bare prefix", [](Dispatch& d) { d.ChallanNo = QStringLiteral("ab "); },
            { "Challan No. Not Entered..." } },
        { "empty firm", [](Dispatch& d) { d.FirmName.clear(); }, { "Firm Name Not Entered..." } },
        { "another firm's number", [](Dispatch& d) { d.ChallanNo = QStringLiteral("AB42"); },
            { "This Challan No. Already Exists..." } },
        { "a blank after a stored number", [](Dispatch& d) { d.ChallanNo = QStringLiteral("AB42 "); },
            { "This Challan No. Already Exists..." } },
        { "another letter case", [](Dispatch& d) { d.ChallanNo = QStringLiteral("ab42"); },
            { "This Challan No. Already Exists..." } },
        { "an update keeping its own number",
            [](Dispatch& d) {
                // With serial 7 the stored AB42 is the dispatch's own row, so the duplicate check
                // has to leave it out. Without that, no stored dispatch could be saved again under
                // its own number.
                d.SrNo = QStringLiteral("7");
                d.ChallanNo = QStringLiteral("AB42");
            },
            {} },
        { "empty party", [](Dispatch& d) { d.PartyName.clear(); }, { "Party Not Entered..." } },
        // Whole numbers past 18 digits would be stored as other numbers.
        { "a trip number of 18 digits", [](Dispatch& d) { d.TripNo = QStringLiteral("999999999999999999"); },
            {} },
        { "leading zeros do not count",
            [](Dispatch& d) { d.TripNo = QStringLiteral("000000000000000000000000000042"); }, {} },
        { "a trip number of 19 digits", [](Dispatch& d) { d.TripNo = QStringLiteral("1000000000000000000"); },
            { "Trip No. Cannot Have More Than 18 Digits..." } },
        { "a negative one of 19 digits",
            [](Dispatch& d) { d.TripNo = QStringLiteral("-9223372036854775809"); },
            { "Trip No. Cannot Have More Than 18 Digits..." } },
        { "codes beyond any number",
            [](Dispatch& d) {
                // The second code has a fraction, and its whole part of 20 digits is what breaks
                // the limit. Both codes are reported in one pass.
                d.FirmCode = QStringLiteral("1234567890123456789012345678901234567890");
                d.PartyCode = QStringLiteral("99999999999999999999.5");
            },
            { "Firm Code Cannot Have More Than 18 Digits...",
                "Party Code Cannot Have More Than 18 Digits..." } },
        // The line rules come first and stop the header's.
        { "no item on the first line", [](Dispatch& d) { d.Lines.front().ItemName.clear(); },
            { "Item Not Entered...  Row No. = 1" } },
        { "no line", [](Dispatch& d) { d.Lines.clear(); }, { "Transactions Not Entered..." } },
        { "two failures in one box",
            [](Dispatch& d) {
                d.ChallanNo.clear();
                d.PartyName.clear();
            },
            { "Challan No. Not Entered...", "Party Not Entered..." } },
        { "every rule",
            [](Dispatch& d) {
                // An empty grid does not hold back the header's messages: the four for the header
                // come first, in the order of their boxes, and the one for the missing lines comes
                // last.
                d.InvoiceDate = QDate(2027, 5, 1);
                d.ChallanNo.clear();
                d.FirmName.clear();
                d.PartyName.clear();
                d.Lines.clear();
            },
            { "Date (Challan) Out Of Range...", "Challan No. Not Entered...", "Firm Name Not Entered...",
                "Party Not Entered...", "Transactions Not Entered..." } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a fresh dispatch, so no change carries over. AB43 is free, as the
        // stored number is AB42.
        Dispatch d = Make(QStringLiteral("AB43"));
        c.change(d);
        EXPECT_EQ(d.CheckRules(Db(), State().Company), c.messages);
    }
}

TEST_F(DispatchTest, SavedAndLoadedWithLinesTakasAndTotals)
{
    // The blanks around the challan number, the lot, the invoice number and the remarks are there
    // to be trimmed by the save. Line one makes 40 + 5 + 2 = 47 grey metres, but its job amount is
    // 40 x 12.50 = 500.00, since the job is charged on the finished pieces alone.
    Dispatch d = Make(QStringLiteral(" AB43 "),
        { Line(QStringLiteral(" 100 "), QStringLiteral("40"), QStringLiteral("5"), QStringLiteral("2")),
            Line(QStringLiteral("101"), QStringLiteral("10.5"), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("8")) });
    d.InvoiceNo = QStringLiteral(" 9 ");
    d.TripNo = QStringLiteral("3");
    d.PmtRecd = true;
    d.Remarks = QStringLiteral(" by tempo ");
    d.Lines[0].TakaDetails = QStringLiteral("10+20+");
    d.Lines[0].TakaDetailsForPrint = QStringLiteral("10 + 20");
    // As binary fractions 0.1 and 0.2 do not add up to exactly 0.3; the total below must still be
    // 0.30.
    d.Lines[0].GreyAmt = QStringLiteral("0.1");
    d.Lines[1].GreyAmt = QStringLiteral("0.2");
    d.Takas = { { QStringLiteral("20.5"), QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("AB") },
        { QStringLiteral("26.5"), QStringLiteral("26"), QStringLiteral("2"), QStringLiteral("AB") } };
    const Dispatch::Totals t = d.ComputeTotals();
    EXPECT_EQ(t.DespatchMtrs, QStringLiteral("58.00")); // 47 + 11 (the takas of 10.5 as stored)
    // Grey metres add up unrounded, 47 + 10.5 = 57.5, so this total differs from the despatch
    // total above. The job total is 500.00 + 10.5 x 8 = 584.00.
    EXPECT_EQ(t.GreyMtrs, QStringLiteral("57.50"));
    EXPECT_EQ(t.GreyAmt, QStringLiteral("0.30"));
    EXPECT_EQ(t.JobAmt, QStringLiteral("584.00"));
    // Save returns the new serial and also writes it into the dispatch. In an empty table the
    // first serial is 1.
    EXPECT_EQ(Save(Db(), d), 1);
    EXPECT_EQ(d.SrNo, QStringLiteral("1"));

    // Amounts are stored as whole ten-thousandths: 0.30 is 3000 and 584.00 is 5840000. Metres stay
    // plain numbers. A new dispatch has no bill details.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceMan",
                  "SrNo, ChallanNo, InvoiceNo, InvoiceDate, PartyCode, TripNo, PmtRecd, Remarks, "
                  "TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, TotalJobAmt, Firmcode, BillDetails"),
        "1|AB43|9|2026-06-10|101|3|YES|by tempo|58|57.5|3000|5840000|1|");
    // RowNo counts the lines from 1 in grid order. DespatchMtrs of a line holds the finished
    // pieces (40), not the 47 of all its pieces, and rates are stored as plain numbers, unlike the
    // amounts next to them.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrn",
                  "SrNo, RowNo, LotNo, ItemCode, StyleCode, JobRate, LotOver, DespatchMtrs, WFinishMtrs, "
                  "DamageMtrs, TakaDetails, GreyMtrs, GreyRate, GreyAmount, JobAmount, Takas, LotPaltiNo, "
                  "TakaDetailsForPrint, Remarks, MarkDeleteForMonthEnd"),
        "1|1|100|1|1|12.5|N|40|5|2|10+20+|47|100|1000|5000000|47|1|10 + 20|| / "
        "1|2|101|1|1|8|N|10.5|0|0||10.5|100|2000|840000|11|1|||");
    // The challan number in the taka rows is the header's trimmed AB43, not the AB the grid rows
    // carried. Both rows get lot 100, although the second line is of lot 101.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrnTakaDet", "GreyMtrs, SrNo, RowNo, SendMtrs, LotNo, ChallanNo"),
        "20.5|1|1|20|100|AB43 / 26.5|1|2|26|100|AB43");

    // The names are looked up in the masters on loading, while the header row itself holds just
    // the codes.
    const auto loaded = Dispatch::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ChallanNo, QStringLiteral("AB43"));
    EXPECT_EQ(loaded->InvoiceNo, QStringLiteral("9"));
    EXPECT_EQ(loaded->InvoiceDate, QDate(2026, 6, 10));
    EXPECT_EQ(loaded->FirmCode, QStringLiteral("1"));
    EXPECT_EQ(loaded->FirmName, QStringLiteral("ASHOK PROCESSORS"));
    EXPECT_EQ(loaded->PartyName, QStringLiteral("SHAH FABRICS"));
    EXPECT_EQ(loaded->TripNo, QStringLiteral("3"));
    EXPECT_TRUE(loaded->PmtRecd);
    EXPECT_EQ(loaded->Remarks, QStringLiteral("by tempo"));
    ASSERT_EQ(loaded->Lines.size(), 2u);
    const Dispatch::Line& l = loaded->Lines[0];
    // Rate, pieces, metres and amounts come back with two places, so 12.5 reads 12.50 and 0.1
    // reads 0.10. Takas come back as a bare number, 47.
    EXPECT_EQ(QStringList({ l.LotNo, l.ItemName, l.JobName, l.JobRate, l.FinishPics, l.WFinishPics,
                              l.DamagePics, l.GreyMtrs, l.GreyAmt, l.JobAmt, l.Takas, l.LotPaltiNo,
                              l.TakaDetails, l.TakaDetailsForPrint })
                  .join(u'|')
                  .toStdString(),
        "100|GREY POPLIN|DYEING|12.50|40.00|5.00|2.00|47.00|0.10|500.00|47|1|10+20+|10 + 20");
    ASSERT_EQ(loaded->Takas.size(), 2u);
    EXPECT_EQ(loaded->Takas[1].GreyMtrs, QStringLiteral("26.50"));
    EXPECT_EQ(loaded->Takas[1].FinishMtrs, QStringLiteral("26.00"));
    EXPECT_EQ(loaded->ComputeTotals().JobAmt, QStringLiteral("584.00"));
}

// Figures with more places than their cells' formats (a typed job amount, pieces and metres as
// another road stored them) come back as stored, the others in those formats; the header keeps
// the sums of the amounts its lines store; an update of the dispatch as loaded writes every row as
// it stood.
TEST_F(DispatchTest, StoredFiguresComeBackAsStoredAndAnUnchangedUpdateKeepsThem)
{
    // The typed job amount is not the product: 8.125 x 12.345 is about 100.303, not 100.456. A
    // load or an update that worked the amount out again would therefore show up here.
    Dispatch::Line odd = Line(QStringLiteral("100"), QStringLiteral("8.125"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("12.345"));
    odd.GreyMtrs = odd.Takas = QStringLiteral("8.125");
    odd.GreyAmt = QStringLiteral("0.125");
    odd.JobAmt = QStringLiteral("100.456");
    Dispatch d = Make(QStringLiteral("AB1"), { odd, Line(QStringLiteral("101"), QStringLiteral("10")) });
    d.Takas
        = { { QStringLiteral("20.125"), QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("AB1") } };
    Save(Db(), d);
    // Taken before and after the update with the same sort order, so the comparison also notices
    // lines that come back in another order.
    auto tables = [this] {
        return TableRows(Db(),
            { "tbl_DygIIFmt1InvoiceMan", "tbl_DygIIFmt1InvoiceTrn", "tbl_DygIIFmt1InvoiceTrnTakaDet" },
            "SrNo, rowid");
    };
    const QStringList saved = tables();
    // The metres add up to 8.125 + 10 = 18.125 and are stored with two places as 18.13. The
    // amounts keep their further places: 100.456 + 125.00 = 225.456, stored as 2254560.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceMan", "TotalDespatchMtrs, TotalGreyMtrs, TotalGreyAmt, TotalJobAmt"),
        "18.13|18.13|1250|2254560");

    auto loaded = Dispatch::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    // The first line keeps its third decimal place in every cell; the second has nothing beyond
    // the formats and shows the usual two places, with takas as a bare number.
    const struct {
        const char *rate, *finish, *grey, *greyAmt, *jobAmt, *takas;
    } shown[] = { { "12.345", "8.125", "8.125", "0.125", "100.456", "8.125" },
        { "12.50", "10.00", "10.00", "0.00", "125.00", "10" } };
    ASSERT_EQ(loaded->Lines.size(), std::size(shown));
    for (size_t i = 0; i < std::size(shown); ++i) {
        const Dispatch::Line& l = loaded->Lines[i];
        EXPECT_EQ((QStringList { l.JobRate, l.FinishPics, l.GreyMtrs, l.GreyAmt, l.JobAmt, l.Takas }),
            (QStringList { shown[i].rate, shown[i].finish, shown[i].grey, shown[i].greyAmt, shown[i].jobAmt,
                shown[i].takas }))
            << i;
    }
    ASSERT_EQ(loaded->Takas.size(), 1u);
    EXPECT_EQ((QStringList { loaded->Takas[0].GreyMtrs, loaded->Takas[0].FinishMtrs }),
        (QStringList { "20.125", "20.00" }));
    {
        // WriteUpdate is called inside a transaction that the caller opens and commits, so the
        // header, line and taka rows change together.
        Transaction tx(Db(), Transaction::Kind::Immediate);
        loaded->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    EXPECT_EQ(tables(), saved);
}

TEST_F(DispatchTest, AnEmptyTakaGridStoresOneRowOfZeros)
{
    Dispatch d = Make(QStringLiteral("AB1"));
    Save(Db(), d);
    // The filler row has zeros for its metres and its row number, but still carries the serial,
    // the lot of the line and the challan number.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrnTakaDet", "GreyMtrs, SrNo, RowNo, SendMtrs, LotNo, ChallanNo"),
        "0|1|0|0|100|AB1");
    // Loaded back, the taka grid holds that row; a dispatch without taka rows gets one empty row.
    EXPECT_EQ(Dispatch::Load(Db(), 1)->Takas.size(), 1u);
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1InvoiceTrnTakaDet"));
    const auto loaded = Dispatch::Load(Db(), 1);
    ASSERT_EQ(loaded->Takas.size(), 1u);
    // The row made up on loading has empty cells, which tells it apart from a stored row of zeros.
    EXPECT_EQ(loaded->Takas[0].GreyMtrs, QString());
}

// A job amount beyond what the books hold is refused before anything lands, not wrapped round.
TEST_F(DispatchTest, AnAmountBeyondTheBooksIsRefused)
{
    Dispatch d = Make(QStringLiteral("AB1"));
    // In ten-thousandths this is 10 to the power 19, above the 9.22 x 10 to the power 18 that a
    // signed 64-bit integer holds.
    d.Lines[0].JobAmt = QStringLiteral("1000000000000000");
    EXPECT_THROW(Save(Db(), d), MoneyRangeError);
    // Neither a header nor a line may remain: a header without its lines would look like a real
    // dispatch and use up a serial.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceMan", "SrNo"), "");
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrn", "SrNo"), "");
    // The same object is saved again after the refusal and gets serial 1, so the failed attempt
    // took no number. This amount becomes 9 x 10 to the power 17 and fits.
    d.Lines[0].JobAmt = QStringLiteral("90000000000000");
    EXPECT_EQ(Save(Db(), d), 1);
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrn", "JobAmount"), "900000000000000000");
}

// Numbers too large to store are refused by the rules, and by the write before anything lands:
// never wrapped round into other numbers (an item code of 20 nines was stored as INT64_MIN).
TEST_F(DispatchTest, NumbersBeyondWhatIsStoredAreRefused)
{
    const QString range = MoneyRangeError().Message();
    struct Case {
        const char* name;
        std::function<void(Dispatch&)> change;
        QStringList messages;
    };
    // An empty message list does not mean the case is accepted: the last two pass the rules and
    // are stopped by the write alone. A range message names its row when one line is at fault, and
    // stands without a row when it is the total.
    const Case cases[] = {
        { "a grey amount too long to read",
            [](Dispatch& d) {
                d.Lines[0].GreyAmt = QStringLiteral("1234567890123456789012345678901234567890");
            },
            { range + QStringLiteral("  Row No. = 1") } },
        { "amounts within the books adding up beyond them",
            [](Dispatch& d) {
                // Each line's 50000000000000 can be stored alone, but the total of 100000000000000
                // cannot. The total therefore needs its own check, apart from the one on each
                // line.
                d.Lines.push_back(d.Lines[0]);
                d.Lines[1].LotNo = QStringLiteral("101");
                d.Lines[0].JobAmt = d.Lines[1].JobAmt = QStringLiteral("50000000000000");
            },
            { range } },
        // Codes come from the lists; one that does not fit is still never stored.
        { "an item code of 20 nines",
            [](Dispatch& d) { d.Lines[0].ItemCode = QStringLiteral("99999999999999999999"); }, {} },
        { "a taka row of 19 digits",
            [](Dispatch& d) {
                // The third member of a taka is its row number, here the smallest number with 19
                // digits.
                d.Takas = { { {}, {}, QStringLiteral("1000000000000000000"), {} } };
            },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch d = Make(QStringLiteral("AB1"));
        c.change(d);
        EXPECT_EQ(d.CheckRules(Db(), State().Company), c.messages);
        // The write must refuse by itself and not count on the rules having been asked first.
        EXPECT_THROW(Save(Db(), d), std::overflow_error);
        EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceMan", "SrNo"), "");
        EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrn", "SrNo"), "");
    }
}

// The table of typed texts through a dispatch line's cells: the job rate is the number its cell
// starts with, the grey amount that number as an amount; one too long to store is refused.
TEST_F(DispatchTest, LineCellsAreTheNumbersTheyStartWith)
{
    using TypedTexts::Meaning;
    int n = 0;
    // Each text of the table goes into two cells in turn, reached through a pointer to the member,
    // and is read back from the column that belongs to the cell.
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const auto& [cell, column, meaning] :
            { std::tuple { &Dispatch::Line::JobRate, "JobRate", Meaning::Leading },
                std::tuple { &Dispatch::Line::GreyAmt, "GreyAmount", Meaning::LeadingAmount } }) {
            Dispatch d = Make(QStringLiteral("T") + QString::number(++n));
            d.Lines[0].*cell = row.Text;
            const bool amount = meaning == Meaning::LeadingAmount;
            // Save runs as the argument of the query, so the serial it returns picks the row to
            // read. The column is copied by name because it is a structured binding, which a
            // lambda cannot capture through a plain [&] before C++20.
            const QString outcome = TypedTexts::Outcome([&, column = column] {
                const Value v
                    = Db().Scalar(QStringLiteral("SELECT %1 FROM tbl_DygIIFmt1InvoiceTrn WHERE SrNo = ?")
                                      .arg(QLatin1String(column)),
                        Save(Db(), d));
                // The amount column holds ten-thousandths and has to be read as money; the rate is
                // a plain number.
                return amount ? v.ToMoney().ToText() : TypedTexts::Number(v.ToDouble());
            });
            EXPECT_EQ(outcome, TypedTexts::Expected(meaning, row))
                << column << " \"" << qPrintable(row.Text) << '"';
        }
}

TEST_F(DispatchTest, UpdateKeepsSerialAndBillDetailsDeleteTakesOnlyTheDispatch)
{
    Dispatch first = Make(QStringLiteral("AB1"));
    Save(Db(), first);
    Dispatch second = Make(QStringLiteral("AB2"), { Line(QStringLiteral("200"), QStringLiteral("5")) });
    Save(Db(), second);
    // Puts the bill's marks straight into the header row, as if dispatch 1 had been billed into
    // company SECOND.
    Db().Execute(QStringLiteral(
        "UPDATE tbl_DygIIFmt1InvoiceMan SET BillDetails = 'Company Name: X Bill No:7 Bill Date:10/06/2026', "
        "BillSrNo = 7, BillFolder = 'SECOND' WHERE SrNo = 1"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, BVNo, ChlNo) VALUES (1, 'SAL', '7', 'AB1')"));

    auto loaded = Dispatch::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->BillDetails, QStringLiteral("Company Name: X Bill No:7 Bill Date:10/06/2026"));
    loaded->BillDetails.clear(); // "&Clear" empties the box only
    // The new challan number must also reach the taka rows, which hold a copy of it.
    loaded->ChallanNo = QStringLiteral("AB1A");
    loaded->Lines.push_back(Line(QStringLiteral("101"), QStringLiteral("3")));
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        loaded->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    // BillDetails, BillSrNo and BillFolder survive the update although the loaded dispatch had its
    // details emptied. If the update wrote them, saving would cut the link between the dispatch
    // and its bill.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceMan", "SrNo, ChallanNo, BillDetails, BillSrNo, BillFolder"),
        "1|AB1A|Company Name: X Bill No:7 Bill Date:10/06/2026|7|SECOND / 2|AB2|||");
    // Lot 100 appears once, so the update replaces the old lines and does not add to them.
    // Dispatch 2 stays as it was.
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrn", "SrNo, RowNo, LotNo"), "1|1|100 / 1|2|101 / 2|1|200");
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrnTakaDet", "SrNo, ChallanNo"), "1|AB1A / 2|AB2");

    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        // Needs just the serial, no loaded dispatch, and removes the header, line and taka rows of
        // that serial.
        Dispatch::WriteDelete(Db(), 1);
        tx.Commit();
    }
    EXPECT_EQ(Dispatch::Serials(Db()), std::vector<Value> { Value(2) });
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrn", "SrNo"), "2");
    EXPECT_EQ(Rows("tbl_DygIIFmt1InvoiceTrnTakaDet", "SrNo"), "2");
    // The bill made from it stays.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_SalMan")).ToInt(), 1);
    EXPECT_FALSE(Dispatch::Exists(Db(), 1));
    EXPECT_TRUE(Dispatch::Exists(Db(), 2));
}

TEST_F(DispatchTest, GoneMastersLeaveTheirNamesEmptyAndKeepTheLines)
{
    // Loading must not depend on the masters being there: a lookup that dropped unmatched rows
    // would lose the dispatch or its lines. The codes come from the dispatch's own rows and stay,
    // and just the names come back empty.
    Dispatch d = Make(QStringLiteral("AB1"));
    Save(Db(), d);
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code = 101"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_FirmMaster WHERE Code = 1"));
    Db().Execute(QStringLiteral("DELETE FROM tbl_DygIIFmt1StyleMaster"));
    const auto loaded = Dispatch::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PartyCode, QStringLiteral("101"));
    EXPECT_EQ(loaded->PartyName, QString());
    EXPECT_EQ(loaded->FirmName, QString());
    ASSERT_EQ(loaded->Lines.size(), 1u);
    EXPECT_EQ(loaded->Lines[0].JobName, QString());
    EXPECT_EQ(loaded->Lines[0].JobCode, QStringLiteral("1"));
}

TEST_F(DispatchTest, TheLineRulesInOrderWithTheirRows)
{
    // A text of blanks counts as not entered, for the lot as for the lot-over mark. Messages come
    // row by row, and within a row in a fixed order of the cells.
    Dispatch d = Make(QStringLiteral("AB1"),
        { Line(QStringLiteral("100"), QStringLiteral("4")),
            Line(QStringLiteral("101"), QStringLiteral("0")) });
    d.Lines[0].ItemName.clear();
    d.Lines[0].Over = QStringLiteral(" ");
    d.Lines[1].LotNo = QStringLiteral("  ");
    d.Lines[1].JobName.clear();
    d.Lines[1].FinishPics.clear();
    EXPECT_EQ(d.GridMessages(Db()),
        (QStringList { "Item Not Entered...  Row No. = 1", "Lot Over Not Entered...  Row No. = 1",
            "Lot No. Not Entered...  Row No. = 2", "Style Not Entered...  Row No. = 2",
            "Despatch Mtrs Not Entered...  Row No. = 2" }));
}

// Pieces and taka metres are never below 0, by whatever road they came into the grids, nor the
// job amount the pieces make.
TEST_F(DispatchTest, NegativePiecesAndTakaMetresAreRefused)
{
    // The job amount is negative here because -4 pieces at 12.50 make -50.00. The message about
    // taka metres names no row, unlike those of the lines.
    Dispatch d = Make(QStringLiteral("AB1"),
        { Line(QStringLiteral("100"), QStringLiteral("-4"), QStringLiteral("-1"), QStringLiteral("-0.5")),
            Line(QStringLiteral("101"), QStringLiteral("4")) });
    d.Takas = { { QStringLiteral("-10"), QStringLiteral("9"), QStringLiteral("1"), QString() } };
    EXPECT_EQ(d.GridMessages(Db()),
        (QStringList { "FinishPics Cannot Be Negative...  Row No. = 1",
            "WFinishPics Cannot Be Negative...  Row No. = 1", "DamagePics Cannot Be Negative...  Row No. = 1",
            "JobAmt Cannot Be Negative...  Row No. = 1", "Taka Mtrs Cannot Be Negative..." }));
    d.Lines[0] = Line(QStringLiteral("100"), QStringLiteral("4"));
    // The check goes by the value and not by the minus sign: -0 is zero and passes.
    d.Takas[0].GreyMtrs = QStringLiteral("-0");
    EXPECT_EQ(d.GridMessages(Db()), QStringList());
}

// Rounds of lot L1 (palti 1 and 2) and L2 of party 101, dispatches of other challans taking from
// them, and the lines of the dispatch being entered.
TEST_F(DispatchTest, TheBalanceOfARoundAddsUpTheLinesOfTheGrid)
{
    using LotTestData::Round;
    struct L {
        const char* lot;
        const char* palti;
        const char* finish;
        const char* wfinish;
        const char* damage;
    };
    struct Case {
        const char* name;
        std::vector<Round> rounds;
        std::vector<std::tuple<const char*, int, double, int64_t>> taken; // lot, palti, pieces, serial
        const char* srNo; // the dispatch's own serial, "" for a new one
        std::vector<L> lines;
        std::vector<int> refusedRows;
    };
    // A line is refused when its pieces, with those of earlier lines of the same round, pass what
    // the round received less what other dispatches took. With 100 received and 60 taken, 39.5 +
    // 0.5 passes and 41 does not. Two lines of 30 against 50 refuse row 2, where the sum passes
    // the balance. Stored rows of the dispatch's own serial are left out, so 50 stored can become
    // 45. Rounds the register does not know, and lines without palti, are not checked.
    const Case cases[] = {
        { "40 + 5 + 5 against 48", { { "L1", 1, 48 } }, {}, "", { { "L1", "1", "40", "5", "5" } }, { 1 } },
        { "40 + 5 + 5 against 50", { { "L1", 1, 50 } }, {}, "", { { "L1", "1", "40", "5", "5" } }, {} },
        { "two lines of 30 against 50", { { "L1", 1, 50 } }, {}, "",
            { { "L1", "1", "30", "0", "0" }, { "L1", "1", "30", "0", "0" } }, { 2 } },
        { "two lines of 25 against 50", { { "L1", 1, 50 } }, {}, "",
            { { "L1", "1", "25", "0", "0" }, { "l1 ", "1", "25", "0", "0" } }, {} },
        { "the same round in another letter case", { { "L1", 1, 50 } }, {}, "",
            { { "L1", "1", "30", "0", "0" }, { "l1", "1", "30", "0", "0" } }, { 2 } },
        { "what other dispatches took", { { "L1", 1, 100 } }, { { "L1", 1, 60, 7 } }, "",
            { { "L1", "1", "41", "0", "0" } }, { 1 } },
        { "exactly what is left", { { "L1", 1, 100 } }, { { "L1", 1, 60, 7 } }, "",
            { { "L1", "1", "39.5", "0.5", "0" } }, {} },
        { "a stored dispatch lowering its own line", { { "L1", 1, 50 } }, { { "L1", 1, 50, 5 } }, "5",
            { { "L1", "1", "45", "0", "0" } }, {} },
        { "a stored dispatch raising its own line", { { "L1", 1, 50 } },
            { { "L1", 1, 50, 5 }, { "L1", 1, 0, 6 } }, "5", { { "L1", "1", "51", "0", "0" } }, { 1 } },
        { "a stored dispatch counts the others", { { "L1", 1, 50 } },
            { { "L1", 1, 20, 5 }, { "L1", 1, 20, 6 } }, "5", { { "L1", "1", "31", "0", "0" } }, { 1 } },
        { "palti 2 against palti 2 only", { { "L1", 1, 100 }, { "L1", 2, 10 } }, { { "L1", 1, 90, 7 } }, "",
            { { "L1", "2", "10", "0", "0" }, { "L1", "1", "10", "0", "0" } }, {} },
        { "palti 2 over its own balance", { { "L1", 1, 100 }, { "L1", 2, 10 } }, {}, "",
            { { "L1", "2", "11", "0", "0" } }, { 1 } },
        { "two rounds, one over", { { "L1", 1, 10 }, { "L2", 1, 10 } }, {}, "",
            { { "L2", "1", "5", "0", "0" }, { "L1", "1", "10", "0", "0" }, { "L2", "1", "6", "0", "0" } },
            { 3 } },
        { "a lot the register does not hold", {}, {}, "", { { "ZZ", "1", "500", "0", "0" } }, {} },
        { "a line without palti", { { "L1", 1, 5 } }, {}, "", { { "L1", "", "500", "0", "0" } }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the receipts and the dispatched lines, since nearly all cases use lot L1 and
        // would otherwise add to each other's balance.
        for (const char* table :
            { "tbl_DygIIFmt1LotRegInMan", "tbl_DygIIFmt1LotRegInTrn", "tbl_DygIIFmt1InvoiceTrn" })
            Db().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        int64_t challan = 0;
        // Each round comes in a challan of its own, so palti 1 and 2 of one lot are separate
        // receipts.
        for (const Round& r : c.rounds)
            LotTestData::AddInChallan(Db(), ++challan, 101, { r });
        for (const auto& [lot, palti, pieces, serial] : c.taken)
            LotTestData::DispatchGrey(Db(), QString::fromLatin1(lot), palti, pieces, serial);
        // The empty list keeps out the line Make would otherwise supply, so row numbers in the
        // messages count the case's own lines from 1.
        Dispatch d = Make(QStringLiteral("AB1"), {});
        d.SrNo = QString::fromLatin1(c.srNo);
        for (const L& l : c.lines) {
            Dispatch::Line line = Line(QString::fromLatin1(l.lot), QString::fromLatin1(l.finish),
                QString::fromLatin1(l.wfinish), QString::fromLatin1(l.damage));
            line.LotPaltiNo = QString::fromLatin1(l.palti);
            d.Lines.push_back(line);
        }
        QStringList expected;
        for (int row : c.refusedRows)
            expected << QStringLiteral("Despatch Pics Cannot Be Greater Than Balance Pics...  Row No. = %1")
                            .arg(row);
        EXPECT_EQ(d.GridMessages(Db()), expected);
    }
}

TEST_F(DispatchTest, TheJobRateOfAnItemForAJob)
{
    // The job type gets a rate of its own so that the test can tell a missing proposal from a
    // wrong one: 9.5 must not turn up for item 1 and job 1.
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1StyleMaster SET JobRate = 9.5 WHERE Code = 1"));
    AddJobType(Db(), 2, QStringLiteral("PRINTING"));
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_DygIIFmt1ItemStyleMaster (SrNo, ItemCode, StyleCode, SaleRate) "
                       "VALUES (1, 1, 2, 14.255)"));
    // Proposed with the three places a rate keeps.
    EXPECT_EQ(
        Dispatch::ItemJobRate(Db(), QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("14.255"));
    // Without a rate row nothing is proposed: the job type's own rate is never taken.
    EXPECT_EQ(Dispatch::ItemJobRate(Db(), QStringLiteral("1"), QStringLiteral("1")), std::nullopt);
    EXPECT_EQ(Dispatch::ItemJobRate(Db(), QString(), QStringLiteral("2")), std::nullopt);
    EXPECT_EQ(Dispatch::ItemJobRate(Db(), QStringLiteral("1"), QStringLiteral("0")), std::nullopt);
}

TEST_F(DispatchTest, WhatALineWorksOut)
{
    struct Case {
        const char *finish, *wfinish, *damage, *rate, *grey, *takas, *amount;
    };
    // Grey metres and takas add all three kinds of pieces, while the amount is finished pieces
    // times rate: 40 + 5 + 5 = 50, but 40 x 12.50 = 500.00. Empty cells count as 0. The last two
    // guard against binary fractions: 0.1 + 0.2 must read 0.3, and 7 x 2.675 = 18.725 must round
    // up to 18.73.
    const Case cases[] = {
        { "40.00", "5.00", "5.00", "12.50", "50.00", "50", "500.00" },
        { "10.5", "", "0", "8", "10.50", "10.5", "84.00" },
        { "3", "0", "0", "", "3.00", "3", "0.00" },
        { "", "", "", "12.50", "0.00", "0", "0.00" },
        { "0.1", "0.2", "0", "1.005", "0.30", "0.3", "0.10" },
        { "7", "0", "0", "2.675", "7.00", "7", "18.73" },
    };
    for (const Case& c : cases) {
        const Dispatch::LineFigures f = Dispatch::Figures(QString::fromLatin1(c.finish),
            QString::fromLatin1(c.wfinish), QString::fromLatin1(c.damage), QString::fromLatin1(c.rate));
        EXPECT_EQ(QStringList({ f.GreyMtrs, f.Takas, f.JobAmt }).join(u'|').toStdString(),
            std::string(c.grey) + "|" + c.takas + "|" + c.amount)
            << c.finish << " x " << c.rate;
    }
    EXPECT_EQ(Dispatch::PiecesText(47), QStringLiteral("47"));
    EXPECT_EQ(Dispatch::PiecesText(10.5), QStringLiteral("10.5"));
}

// The taka grid's totals against the lines', as numbers: a line total of 100.00 is above 99.00.
TEST_F(DispatchTest, TakaTotalsAgainstTheLines)
{
    using C = Dispatch::TakaCheck;
    struct Case {
        const char* name;
        const char* linePieces;
        std::vector<std::pair<const char*, const char*>> takas; // grey, finish
        C expected;
    };
    // Short means that exactly one of the two sums is below the lines: grey 20 + 29 = 49 against
    // 50, with finish equal, is GreyShort. Both sums being off, or one lying above, is Differ.
    // Sums are compared to two places, so 49.996 agrees with 50.
    const Case cases[] = {
        { "equal", "50", { { "20", "25" }, { "30", "25" } }, C::Agree },
        { "grey short", "50", { { "20", "25" }, { "29", "25" } }, C::GreyShort },
        { "finish short", "50", { { "20", "25" }, { "30", "24" } }, C::FinishShort },
        { "both differ", "50", { { "20", "20" } }, C::Differ },
        { "takas above the lines", "50", { { "60", "50" } }, C::Differ },
        { "100.00 against 99.00", "100", { { "99", "100" } }, C::GreyShort },
        { "an empty grid against no pieces", "0", { { "", "" } }, C::Agree },
        { "below a cent", "50", { { "49.996", "50" } }, C::Agree },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch d
            = Make(QStringLiteral("AB1"), { Line(QStringLiteral("L1"), QString::fromLatin1(c.linePieces)) });
        for (const auto& [grey, finish] : c.takas)
            d.Takas.push_back({ QString::fromLatin1(grey), QString::fromLatin1(finish), {}, {} });
        EXPECT_EQ(d.CheckTakaTotals(), c.expected);
    }
}

TEST_F(DispatchTest, TheReportQueryHasOneRowPerLine)
{
    // The address is set in the master alone, so finding it in the rows shows that the query joins
    // the party master.
    Db().Execute(QStringLiteral("UPDATE tbl_AccountMaster SET Add1 = '4 Ring Road' WHERE Code = 101"));
    Dispatch d = Make(QStringLiteral("AB1"),
        { Line(QStringLiteral("100"), QStringLiteral("40")),
            Line(QStringLiteral("101"), QStringLiteral("2")) });
    Save(Db(), d);
    Statement st = Db().Query(QStringLiteral("SELECT * FROM qry_DygIIFmt1InvoiceEntryReport ORDER BY RowNo"));
    EXPECT_EQ(st.ColumnName(0), QStringLiteral("SrNo"));
    QStringList rows;
    // Header values such as the firm, the party and the date repeat on each line's row. The job
    // amount is read as money before it is formatted: 40 x 12.50 = 500.00 and 2 x 12.50 = 25.00.
    while (st.Step())
        rows << QStringList(
            { st.GetText(QStringLiteral("SrNo")), st.GetText(QStringLiteral("FirmName")),
                st.GetText(QStringLiteral("PartyName")), st.GetText(QStringLiteral("Add1")),
                st.GetText(QStringLiteral("PmtRecd")), st.GetText(QStringLiteral("InvoiceDate")),
                st.GetText(QStringLiteral("ChallanNo")), st.GetText(QStringLiteral("LotNo")),
                st.GetText(QStringLiteral("ItemName")), st.GetText(QStringLiteral("JobName")),
                st.GetText(QStringLiteral("RowNo")), st.GetMoney(QStringLiteral("JobAmount")).Format(2) })
                    .join(u'|');
    EXPECT_EQ(rows.join(QStringLiteral(" / ")).toStdString(),
        "1|ASHOK PROCESSORS|SHAH FABRICS|4 Ring Road|NO|2026-06-10|AB1|100|GREY POPLIN|DYEING|1|500.00 / "
        "1|ASHOK PROCESSORS|SHAH FABRICS|4 Ring Road|NO|2026-06-10|AB1|101|GREY POPLIN|DYEING|2|25.00");
    // These columns hold whole ten-thousandths, so a reader of the query needs this list to tell
    // them from plain numbers such as metres.
    EXPECT_EQ(SavedQueries::MoneyColumns(QStringLiteral("qry_DygIIFmt1InvoiceEntryReport")),
        (QStringList { "GreyAmount", "JobAmount", "TotalGreyAmt", "TotalJobAmt" }));
}

} // namespace
