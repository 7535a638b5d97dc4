#include "platform/Recordset.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database::Open(dir.filePath(QStringLiteral("r.db")), Database::Mode::ReadWriteCreate);
        db.ExecScript(QStringLiteral("CREATE TABLE tbl_NarrationMaster (Code INTEGER UNIQUE, Name TEXT "
                                     "COLLATE NOCASE, Amt MONEY DEFAULT 0);"
                                     "INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (1, 'CASH PAID'), "
                                     "(2, 'Being Sale'), (3, 'RENT');"));
    }
    QTemporaryDir dir;
    Database db;
};

TEST_F(RecordsetTest, MovesThroughASnapshotWithBofAndEof)
{
    Recordset rs
        = Recordset::OpenTable(db, QStringLiteral("tbl_NarrationMaster"), QStringLiteral("ORDER BY Code"));
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_EQ(rs.GetInt(QStringLiteral("Code")), 1);
    rs.MovePrevious();
    EXPECT_TRUE(rs.IsBOF());
    rs.MoveLast();
    EXPECT_EQ(rs.GetText(QStringLiteral("Name")), QStringLiteral("RENT"));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.Field(QStringLiteral("Name")).IsNull());

    // Rows added elsewhere appear only after Requery: the snapshot holds no lock meanwhile.
    db.Execute(QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (4, 'BANK')"));
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.Position(), 0);

    Recordset empty
        = Recordset::Open(db, QStringLiteral("SELECT * FROM tbl_NarrationMaster WHERE Code > ?"), { 99 });
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_TRUE(empty.IsEOF());
}

// A text equal to the one above it is shared, never mistaken: each value reads as it is stored,
// whatever stands above it (another type, another case, non-ASCII letters of the same length).
TEST_F(RecordsetTest, EachValueReadsAsStoredWhateverStandsAboveIt)
{
    const std::vector<Value> column { QStringLiteral("CASH"), QStringLiteral("CASH"), QStringLiteral("Cash"),
        QStringLiteral("CASH"), 7, QStringLiteral("7"), QStringLiteral("7"), Value(),
        QStringLiteral("D\u00e9cor"), QStringLiteral("D\u00e9cor"), QStringLiteral("D\u00e8cor"), QString(),
        QString(), 2.5, QStringLiteral("D'Souza") };
    db.ExecScript(QStringLiteral("CREATE TABLE t (n INTEGER, v)"));
    for (size_t i = 0; i < column.size(); ++i)
        db.Execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), int(i), column[i]);
    Recordset rs = Recordset::Open(db, QStringLiteral("SELECT v FROM t ORDER BY n"));
    ASSERT_EQ(rs.RecordCount(), int(column.size()));
    for (size_t i = 0; i < column.size(); ++i)
        EXPECT_EQ(rs.RowAt(int(i))[0], column[i]) << i;
}

