#include "platform/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    EXPECT_DOUBLE_EQ(st.GetDouble(QStringLiteral("InterestRate")), 18.5);
    EXPECT_EQ(st.GetDate(QStringLiteral("LSTDate")), QDate(2026, 4, 1));
    EXPECT_FALSE(st.Step());
    EXPECT_THROW(st.Column(QStringLiteral("NoSuchColumn")), DbError);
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

TEST_F(DatabaseTest, UsesARollbackJournalAndKeepsTheUserVersion)
{
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA journal_mode")).ToText(), QStringLiteral("delete"));
    db.SetUserVersion(7);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_THROW(db.Prepare(QStringLiteral("SELECT 1")), DbError);
    Database again = Database::Open(dir.filePath(QStringLiteral("t.db")));
    EXPECT_EQ(again.UserVersion(), 7);
    EXPECT_EQ(again.TableColumns(QStringLiteral("tbl_AccountMaster")),
        (QStringList { "Code", "Name", "OpBal", "InterestRate", "LSTDate" }));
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

} // namespace
