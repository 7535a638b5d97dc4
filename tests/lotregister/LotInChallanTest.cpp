/*
 * Exercises a lot-in challan from typed texts to stored rows and back: totals and amounts are
 * computed, rules checked, and the challan is written, loaded, updated, deleted and read through
 * the report query. A test builds its challan in memory with Challan and Line, spoils or changes
 * single cells, and passes it to Save or to a transaction of its own. Results are then read with
 * plain SQL, so the checks on what was written do not lean on Load. Serials are expected to start
 * from 1 in a test, so one that names serial 1 or 2 relies on the order of its own saves.
 */
#include "lotregister/LotInChallan.h"

#include "LotTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"
#include "db/SavedQueries.h"

namespace {

using namespace LotTestData;

// Fixture holding one party and two items, which the challans refer to by code; the names given
// here are the ones Load and the report query must bring back.
class LotInChallanTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the master rows below go in through Db().
        CompanyTest::SetUp();
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
        AddItem(Db(), 2, QStringLiteral("GREY CAMBRIC"));
    }
    // The challan number and remarks carry spaces on both sides on purpose: the stored row must
    // hold "45" and "first lot", which shows that the write trims them.
    static LotInChallan Challan(std::vector<LotInChallan::Line> lines)
    {
        LotInChallan c;
        c.ChallanNo = QStringLiteral(" 45 ");
        c.ChallanDate = QDate(2026, 6, 10);
        c.PartyCode = QStringLiteral("101");
        c.PartyName = QStringLiteral("SHAH FABRICS");
        c.Remarks = QStringLiteral(" first lot ");
        c.Lines = std::move(lines);
        return c;
    }
    // The braces fill Line's fields by position and all ten are texts, so a swapped pair would
    // still compile. The amount is worked out here from the pieces and the fixed rate, 5 x 12.50
    // giving 62.50; a test that later changes Pics or Rate has to set Amount again itself if it
    // wants the two to agree.
    static LotInChallan::Line Line(
        const char* lot, const char* cut, const char* pics, const char* palti = "1")
    {
        return { QStringLiteral("1"), QStringLiteral("GREY POPLIN"), QString::fromLatin1(lot),
            QString::fromLatin1(cut), QString::fromLatin1(pics), QStringLiteral("D7"),
            QStringLiteral("12.50"),
            LotInChallan::LineAmount(QString::fromLatin1(pics), QStringLiteral("12.50")),
            QString::fromLatin1(palti), QStringLiteral("ok") };
    }
    // Takes the challan by reference because WriteNew puts the new serial into its SrNo. If
    // WriteNew throws, Commit is not reached and the exception goes on to the caller, which the
    // tests of refused numbers depend on.
    int64_t Save(LotInChallan& c)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        const int64_t s = c.WriteNew(Db());
        tx.Commit();
        return s;
    }
    // Gives the lines of one challan as texts in row order. Doubles print in their shortest form,
    // 5 and not 5.00, while the amount has two places. Width comes last, so a row without one ends
    // in a space, and the expected texts must keep that space.
    QStringList LineRows(int64_t srNo)
    {
        QStringList rows;
        Statement st
            = Db().Query(QStringLiteral("SELECT RowNo, LotNo, Cut, Takas, Mtrs, Amount, LotPaltiNo, Width "
                                        "FROM tbl_DygIIFmt1LotRegInTrn WHERE SrNo = ? ORDER BY RowNo"),
                srNo);
        while (st.Step())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                        .arg(st.GetInt(QStringLiteral("RowNo")))
                        .arg(st.GetText(QStringLiteral("LotNo")))
                        .arg(st.GetDouble(QStringLiteral("Cut")))
                        .arg(st.GetDouble(QStringLiteral("Takas")))
                        .arg(st.GetDouble(QStringLiteral("Mtrs")))
                        .arg(st.GetMoney(QStringLiteral("Amount")).Format(2))
                        .arg(st.GetInt(QStringLiteral("LotPaltiNo")))
                        .arg(st.GetText(QStringLiteral("Width")));
        return rows;
    }
};

