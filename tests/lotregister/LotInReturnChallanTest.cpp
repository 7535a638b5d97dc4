/*
 * Exercises the challan for lots sent back, which has header and line tables of its own and shares
 * amounts, serials and deletion with the other lot challans through LotChallan. Tests build a
 * challan with Challan and Line, check its totals and rules, write it through Save and compare the
 * stored rows. Where a rule or balance involves the lot register in, rows are put there first, to
 * show that a return neither reads its lots as taken nor alters what is left of them.
 */
#include "lotregister/LotInReturnChallan.h"

#include "LotTestData.h"
#include "TestFixtures.h"
#include "TypedTexts.h"

namespace {

using namespace LotTestData;

// Fixture with one party and one item, enough for the names to be looked up when a stored return
// is loaded.
class LotInReturnChallanTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddParty(Db(), 101, QStringLiteral("SHAH FABRICS"));
        AddItem(Db(), 1, QStringLiteral("GREY POPLIN"));
    }
    // The challan number is padded so that the stored "R-1" proves the trimming.
    static LotInReturnChallan Challan(std::vector<LotInReturnChallan::Line> lines)
    {
        LotInReturnChallan c;
        c.ChallanNo = QStringLiteral(" R-1 ");
        c.ChallanDate = QDate(2026, 7, 1);
        c.PartyCode = QStringLiteral("101");
        c.PartyName = QStringLiteral("SHAH FABRICS");
        c.Lines = std::move(lines);
        return c;
    }
    // Fields are filled by position, as texts. The amount comes from the metres and the fixed rate
    // of 2.50, never from the takas, so a line with 3 takas and 0 metres amounts to 0.00.
    static LotInReturnChallan::Line Line(
        const char* lot, const char* takas, const char* mtrs, const char* palti = "1")
    {
        return { QStringLiteral("1"), QStringLiteral("GREY POPLIN"), QString::fromLatin1(lot),
            QString::fromLatin1(takas), QString::fromLatin1(mtrs), QStringLiteral("44"),
            QStringLiteral("2.50"), LotChallan::LineAmount(QString::fromLatin1(mtrs), QStringLiteral("2.50")),
            QString::fromLatin1(palti), QStringLiteral(" back ") };
    }
    // Saving the same object twice makes two challans, since WriteNew takes a fresh serial and
    // overwrites SrNo. A throw from it skips the commit.
    int64_t Save(LotInReturnChallan& c)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        const int64_t s = c.WriteNew(Db());
        tx.Commit();
        return s;
    }
    // Every row of the balance query, as the out entry and the lot lists read it.
    QStringList Balances()
    {
        // Ordered by lot and palti so that two snapshots can be compared as lists.
        return LotTestData::QueryRows(Db(),
            QStringLiteral(
                "SELECT * FROM qry_DygIIFmt1BalLotWisePaltiWiseSummary ORDER BY LotNo, LotPaltiNo"));
    }
};

TEST_F(LotInReturnChallanTest, StoredInItsOwnTablesWithTotalsAndMetres0)
{
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 1, 5 } });
    LotInReturnChallan c = Challan({ Line(" 100 ", "3", "0"), Line("101", "2.5", "12.345") });
    // Takas are 3 + 2.5, metres 0 + 12.345 shown as 12.35, and the amount is 12.345 x 2.50 =
    // 30.8625, shown as 30.86.
    EXPECT_EQ(c.TotalTexts(), (QStringList { "5.5", "12.35", "30.86" }));
    EXPECT_EQ(c.CheckRules(Db()), QStringList());
    EXPECT_EQ(Save(c), 1);
    EXPECT_EQ(Save(c), 2); // serials of its own, not the in register's
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInMan")).ToInt(), 1);
    // Joining the columns in SQL shows the raw stored values: the total amount is 308600
    // ten-thousandths, which is 30.86.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT ChallanNo || '/' || TotalTakas || '/' || TotalMtrs || '/' || "
                                   "TotalAmt FROM tbl_DygIIFmt1LotRegInReturnMan WHERE SrNo = 1"))
            .ToText(),
        QStringLiteral("R-1/5.5/12.35/308600"));
    // The inner query sorts the lines before group_concat joins them. Figures appear as SQLite
    // writes reals, 3.0 and 44.0, and the metres keep the third place that the header total rounds
    // away.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(RowNo || ':' || LotNo || ':' || Takas || ':' || "
                                   "Mtrs || ':' || Width || ':' || LotPaltiNo || ':' || Remarks, ' ') "
                                   "FROM (SELECT * FROM tbl_DygIIFmt1LotRegInReturnTrn WHERE SrNo = 1 "
                                   "ORDER BY RowNo)"))
            .ToText(),
        QStringLiteral("1:100:3.0:0.0:44.0:1:back 2:101:2.5:12.345:44.0:1:back"));

    const auto loaded = LotInReturnChallan::Load(Db(), 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PartyName, QStringLiteral("SHAH FABRICS"));
    // Guards the indexing of Lines below.
    ASSERT_EQ(loaded->Lines.size(), 2u);
    const auto& l = loaded->Lines[1];
    EXPECT_EQ((QStringList { l.ItemName, l.LotNo, l.Takas, l.Mtrs, l.Width, l.Rate, l.Amount, l.LotPaltiNo }),
        (QStringList { "GREY POPLIN", "101", "2.5", "12.345", "44", "2.50", "30.86", "1" }));
    EXPECT_EQ(loaded->Lines[0].Mtrs, QStringLiteral("0.00"));
}

