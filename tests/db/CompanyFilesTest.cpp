/*
 * Tests how the program folder, new company folders and the company list are prepared, checked and
 * recovered, and how a company's database connection is set up. The functions under test report a
 * refusal as text, so an empty string means success. The recovery test is one sequence on a single
 * list file: the copy is kept and the connection closed before the file is overwritten, and the
 * damage its last case leaves is what then goes aside. The connection tests compare what two
 * connections to the same company file see.
 */
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class FirstStart : public ProgramFolderTest { };

TEST_F(FirstStart, MakesTheProgramFolderWithItsDefaults)
{
    // The fixture ran the first start: the folders, config.ini and an empty company list.
    for (const char* sub : { "Images", "ItemImages", "Designs" })
        EXPECT_TRUE(QDir(ProgramFolder() + u'/' + QString::fromLatin1(sub)).exists()) << sub;
    QFile ini(Paths::ConfigFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("DATABASEPASSWORD=plrmkvtho"));
    EXPECT_TRUE(text.contains("SHORT_DATE=dd/MM/yyyy"));
    Database list = CompanyFiles::OpenCompanyList();
    EXPECT_EQ(list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt(), 0);
    // A second start changes nothing.
    CompanyFiles::PrepareProgramFolder();
    // Read through the connection opened before the second start, so a list emptied or refilled in
    // place would show here.
    EXPECT_EQ(list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt(), 0);
}

TEST_F(FirstStart, ACompanyFolderIsMadeOnlyWhereNoneIs)
{
    // The blanks around the name are dropped: " SHAH 26 " makes the folder "SHAH 26", so the same
    // name without them is refused below as already there.
    EXPECT_EQ(CompanyFiles::CreateCompanyFolder(QStringLiteral(" SHAH 26 ")), QString());
    EXPECT_TRUE(QFile::exists(ProgramFolder() + QStringLiteral("/SHAH 26/DATA.Zorb")));
    EXPECT_NE(CompanyFiles::CreateCompanyFolder(QStringLiteral("SHAH 26")), QString());
    // The last name is 16 plain letters, so only its length can be the reason for refusing it.
    for (const char* bad : { "", "   ", "..", "../x", "ABCDEFGHIJKLMNOP" })
        EXPECT_NE(CompanyFiles::CreateCompanyFolder(QString::fromLatin1(bad)), QString()) << bad;
    // This path lies beside the program folder, not in it: the refusal must come before anything
    // is created.
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder() + QStringLiteral("/../x")));
}

TEST_F(FirstStart, AFailedCopyLeavesNoHalfFolder)
{
    QTemporaryDir empty;
    // An empty install folder leaves nothing to copy a new company from, so the creation fails
    // part way.
    qputenv("TAKABOOKS_INSTALL", empty.path().toLocal8Bit());
    EXPECT_NE(CompanyFiles::CreateCompanyFolder(QStringLiteral("BROKEN")), QString());
    // The variable holds for the whole process; left set, it would point later tests at a
    // temporary folder that is already deleted.
    qunsetenv("TAKABOOKS_INSTALL");
    EXPECT_FALSE(QDir(ProgramFolder() + QStringLiteral("/BROKEN")).exists());
}

