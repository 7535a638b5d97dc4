/*
 * Checks design cards from the reading of single cells to their storage as a header in one table
 * and numbered lines in another. Amounts and totals are computed from the text of the cells, the
 * message functions judge a card before it is saved, and the write functions store it. Writing has
 * to happen inside a transaction that the caller commits, because a bad line may be found only
 * after the header is already written. Serial numbers tie the two tables together and stay the
 * same through an update.
 */
#include "jobwork/DesignCard.h"

#include "TestFixtures.h"
#include "TypedTexts.h"
#include "platform/Recordset.h"

namespace {

using Line = DesignCard::Line;

class DesignCardTest : public CompanyTest {
protected:
    // The remarks carry spaces around them on purpose: a test that loads the card back expects
    // them trimmed.
    static DesignCard Card(const QString& designNo, std::vector<Line> lines)
    {
        DesignCard c;
        c.DesignNo = designNo;
        c.Remarks = QStringLiteral(" RED ");
        c.Lines = std::move(lines);
        return c;
    }
    // Takes the cells in the order in which Line declares them, since the braces fill the members
    // by position. The photo alone may be left out.
    static Line L(const char* program, const char* stitches, const char* cut, const char* rate,
        const char* amount, const char* photo = "")
    {
        return { QString::fromLatin1(program), QString::fromLatin1(stitches), QString::fromLatin1(cut),
            QString::fromLatin1(rate), QString::fromLatin1(amount), QString::fromLatin1(photo) };
    }
    // An exception from WriteNew skips the Commit, so a refused card leaves nothing behind. The
    // returned serial is the key for reading the card back.
    int64_t Save(DesignCard& c)
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        const int64_t serial = c.WriteNew(Db());
        tx.Commit();
        return serial;
    }
    // Gives each line as row number, program and amount, for example "1 P9 6.00". Sorting by RowNo
    // makes the stored numbering visible, not the order of insertion.
    QStringList StoredLines(int64_t srNo)
    {
        QStringList out;
        Statement st = Db().Query(QStringLiteral("SELECT RowNo, DesignNo, Amount FROM tbl_DesignCardTrn "
                                                 "WHERE SrNo = ? ORDER BY RowNo"),
            srNo);
        while (st.Step())
            out << st.Column(0).ToText() + u' ' + st.Column(1).ToText() + u' '
                    + st.Column(2).ToMoney().Format(2);
        return out;
    }
    int64_t Count(const char* table)
    {
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).ToInt();
    }
};

TEST_F(DesignCardTest, LineAmountIsRateTimesCutAndTheTotalsAreExact)
{
    // "12 PCS" counts as 12, so 2.5 x 12 gives 30.00. The last case gives 0.375, which rounds to
    // 0.38.
    struct Case {
        const char* Rate;
        const char* Cut;
        const char* Amount;
    } cases[] = { { "12.5", "4", "50.00" }, { "0.00", "4", "0.00" }, { "2.5", "12 PCS", "30.00" },
        { "0.125", "3", "0.38" } };
    for (const Case& c : cases)
        EXPECT_EQ(DesignCard::LineAmount(QString::fromLatin1(c.Rate), QString::fromLatin1(c.Cut)),
            QString::fromLatin1(c.Amount))
            << c.Rate << " x " << c.Cut;
    EXPECT_EQ(DesignCard::RateCell(QString()), QStringLiteral("0.00"));
    EXPECT_EQ(DesignCard::RateCell(QStringLiteral("12.5")), QStringLiteral("12.50"));
    // A rate with trailing letters gives no value here, although LineAmount above accepts such
    // text in a cut.
    EXPECT_EQ(DesignCard::RateCell(QStringLiteral("1x")), std::nullopt);

    DesignCard two = Card(QStringLiteral("D1"),
        { L("P1", "12000", "12", "2.50", "30.00"), L("P2", "8500 APPROX", "12", "2.50", "30.00") });
    EXPECT_EQ(two.TotalCost(), QStringLiteral("60.00"));
    // "8500 APPROX" counts as 8500, so 12000 + 8500 = 20500.
    EXPECT_EQ(two.TotalStitches(), QStringLiteral("20500"));
    // Single precision would miss this by paise.
    DesignCard large = Card(QStringLiteral("D2"), std::vector<Line>(200, L("P", "1", "1", "1", "12345.67")));
    // 200 lines of 12345.67 each.
    EXPECT_EQ(large.TotalCost(), QStringLiteral("2469134.00"));
}

