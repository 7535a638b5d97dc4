#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>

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
    EXPECT_EQ(list.Scalar(QStringLiteral("SELECT count(*) FROM tbl_CompanyMaster")).ToInt(), 0);
}

TEST_F(FirstStart, ACompanyFolderIsMadeOnlyWhereNoneIs)
{
    EXPECT_EQ(CompanyFiles::CreateCompanyFolder(QStringLiteral(" SHAH 26 ")), QString());
    EXPECT_TRUE(QFile::exists(ProgramFolder() + QStringLiteral("/SHAH 26/DATA.Zorb")));
    EXPECT_NE(CompanyFiles::CreateCompanyFolder(QStringLiteral("SHAH 26")), QString());
    for (const char* bad : { "", "   ", "..", "../x", "ABCDEFGHIJKLMNOP" })
        EXPECT_NE(CompanyFiles::CreateCompanyFolder(QString::fromLatin1(bad)), QString()) << bad;
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder() + QStringLiteral("/../x")));
}

TEST_F(FirstStart, AFailedCopyLeavesNoHalfFolder)
{
    QTemporaryDir empty;
    qputenv("TAKABOOKS_INSTALL", empty.path().toLocal8Bit());
    EXPECT_NE(CompanyFiles::CreateCompanyFolder(QStringLiteral("BROKEN")), QString());
    qunsetenv("TAKABOOKS_INSTALL");
    EXPECT_FALSE(QDir(ProgramFolder() + QStringLiteral("/BROKEN")).exists());
}

class CompanyConnection : public CompanyTest { };

TEST_F(CompanyConnection, ReportTablesArePrivateToEachConnection)
{
    ASSERT_TRUE(Db().TableExists(QStringLiteral("tbl_TempLedger")));
    const QStringList columns = Db().TableColumns(QStringLiteral("tbl_TempLedger"));
    ASSERT_FALSE(columns.isEmpty());
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_TempLedger (") + columns[0] + QStringLiteral(") VALUES (NULL)"));
    Database other = CompanyFiles::OpenCompanyDatabase(State().DatabasePath);
    EXPECT_EQ(other.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt(), 1);
    // The template's own table stays empty, and the flags row stays shared.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM main.tbl_TempLedger")).ToInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT count(*) FROM temp.sqlite_master WHERE name = 'tbl_TempTablesInUse'"))
                  .ToInt(),
        0);
}

// Freed pages of the in-memory report tables are not zeroed; the company file's deleted rows still are.
TEST_F(CompanyConnection, OnlyTheCompanyFileZeroesWhatIsDeleted)
{
    EXPECT_EQ(Db().Scalar(QStringLiteral("PRAGMA temp_store")).ToInt(), 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("PRAGMA temp.secure_delete")).ToInt(), 0);
    // The company file keeps the library's own setting.
    const Database plain = Database::OpenMemory();
    EXPECT_EQ(Db().Scalar(QStringLiteral("PRAGMA main.secure_delete")).ToInt(),
        plain.Scalar(QStringLiteral("PRAGMA secure_delete")).ToInt());
}

} // namespace
