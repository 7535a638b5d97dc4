#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/SqlFunctions.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database::Open(dir.filePath(QStringLiteral("t.db")), Database::Mode::ReadWriteCreate);
        db.ExecScript(QStringLiteral(
            "CREATE TABLE tbl_AccountMaster (Code INTEGER UNIQUE, Name TEXT COLLATE NOCASE, OpBal MONEY, "
            "InterestRate REAL, LSTDate DATE);"));
    }
    QTemporaryDir dir;
    Database db;
};

TEST_F(DatabaseTest, BindsByPositionAndNameAndReadsTypedColumns)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster VALUES (?, ?, ?, ?, ?)"), 101, "SHAH TEXTILES",
        Money::FromText(QStringLiteral("-1500.25")).value(), 18.5, QDate(2026, 4, 1));
    Statement ins = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_AccountMaster (Code, Name, OpBal, LSTDate) VALUES (:Code, @Name, $OpBal, :Date)"));
    ins.Bind(QStringLiteral("Code"), 102).Bind(QStringLiteral(":Name"), QStringLiteral("patel"));
    ins.Bind(QStringLiteral("OpBal"), Money::Rupees(7)).Bind(QStringLiteral("Date"), QDate());
    EXPECT_EQ(ins.Exec(), 1);

    Statement st = db.Query(QStringLiteral("SELECT * FROM tbl_AccountMaster ORDER BY Name"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetInt(QStringLiteral("code")), 102); // names without regard to case
    EXPECT_EQ(st.GetText(QStringLiteral("Name")), QStringLiteral("patel"));
    EXPECT_EQ(st.GetMoney(QStringLiteral("OpBal")), Money::Rupees(7));
    EXPECT_TRUE(st.IsNull(QStringLiteral("LSTDate")));
    EXPECT_FALSE(st.GetDate(QStringLiteral("LSTDate")).isValid());
    EXPECT_EQ(st.DeclType(2), QStringLiteral("MONEY"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetMoney(QStringLiteral("OpBal")).Format(2), QStringLiteral("-1500.25"));
    EXPECT_EQ(st.GetMoney(QStringLiteral("OPBAL")).Format(2), QStringLiteral("-1500.25"));
    EXPECT_DOUBLE_EQ(st.GetDouble(QStringLiteral("InterestRate")), 18.5);
    EXPECT_EQ(st.GetDate(QStringLiteral("LSTDate")), QDate(2026, 4, 1));
    EXPECT_FALSE(st.Step());
    EXPECT_THROW(st.Column(QStringLiteral("NoSuchColumn")), DbError);
}

// A row's values copied into another statement as they stand, with or without copying texts.
TEST_F(DatabaseTest, BindsAnotherStatementsColumnsAsTheyStand)
{
    db.ExecScript(
        QStringLiteral("CREATE TABLE t (v); CREATE TABLE copy (a, b);"
                       "INSERT INTO t VALUES (NULL), (-7), (2.5), ('D''Souza ₹'), (''), (x''), (x'00ff');"));
    Statement rows = db.Query(QStringLiteral("SELECT v FROM t ORDER BY rowid"));
    Statement insert = db.Prepare(QStringLiteral("INSERT INTO copy VALUES (?, ?)"));
    while (rows.Step()) {
        insert.BindColumn(1, rows, 0).BindColumnInPlace(2, rows, 0).Exec();
        insert.Reset();
    }
    Statement st = db.Query(QStringLiteral(
        "SELECT typeof(t.v), typeof(c.a), typeof(c.b), c.a IS t.v, c.b IS t.v FROM t JOIN copy AS c "
        "ON c.rowid = t.rowid ORDER BY t.rowid"));
    const char* types[] = { "null", "integer", "real", "text", "text", "blob", "blob" };
    int n = 0;
    while (st.Step()) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 7);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(st.Column(c).ToText(), QString::fromLatin1(types[n]));
        EXPECT_EQ(st.Column(3).ToInt(), 1);
        EXPECT_EQ(st.Column(4).ToInt(), 1);
        ++n;
    }
    EXPECT_EQ(n, 7);
}