// Cut and rate are the numbers their cells start with, the amount too, as an amount; one too
// long to store is refused. Totals beyond what is shown are refused, never wrapped or read as 0
// (a line's stitches of 20 digits counted as 0 in the total).
TEST_F(DesignCardTest, LineNumbersAreReadAsTheirCellsStartWithAndTotalsNeverWrap)
{
    using namespace TypedTexts;
    // Numbers the cards so that no two share a design number, whatever the row under test.
    int n = 0;
    for (const Row& row : Rows())
        for (const auto& [cell, column, meaning] : { std::tuple { &Line::Cut, "Cut", Meaning::Leading },
                 std::tuple { &Line::Rate, "Rate", Meaning::Leading },
                 std::tuple { &Line::Amount, "Amount", Meaning::LeadingAmount } }) {
            // Every cell starts out good, and only the one under test is replaced, so a refusal
            // can be traced to that cell.
            Line l = L("P1", "100", "4", "1.00", "4.00");
            l.*cell = row.Text;
            DesignCard c = Card(QStringLiteral("D") + QString::number(++n), { l });
            // Worked out before the lambda, and column is copied by name in its capture, because a
            // structured binding cannot be captured before C++20.
            const bool amount = meaning == Meaning::LeadingAmount;
            const QString outcome = Outcome([&, column = column] {
                // Save is an argument of this call, so the card is written before the query runs.
                // If it throws, Outcome gets the exception instead of a stored value.
                const Value v = Db().Scalar(QStringLiteral("SELECT %1 FROM tbl_DesignCardTrn WHERE SrNo = ?")
                                                .arg(QLatin1String(column)),
                    Save(c));
                return amount ? v.ToMoney().ToText() : Number(v.ToDouble());
            });
            EXPECT_EQ(outcome, Expected(meaning, row)) << column << " \"" << qPrintable(row.Text) << '"';
        }
    // Every card has exactly one line, so equal counts mean that no refused card left its header
    // without a line.
    EXPECT_EQ(Count("tbl_DesignCardMan"), Count("tbl_DesignCardTrn"));

    DesignCard wide = Card(QStringLiteral("W"),
        { L("P1", "999999999999999999", "1", "1", "92233720368547"), L("P2", "1", "1", "1", "1") });
    // Eighteen nines plus 1 make a total of 19 digits, which is refused.
    EXPECT_THROW(wide.TotalStitches(), WholeRangeError);
    EXPECT_THROW(wide.TotalCost(), MoneyRangeError);
    // This alone is beyond the 64-bit limit of 9223372036854775807, so it must throw and not count
    // as 0.
    wide.Lines[0].Stitches = QStringLiteral("12345678901234567890");
    EXPECT_THROW(wide.TotalStitches(), WholeRangeError);
}

TEST_F(DesignCardTest, LineRulesNameTheirRowsAndARepeatedProgram)
{
    DesignCard empty = Card(QString(), { Line {} });
    // The argument counts rows from 0 while the messages count from 1. The empty cut is not
    // reported.
    EXPECT_EQ(empty.GridMessages(0),
        QStringList({ "Design No. Not Entered...  Row No. = 1", "Stitches Not Entered...  Row No. = 1",
            "Rate Not Entered...  Row No. = 1", "Amount Not Entered...  Row No. = 1" }));

    DesignCard twice = Card(QStringLiteral("D1"),
        { L("P1", "100", "4", "1.00", "4.00"), L("P2", "100", "4", "1.00", "4.00"),
            L("p1", "100", "4", "1.00", "4.00") });
    // P1 and p1 are the same program, as case is ignored. Both rows of the pair get the message,
    // and the row between them gets none.
    EXPECT_EQ(twice.GridMessages(0), QStringList { "This Design No. Already Exists (In the Grid)..." });
    EXPECT_EQ(twice.GridMessages(2), QStringList { "This Design No. Already Exists (In the Grid)..." });
    EXPECT_TRUE(twice.GridMessages(1).isEmpty());
}

