#include "platform/StoredRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

QStringList Column(const Database& db, const QString& sql)
{
    QStringList out;
    Statement st = db.Prepare(sql);
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

// Values of every kind in a column without affinity, so that each stays as written.
class StoredRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::OpenMemory();
        db.ExecScript(QStringLiteral(
            "CREATE TABLE t (v);"
            "INSERT INTO t (v) VALUES (NULL), (3), (2.5), (-1), (9223372036854775807), (9.3e18), (3.0), "
            "('abc'), ('ABD'), ('ab'), (''), ('Zed'), ('zed'), ('a_b'), ('A_c'), ('é'), ('É'), (x'00'), "
            "(x''), "
            "(x'0001'), ('0000000000000000000000a1'), ('0000000000000000000000A2'), "
            "('0000000000000000000000b'), (NULL), (-2.75), ('10'), (10);"));
    }
    Database db;
};

TEST_F(StoredRowsTest, OrdersValuesAsSqliteDoes)
{
    StoredRows rows;
    rows.Read(db, QStringLiteral("SELECT rowid, v FROM t"));
    ASSERT_EQ(rows.Size(), 27);
    for (const bool noCase : { true, false }) {
        std::vector<int> order(size_t(rows.Size()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(
            order.begin(), order.end(), [&](int a, int b) { return rows.Compare(a, b, 1, noCase) < 0; });
        QStringList ours;
        for (const int row : order)
            ours << QString::number(rows.Int(row, 0));
        const QStringList sqlite = Column(db,
            QStringLiteral("SELECT rowid FROM t ORDER BY v COLLATE %1, rowid")
                .arg(noCase ? QStringLiteral("NOCASE") : QStringLiteral("BINARY")));
        EXPECT_EQ(ours, sqlite) << (noCase ? "NOCASE" : "BINARY");
    }
}

// Rows ordered by several columns at once, ties in reading order; with and without a whole
// number too large for the keys the ordering builds.
TEST_F(StoredRowsTest, OrdersRowsByColumnsAsOrderByDoes)
{
    for (const QString& where : { QStringLiteral("1"), QStringLiteral("rowid <> 5") })
        for (const bool noCase : { true, false }) {
            StoredRows rows;
            rows.Read(db, QStringLiteral("SELECT rowid, rowid % 3, v FROM t WHERE %1").arg(where));
            QStringList ours;
            for (const int row : rows.Ordered({ { 1, false }, { 2, noCase } }))
                ours << QString::number(rows.Int(row, 0));
            const QStringList sqlite = Column(db,
                QStringLiteral("SELECT rowid FROM t WHERE %1 ORDER BY rowid % 3, v COLLATE %2, rowid")
                    .arg(where, noCase ? QStringLiteral("NOCASE") : QStringLiteral("BINARY")));
            EXPECT_EQ(ours, sqlite) << where.toStdString() << (noCase ? " NOCASE" : " BINARY");
        }
}

TEST_F(StoredRowsTest, WritesCellsBackAsTheyStood)
{
    db.ExecScript(QStringLiteral("INSERT INTO t (v) VALUES ('it''s ₹ 5'); CREATE TEMP TABLE copy (n, v);"));
    StoredRows rows;
    rows.Read(db, QStringLiteral("SELECT v FROM t WHERE rowid >= ?1 ORDER BY rowid"), { Value(2) });
    ASSERT_EQ(rows.Size(), 27);
    EXPECT_EQ(rows.Cell(0, 0), Value(3));
    EXPECT_EQ(rows.Cell(1, 0), Value(2.5));
    EXPECT_EQ(rows.Cell(26, 0), Value(QStringLiteral("it's ₹ 5")));
    EXPECT_EQ(rows.Cell(16, 0), Value(QByteArray("\0", 1)));
    EXPECT_TRUE(rows.IsNull(22, 0));
    EXPECT_EQ(rows.TypeOf(9, 0), StoredRows::Type::Text); // '' is a text, not NULL

    StoredRowsInsert insert(db, QStringLiteral("INSERT INTO temp.copy (n, v) VALUES (?, ?)"));
    for (int row = 0; row < rows.Size(); ++row) {
        insert.Bind(1, Value(row + 2));
        insert.Bind(2, rows, row, 0);
        insert.Exec();
    }
    EXPECT_EQ(Column(db, QStringLiteral("SELECT typeof(v) || ' ' || quote(v) FROM temp.copy ORDER BY n")),
        Column(db,
            QStringLiteral("SELECT typeof(v) || ' ' || quote(v) FROM t WHERE rowid >= 2 ORDER BY rowid")));
}

// A cell set from other rows (or the same ones) holds their value of any kind, and keeps it
// after those rows are gone.
TEST_F(StoredRowsTest, TakesCellsOfOtherRows)
{
    StoredRows rows;
    rows.Read(db, QStringLiteral("SELECT v, 'x' FROM t ORDER BY rowid"));
    std::vector<Value> expected;
    {
        StoredRows other;
        other.Read(db, QStringLiteral("SELECT v FROM t ORDER BY rowid DESC"));
        for (int row = 0; row < rows.Size(); ++row) {
            rows.Set(row, 1, other, row, 0);
            expected.push_back(other.Cell(row, 0));
        }
    }
    for (int row = 0; row < rows.Size(); ++row) {
        EXPECT_EQ(rows.Cell(row, 1), expected[size_t(row)]) << row;
        EXPECT_EQ(rows.TypeOf(row, 1), rows.TypeOf(rows.Size() - 1 - row, 0)) << row;
    }
    rows.Set(0, 0, rows, 7, 0);
    EXPECT_EQ(rows.Cell(0, 0), Value(QStringLiteral("abc")));
}

// Rows written here start as NULLs, take cells of any kind from other rows, hold more rows
// than a block and start afresh on the next read or start.
TEST_F(StoredRowsTest, AppendsRowsOfCellsTakenFromOthers)
{
    StoredRows from;
    from.Read(db, QStringLiteral("SELECT v FROM t ORDER BY rowid"));
    StoredRows rows;
    rows.Read(db, QStringLiteral("SELECT 1, 2, 3"));
    rows.Start(3);
    EXPECT_EQ(rows.Size(), 0);
    EXPECT_EQ(rows.Columns(), 3);
    const int many = 300000; // more cells than one block holds
    for (int i = 0; i < many; ++i) {
        ASSERT_EQ(rows.AddRow(), i);
        rows.Set(i, i % 2 * 2, from, i % from.Size(), 0);
    }
    ASSERT_EQ(rows.Size(), many);
    for (const int row : { 0, 1, 7, 8, 17, 18, many - 2, many - 1 }) {
        SCOPED_TRACE(row);
        const int column = row % 2 * 2;
        EXPECT_EQ(rows.TypeOf(row, column), from.TypeOf(row % from.Size(), 0));
        EXPECT_EQ(rows.Cell(row, column), from.Cell(row % from.Size(), 0));
        EXPECT_TRUE(rows.IsNull(row, 1));
        EXPECT_TRUE(rows.IsNull(row, 2 - column));
    }
    rows.Read(db, QStringLiteral("SELECT v FROM t WHERE rowid = 8"));
    ASSERT_EQ(rows.Size(), 1);
    EXPECT_EQ(rows.Cell(0, 0), Value(QStringLiteral("abc")));
}

// Cells set from rows whose bytes are shared hold their values after those rows are read again
// or gone, and texts kept afterwards go to a block of their own.
TEST_F(StoredRowsTest, SharesTheBytesOfOtherRows)
{
    StoredRows rows;
    rows.Start(2);
    std::vector<std::pair<StoredRows::Type, Value>> expected;
    {
        StoredRows from, other;
        from.Read(db, QStringLiteral("SELECT v FROM t ORDER BY rowid"));
        other.Read(db, QStringLiteral("SELECT 'x' || v FROM t ORDER BY rowid DESC"));
        rows.Set(rows.AddRow(), 1, other, 0, 0); // a text of its own before the shared ones
        const uint64_t shared = rows.Share(from);
        for (int row = 0; row < from.Size(); ++row) {
            rows.SetShared(rows.AddRow(), 0, from, row, 0, shared);
            expected.emplace_back(from.TypeOf(row, 0), from.Cell(row, 0));
            // Kept after sharing: a block of its own, the shared ones left as they were.
            rows.Set(row + 1, 1, other, row, 0);
        }
        from.Read(db, QStringLiteral("SELECT 'changed' FROM t"));
    }
    EXPECT_EQ(rows.Cell(0, 1), Value(QStringLiteral("x10")));
    for (int row = 0; row < int(expected.size()); ++row) {
        EXPECT_EQ(rows.TypeOf(row + 1, 0), expected[size_t(row)].first) << row;
        EXPECT_EQ(rows.Cell(row + 1, 0), expected[size_t(row)].second) << row;
    }
    EXPECT_EQ(rows.Cell(1, 1), Value(QStringLiteral("x10")));
    EXPECT_EQ(rows.Cell(int(expected.size()), 1), Value());
    EXPECT_EQ(rows.Cell(8, 0), Value(QStringLiteral("abc")));
}

// Joined rows read every kind of cell where their sources keep it, NULL for a column of no
// source or a row picked of none, order as rows holding the same cells would, and keep their
// sources after the originals are gone.
TEST_F(StoredRowsTest, JoinsRowsOfOtherRowsWithoutCopyingThem)
{
    StoredRows same; // the cells the joined rows stand for, copied
    StoredRows rows;
    {
        std::vector<StoredRows> sources(2);
        sources[0].Read(db, QStringLiteral("SELECT v, rowid FROM t ORDER BY rowid"));
        sources[1].Read(db, QStringLiteral("SELECT 'x' || rowid, v FROM t ORDER BY rowid DESC"));
        same.Start(4);
        rows.Join(std::move(sources), { { 1, 1 }, { 0, 0 }, { -1, 0 }, { 1, 0 } });
        EXPECT_EQ(rows.Columns(), 4);
        const StoredRows &a = rows.Source(0), &b = rows.Source(1);
        for (int i = 0; i < 3 * a.Size(); ++i) {
            // Every row of the first with rows of the second in another order, or none.
            const int picks[2] = { i % a.Size(), i % 5 == 4 ? -1 : (i * 7) % b.Size() };
            ASSERT_EQ(rows.AddJoined(picks), i);
            ASSERT_EQ(same.AddRow(), i);
            same.Set(i, 1, a, picks[0], 0);
            if (picks[1] >= 0) {
                same.Set(i, 0, b, picks[1], 1);
                same.Set(i, 3, b, picks[1], 0);
            }
        }
    }
    ASSERT_EQ(rows.Size(), same.Size());
    for (int row = 0; row < rows.Size(); ++row)
        for (int column = 0; column < 4; ++column) {
            ASSERT_EQ(rows.TypeOf(row, column), same.TypeOf(row, column)) << row << " " << column;
            ASSERT_EQ(rows.Cell(row, column), same.Cell(row, column)) << row << " " << column;
            ASSERT_EQ(rows.Bytes(row, column), same.Bytes(row, column)) << row << " " << column;
        }
    for (const bool noCase : { false, true }) {
        const std::vector<std::pair<int, bool>> keys { { 0, noCase }, { 3, false }, { 1, noCase } };
        EXPECT_EQ(rows.Ordered(keys), same.Ordered(keys));
    }
    rows.Read(db, QStringLiteral("SELECT v FROM t WHERE rowid = 8"));
    EXPECT_EQ(rows.Cell(0, 0), Value(QStringLiteral("abc")));
}

// Rows fed to one INSERT ... SELECT: stored cells as they stood, values, a row count, cells
// never set NULL; again on the same connection; a feed that fails leaves the table as it was.
TEST_F(StoredRowsTest, FeedsRowsToAnInsert)
{
    struct Feed : StoredRowsFeed {
        const StoredRows* Rows = nullptr;
        int Row = -1, FailAt = -1;
        bool Next() override
        {
            if (++Row == FailAt)
                throw std::runtime_error("no more room");
            return Row < Rows->Size();
        }
        void Take(int column, Cell& cell) override
        {
            if (column == 0)
                cell.Set(int64_t(Row + 2));
            else if (column == 1)
                cell.Set(*Rows, Row, 0);
            else if (column == 2)
                cell.Set(Row % 3 == 0 ? Value(QStringLiteral("it's ₹ %1").arg(Row)) : Value(Row * 0.5));
        }
    };
    db.ExecScript(QStringLiteral("CREATE TEMP TABLE copy (n, v, w, x);"));
    StoredRows rows;
    rows.Read(db, QStringLiteral("SELECT v FROM t WHERE rowid >= 2 ORDER BY rowid"));
    Feed feed;
    feed.Rows = &rows;
    feed.Insert(db, QStringLiteral("INSERT INTO temp.copy (n, v, w, x)"), 4);
    EXPECT_EQ(Column(db, QStringLiteral("SELECT typeof(v) || ' ' || quote(v) FROM temp.copy ORDER BY n")),
        Column(db,
            QStringLiteral("SELECT typeof(v) || ' ' || quote(v) FROM t WHERE rowid >= 2 ORDER BY rowid")));
    EXPECT_EQ(
        Column(
            db, QStringLiteral("SELECT quote(w) || ' ' || quote(x) FROM temp.copy WHERE n <= 4 ORDER BY n")),
        (QStringList { "'it''s ₹ 0' NULL", "0.5 NULL", "1.0 NULL" }));

    Feed failing;
    failing.Rows = &rows;
    failing.FailAt = 5;
    try {
        failing.Insert(db, QStringLiteral("INSERT INTO temp.copy (n, v, w, x)"), 4);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no more room"))) << e.Message().toStdString();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM temp.copy")).ToInt(), rows.Size());

    Feed none;
    StoredRows empty;
    none.Rows = &empty;
    none.Insert(db, QStringLiteral("INSERT INTO temp.copy (n, v, w, x)"), 4);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM temp.copy")).ToInt(), rows.Size());
}