TEST_F(RecordsetTest, FindComparesTextWithoutCase)
{
    Recordset rs
        = Recordset::OpenTable(db, QStringLiteral("tbl_NarrationMaster"), QStringLiteral("ORDER BY Code"));
    ASSERT_TRUE(rs.Find(QStringLiteral("Name"), QStringLiteral("being sale")));
    EXPECT_EQ(rs.GetInt(QStringLiteral("Code")), 2);
    EXPECT_TRUE(rs.Find(QStringLiteral("Code"), 3));
    EXPECT_FALSE(rs.Find(QStringLiteral("Name"), QStringLiteral("nothing")));
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(RecordsetTest, WritesByKeyAndRefusesARowChangedElsewhere)
{
    Recordset mine
        = Recordset::OpenTable(db, QStringLiteral("tbl_NarrationMaster"), QStringLiteral("ORDER BY Code"));
    Database other = Database::Open(db.Path());
    Recordset theirs
        = Recordset::OpenTable(other, QStringLiteral("tbl_NarrationMaster"), QStringLiteral("ORDER BY Code"));

    mine.MoveTo(1);
    mine.Update({ { QStringLiteral("Name"), QStringLiteral("BEING SALE BILL") } });
    EXPECT_EQ(mine.GetText(QStringLiteral("Name")), QStringLiteral("BEING SALE BILL"));

    theirs.MoveTo(1);
    try {
        theirs.Update({ { QStringLiteral("Name"), QStringLiteral("OVERWRITE") } });
        FAIL() << "a stale row must not be overwritten";
    } catch (const RecordChangedError& e) {
        EXPECT_EQ(
            e.Message(), QStringLiteral("This Record Has Been Changed By Another User. Please Refresh..."));
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Name FROM tbl_NarrationMaster WHERE Code = 2")).ToText(),
        QStringLiteral("BEING SALE BILL"));
    EXPECT_THROW(theirs.Delete(), RecordChangedError);

    // A row deleted elsewhere cannot be updated either.
    mine.MoveTo(2);
    other.Execute(QStringLiteral("DELETE FROM tbl_NarrationMaster WHERE Code = 3"));
    EXPECT_THROW(mine.Update({ { QStringLiteral("Name"), QStringLiteral("X") } }), RecordChangedError);
}

TEST_F(RecordsetTest, AddNewReadsDefaultsBackAndDeleteKeepsTheIndex)
{
    Recordset rs
        = Recordset::OpenTable(db, QStringLiteral("tbl_NarrationMaster"), QStringLiteral("ORDER BY Code"));
    {
        Transaction tx(db);
        rs.AddNew({ { QStringLiteral("Code"), 9 }, { QStringLiteral("Name"), QStringLiteral("NEW") } });
        tx.Commit();
    }
    EXPECT_EQ(rs.GetInt(QStringLiteral("Code")), 9);
    EXPECT_EQ(rs.GetMoney(QStringLiteral("Amt")), Money());
    EXPECT_FALSE(rs.IsNull(QStringLiteral("Amt")));
    rs.MoveFirst();
    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.GetInt(QStringLiteral("Code")), 2);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 3);

    Recordset readOnly = Recordset::Open(db, QStringLiteral("SELECT Name FROM tbl_NarrationMaster"));
    EXPECT_THROW(readOnly.Update({ { QStringLiteral("Name"), QStringLiteral("X") } }), DbError);
}

// Every kind of value reads back from a snapshot as the statement itself reads it, over rows
// enough to fill many blocks and texts longer than one block of text; and so it stays after rows
// are added, changed and removed.
TEST_F(RecordsetTest, ValuesOfEveryKindReadAsTheStatementReadsThem)
{
    const QString longText = QString(70000, u'\u20b9') + QStringLiteral("end");
    const std::vector<Value> kinds { Value(), Value(int64_t(9223372036854775807LL)), Value(-1), Value(2.5),
        Value(Money::FromUnits(-12345678)), QStringLiteral("D\u00e9cor \u20b9 \u0ab8\u0ac1\u0ab0\u0aa4"),
        QString(), QStringLiteral("D'Souza"), QByteArray("\x00\x01\xff", 3), QByteArray(),
        Value(QDate(2027, 3, 31)), Value(QDateTime(QDate(2026, 4, 1), QTime(9, 30))), longText,
        QStringLiteral("7") };
    db.ExecScript(QStringLiteral("CREATE TABLE t (n INTEGER, v, d DATE, m MONEY)"));
    const int rows = 5000;
    {
        Transaction tx(db);
        for (int i = 0; i < rows; ++i) {
            const Value& v = kinds[size_t(i) % kinds.size()];
            db.Execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"), i, v,
                QDate(2026, 4, 1).addDays(i / 7), i % 3 ? Value(Money::FromUnits(i * 5)) : Value());
        }
        tx.Commit();
    }
    auto sameAsStatement = [this](const Recordset& rs, const QString& sql) {
        Statement st = db.Query(sql);
        int i = 0;
        for (; st.Step(); ++i) {
            if (i >= rs.RecordCount()) {
                ADD_FAILURE() << "fewer rows than the table";
                return;
            }
            for (int c = 0; c < rs.ColumnCount(); ++c)
                if (!(rs.RowAt(i)[size_t(c)] == st.Column(c))) {
                    ADD_FAILURE() << "row " << i << " column " << c;
                    return;
                }
        }
        EXPECT_EQ(i, rs.RecordCount());
    };
    const QString sql = QStringLiteral("SELECT rowid AS rowid, * FROM t ORDER BY n");
    Recordset read = Recordset::Open(db, sql);
    sameAsStatement(read, sql);
    read.MoveTo(12);
    EXPECT_EQ(read.GetText(QStringLiteral("v")), longText);
    EXPECT_EQ(read.GetDate(QStringLiteral("d")), QDate(2026, 4, 2));
    read.MoveTo(5);
    EXPECT_EQ(read.GetText(QStringLiteral("v")), kinds[5].ToText());
    EXPECT_EQ(read.GetMoney(QStringLiteral("m")), Money::FromUnits(25));
    EXPECT_TRUE(read.Field(QStringLiteral("v")).IsText());
    read.MoveTo(8);
    EXPECT_EQ(read.Field(QStringLiteral("v")).ToBlob(), QByteArray("\x00\x01\xff", 3));

    // Each kind written through the snapshot, then a row of the first block removed so that every
    // row after it moves up.
    Recordset table = Recordset::OpenTable(db, QStringLiteral("t"), QStringLiteral("ORDER BY n"));
    {
        Transaction tx(db);
        for (size_t k = 0; k < kinds.size(); ++k) {
            table.AddNew({ { QStringLiteral("n"), int(rows + k) }, { QStringLiteral("v"), kinds[k] } });
            EXPECT_EQ(table.Field(QStringLiteral("v")),
                db.Scalar(QStringLiteral("SELECT v FROM t WHERE n = ?"), int(rows + k)))
                << k;
            table.MoveTo(int(k) * 300);
            table.Update({ { QStringLiteral("v"), kinds[k] } });
        }
        table.MoveTo(3);
        table.Delete();
        tx.Commit();
    }
    sameAsStatement(table, sql);
}