TEST_F(DesignCardTest, DesignNumberIsUniqueAmongDesignCardsOnly)
{
    Db().Execute(QStringLiteral("INSERT INTO tbl_ProgramCardMaster (SrNo, DesignNo) VALUES (1, 'P7')"));
    DesignCard first = Card(QStringLiteral("D1"), { L("P7", "100", "4", "1.00", "4.00") });
    // Stored as serial 1, which the cases below rely on to tell the card itself from a different
    // one.
    Save(first);
    struct Case {
        const char* DesignNo;
        const char* SrNo;
        QStringList Messages;
    } cases[] = {
        { "", "", { "Design No. Not Entered..." } }, { "D1", "", { "This Design No. Already Exists..." } },
        { "d1 ", "2", { "This Design No. Already Exists..." } }, { "D1", "1", {} }, // the card itself
        { "P7", "", {} }, // a program card's number
    };
    for (const Case& c : cases) {
        // The header check needs no lines, so the card is left without them.
        DesignCard d = Card(QString::fromLatin1(c.DesignNo), {});
        d.SrNo = QString::fromLatin1(c.SrNo);
        EXPECT_EQ(d.HeaderMessages(Db()), c.Messages) << c.DesignNo << "/" << c.SrNo;
    }
}

TEST_F(DesignCardTest, UpdateKeepsTheSerialAndRewritesTheLinesInGridOrder)
{
    // The spaces around the number must be gone when the card is loaded back.
    DesignCard a = Card(QStringLiteral(" D1 "), { L("P1", "100", "4", "12.50", "50.00", "11.jpg") });
    EXPECT_EQ(Save(a), 1);
    DesignCard b = Card(QStringLiteral("D2"), { L("P2", "100", "4", "1.00", "4.00") });
    EXPECT_EQ(Save(b), 2);
    std::optional<DesignCard> shown = DesignCard::Load(Db(), 1);
    // Fatal, because the checks after it dereference the optional.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->DesignNo, QStringLiteral("D1"));
    EXPECT_EQ(shown->Remarks, QStringLiteral("RED"));
    ASSERT_EQ(shown->Lines.size(), 1u);
    EXPECT_EQ(shown->Lines[0].Rate, QStringLiteral("12.50"));
    EXPECT_EQ(shown->Lines[0].Amount, QStringLiteral("50.00"));
    EXPECT_EQ(shown->Lines[0].Photo, QStringLiteral("11.jpg"));

    // Put in front, the new line takes row 1 and pushes P1 to row 2, so the update has to renumber
    // lines already stored.
    shown->Lines.insert(shown->Lines.begin(), L("P9", "50", "2", "3.00", "6.00"));
    // Rate times cut would be 1.00. The amount of 7.25 is stored as entered, so writing does not
    // recompute it.
    shown->Lines.push_back(L("P3", "10", "1", "1.00", "7.25"));
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        shown->WriteUpdate(Db(), 1);
        tx.Commit();
    }
    EXPECT_EQ(StoredLines(1), QStringList({ "1 P9 6.00", "2 P1 50.00", "3 P3 7.25" }));
    // The other card's lines are untouched by the rewrite.
    EXPECT_EQ(StoredLines(2), QStringList({ "1 P2 4.00" }));
    const std::vector<Value> serials = DesignCard::Serials(Db());
    ASSERT_EQ(serials.size(), 2u);
    EXPECT_EQ(serials[1].ToInt(), 2);

    // Deleted at another workstation meanwhile: the update does not bring it back.
    DesignCard::WriteDelete(Db(), 2);
    Transaction tx(Db(), Transaction::Kind::Immediate);
    // The card in memory is still complete, but its header is gone from the table, so the update
    // throws and does not insert it anew.
    EXPECT_THROW(b.WriteUpdate(Db(), 2), RecordChangedError);
}

TEST_F(DesignCardTest, AWriteFailingHalfWayLeavesBothTablesAsTheyWere)
{
    DesignCard a = Card(QStringLiteral("D1"), { L("P1", "100", "4", "1.00", "4.00") });
    Save(a);
    // The second line's amount cannot be held: the header and the first line are written first.
    DesignCard bad = Card(QStringLiteral("D2"),
        { L("P1", "100", "4", "1.00", "4.00"), L("P2", "100", "4", "1.00", "99999999999999999999") });
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        // The transaction ends with the inner block and without a Commit, which must undo the
        // header and first line already written.
        EXPECT_ANY_THROW(bad.WriteNew(Db()));
    }
    EXPECT_EQ(Count("tbl_DesignCardMan"), 1);
    EXPECT_EQ(Count("tbl_DesignCardTrn"), 1);
    {
        Transaction tx(Db(), Transaction::Kind::Immediate);
        // The same bad card is now written over serial 1. The old line and the old design number
        // must both survive.
        EXPECT_ANY_THROW(bad.WriteUpdate(Db(), 1));
    }
    EXPECT_EQ(StoredLines(1), QStringList({ "1 P1 4.00" }));
    EXPECT_EQ(DesignCard::Load(Db(), 1)->DesignNo, QStringLiteral("D1"));
}

} // namespace