TEST_F(LotInReturnChallanTest, GridRulesKnowNoTakasMetresNorOtherChallans)
{
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 1, 5 } });
    AddReturn(Db(), 1, QStringLiteral("100"), 1, 5);
    // Held by the in register and by another return: neither counts.
    LotInReturnChallan c = Challan({ Line("100", "", "") });
    EXPECT_EQ(c.GridMessages(Db()), QStringList());
    // "100" and "100 " are the same lot once trimmed, even with paltis 1 and 0. Each of the two
    // lines brings the grid message, which has no row number. The wholly blank third line is not
    // passed over: its item and lot number are asked for.
    c.Lines
        = { Line("100", "1", "1"), Line("100 ", "1", "1", "0"), { "", "", "", "", "", "", "", "", "", "" } };
    EXPECT_EQ(c.GridMessages(Db()),
        (QStringList { "This Lot No. Already Exists (In the Grid)...",
            "This Lot No. Already Exists (In the Grid)...",
            "This Lot No. Is Currently In Use...  Row No. = 2", "Item Not Entered...  Row No. = 3",
            "Lot No. Not Entered...  Row No. = 3" }));
    // The header is checked once the grid passes.
    c.Lines = { Line("100", "1", "1") };
    c.PartyName.clear();
    EXPECT_EQ(c.CheckRules(Db()), QStringList { "Party Not Entered..." });
}

TEST_F(LotInReturnChallanTest, AReturnChangesNoBalance)
{
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("101"), 1, 6 } });
    DispatchGrey(Db(), QStringLiteral("101"), 1, 2);
    const QStringList before = Balances();
    // Without this a balance query giving no rows would make the later comparisons of before and
    // after pass on empty lists.
    ASSERT_EQ(before.size(), 2);
    LotInReturnChallan c = Challan({ Line("100", "5", "5"), Line("101", "4", "4") });
    Save(c);
    EXPECT_EQ(Balances(), before);
    // Updated and deleted again, within the caller's transaction.
    c.Lines.pop_back();
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        c.WriteUpdate(Db(), 1);
        tx.Commit();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInReturnTrn")).ToInt(), 1);
    // The register is passed as an argument, so the same functions serve other lot challans;
    // InReturn points them at the return tables.
    EXPECT_EQ(LotChallan::Serials(Db(), LotInReturnChallan::InReturn), std::vector<Value> { Value(1) });
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        LotChallan::WriteDelete(Db(), LotInReturnChallan::InReturn, 1);
        tx.Commit();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInReturnTrn")).ToInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInReturnMan")).ToInt(), 0);
    EXPECT_EQ(Balances(), before);
}