// A statement calls the C++ function bound to it once for each row, in the order it writes them;
// a sort between the read and the write is counted; an error of the function fails the statement.
TEST_F(DatabaseTest, CallsItsBoundFunctionRowByRowAndCountsItsSorts)
{
    db.ExecScript(QStringLiteral("CREATE TABLE t (v); CREATE TABLE sums (v, total);"
                                 "INSERT INTO t VALUES (5), (-2), (10);"));
    int64_t total = 0;
    const std::function<void(sqlite3_context*, int, sqlite3_value**)> runningSum
        = [&total](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
              ASSERT_EQ(argc, 1);
              total += sqlite3_value_int64(argv[0]);
              if (total > 100)
                  throw std::runtime_error("too large");
              sqlite3_result_int64(ctx, total);
          };
    Statement st
        = db.Prepare(QStringLiteral("INSERT INTO sums SELECT v, BoundCall(:Sum, v) FROM t ORDER BY rowid"));
    st.BindCall(st.ParameterIndex(QStringLiteral(":Sum")), runningSum);
    st.TakeSorts();
    EXPECT_EQ(st.Exec(), 3);
    EXPECT_EQ(st.TakeSorts(), 0);
    st.Reset();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT group_concat(total, ' ') FROM sums")).ToText(),
        QStringLiteral("5 3 13"));

    Statement sorted = db.Prepare(QStringLiteral("SELECT v FROM t ORDER BY v"));
    sorted.Exec();
    EXPECT_EQ(sorted.TakeSorts(), 1);
    EXPECT_EQ(sorted.TakeSorts(), 0);

    total = 95;
    try {
        st.Exec();
        FAIL() << "the function's error let the statement through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("too large"));
    }
    st.Reset();
    // Nothing bound: the statement fails, it reads no pointer from SQL.
    EXPECT_THROW(db.Execute(QStringLiteral("SELECT BoundCall(NULL, 1)")), DbError);
}

TEST_F(DatabaseTest, ValuesNeverBecomeSql)
{
    const QString hostile = QStringLiteral("X'); DROP TABLE tbl_AccountMaster; --");
    db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (1, ?)"), hostile);
    EXPECT_TRUE(db.TableExists(QStringLiteral("tbl_AccountMaster")));
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster WHERE Name = ?"), hostile).ToText(),
        hostile);
    // A quote inside a name matches as typed.
    db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (2, ?)"), "D'SOUZA");
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE Name = ?"), "d'souza").ToInt(), 2);
}

TEST_F(DatabaseTest, ErrorsCarryTheDatabasesOwnMessage)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code) VALUES (5)"));
    try {
        db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code) VALUES (5)"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("UNIQUE constraint failed")));
        EXPECT_FALSE(e.IsBusy());
    }
    try {
        db.Prepare(QStringLiteral("SELECT nonsense FROM nowhere"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no such table")));
    }
}

TEST_F(DatabaseTest, TransactionsNestAsSavepoints)
{
    {
        Transaction outer(db, Transaction::Kind::Immediate);
        db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code) VALUES (1)"));
        {
            Transaction inner(db);
            db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code) VALUES (2)"));
            // leaves without Commit: only the inner insert is undone
        }
        {
            Transaction inner(db);
            db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code) VALUES (3)"));
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(
        db.Scalar(QStringLiteral(
                      "SELECT group_concat(Code) FROM (SELECT Code FROM tbl_AccountMaster ORDER BY Code)"))
            .ToText(),
        QStringLiteral("1,3"));
    {
        Transaction all(db);
        db.Execute(QStringLiteral("DELETE FROM tbl_AccountMaster"));
        Transaction inner(db);
        inner.Commit();
    } // outer not committed: nothing deleted
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster")).ToInt(), 2);
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(DatabaseTest, ASecondWriterIsToldTheDatabaseIsBusy)
{
    Database other = Database::Open(db.Path());
    other.SetBusyTimeout(50);
    Transaction holding(db, Transaction::Kind::Immediate);
    try {
        Transaction blocked(other, Transaction::Kind::Immediate);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.IsBusy());
    }
    holding.Commit();
    Transaction now(other, Transaction::Kind::Immediate);
    now.Commit();
}