// The table of typed texts through a lot-in line's cells: cut, pieces and rate are the numbers
// their cells start with, the amount that number as an amount; one too long to store is refused
// and nothing of the challan is written.
TEST_F(LotInChallanTest, LineCellsAreTheNumbersTheyStartWith)
{
    using TypedTexts::Meaning;
    int n = 0;
    // Every typed text goes through each of the four cells in a challan of its own. The tuple
    // pairs the field with the column it is stored in, and the names differ for Pics, which lands
    // in Mtrs. All tuples need the same type for the braced list to be looped over.
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const auto& [cell, column, meaning] :
            { std::tuple { &LotInChallan::Line::Cut, "Cut", Meaning::Leading },
                std::tuple { &LotInChallan::Line::Pics, "Mtrs", Meaning::Leading },
                std::tuple { &LotInChallan::Line::Rate, "Rate", Meaning::Leading },
                std::tuple { &LotInChallan::Line::Amount, "Amount", Meaning::LeadingAmount } }) {
            LotInChallan c = Challan({ Line("100", "10", "5") });
            c.ChallanNo = QStringLiteral("T") + QString::number(++n);
            // Only the cell under test is replaced. The others keep Line's good values, so a
            // refusal can come from no other cell.
            c.Lines[0].*cell = row.Text;
            const bool amount = meaning == Meaning::LeadingAmount;
            // The save runs inside the lambda so that a refusal is thrown where Outcome can turn
            // it into a result to compare. The column is captured by a copy of its own because
            // C++17 does not let a lambda capture a structured binding directly; amount is taken
            // out beforehand for the same reason.
            const QString outcome = TypedTexts::Outcome([&, column = column] {
                // Save is an argument of Scalar, so the challan is written before the query runs
                // and its serial picks the row.
                const Value v
                    = Db().Scalar(QStringLiteral("SELECT %1 FROM tbl_DygIIFmt1LotRegInTrn WHERE SrNo = ?")
                                      .arg(QLatin1String(column)),
                        Save(c));
                return amount ? v.ToMoney().ToText() : TypedTexts::Number(v.ToDouble());
            });
            EXPECT_EQ(outcome, TypedTexts::Expected(meaning, row))
                << column << " \"" << qPrintable(row.Text) << '"';
        }
    // Each challan here has exactly one line, so headers and lines must be equal in number; a
    // refused line that left its header behind would make them differ.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInMan")).ToInt(),
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInTrn")).ToInt());
}

