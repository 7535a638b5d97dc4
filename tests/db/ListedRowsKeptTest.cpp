#include "db/CompanyFiles.h"
#include "db/CompanyIdentity.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/CompanyRights.h"
#include "db/ProgramState.h"
#include "db/SchemaVersion.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"

#include "TestFixtures.h"
#include "TestFolders.h"
#include "Waits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <vector>

namespace {

// The companies of a program folder made by the version before companies kept their name, year and
// passwords in their own databases: ALPHA and BETA, each with read and write passwords of its own
// and the list's administrator password. The first start of this version writes them into each
// database; a start cut short, or a company in use then, is finished by the next start, so that a
// list lost later lists each company again with its own passwords.
class ListedRowsKept : public ProgramFolderTest {
protected:
    struct Company {
        const char* Folder;
        const char* Name;
        const char* Read;
        const char* Write;
    };
    static constexpr Company Companies[] = {
        { "ALPHA", "ALPHA TEXTILES", "ra", "wa" },
        { "BETA", "BETA PROCESSORS", "rb", "wb" },
    };

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        State().CompanyListConnection = CompanyFiles::OpenCompanyList();
        const QString boss = PasswordHash::Hash(QStringLiteral("boss"));
        for (const Company& c : Companies) {
            AddListedCompany(QString::fromLatin1(c.Folder), QString::fromLatin1(c.Name), QDate(2026, 4, 1));
            State().CompanyListConnection.Execute(
                QStringLiteral("UPDATE tbl_CompanyMaster SET PasswordRead = ?, PasswordWrite = ?, "
                               "PasswordAdministrator = ? WHERE FolderName = ?"),
                PasswordHash::Hash(QString::fromLatin1(c.Read)),
                PasswordHash::Hash(QString::fromLatin1(c.Write)), boss, QString::fromLatin1(c.Folder));
            // The company as the earlier version left it: no room for its name, year or passwords.
            const Database db = Database::Open(Paths::CompanyDatabase(QString::fromLatin1(c.Folder)));
            for (const char* column : { "CompanyName", "FromDate", "ToDate", "PasswordRead", "PasswordWrite",
                     "PasswordAdministrator", "PasswordsKept" })
                db.ExecScript(
                    QStringLiteral("ALTER TABLE tbl_CompanyTerms DROP COLUMN %1").arg(QLatin1String(column)));
            db.ExecScript(QStringLiteral("DROP TABLE tbl_ProgramVersion"));
            db.SetUserVersion(18);
        }
        // And the list, without the companies still to be written.
        State().CompanyListConnection.ExecScript(
            QStringLiteral("DROP TABLE tbl_CompaniesToKeep; DROP TABLE tbl_ProgramVersion;"));
        State().CompanyListConnection.SetUserVersion(4);
        State().CompanyListConnection.Close();
    }

    // A start of this version: the list opened, then the companies written.
    static void Start()
    {
        const Database list = CompanyFiles::OpenCompanyList();
        CompanyMaintenance::KeepListedRowsInCompanies(list);
    }

    // Every company holds its name, year and password hashes, at this program's structure, and the
    // list has none left to write.
    static void ExpectEveryCompanyKept()
    {
        for (const Company& c : Companies) {
            SCOPED_TRACE(c.Folder);
            const Database db = Database::Open(
                Paths::CompanyDatabase(QString::fromLatin1(c.Folder)), Database::Mode::ReadOnly);
            EXPECT_EQ(db.UserVersion(), TemplateSchemaVersion());
            const auto kept = CompanyIdentity::Read(db);
            ASSERT_TRUE(kept && kept->Hashes);
            EXPECT_EQ(kept->Name, QString::fromLatin1(c.Name));
            EXPECT_EQ(kept->From, QDate(2026, 4, 1));
            EXPECT_EQ(kept->To, QDate(2027, 3, 31));
            EXPECT_TRUE(PasswordHash::Verify(QString::fromLatin1(c.Read), kept->Hashes->Read.ToText()));
            EXPECT_TRUE(PasswordHash::Verify(QString::fromLatin1(c.Write), kept->Hashes->Write.ToText()));
            EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("boss"), kept->Hashes->Administrator.ToText()));
        }
        const Database list = CompanyFiles::OpenCompanyList();
        EXPECT_EQ(CompanyListRows(list).CompaniesToKeep(), QStringList());
    }

    // The list and its last good copy lost: each company listed again opens with its own
    // passwords, and with nothing typed not at all.
    static void ExpectEachListedAgainWithItsOwnPasswords()
    {
        QFile::remove(Paths::CompanyListDatabase());
        QFile::remove(Paths::CompanyListDatabase() + QStringLiteral("-journal"));
        QFile::remove(CompanyListRows::LastGoodCopyPath());
        const Database list = CompanyFiles::OpenCompanyList();
        const CompanyListRows rows(list);
        for (const Company& c : Companies) {
            SCOPED_TRACE(c.Folder);
            const QString folder = QString::fromLatin1(c.Folder);
            rows.ListAgain(CompanyListRows::ReadFolder(folder, QDate(2026, 4, 1), QDate(2027, 3, 31)));
            const auto listed = rows.ShownCompany(folder);
            ASSERT_TRUE(listed);
            EXPECT_EQ(listed->Name, QString::fromLatin1(c.Name));
            EXPECT_EQ(CompanyRights::AccessRightFor(QString(), listed->Columns), std::nullopt);
            EXPECT_EQ(CompanyRights::AccessRightFor(QString::fromLatin1(c.Read), listed->Columns),
                CompanyRights::Level::Read);
            EXPECT_EQ(CompanyRights::AccessRightFor(QString::fromLatin1(c.Write), listed->Columns),
                CompanyRights::Level::Write);
        }
    }
};