// A return line's amount too large to store is refused, and never written wrapped round.
// The table of typed texts through a return line's numbers: takas, metres, width and rate are the
// numbers their cells start with, the amount that number as an amount, the palti a whole number;
// one too long to store is refused and nothing of the challan is written.
TEST_F(LotInReturnChallanTest, LineCellsAreTheNumbersTheyStartWith)
{
    using TypedTexts::Meaning;
    using ReturnLine = LotInReturnChallan::Line;
    int n = 0;
    // Runs each typed text through six cells, one challan per text and cell. The palti differs
    // from the rest: it is read as a whole number, not as the number its text starts with.
    for (const TypedTexts::Row& row : TypedTexts::Rows())
        for (const auto& [cell, column, meaning] :
            { std::tuple { &ReturnLine::Takas, "Takas", Meaning::Leading },
                std::tuple { &ReturnLine::Mtrs, "Mtrs", Meaning::Leading },
                std::tuple { &ReturnLine::Width, "Width", Meaning::Leading },
                std::tuple { &ReturnLine::Rate, "Rate", Meaning::Leading },
                std::tuple { &ReturnLine::Amount, "Amount", Meaning::LeadingAmount },
                std::tuple { &ReturnLine::LotPaltiNo, "LotPaltiNo", Meaning::Whole } }) {
            LotInReturnChallan c = Challan({ Line("100", "1", "5") });
            c.ChallanNo = QStringLiteral("T") + QString::number(++n);
            c.Lines[0].*cell = row.Text;
            const bool amount = meaning == Meaning::LeadingAmount;
            // Saving inside the lambda lets Outcome see a refusal. The copy of column is needed
            // because a structured binding cannot be captured directly in C++17.
            const QString outcome = TypedTexts::Outcome([&, column = column] {
                const Value v = Db().Scalar(
                    QStringLiteral("SELECT %1 FROM tbl_DygIIFmt1LotRegInReturnTrn WHERE SrNo = ?")
                        .arg(QLatin1String(column)),
                    Save(c));
                return amount ? v.ToMoney().ToText() : TypedTexts::Number(v.ToDouble());
            });
            EXPECT_EQ(outcome, TypedTexts::Expected(meaning, row))
                << column << " \"" << qPrintable(row.Text) << '"';
        }
    // With one line to a challan, an unequal count would mean that a refused save had left a
    // header or a line behind.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInReturnMan")).ToInt(),
        Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInReturnTrn")).ToInt());
}

TEST_F(LotInReturnChallanTest, AnAmountBeyondTheBooksIsRefused)
{
    LotInReturnChallan c = Challan({ Line("100", "1", "99999999") });
    c.Lines[0].Rate = QStringLiteral("99999999");
    // Line worked the amount out at 2.50, so it is computed again after the rate is changed;
    // otherwise it would still be within range.
    c.Lines[0].Amount = LotChallan::LineAmount(c.Lines[0].Mtrs, c.Lines[0].Rate);
    EXPECT_EQ(
        c.CheckRules(Db()), QStringList { MoneyRangeError().Message() + QStringLiteral("  Row No. = 1") });
    // Refused by the write as well, which does not depend on the rules having been asked.
    EXPECT_THROW(Save(c), MoneyRangeError);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_DygIIFmt1LotRegInReturnTrn")).ToInt(), 0);
}

// Takas and metres sent back are never below 0, nor the amount the metres make: the rules name
// each with its line.
TEST_F(LotInReturnChallanTest, NegativeTakasOrMetresAreRefused)
{
    AddInChallan(Db(), 1, 101, { { QStringLiteral("100"), 1, 5 }, { QStringLiteral("101"), 1, 5 } });
    // The second line has 2 takas but -12.5 metres, which at 2.50 make -31.25, so that one line
    // must bring two messages, one for metres and one for the amount.
    LotInReturnChallan c = Challan({ Line("100", "-3", "1"), Line("101", "2", "-12.5") });
    const QStringList failed = c.CheckRules(Db());
    EXPECT_TRUE(failed.contains(QStringLiteral("Takas Cannot Be Negative...  Row No. = 1")))
        << failed.join(u'|').toStdString();
    EXPECT_TRUE(failed.contains(QStringLiteral("Mtrs Cannot Be Negative...  Row No. = 2")))
        << failed.join(u'|').toStdString();
    EXPECT_TRUE(failed.contains(QStringLiteral("Amount Cannot Be Negative...  Row No. = 2")))
        << failed.join(u'|').toStdString();
    // Three in all: the first line's amount, 1 x 2.50, is positive and must not be named.
    EXPECT_EQ(failed.filter(QStringLiteral("Negative")).size(), 3);
}

} // namespace
