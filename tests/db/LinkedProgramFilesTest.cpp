#include "db/CompanyListRows.h"
#include "db/ProgramState.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

// A file of the program's own that it reads, and what a reading of it finds.
struct ReadFile {
    const char* Name;
    std::function<QString()> Path;
    std::function<QString()> Found; // what the program takes from the file, in words
};

// The open company TEST keeps its files as the program writes them. Each file is moved out of the
// program folder and a link to it planted in its place: the program reads as if it were missing.
class LinkedProgramFiles : public CompanyTest { };

TEST_F(LinkedProgramFiles, AFileOfTheProgramIsNeverReadThroughALink)
{
    const ReadFile files[] = {
        { "config.ini", [] { return Paths::ConfigFile(); },
            [] {
                Settings::Reload();
                return Settings::Calculator();
            } },
        { "odbc.ini", [] { return DataSourceRegistry::RegistryPath(); },
            [] { return DataSourceRegistry::ResolveDsn(QStringLiteral("PLANTED")); } },
        { "CompanyListRow.json", [] { return CompanyListRows::FolderRowPath(QStringLiteral("TEST")); },
            [] {
                const CompanyListRows::FolderCompany c = CompanyListRows::ReadFolder(
                    QStringLiteral("TEST"), QDate(2026, 4, 1), QDate(2027, 3, 31));
                return c.KeptRow || c.RowNotBelieved ? c.Row.value(QStringLiteral("CompanyName")).ToText()
                                                     : QString();
            } },
    };
    ASSERT_TRUE(Settings::Write(QStringLiteral("CALCULATOR"), QStringLiteral("/planted/calc")));
    ASSERT_TRUE(
        DataSourceRegistry::WriteDsnRegistry(QStringLiteral("/planted/driver"), QStringLiteral("PLANTED")));
    CompanyListRows(State().CompanyListConnection).KeepCopies();
    QTemporaryDir elsewhere;
    for (const ReadFile& f : files) {
        SCOPED_TRACE(f.Name);
        const QString path = f.Path();
        const QString found = f.Found();
        ASSERT_FALSE(found.isEmpty()); // read where it is
        const QString moved = elsewhere.filePath(QString::fromLatin1(f.Name));
        ASSERT_TRUE(QFile::rename(path, moved));
        ASSERT_TRUE(QFile::link(moved, path));
        EXPECT_NE(f.Found(), found);
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
}

} // namespace