// A look at whether the file can be read never waits on another connection's lock: held
// exclusively, the file cannot be read now (with a long busy wait on the connection that looks
// for it); let go, it can; a reader elsewhere is no lock on it.
TEST_F(DatabaseTest, ReadableNowLooksWithoutWaiting)
{
    db.SetBusyTimeout(60000);
    EXPECT_TRUE(Database::ReadableNow(db.Path()));
    Database other = Database::Open(db.Path());
    {
        Transaction reading(other);
        other.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AccountMaster"));
        EXPECT_TRUE(Database::ReadableNow(db.Path()));
    }
    other.ExecScript(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(Database::ReadableNow(db.Path()));
    other.ExecScript(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(Database::ReadableNow(db.Path()));
}

TEST_F(DatabaseTest, UsesARollbackJournalAndKeepsTheUserVersion)
{
    // The journal stays between commits; every commit is flushed in full.
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA journal_mode")).ToText(), QStringLiteral("persist"));
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA synchronous")).ToInt(), 2);
    db.SetUserVersion(7);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_THROW(db.Prepare(QStringLiteral("SELECT 1")), DbError);
    Database again = Database::Open(dir.filePath(QStringLiteral("t.db")));
    EXPECT_EQ(again.UserVersion(), 7);
    EXPECT_EQ(again.TableColumns(QStringLiteral("tbl_AccountMaster")),
        (QStringList { "Code", "Name", "OpBal", "InterestRate", "LSTDate" }));
}

// SQLite keeps no memory statistics (each allocation would take a global lock): the setting is
// made before anything initialises SQLite, or it would be refused unnoticed.
TEST_F(DatabaseTest, SqliteKeepsNoMemoryStatistics)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (?1, ?2)"), 1, "CASH");
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster")).ToText(), QStringLiteral("CASH"));
    EXPECT_EQ(sqlite3_memory_used(), 0);
}

TEST_F(DatabaseTest, OpeningAFileThatIsNotADatabaseFails)
{
    const QString path = dir.filePath(QStringLiteral("junk.Zorb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(Database::Open(path), DbError);
    EXPECT_THROW(Database::Open(dir.filePath(QStringLiteral("missing.Zorb"))), DbError);
}

// Where company data is written under "Read" access: every statement that changes rows or
// structure outside TEMP is refused before it runs, however it is sent; reads and TEMP tables pass.
TEST_F(DatabaseTest, TheWriteGuardRefusesChangesOutsideTempTables)
{
    db.Execute(QStringLiteral("INSERT INTO tbl_AccountMaster (Code, Name) VALUES (1, 'SHAH')"));
    Database other
        = Database::Open(dir.filePath(QStringLiteral("other.db")), Database::Mode::ReadWriteCreate);
    other.ExecScript(QStringLiteral("CREATE TABLE tbl_Other (Code INTEGER)"));
    db.ExecScript(QStringLiteral("ATTACH DATABASE '") + other.Path()
        + QStringLiteral("' AS other; "
                         "CREATE TEMP TABLE tbl_TempRows (Code INTEGER)"));
    bool refusing = true;
    db.SetWriteGuard([&refusing] { return refusing; });
    auto content = [this] {
        return db
            .Scalar(QStringLiteral("SELECT group_concat(Code || Name) || (SELECT count(*) FROM "
                                   "other.tbl_Other) || (SELECT count(*) FROM sqlite_master) FROM "
                                   "tbl_AccountMaster"))
            .ToText();
    };
    const QString before = content();

    const char* refused[] = {
        "INSERT INTO tbl_AccountMaster (Code, Name) VALUES (2, 'MEHTA')",
        "INSERT OR REPLACE INTO tbl_AccountMaster (Code, Name) VALUES (1, 'PATEL')",
        "UPDATE tbl_AccountMaster SET Name = 'PATEL'",
        "DELETE FROM tbl_AccountMaster",
        "INSERT INTO other.tbl_Other VALUES (1)",
        "INSERT INTO tbl_Other VALUES (1)",
        "CREATE TABLE tbl_New (Code INTEGER)",
        "CREATE INDEX idx_Name ON tbl_AccountMaster (Name)",
        "DROP TABLE tbl_AccountMaster",
        "ALTER TABLE tbl_AccountMaster ADD COLUMN Extra TEXT",
        "WITH c(x) AS (SELECT 9) INSERT INTO tbl_AccountMaster (Code) SELECT x FROM c",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        for (bool script : { false, true }) {
            try {
                if (script)
                    db.ExecScript(QStringLiteral("SELECT 1; ") + QString::fromLatin1(sql) + u';');
                else
                    db.Execute(QString::fromLatin1(sql));
                ADD_FAILURE() << "written";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.IsWriteRefused());
                EXPECT_FALSE(e.IsBusy());
                EXPECT_EQ(e.Message(), QStringLiteral("Not Allowed With Read Only Access..."));
            }
        }
    }
    EXPECT_EQ(content(), before);
    EXPECT_FALSE(db.InTransaction());

    // Reads, transactions, pragmas and the connection's own TEMP tables go on.
    EXPECT_EQ(db.TableColumns(QStringLiteral("tbl_AccountMaster")).size(), 5);
    {
        Transaction tx(db, Transaction::Kind::Immediate);
        db.Execute(QStringLiteral("INSERT INTO tbl_TempRows SELECT Code FROM tbl_AccountMaster"));
        db.ExecScript(QStringLiteral("CREATE TEMP TABLE tbl_TempMore (Code INTEGER); "
                                     "UPDATE temp.tbl_TempRows SET Code = Code + 1; PRAGMA user_version;"));
        Transaction inner(db);
        db.Execute(QStringLiteral("DELETE FROM tbl_TempMore"));
        inner.Commit();
        tx.Commit();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT Code FROM tbl_TempRows")).ToInt(), 2);

    refusing = false;
    db.Execute(QStringLiteral("UPDATE tbl_AccountMaster SET Name = 'PATEL'"));
    EXPECT_EQ(
        db.Scalar(QStringLiteral("SELECT Name FROM tbl_AccountMaster")).ToText(), QStringLiteral("PATEL"));
}

// A reader's own writes (an in-use flag) pass inside UnguardedWrites, and only there: a statement
// compiled inside the scope and kept for reuse is refused once the scope is gone, and the guard's
// answer is asked at each run, not when the statement was compiled.
TEST_F(DatabaseTest, UnguardedWritesPassOnlyInsideTheirScope)
{
    bool refusing = true;
    db.SetWriteGuard([&refusing] { return refusing; });
    const QString insert = QStringLiteral("INSERT INTO tbl_AccountMaster (Code) VALUES (?)");
    {
        UnguardedWrites flag(db);
        {
            UnguardedWrites nested(db);
            db.Execute(insert, 1);
        }
        db.Execute(insert, 2);
        db.ExecScript(QStringLiteral("UPDATE tbl_AccountMaster SET Name = 'FLAG'"));
    }
    EXPECT_THROW(db.Execute(insert, 3), DbError);
    refusing = false;
    db.Execute(insert, 4);
    refusing = true;
    try {
        db.Execute(insert, 5);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.IsWriteRefused());
    }
    // A refusal inside a transaction leaves nothing of it behind.
    {
        UnguardedWrites flag(db);
        Transaction tx(db);
        db.Execute(insert, 6);
        tx.Commit();
    }
    try {
        Transaction tx(db);
        {
            UnguardedWrites flag(db);
            db.Execute(insert, 7);
        }
        db.Execute(QStringLiteral("DELETE FROM tbl_AccountMaster"));
        tx.Commit();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.IsWriteRefused());
    }
    EXPECT_EQ(
        db.Scalar(QStringLiteral(
                      "SELECT group_concat(Code) FROM (SELECT Code FROM tbl_AccountMaster ORDER BY Code)"))
            .ToText(),
        QStringLiteral("1,2,4,6"));
}

} // namespace