// A company another program has open at the first start is passed over then, and stays to be
// written: the next start writes it.
TEST_F(ListedRowsKept, ACompanyInUseAtTheFirstStartIsWrittenByTheNext)
{
    const QString markers = Paths::CompanyFolder(QStringLiteral("BETA")) + QStringLiteral("/inuse");
    ASSERT_TRUE(QDir().mkpath(markers));
    ASSERT_TRUE(QFile(markers + QStringLiteral("/elsewhere-77")).open(QIODevice::WriteOnly));
    Start();
    {
        const Database list = CompanyFiles::OpenCompanyList();
        EXPECT_EQ(CompanyListRows(list).CompaniesToKeep(), QStringList { QStringLiteral("BETA") });
    }
    ASSERT_TRUE(QFile::remove(markers + QStringLiteral("/elsewhere-77")));
    Start();
    ExpectEveryCompanyKept();
    ExpectEachListedAgainWithItsOwnPasswords();
}

// The first start killed at any step of its writes: the next start finishes every company, the
// one it was writing and those it had not reached.
TEST_F(ListedRowsKept, AFirstStartKilledAnywhereIsFinishedByTheNext)
{
    const QString pristine = TempPath(QStringLiteral("pristine"));
    const QString program = ProgramFolder();
    ASSERT_TRUE(QDir().rename(program, pristine));
    const auto copyFolder = [](const QString& from, const QString& to) {
        QDir().mkpath(to);
        QDirIterator it(
            from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = to + path.mid(from.size());
            if (it.fileInfo().isDir())
                QDir().mkpath(target);
            else if (!QFile::copy(path, target))
                return false;
        }
        return true;
    };
    const auto run = [&](QProcess& p, int killAt) {
        QDir(program).removeRecursively();
        if (!copyFolder(pristine, program))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAKABOOKS_HOME"), program);
        p.setProcessEnvironment(env);
        p.setProgram(TestProgram(QStringLiteral("listed_rows_keeper")));
        p.setArguments({ QStringLiteral("kill=%1").arg(killAt) });
        p.start();
        return p.waitForStarted(Wait::Ms(10000)) && p.waitForFinished(Wait::Ms(60000));
    };

    int steps = 0;
    {
        QProcess p;
        ASSERT_TRUE(run(p, 0));
        steps = StepsDone(p);
        ASSERT_GT(steps, 2);
        ExpectEveryCompanyKept();
    }
    // Steps spread over the whole start, and each of the last, where the last company's writes
    // commit.
    std::vector<int> kills;
    for (int k = 1; k < steps - 6; k += std::max(1, steps / 20))
        kills.push_back(k);
    for (int k = std::max(1, steps - 6); k <= steps; ++k)
        kills.push_back(k);
    for (const int killAt : kills) {
        SCOPED_TRACE(killAt);
        QProcess p;
        ASSERT_TRUE(run(p, killAt));
        Start();
        ExpectEveryCompanyKept();
    }
    // And the list lost after the last of them.
    ExpectEachListedAgainWithItsOwnPasswords();
    RecordProperty("Steps", steps);
}

} // namespace
