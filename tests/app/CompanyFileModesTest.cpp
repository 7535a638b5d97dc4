#include "app/CompanyClosing.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include "OwnTempFolder.h"
#include "TestFixtures.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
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
    // The files seen that others may read or write, but the program folder's settings, data
    // sources and log, and the markers of running programs, which hold nothing of a company.
    QStringList OpenToOthers() const
    {
        static const QRegularExpression noCompany(
            QStringLiteral("/(config\\.ini|odbc\\.ini|takabooks\\.log|inuse/[^/]+|inuse\\.runs/[^/]+)$"));
        QStringList open;
        for (const auto& [path, permissions] : seen_)
            if ((permissions & (QFileDevice::ReadOther | QFileDevice::WriteOther))
                && !noCompany.match(path).hasMatch())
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

} // namespace
