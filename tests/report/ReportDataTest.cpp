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

} // namespace