// What a start finds of the company list: a damaged file is told apart from a missing, an empty
// or a sound one; it goes aside with its journal, and the last good copy takes its place.
TEST_F(FirstStart, ADamagedListGoesAsideAndItsLastGoodCopyComesBack)
{
    const QString list = Paths::CompanyListDatabase();
    State().CompanyListConnection = CompanyFiles::OpenCompanyList();
    State().CompanyListConnection.Execute(
        QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FolderExists) VALUES "
                       "('KEPT', 'KEPT', 'YES')"));
    // The plain INSERT above makes no copy; the first one comes from KeepCopies.
    EXPECT_FALSE(CompanyFiles::LastGoodListCopyTime().isValid());
    CompanyListRows(State().CompanyListConnection).KeepCopies();
    // Closed before the file is replaced below, since an open connection would go on using the old
    // file.
    State().CompanyListConnection.Close();
    EXPECT_TRUE(CompanyFiles::LastGoodListCopyTime().isValid());

    // A failed ASSERT in here leaves only the lambda, and the test goes on. The bytes are on disk
    // once f is closed at its end.
    auto write = [&list](const QByteArray& bytes) {
        QFile::remove(list);
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QFile sound(list);
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray good = sound.readAll();
    sound.close();
    // The overwritten case keeps the first 1024 bytes, SQLite's header among them, and the file's
    // length, so the header alone cannot reveal the damage.
    const struct {
        const char* Name;
        QByteArray Bytes; // none: no file
        CompanyFiles::ListState State;
    } cases[] = {
        { "sound", good, CompanyFiles::ListState::Sound },
        { "missing", QByteArray(), CompanyFiles::ListState::Missing },
        { "empty file", QByteArray(""), CompanyFiles::ListState::Missing },
        { "no database", QByteArray("this is no database at all, only words").repeated(200),
            CompanyFiles::ListState::Damaged },
        { "a page overwritten", good.left(1024) + QByteArray(good.size() - 1024, '\xff'),
            CompanyFiles::ListState::Damaged },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // isNull, not isEmpty: QByteArray() means no file, while QByteArray("") is written as a
        // file of zero bytes. Both count as Missing.
        if (c.Bytes.isNull())
            QFile::remove(list);
        else
            write(c.Bytes);
        QString reason;
        EXPECT_EQ(CompanyFiles::CheckCompanyList(&reason), c.State);
        // A reason is given exactly when the list is Damaged.
        EXPECT_EQ(reason.isEmpty(), c.State != CompanyFiles::ListState::Damaged) << reason.toStdString();
    }

    // The damaged one (and its journal) aside, the copy back in its place.
    QFile journal(list + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("left by a program that stopped");
    journal.close();
    // The time is passed in, so the name is predictable: 15 June 2026, 10:30 gives
    // 20260615-103000.
    const QString aside = CompanyFiles::SetAsideCompanyList(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    EXPECT_EQ(aside, QStringLiteral("dlf.Zorb.damaged-20260615-103000"));
    EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + u'/' + aside));
    EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + u'/' + aside + QStringLiteral("-journal")));
    // SQLite finds a journal by its database's name, so one left here would be taken for the
    // restored list's.
    EXPECT_FALSE(QFileInfo::exists(list + QStringLiteral("-journal")));
    EXPECT_EQ(CompanyFiles::PutBackLastGoodList(), QString());
    EXPECT_EQ(CompanyFiles::CheckCompanyList(), CompanyFiles::ListState::Sound);
    const Database back = CompanyFiles::OpenCompanyList();
    EXPECT_EQ(back.Scalar(QStringLiteral("SELECT CompanyName FROM tbl_CompanyMaster")).ToText(),
        QStringLiteral("KEPT"));
    // Never over a list that is there.
    EXPECT_NE(CompanyFiles::PutBackLastGoodList(), QString());
}

class CompanyConnection : public CompanyTest { };

TEST_F(CompanyConnection, ReportTablesArePrivateToEachConnection)
{
    ASSERT_TRUE(Db().TableExists(QStringLiteral("tbl_TempLedger")));
    const QStringList columns = Db().TableColumns(QStringLiteral("tbl_TempLedger"));
    ASSERT_FALSE(columns.isEmpty());
    // SQLite looks up an unqualified table name among the temporary tables first, so this row goes
    // into the connection's own table.
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_TempLedger (") + columns[0] + QStringLiteral(") VALUES (NULL)"));
    Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    EXPECT_EQ(other.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt(), 1);
    // The template's own table stays empty, and the flags row stays shared.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM main.tbl_TempLedger")).ToInt(), 0);
    // No temporary table hides tbl_TempTablesInUse, so its name still reaches the one in the
    // company file.
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT count(*) FROM temp.sqlite_master WHERE name = 'tbl_TempTablesInUse'"))
                  .ToInt(),
        0);
}

// Freed pages of the in-memory report tables are not zeroed; the company file's deleted rows still are.
TEST_F(CompanyConnection, OnlyTheCompanyFileZeroesWhatIsDeleted)
{
    // 2 is SQLite's value for keeping temporary tables in memory.
    EXPECT_EQ(Db().Scalar(QStringLiteral("PRAGMA temp_store")).ToInt(), 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("PRAGMA temp.secure_delete")).ToInt(), 0);
    // The company file keeps the library's own setting.
    const Database plain = Database::OpenMemory();
    // Compared with a fresh connection, not a fixed number, because the default depends on how
    // SQLite was built.
    EXPECT_EQ(Db().Scalar(QStringLiteral("PRAGMA main.secure_delete")).ToInt(),
        plain.Scalar(QStringLiteral("PRAGMA secure_delete")).ToInt());
}

} // namespace
