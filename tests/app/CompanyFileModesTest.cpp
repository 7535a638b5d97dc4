#include "app/CompanyClosing.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/ProgramState.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include "OwnTempFolder.h"
#include "TestFixtures.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <sys/stat.h>

namespace {

// The usual umask, which lets others read what a program makes unless it says otherwise.
class CompanyFileModes : public CompanyTest {
protected:
    void SetUp() override
    {
        mask_ = ::umask(022);
        CompanyTest::SetUp();
    }
    void TearDown() override
    {
        CompanyTest::TearDown();
        ::umask(mask_);
    }
    // Every file under the folders as they stand now, with its permissions, kept by path.
    void Look(const QStringList& folders)
    {
        for (const QString& folder : folders) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                seen_[it.filePath()] |= it.fileInfo().permissions();
            }
        }
    }
    // The files seen that others may read or write: none, the log (which names companies and
    // their folders), the settings and the markers of running programs among them.
    QStringList OpenToOthers() const
    {
        QStringList open;
        for (const auto& [path, permissions] : seen_)
            if (permissions & (QFileDevice::ReadOther | QFileDevice::WriteOther))
                open << path;
        return open;
    }
    size_t Seen() const { return seen_.size(); }

private:
    mode_t mask_ = 0;
    std::map<QString, QFileDevice::Permissions> seen_;
};

// Every file that holds the company or the list's password hashes, the work files and parts
// among them while they are there, is made for its owner and group only: a list change, a zip
// backup, an exit copy, a year end and a damaged list set aside for its last good copy.
TEST_F(CompanyFileModes, NoFileOfACompanyOrTheListIsOpenToOthers)
{
    OwnTempFolder temp;
    QTemporaryDir chosen;
    const QString exitCopies = Paths::ExitBackupFolder();
    ASSERT_TRUE(QDir().mkpath(exitCopies));
    const QStringList everywhere { ProgramFolder(), temp.Path(), chosen.path(), exitCopies };
    const Database& list = State().CompanyListConnection;

    CompanyListRows(list).UpdateCompany(
        QStringLiteral("TEST"), QStringLiteral("RENAMED"), QDate(2026, 4, 1), QDate(2027, 3, 31), true);
    const auto zip
        = CompanyMaintenance::BackupOpenCompany(list, QStringLiteral("TEST"), chosen.path(), [&](int) {
              Look(everywhere);
              return true;
          });
    ASSERT_EQ(zip.Error, QString());
    CompanyClosing::ExitBackup();
    YearEnd::Run(Db(), list, QStringLiteral("TEST"), QStringLiteral("NEXT"), QDate(2027, 3, 31),
        [&](int) { Look(everywhere); });
    State().CompanyListConnection.Close();
    Log::Write(QStringLiteral("A fault met."));
    ASSERT_NE(CompanyFiles::SetAsideCompanyList(QDateTime(QDate(2026, 6, 15), QTime(11, 0))), QString());
    ASSERT_EQ(CompanyFiles::PutBackLastGoodList(), QString());
    Look(everywhere);

    for (const QString& made : { chosen.filePath(QStringLiteral("TEST.1.Zip")),
             Paths::CompanyDatabase(QStringLiteral("NEXT")), CompanyListRows::LastGoodCopyPath(),
             CompanyListRows::FolderRowPath(QStringLiteral("NEXT")), Paths::CompanyListDatabase() })
        EXPECT_TRUE(QFileInfo::exists(made)) << made.toStdString();
    EXPECT_EQ(QDir(exitCopies).entryList(QDir::Files).size(), 1);
    EXPECT_GT(Seen(), size_t(10));
    EXPECT_EQ(OpenToOthers().join(u'\n').toStdString(), "");
}

// Files an earlier version made readable by others (a database grows in place and keeps the mode
// it was made with) get the company files' mode at the next start, whatever they are: found by
// walking the program folder, not by their names. A file others may run is not the program's and
// keeps its mode; a link is told, and neither followed nor changed.
TEST_F(CompanyFileModes, AStartGivesTheFilesAnEarlierVersionMadeTheirMode)
{
    Log::Write(QStringLiteral("A fault met."));
    CompanyListRows(State().CompanyListConnection).KeepCopies();
    QFile tool(ProgramFolder() + QStringLiteral("/tool.sh"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    QTemporaryDir elsewhere;
    const QString kept = elsewhere.filePath(QStringLiteral("kept"));
    QFile(kept).open(QIODevice::WriteOnly);
    const QString link = Paths::CompanyFolder(QStringLiteral("TEST")) + QStringLiteral("/notes.txt");
    ASSERT_TRUE(QFile::link(kept, link));
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0644), 0);
    auto files = [this] {
        std::map<QString, mode_t> modes;
        QDirIterator it(ProgramFolder(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            struct stat st { };
            ::lstat(QFile::encodeName(it.next()).constData(), &st);
            modes[it.filePath()] = st.st_mode & 07777;
        }
        return modes;
    };
    for (const auto& [path, mode] : files())
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), path == tool.fileName() ? 0755 : 0644), 0);
    State().CompanyConnection.Close();
    State().CompanyListConnection.Close();

    EXPECT_EQ(CompanyFiles::PrepareProgramFolder(), QStringList { link });

    const auto after = files();
    EXPECT_GT(after.size(), size_t(6));
    for (const QString& name : { QStringLiteral("takabooks.log"), QStringLiteral("dlf.Zorb"),
             QStringLiteral("TEST/DATA.Zorb"), QStringLiteral("TEST/CompanyListRow.json") })
        EXPECT_TRUE(after.count(ProgramFolder() + u'/' + name)) << name.toStdString();
    for (const auto& [path, mode] : after)
        EXPECT_EQ(mode, path == tool.fileName() ? mode_t(0755) : mode_t(0660)) << path.toStdString();
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0644));
}

} // namespace
