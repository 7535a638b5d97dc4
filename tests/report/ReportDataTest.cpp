#include "report/ReportData.h"

#include <gtest/gtest.h>

namespace {

// The value a test row holds in each column, as the table below is filled.
QString ExpectedName(int i)
{
    // Runs of one name, a run that differs only in case, and a name that is all figures.
    static const QString names[] = { QStringLiteral("CASH"), QStringLiteral("Cash"), QStringLiteral("12"),
        QStringLiteral("Shah & Co.") };
    return names[(i / 7) % 4];
}

Database LongTable(int rows)
{
    Database db = Database::OpenMemory();
    db.ExecScript(
        QStringLiteral("CREATE TABLE tbl_R (Id INTEGER, Name TEXT, Amt MONEY, Date DATE, Note TEXT);"));
    db.Execute(QStringLiteral("BEGIN"));
    Statement ins = db.Prepare(QStringLiteral("INSERT INTO tbl_R VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        ins.Reset();
        ins.Bind(1, Value(int64_t(i)));
        ins.Bind(2, Value(ExpectedName(i)));
        ins.Bind(3, Value(int64_t(i) * 125));
        ins.Bind(4, i % 5 == 4 ? Value() : Value(QDate(2026, 4, 1).addDays(i / 100)));
        // NULLs between texts.
        ins.Bind(5, i % 3 == 0 ? Value() : Value(QStringLiteral("note %1").arg(i)));
        ins.Exec();
    }
    db.Execute(QStringLiteral("COMMIT"));
    return db;
}

void ExpectRows(const ReportData& data, int from, int count)
{
    ASSERT_EQ(int(data.Rows.size()), count);
    for (int k = 0; k < count; ++k) {
        const int i = from + k;
        const ReportRow& r = data.Rows[size_t(k)];
        ASSERT_EQ(r.size(), 5u);
        EXPECT_EQ(r[0].ToInt(), i);
        ASSERT_TRUE(r[1].IsText()) << i;
        EXPECT_EQ(r[1].ToText(), ExpectedName(i)) << i;
        EXPECT_EQ(r[2].Type(), ReportValue::Kind::Money);
        EXPECT_EQ(r[2].ToMoney().Units(), int64_t(i) * 125);
        if (i % 5 == 4)
            EXPECT_TRUE(r[3].IsNull()) << i;
        else
            EXPECT_EQ(r[3].ToDate(), QDate(2026, 4, 1).addDays(i / 100)) << i;
        if (i % 3 == 0)
            EXPECT_TRUE(r[4].IsNull()) << i;
        else
            EXPECT_EQ(r[4].ToText(), QStringLiteral("note %1").arg(i)) << i;
    }
}

// A long listing (several megabytes of values) reads every value as stored: repeated texts that
// differ in case or come after a NULL stay what they are, and the rows stay whole when the data is
// moved, copied, or fetched again into the same object.
TEST(ReportData, LongFetchesKeepEveryValueThroughMovesCopiesAndRefetches)
{
    constexpr int Rows = 40000;
    const Database db = LongTable(Rows);
    ReportData data = ReportData::Describe(db, QStringLiteral("tbl_R"));
    data.Fetch(db, {}, QStringLiteral("Id"));
    ExpectRows(data, 0, Rows);

    ReportData moved = std::move(data);
    ExpectRows(moved, 0, Rows);
    ReportData copied = moved;
    moved = ReportData();
    ExpectRows(copied, 0, Rows);

    SqlCondition later { QStringLiteral("Id >= ?"), { Value(int64_t(Rows - 100)) } };
    copied.Fetch(db, later, QStringLiteral("Id"));
    ExpectRows(copied, Rows - 100, 100);

    // Rows taken out on their own outlive the data they were read into, and data fetched again or
    // replaced drops its old rows before their memory.
    ReportData first = ReportData::Describe(db, QStringLiteral("tbl_R"));
    first.Fetch(db, {}, QStringLiteral("Id"));
    ReportData kept;
    kept.Rows = std::move(first.Rows);
    first = ReportData::Describe(db, QStringLiteral("tbl_R"));
    first.Fetch(db, later, QStringLiteral("Id"));
    first = std::move(copied);
    ExpectRows(kept, 0, Rows);
    ExpectRows(first, Rows - 100, 100);
}

TEST(ReportData, RowsHandedOverByAStatementAreReadAlike)
{
    const Database db = LongTable(500);
    Statement st = db.Prepare(QStringLiteral("SELECT * FROM tbl_R ORDER BY Id"));
    const ReportData data = ReportData::FromStatement(st, QStringLiteral("tbl_R"), { QStringLiteral("Amt") });
    ExpectRows(data, 0, 500);
}

// A stream's row made on another thread than the one that read it takes the texts read rather
// than sharing them: it holds the same values, column for column, as one made from a copy.
TEST(ReportData, ARowTakingItsTextsHoldsTheSameValues)
{
    const Database db = LongTable(60);
    ReportData data = ReportData::Describe(db, QStringLiteral("tbl_R"), { QStringLiteral("Amt") });
    Statement st = db.Prepare(QStringLiteral("SELECT * FROM tbl_R ORDER BY Id"));
    int rows = 0;
    while (st.Step()) {
        std::vector<Value> read;
        for (int i = 0; i < st.ColumnCount(); ++i)
            read.push_back(st.Column(i));
        const ReportRow shared = data.RowOf(read);
        const ReportRow taken = data.RowOf(std::move(read));
        ASSERT_EQ(taken.size(), shared.size());
        for (size_t c = 0; c < taken.size(); ++c)
            EXPECT_EQ(taken[c].Variant(), shared[c].Variant()) << "row " << rows << ", column " << c;
        ++rows;
    }
    EXPECT_EQ(rows, 60);
}

// A long listing hands a run of lines one text of their date: each line is read as its own date,
// the first after a run too, and a date text that is no date stays the text it is, shared or not.
TEST(ReportData, LinesSharingTheTextOfTheirDateReadTheirOwnDates)
{
    ReportData data;
    data.SetColumns({ { QStringLiteral("Date"), ColumnKind::Date, SqlComparison::Affinity::Numeric,
        QStringLiteral("DATE") } });
    const QString april = QStringLiteral("2026-04-01");
    const QString may = QStringLiteral("2026-05-02");
    const QString none = QStringLiteral("not a date");
    struct Case {
        Value Read;
        ReportValue Expected;
    };
    const Case cases[] = {
        { Value(april), ReportValue(QDate(2026, 4, 1)) },
        { Value(april), ReportValue(QDate(2026, 4, 1)) },
        { Value(QString(may)), ReportValue(QDate(2026, 5, 2)) },
        { Value(none), ReportValue(none) },
        { Value(none), ReportValue(none) },
        { Value(april), ReportValue(QDate(2026, 4, 1)) },
        { Value(), ReportValue() },
        { Value(april), ReportValue(QDate(2026, 4, 1)) },
        { Value(QStringLiteral("2026-04-02")), ReportValue(QDate(2026, 4, 2)) },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const ReportRow row = data.RowOf({ cases[i].Read });
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].Variant(), cases[i].Expected.Variant());
    }
}

} // namespace
