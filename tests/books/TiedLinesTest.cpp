#include "books/TiedLines.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// A line as the ledger's index gives it: a text date, a whole debit, a text type and a whole
// serial, unless told otherwise.
struct Given {
    const char* Date;
    int64_t Damt;
    const char* Type;
    int64_t SrNo;
    int64_t Camt;
    int64_t RowId;
    int SrNoKind = SQLITE_INTEGER;
};

TiedLines::Read ReadOf(const Given& g)
{
    TiedLines::Read r;
    r.DateKind = SQLITE_TEXT;
    r.DateText = g.Date;
    r.DamtKind = SQLITE_INTEGER;
    r.TypeKind = SQLITE_TEXT;
    r.Type = g.Type;
    r.SrNoKind = g.SrNoKind;
    if (g.SrNoKind == SQLITE_INTEGER)
        r.SrNo = g.SrNo;
    else if (g.SrNoKind == SQLITE_TEXT)
        r.OtherSrNo = Value(QString::number(g.SrNo));
    r.Amounts = { g.RowId, g.Damt, g.Camt };
    return r;
}

// The lines as they go out, each "rowid@lines of its date before it".
QStringList Out(const std::vector<Given>& lines)
{
    TiedLines tied;
    QStringList out;
    auto take = [&](const TiedLines::Line& l, int ofDate) {
        out << QStringLiteral("%1@%2").arg(l.RowId).arg(ofDate);
    };
    for (const Given& g : lines)
        tied.Take(ReadOf(g), take);
    tied.Flush(take);
    return out;
}

// Lines tied in date, debit, type and serial come from the index by their credit and go out in
// the order they were posted; any difference in the key (the date, the debit, the type but for
// its letters' case, the serial and the kind it is stored as) parts them; each goes out with the
// lines of its date before it.
TEST(TiedLinesTest, TiedLinesGoOutInTheOrderTheyWerePosted)
{
    const struct {
        const char* Name;
        std::vector<Given> Lines;
        QStringList Want;
    } cases[] = {
        { "tied, by credit",
            { { "2026-04-01", 0, "JOU", 7, 100, 9 }, { "2026-04-01", 0, "JOU", 7, 200, 3 },
                { "2026-04-01", 0, "JOU", 7, 300, 5 } },
            { "3@0", "5@1", "9@2" } },
        { "the type without case",
            { { "2026-04-01", 0, "jou", 7, 100, 9 }, { "2026-04-01", 0, "JOU", 7, 200, 3 } },
            { "3@0", "9@1" } },
        { "another serial", { { "2026-04-01", 0, "JOU", 7, 100, 9 }, { "2026-04-01", 0, "JOU", 8, 50, 3 } },
            { "9@0", "3@1" } },
        { "another debit", { { "2026-04-01", 500, "JOU", 7, 0, 9 }, { "2026-04-01", 0, "JOU", 7, 50, 3 } },
            { "9@0", "3@1" } },
        { "a serial stored as a text",
            { { "2026-04-01", 0, "JOU", 7, 100, 9 }, { "2026-04-01", 0, "JOU", 7, 200, 3, SQLITE_TEXT },
                { "2026-04-01", 0, "JOU", 7, 300, 1, SQLITE_TEXT } },
            { "9@0", "1@1", "3@2" } },
        { "empty serials",
            { { "2026-04-01", 0, "JOU", 0, 100, 9, SQLITE_NULL },
                { "2026-04-01", 0, "JOU", 0, 200, 3, SQLITE_NULL } },
            { "3@0", "9@1" } },
        { "a new date",
            { { "2026-04-01", 0, "JOU", 7, 100, 9 }, { "2026-04-01", 0, "JOU", 7, 200, 3 },
                { "2026-04-02", 0, "JOU", 7, 300, 1 }, { "2026-04-02", 0, "CIR", 1, 300, 2 } },
            { "3@0", "9@1", "1@0", "2@1" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Out(c.Lines), c.Want);
    }
}

// Where the index is read on from: the date of the lines taken last and how many of them were
// taken, also for lines still held; a date stored as another kind than a text stays that value.
TEST(TiedLinesTest, TheDateAndItsLinesReadTellWhereTheNextReadStarts)
{
    TiedLines tied;
    int out = 0;
    auto take = [&](const TiedLines::Line&, int) { ++out; };
    for (const Given& g : { Given { "2026-04-01", 0, "JOU", 7, 100, 9 },
             Given { "2026-04-02", 0, "JOU", 7, 100, 3 }, Given { "2026-04-02", 0, "JOU", 7, 200, 4 } })
        tied.Take(ReadOf(g), take);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(tied.Date(), Value(QStringLiteral("2026-04-02")));
    EXPECT_EQ(tied.ReadOfDate(), 2);
    EXPECT_EQ(tied.TypeLength(), 3);

    TiedLines::Read other = ReadOf({ "", 0, "ચેક", 7, 0, 10 });
    other.DateKind = SQLITE_INTEGER;
    other.DateText = {};
    other.OtherDate = Value(int64_t(20260403));
    tied.Take(other, take);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(tied.Date(), Value(int64_t(20260403)));
    EXPECT_EQ(tied.ReadOfDate(), 1);
    // A character for each of the type's letters, however many bytes each takes.
    EXPECT_EQ(tied.TypeLength(), 3);
    tied.Flush(take);
    EXPECT_EQ(out, 4);
}

} // namespace