// A long listing fills the small blocks and large ones after them: each row reads where it
// stands in a copy, after rows move up across the blocks' edges or the last block empties, and
// in a listing read again into the blocks the one before gave back.
TEST_F(RecordsetTest, ALongListingReadsRightAcrossItsBlocks)
{
    // With rowid, four columns: 32,768 rows in the small blocks, as many in each large one; the
    // names' texts fill their small blocks and go on in a large one.
    const int rows = 65537;
    db.ExecScript(
        QStringLiteral("CREATE TABLE t (n INTEGER, name TEXT, amt MONEY);"
                       "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < %1) "
                       "INSERT INTO t SELECT n, 'Party of a long listing ' || (n % 977), n * 5 FROM k;")
            .arg(rows - 1));
    auto expectRows = [](const Recordset& rs, const std::vector<int>& ns) {
        ASSERT_EQ(rs.RecordCount(), int(ns.size()));
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const int n = ns[size_t(i)];
            if (rs.ValueAt(i, 1).ToInt() != n
                || rs.ValueAt(i, 2).ToText() != QStringLiteral("Party of a long listing %1").arg(n % 977)
                || rs.ValueAt(i, 3).ToInt() != int64_t(n) * 5) {
                ADD_FAILURE() << "row " << i << " reads " << rs.ValueAt(i, 1).ToInt() << ", not " << n;
                return;
            }
        }
    };
    std::vector<int> ns(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        ns[size_t(i)] = i;

    Recordset table = Recordset::OpenTable(db, QStringLiteral("t"), QStringLiteral("ORDER BY n"));
    {
        const Recordset copy = table;
        table.MoveLast();
        Transaction tx(db);
        table.Delete();
        table.AddNew({ { QStringLiteral("n"), 100000 },
            { QStringLiteral("name"), QStringLiteral("Party of a long listing %1").arg(100000 % 977) },
            { QStringLiteral("amt"), 500000 } });
        table.MoveFirst();
        table.Delete();
        tx.Commit();
        expectRows(copy, ns);
    }
    ns.back() = 100000;
    ns.erase(ns.begin());
    expectRows(table, ns);

    table = Recordset();
    const Recordset again
        = Recordset::Open(db, QStringLiteral("SELECT rowid, n, name, amt FROM t ORDER BY n"));
    expectRows(again, ns);

    // A column read a stretch at a time reads each cell as CellAt does, across the blocks' edges.
    struct Stretch {
        int First, Count, Read;
    } stretches[] = { { 0, 70000, rows - 1 }, { 32767, 3, 3 }, { 65530, 10, 6 }, { rows - 1, 1, 0 },
        { -1, 5, 0 }, { 10, 0, 0 } };
    for (const Stretch& st : stretches)
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << st.First << "+" << st.Count << " column " << column);
            std::vector<Recordset::CellView> cells(size_t(std::max(st.Count, 0)));
            ASSERT_EQ(again.ColumnCells(column, st.First, st.Count, cells.data()), st.Read);
            for (int i = 0; i < st.Read; ++i) {
                const Recordset::CellView want = again.CellAt(st.First + i, column);
                const Recordset::CellView& got = cells[size_t(i)];
                if (got.Type != want.Type || got.Int != want.Int || got.Bytes != want.Bytes) {
                    ADD_FAILURE() << "row " << st.First + i;
                    break;
                }
            }
        }
    EXPECT_EQ(again.ColumnCells(4, 0, 1, nullptr), 0);
}