TEST_F(LotInChallanTest, SavedWithSerialsTotalsAndTrimmedTexts)
{
    LotInChallan first = Challan({ Line(" 100 ", "10", "5"), Line("101", "12.5", "7") });
    // Cut adds up to 10 + 12.5 = 22.5, pieces to 5 + 7 = 12 and amounts to 62.50 + 87.50 = 150.00.
    // The cut total is shown without padding, the other two with two places.
    const LotInChallan::Totals t = first.ComputeTotals();
    EXPECT_EQ(t.Cut, QStringLiteral("22.5"));
    EXPECT_EQ(t.Pics, QStringLiteral("12.00"));
    EXPECT_EQ(t.Amount, QStringLiteral("150.00"));
    EXPECT_EQ(Save(first), 1);
    EXPECT_EQ(first.SrNo, QStringLiteral("1"));
    Statement st = Db().Query(QStringLiteral("SELECT * FROM tbl_DygIIFmt1LotRegInMan WHERE SrNo = 1"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(QStringLiteral("ChallanNo")), QStringLiteral("45"));
    EXPECT_EQ(st.GetDate(QStringLiteral("ChallanDate")), QDate(2026, 6, 10));
    EXPECT_EQ(st.GetInt(QStringLiteral("PartyCode")), 101);
    EXPECT_EQ(st.GetText(QStringLiteral("Remarks")), QStringLiteral("first lot"));
    // The header's TotalTakas is the sum of the lines' Cut, not of their Takas column, which holds
    // the pieces; TotalMtrs is the sum of the pieces. Anyone comparing header and lines must keep
    // this apart.
    EXPECT_EQ(st.GetDouble(QStringLiteral("TotalTakas")), 22.5);
    EXPECT_EQ(st.GetDouble(QStringLiteral("TotalMtrs")), 12.0);
    EXPECT_EQ(st.GetMoney(QStringLiteral("TotalAmt")), Money::Rupees(150));
    // Reads as row, lot, cut, takas, metres, amount, palti and an empty width. The pieces are
    // stored twice, in Takas and in Mtrs, and lot " 100 " has lost its spaces.
    EXPECT_EQ(LineRows(1), (QStringList { "1 100 10 5 5 62.50 1 ", "2 101 12.5 7 7 87.50 1 " }));

    LotInChallan second = Challan({ Line("102", "1", "1") });
    EXPECT_EQ(Save(second), 2);
}

TEST_F(LotInChallanTest, AmountsAndTotalsAreExact)
{
    // 3.3 x 12.35 is 40.755, and the half goes up to 40.76. Worked in binary doubles, such a
    // product can fall just below the half and round down.
    EXPECT_EQ(
        LotInChallan::LineAmount(QStringLiteral("3.3"), QStringLiteral("12.35")), QStringLiteral("40.76"));
    EXPECT_EQ(LotInChallan::LineAmount(QStringLiteral("0"), QStringLiteral("12")), QStringLiteral("0.00"));
    // A text that starts with no number counts as 0, so the amount is 0.00 and not an empty text
    // or an error.
    EXPECT_EQ(LotInChallan::LineAmount(QStringLiteral("abc"), QStringLiteral("12")), QStringLiteral("0.00"));
    // A figure longer than a double holds is multiplied exactly, as the bills' lines are.
    EXPECT_EQ(LotInChallan::LineAmount(QStringLiteral("1234567890123456789.5"), QStringLiteral("2")),
        QStringLiteral("2469135780246913579.00"));
    LotInChallan c = Challan({});
    // Ten times 0.1 added as doubles gives 0.9999999999999999; the totals must come to a plain 1,
    // which needs decimal adding.
    for (int i = 0; i < 10; ++i)
        c.Lines.push_back(Line("1", "0.1", "0.1"));
    // An amount typed by hand stands as typed: the total takes the Amount cell and does not
    // multiply pieces by rate again.
    c.Lines.back().Amount = QStringLiteral("100");
    const LotInChallan::Totals t = c.ComputeTotals();
    EXPECT_EQ(t.Cut, QStringLiteral("1"));
    EXPECT_EQ(t.Pics, QStringLiteral("1.00"));
    EXPECT_EQ(t.Amount, QStringLiteral("111.25")); // nine lines of 1.25 and a typed 100
}

// Numbers too large to store are refused by the rules, and by the write before anything lands.
// They were wrapped round: a line of 99,999,999 x 99,999,999 stored as 776627763145225.19,
// lines of 5e14 totalling a negative amount, a party code of 20 nines stored as INT64_MIN.
TEST_F(LotInChallanTest, NumbersBeyondWhatIsStoredAreRefused)
{
    // The message is taken from the error class itself, so rules and write are held to the same
    // wording without repeating it here.
    const QString range = MoneyRangeError().Message();
    const QString row1 = range + QStringLiteral("  Row No. = 1");
    // One way of spoiling a good one-line challan, with the exact messages the rules must then
    // give, in order. Whatever the case, the write has to throw as well.
    struct Case {
        const char* name;
        std::function<void(LotInChallan&)> change;
        QStringList messages;
    };
    // The five cases reach their limits by different ways. Amounts fail by size, alone or summed;
    // the party code fails by its count of digits; the palti of 20 digits is above the largest
    // 64-bit integer, 9223372036854775807, and the rules answer it with the lot number message,
    // while the write throws.
    const Case cases[] = {
        { "a line of 99,999,999 x 99,999,999",
            [](LotInChallan& c) {
                // The product is 9,999,999,800,000,001. Amounts are stored in ten-thousandths, so
                // it would need about 1e20 units, more than the 9.2e18 a signed 64-bit integer
                // holds.
                LotInChallan::Line& l = c.Lines[0];
                l.Pics = l.Rate = QStringLiteral("99999999");
                l.Amount = LotInChallan::LineAmount(l.Pics, l.Rate);
            },
            { row1 } },
        { "three lines of 5e14",
            [](LotInChallan& c) {
                // Each line is beyond the limit by itself, so each is named by its row and no
                // further message comes for the total.
                c.Lines = { Line("100", "1", "1"), Line("101", "1", "1"), Line("102", "1", "1") };
                for (LotInChallan::Line& l : c.Lines)
                    l.Amount = QStringLiteral("500000000000000");
            },
            { row1, range + QStringLiteral("  Row No. = 2"), range + QStringLiteral("  Row No. = 3") } },
        { "lines within the books adding up beyond them",
            [](LotInChallan& c) {
                // Each 5e13 passes as a line, but together they make 1e14, which is refused. No
                // single line is at fault, so the message carries no row number.
                c.Lines = { Line("100", "1", "1"), Line("101", "1", "1") };
                c.Lines[0].Amount = c.Lines[1].Amount = QStringLiteral("50000000000000");
            },
            { range } },
        { "a party code of 20 nines",
            [](LotInChallan& c) { c.PartyCode = QStringLiteral("99999999999999999999"); },
            { QStringLiteral("Party Code Cannot Have More Than 18 Digits...") } },
        { "a palti of 20 digits",
            [](LotInChallan& c) { c.Lines[0].LotPaltiNo = QStringLiteral("10000000000000000000"); },
            { QStringLiteral("This Lot No. Is Currently In Use...  Row No. = 1") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LotInChallan challan = Challan({ Line("100", "1", "1") });
        c.change(challan);
        // The rules only report. Save goes straight to WriteNew, so the next check shows that the
        // write refuses by itself even when a caller has not asked the rules.
        EXPECT_EQ(challan.CheckRules(Db()), c.messages);
        // The base class is named because the cases are not all about amounts; a MoneyRangeError
        // is caught by it too.
        EXPECT_THROW(Save(challan), std::overflow_error);
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInMan")).ToInt(), 0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInTrn")).ToInt(), 0);
    }
}