TEST_F(StoredRowsTest, ReportsTheDatabasesError)
{
    StoredRows rows;
    EXPECT_THROW(rows.Read(db, QStringLiteral("SELECT nothing FROM t")), DbError);
    db.ExecScript(QStringLiteral("CREATE TEMP TABLE one (v NOT NULL);"));
    StoredRowsInsert insert(db, QStringLiteral("INSERT INTO temp.one (v) VALUES (?)"));
    insert.Bind(1, Value());
    try {
        insert.Exec();
        FAIL() << "a NULL was written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NOT NULL"))) << e.Message().toStdString();
    }
    // The statement is ready again after the failure.
    insert.Bind(1, Value(1));
    insert.Exec();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM temp.one")).ToInt(), 1);
}

} // namespace

// Texts beyond one block of memory among short ones, read twice so that the second read takes
// blocks the first gave back.
TEST(StoredRowsMemory, KeepsTextsLongerThanABlock)
{
    Database db = Database::OpenMemory();
    db.ExecScript(
        QStringLiteral("CREATE TABLE t (v); INSERT INTO t (v) VALUES ('a'), (hex(zeroblob(1500000))), "
                       "('b'), (substr(hex(zeroblob(600000)), 2)), ('c');"));
    for (int read = 0; read < 2; ++read) {
        StoredRows rows;
        rows.Read(db, QStringLiteral("SELECT v FROM t"));
        ASSERT_EQ(rows.Size(), 5);
        EXPECT_EQ(rows.Bytes(0, 0), "a");
        EXPECT_EQ(rows.Bytes(1, 0), std::string(3000000, '0'));
        EXPECT_EQ(rows.Bytes(2, 0), "b");
        EXPECT_EQ(rows.Bytes(3, 0), std::string(1199999, '0'));
        EXPECT_EQ(rows.Bytes(4, 0), "c");
    }
}