// A statement that writes is read through the connection's guard, as any statement that writes
// is; a query is never refused.
// A snapshot of a statement the caller bound, a function it calls for each row included: read to
// its end, the statement left ready to run again; it cannot be read again itself, and a statement
// that writes is refused.
TEST_F(RecordsetTest, ASnapshotOfACallersStatement)
{
    int64_t total = 0;
    const std::function<void(sqlite3_context*, int, sqlite3_value**)> running
        = [&total](sqlite3_context* ctx, int, sqlite3_value** argv) {
              total += sqlite3_value_int64(argv[0]);
              sqlite3_result_int64(ctx, total);
          };
    Statement st = db.Prepare(QStringLiteral(
        "SELECT Name, BoundCall(:Running, Code) AS Total FROM tbl_NarrationMaster WHERE Code >= :From "
        "ORDER BY Code"));
    st.Bind(QStringLiteral(":From"), 2).BindCall(st.ParameterIndex(QStringLiteral(":Running")), running);
    Recordset rs = Recordset::Read(db, st);
    EXPECT_EQ(rs.ColumnNames(), QStringList({ QStringLiteral("Name"), QStringLiteral("Total") }));
    EXPECT_EQ(rs.DeclType(0), QStringLiteral("TEXT"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.ValueAt(0, 0).ToText(), QStringLiteral("Being Sale"));
    EXPECT_EQ(rs.ValueAt(1, 1).ToInt(), 5);
    EXPECT_THROW(rs.Requery(), DbError);
    EXPECT_EQ(rs.RecordCount(), 2);
    // The statement was reset: it runs again from its first row.
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Column(1).ToInt(), 7);
    st.Reset();

    Statement write = db.Prepare(QStringLiteral("DELETE FROM tbl_NarrationMaster RETURNING Code"));
    EXPECT_THROW(Recordset::Read(db, write), DbError);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_NarrationMaster")).ToInt(), 3);
}

TEST_F(RecordsetTest, AStatementThatWritesMeetsTheWriteGuard)
{
    bool refusing = true;
    db.SetWriteGuard([&refusing] { return refusing; });
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (?, 'CHEQUE') RETURNING Code, Name");
    try {
        Recordset::Open(db, insert, { 7 });
        FAIL() << "a write with read-only access must be refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), ReadOnlyRefusal);
    }
    const QString find = QStringLiteral("SELECT Name FROM tbl_NarrationMaster WHERE Code = ?");
    EXPECT_EQ(Recordset::Open(db, find, { 7 }).RecordCount(), 0);
    refusing = false;
    Recordset added = Recordset::Open(db, insert, { 7 });
    ASSERT_EQ(added.RecordCount(), 1);
    EXPECT_EQ(added.GetInt(QStringLiteral("Code")), 7);
    EXPECT_EQ(added.GetText(QStringLiteral("Name")), QStringLiteral("CHEQUE"));
    refusing = true;
    EXPECT_EQ(Recordset::Open(db, find, { 7 }).GetText(QStringLiteral("Name")), QStringLiteral("CHEQUE"));
}

} // namespace