TEST_F(LotInChallanTest, TheProposedLotNumberFollowsTheLatestChallansLastLine)
{
    // With no challan stored there is nothing to follow, so the proposal is empty. NextLotNo given
    // an empty text answers 1 instead, as the end of the test shows.
    EXPECT_EQ(LotInChallan::ProposedLotNo(Db()), QString());
    // The last lot number counts as a number where it starts with digits: "0077" gives 78 without
    // its zeros and 199 carries to 200. "A-12" starts with none, so counting begins again at 1.
    const std::pair<const char*, const char*> cases[]
        = { { "0077", "78" }, { "A-12", "1" }, { "199", "200" } };
    int64_t serial = 0;
    for (const auto& [last, proposed] : cases) {
        // A higher serial each time makes the challan just added the latest one, so earlier cases
        // stay stored without being followed.
        ++serial;
        AddInChallan(Db(), serial, 101, { { QString::fromLatin1(last), 1, 5 } });
        // An earlier line of the same challan, stored after it, does not count.
        Db().Execute(
            QStringLiteral("INSERT INTO tbl_DygIIFmt1LotRegInTrn (SrNo, RowNo, LotNo) VALUES (?, 0, '900')"),
            serial);
        EXPECT_EQ(LotInChallan::ProposedLotNo(Db()), QString::fromLatin1(proposed)) << last;
    }
    EXPECT_EQ(LotInChallan::NextLotNo(QStringLiteral("100")), QStringLiteral("101"));
    EXPECT_EQ(LotInChallan::NextLotNo(QString()), QStringLiteral("1"));
}

TEST_F(LotInChallanTest, RulesInOrderGridBeforeHeader)
{
    LotInChallan c = Challan({ Line("100", "1", "0", ""), Line("", "1", "2") });
    // The missing party is a header fault, left in to show that it stays unreported while the grid
    // has faults.
    c.PartyName.clear();
    // Messages run line by line, and within the first line the pieces come before the palti. The
    // blank palti is what brings the lot number message.
    EXPECT_EQ(c.CheckRules(Db()),
        (QStringList { "Pics Not Entered...  Row No. = 1", "This Lot No. Is Currently In Use...  Row No. = 1",
            "Lot No. Not Entered...  Row No. = 2" }));
    c.Lines = { Line("100", "1", "2") };
    EXPECT_EQ(c.CheckRules(Db()), QStringList { "Party Not Entered..." });
    // A line without an item name does not count as a transaction, so the header rules below find
    // none although Lines holds one.
    c.Lines.front().ItemName.clear();
    EXPECT_EQ(c.GridMessages(Db()), QStringList { "Item Not Entered...  Row No. = 1" });
    EXPECT_EQ(c.HeaderMessages(), (QStringList { "Party Not Entered...", "Transactions Not Entered..." }));
}