namespace {

// A file attached to be read only is read whatever its folder's name holds (characters a URI gives
// a meaning to among them), refuses writes, and takes no write lock in a write transaction of the
// connection: two such transactions at once, one per connection, never wait for each other.
TEST_F(DatabaseTest, AFileAttachedToBeReadIsReadAndNeverLockedForAWrite)
{
    const QString folder = dir.filePath(QStringLiteral("shipped ?x=1#a%20b"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString shipped = folder + QStringLiteral("/DATA.Zorb");
    Database::Open(shipped, Database::Mode::ReadWriteCreate)
        .ExecScript(
            QStringLiteral("CREATE TABLE tbl_Month (MonthNo INTEGER); INSERT INTO tbl_Month VALUES (4);"));
    Database other = Database::Open(dir.filePath(QStringLiteral("o.db")), Database::Mode::ReadWriteCreate);
    other.SetBusyTimeout(0);
    db.SetBusyTimeout(0);
    for (Database* c : { &db, &other })
        c->AttachReadOnly(shipped, QStringLiteral("tpl"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT MonthNo FROM tpl.tbl_Month")).ToInt(), 4);
    EXPECT_THROW(db.Execute(QStringLiteral("INSERT INTO tpl.tbl_Month VALUES (5)")), DbError);
    db.ExecScript(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_NO_THROW(other.ExecScript(QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_EQ(other.Scalar(QStringLiteral("SELECT count(*) FROM tpl.tbl_Month")).ToInt(), 1);
    other.ExecScript(QStringLiteral("ROLLBACK"));
    db.ExecScript(QStringLiteral("ROLLBACK"));
}

// The effective number of the program's SQL and of its documents is one function.
TEST_F(DatabaseTest, TheEffectiveNumberIsTheSameInSqlAndInTheDocuments)
{
    for (const QString& number :
        { QStringLiteral("12"), QStringLiteral(" A-7 "), QString(), QString(50, u'9'), QString(55, u'X') }) {
        const QString padded = SqlFunctions::EffectiveNumber(number);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT EffectiveNo(?)"), number).ToText(), padded)
            << qPrintable(number);
        EXPECT_EQ(padded.size(), std::max<qsizetype>(SqlFunctions::EffectiveLength, number.trimmed().size()));
        EXPECT_TRUE(padded.endsWith(number.trimmed()));
    }
}

// A database is never opened through a symbolic link, in any mode: not at its own name, not at a
// company folder above it in the program folder, not at its journal. The refusal names the link,
// and what the link leads to stays as it was. Links above the program folder are its owner's.
class DatabaseLinks : public ProgramFolderTest { };

TEST_F(DatabaseLinks, NoDatabaseIsOpenedOrWrittenThroughALink)
{
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(QStringLiteral("DATA.Zorb"));
    Database::Open(real, Database::Mode::ReadWriteCreate).ExecScript(QStringLiteral("CREATE TABLE t (x);"));
    QFile(real + QStringLiteral("-journal")).open(QIODevice::WriteOnly);
    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes(real);
    const QString company = ProgramFolder() + QStringLiteral("/SHAH");
    const QString database = company + QStringLiteral("/DATA.Zorb");
    for (const Database::Mode mode :
        { Database::Mode::ReadOnly, Database::Mode::ReadWrite, Database::Mode::ReadWriteCreate }) {
        for (const bool folderLinked : { false, true }) {
            SCOPED_TRACE(folderLinked ? "company folder" : "database");
            if (folderLinked) {
                ASSERT_TRUE(QFile::link(elsewhere.path(), company));
            } else {
                ASSERT_TRUE(QDir().mkpath(company));
                ASSERT_TRUE(QFile::link(real, database));
            }
            const QString link = folderLinked ? company : database;
            try {
                Database::Open(database, mode).Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
                ADD_FAILURE() << "opened through a link";
            } catch (const DbError& e) {
                EXPECT_EQ(e.Code(), SQLITE_CANTOPEN_SYMLINK);
                EXPECT_TRUE(e.Message().startsWith(link + QStringLiteral(" is a symbolic link")))
                    << e.Message().toStdString();
            }
            EXPECT_THROW(Database::Open(ProgramFolder() + QStringLiteral("/dlf.Zorb"), mode)
                             .Attach(database, QStringLiteral("other")),
                DbError);
            EXPECT_EQ(bytes(real), before);
            ASSERT_TRUE(folderLinked ? QFile::remove(company) : QDir(company).removeRecursively());
        }
    }
    // A journal planted as a link: the write is refused, the file it leads to untouched.
    ASSERT_TRUE(QDir().mkpath(company));
    Database::Open(database, Database::Mode::ReadWriteCreate)
        .ExecScript(QStringLiteral("CREATE TABLE t (x);"));
    QFile::remove(database + QStringLiteral("-journal"));
    ASSERT_TRUE(QFile::link(real, database + QStringLiteral("-journal")));
    EXPECT_THROW(Database::Open(database).Execute(QStringLiteral("INSERT INTO t VALUES (2)")), DbError);
    EXPECT_EQ(bytes(real), before);

    // A program folder reached through its owner's own link opens as before.
    const QString through = TempPath(QStringLiteral("through"));
    ASSERT_TRUE(QFile::link(ProgramFolder(), through));
    qputenv("TAKABOOKS_HOME", QFile::encodeName(through));
    QFile::remove(database + QStringLiteral("-journal"));
    EXPECT_EQ(Database::Open(through + QStringLiteral("/SHAH/DATA.Zorb"))
                  .Execute(QStringLiteral("INSERT INTO t VALUES (3)")),
        1);
}

} // namespace