TEST_F(LotInChallanTest, UpdateKeepsTheSerialRenumbersAndKeepsWidth)
{
    LotInChallan c = Challan({ Line("100", "1", "2"), Line("101", "1", "3"), Line("102", "1", "4") });
    Save(c);
    // A second challan stands by, so that an update of the first that disturbed other serials
    // would show in the list of serials below.
    LotInChallan other = Challan({ Line("200", "1", "1") });
    Save(other);
    // Width is set by SQL because the lines built here give none. It sits on the last line, which
    // changes its row number in the update.
    Db().Execute(QStringLiteral("UPDATE tbl_DygIIFmt1LotRegInTrn SET Width = 44 WHERE LotNo = '102'"));
    auto loaded = LotInChallan::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Lines.size(), 3u);
    EXPECT_EQ(loaded->PartyName, QStringLiteral("SHAH FABRICS"));
    EXPECT_EQ(loaded->Lines[0].ItemName, QStringLiteral("GREY POPLIN"));
    EXPECT_EQ(loaded->Lines[0].Pics, QStringLiteral("2.00"));
    EXPECT_EQ(loaded->Lines[0].LotPaltiNo, QStringLiteral("1"));
    // The first line goes; the others move up.
    loaded->Lines.erase(loaded->Lines.begin());
    // The remaining lots are already stored under this challan's own serial, and that must not be
    // held against them.
    EXPECT_EQ(loaded->CheckRules(Db()), QStringList());
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        // WriteUpdate works inside the caller's transaction; without the commit that follows,
        // nothing of it would stay.
        loaded->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    // Lots 101 and 102 move from rows 2 and 3 to 1 and 2. The width of 44 follows lot 102 to its
    // new row, so it is kept by line and not by row number.
    EXPECT_EQ(LineRows(1), (QStringList { "1 101 1 3 3 37.50 1 ", "2 102 1 4 4 50.00 1 44" }));
    EXPECT_EQ(LotInChallan::Serials(Db()), (std::vector<Value> { Value(1), Value(2) }));
    EXPECT_DOUBLE_EQ(
        Db().Scalar(QStringLiteral("SELECT TotalMtrs FROM tbl_DygIIFmt1LotRegInMan WHERE SrNo = 1"))
            .ToDouble(),
        7);
}

// Figures with more places than their cells' formats come back as stored, the others in those
// formats; the header keeps the sum of the amounts its lines store; an update of the challan as
// loaded writes every row as it stood.
TEST_F(LotInChallanTest, StoredFiguresComeBackAsStoredAndAnUnchangedUpdateKeepsThem)
{
    LotInChallan c = Challan({ Line("100", "1.125", "2.555"), Line("101", "1", "3") });
    c.Lines[0].Rate = QStringLiteral("2.555");
    c.Lines[0].Amount = QStringLiteral("100.456");
    // Cut is 1.125 + 1, pieces 2.555 + 3 = 5.555 shown as 5.56, and amounts 100.456 + 37.50 =
    // 137.956 shown as 137.96.
    EXPECT_EQ(c.TotalTexts(), (QStringList { "2.125", "5.56", "137.96" }));
    Save(c);
    const QStringList saved
        = TableRows(Db(), { "tbl_DygIIFmt1LotRegInMan", "tbl_DygIIFmt1LotRegInTrn" }, "SrNo, rowid");
    // The amount is stored as 1379560 ten-thousandths, the exact 137.956 and not the 137.96 on
    // show, which would be 1379600. The pieces total, on the other hand, is stored rounded as
    // 5.56.
    EXPECT_EQ(saved.value(1), QStringLiteral("1|45|2026-06-10|101|first lot|2.125|5.56|1379560"));

    auto loaded = LotInChallan::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    const struct {
        const char *cut, *pics, *rate, *amount;
    } shown[] = { { "1.125", "2.555", "2.555", "100.456" }, { "1.00", "3.00", "12.50", "37.50" } };
    // Stops the test here if the count is wrong, since the loop indexes the loaded lines by the
    // table's size.
    ASSERT_EQ(loaded->Lines.size(), std::size(shown));
    for (size_t i = 0; i < std::size(shown); ++i) {
        const LotInChallan::Line& l = loaded->Lines[i];
        EXPECT_EQ((QStringList { l.Cut, l.Pics, l.Rate, l.Amount }),
            (QStringList { shown[i].cut, shown[i].pics, shown[i].rate, shown[i].amount }))
            << i;
    }
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        loaded->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    EXPECT_EQ(
        TableRows(Db(), { "tbl_DygIIFmt1LotRegInMan", "tbl_DygIIFmt1LotRegInTrn" }, "SrNo, rowid"), saved);
}

TEST_F(LotInChallanTest, AStoredChallanKeepsItsDispatchedRounds)
{
    LotInChallan c = Challan({ Line("100", "1", "2"), Line("101", "1", "3") });
    Save(c);
    DispatchGrey(Db(), QStringLiteral("101"), 1, 1);
    EXPECT_EQ(LotInChallan::DeleteGuard(Db(), 1),
        QStringLiteral("This Lot No. Already Exists In Invoice Entry..."));
    // A line whose round has gone out cannot leave the challan, nor change its lot number.
    c.Lines.pop_back();
    // Lot 101 has been dispatched and its line is gone from the grid, so the rules compare the
    // grid with what is stored and not only with itself.
    EXPECT_EQ(c.CheckRules(Db()),
        QStringList { "Cannot Change. This Lot No. Has Already Been Entered In Invoice Entry..." });
    // Putting the lot back is enough: the trailing space is ignored and the pieces may change from
    // 3 to 9.
    c.Lines.push_back(Line("101 ", "1", "9"));
    EXPECT_EQ(c.CheckRules(Db()), QStringList());
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        // WriteDelete goes ahead although DeleteGuard gave a message above. Asking the guard first
        // is the caller's part.
        LotInChallan::WriteDelete(Db(), 1);
        tx.Commit();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInTrn")).ToInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInMan")).ToInt(), 0);
}

TEST_F(LotInChallanTest, TheReportQueryHasOneRowPerLine)
{
    LotInChallan c = Challan({ Line("100", "1", "2"), Line("101", "1", "3") });
    Save(c);
    Statement st
        = Db().Query(QStringLiteral("SELECT * FROM qry_DygIIFmt1LotRegInEntryReport ORDER BY RowNo"));
    QStringList columns;
    for (int i = 0; i < st.ColumnCount(); ++i)
        columns << st.ColumnName(i);
    // Only the first thirteen columns are held to their names and order; Amount comes after them.
    EXPECT_EQ(columns.mid(0, 13),
        (QStringList { "SrNo", "ChallanNo", "ChallanDate", "PartyCode", "PartyName", "ItemCode", "ItemName",
            "LotNo", "LotPaltiNo", "DesignNo", "RowNo", "TotalMtrs", "Takas" }));
    QStringList rows;
    while (st.Step())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(st.GetInt(QStringLiteral("SrNo")))
                    .arg(st.GetText(QStringLiteral("PartyName")))
                    .arg(st.GetText(QStringLiteral("ItemName")))
                    .arg(st.GetText(QStringLiteral("LotNo")))
                    .arg(st.GetDouble(QStringLiteral("TotalMtrs")))
                    .arg(st.GetMoney(QStringLiteral("Amount")).Format(2));
    // In this query TotalMtrs is the line's own pieces, 2 and 3, not the challan's total of 5.
    EXPECT_EQ(rows,
        (QStringList { "1 SHAH FABRICS GREY POPLIN 100 2 25.00", "1 SHAH FABRICS GREY POPLIN 101 3 37.50" }));
    EXPECT_EQ(SavedQueries::MoneyColumns(QStringLiteral("qry_DygIIFmt1LotRegInEntryReport")),
        QStringList { "Amount" });
}

} // namespace
