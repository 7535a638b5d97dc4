#include "app/StartUp.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/Settings.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Anyone who may write in the program folder may put a named pipe, a folder or a socket where the
// program keeps a file. The names are found by walking what the start opens (reads and writes,
// its own and the database library's) on its three roads: a list in its place, a list lost with its
// last good copy kept, and both lost with the company folders to list again. Then each name, in a
// program folder of its own, gets each of the three in its place, and the start runs again on its
// road: it ends, and names what stood there.
class NotFilesAtStart : public ProgramFolderTest {
protected:
    enum class Road { ListThere, ListLost, ListAndCopyLost };

    // A fresh program folder with a company "TEST" as a first start makes it, closed, and the road
    // prepared.
    void FreshFolder(Road road)
    {
        Forms::Reset();
        ResetProgramState();
        round_ = std::make_unique<QTemporaryDir>();
        program_ = round_->filePath(QStringLiteral("program"));
        qputenv("TAKABOOKS_HOME", QFile::encodeName(program_));
        Settings::Reload();
        CompanyFiles::PrepareProgramFolder();
        MakeAndOpenCompany(QStringLiteral("TEST"), QStringLiteral("TEST COMPANY"), QDate(2026, 4, 1));
        CompanyListRows(State().CompanyListConnection).KeepCopies();
        ResetProgramState();
        const QString list = Paths::CompanyListDatabase();
        if (road != Road::ListThere) {
            QFile::remove(list);
            QFile::remove(list + QStringLiteral("-journal"));
        }
        if (road == Road::ListAndCopyLost)
            QFile::remove(CompanyListRows::LastGoodCopyPath());
    }

    // The start as a user meets it, every question agreed to; what it told.
    QString Start()
    {
        dialogs->Clear();
        dialogs->AgreeToEverything(true);
        OpenCompanyList();
        const QString told = dialogs->Texts().join(u'\n');
        Forms::Reset();
        ResetProgramState();
        return told;
    }

    // Every name of a file the start opens on each road, with the road. The names a run draws for
    // itself (its marker and run files, parts) and folders are left out.
    std::set<std::pair<QString, Road>> Walk()
    {
        std::set<std::pair<QString, Road>> names;
        for (const Road road : { Road::ListThere, Road::ListLost, Road::ListAndCopyLost }) {
            FreshFolder(road);
            std::mutex lock;
            QStringList opened;
            const auto witness = [&](const QString& path) {
                const std::lock_guard guard(lock);
                opened << path;
            };
            ProtectedFiles::SetWitness(witness);
            ProtectedFiles::SetReadWitness(witness);
            Start();
            ProtectedFiles::SetWitness({});
            ProtectedFiles::SetReadWitness({});
            for (const QString& path : opened) {
                const QString name = path.mid(program_.size() + 1);
                if (!path.startsWith(program_ + u'/') || name.startsWith(QStringLiteral("inuse.runs/"))
                    || name.contains(QStringLiteral("inuse/")) || name.contains(QStringLiteral(".part-"))
                    || QFileInfo(path).isDir())
                    continue;
                names.emplace(name, road);
            }
        }
        return names;
    }

    // Puts a named pipe, a folder or a socket at `path`.
    static void Plant(const QString& kind, const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (kind == QStringLiteral("named pipe")) {
            ASSERT_EQ(::mkfifo(name.constData(), 0660), 0);
        } else if (kind == QStringLiteral("folder")) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
            std::copy(name.begin(), name.end(), address.sun_path);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        }
    }

    std::unique_ptr<QTemporaryDir> round_;
    QString program_;
};

TEST_F(NotFilesAtStart, TheStartEndsAndNamesWhatStandsWhereItOpensAFile)
{
    const std::set<std::pair<QString, Road>> names = Walk();
    // The program's own names are there: the walk saw the start open them, the last good copy of
    // the list also where it is read in place of the list.
    for (const auto& [name, road] :
        std::initializer_list<std::pair<const char*, Road>> { { "config.ini", Road::ListThere },
            { "odbc.ini", Road::ListThere }, { "dlf.Zorb", Road::ListThere },
            { "dlf.Zorb.lastgood", Road::ListLost }, { "TEST/DATA.Zorb", Road::ListAndCopyLost },
            { "TEST/CompanyListRow.json", Road::ListAndCopyLost } })
        EXPECT_TRUE(names.count({ QString::fromLatin1(name), road })) << name;

    for (const auto& [name, road] : names) {
        for (const char* planted : { "named pipe", "folder", "socket" }) {
            const QString kind = QString::fromLatin1(planted);
            FreshFolder(road);
            const QString path = program_ + u'/' + name;
            SCOPED_TRACE(QStringLiteral("%1 at %2 on road %3").arg(kind, name).arg(int(road)).toStdString());
            QFile::remove(path);
            Plant(kind, path);
            const QString told = Start();
            // Only a journal left without its database goes: the database library removes it as
            // it makes the database anew (and then writes its own). All else stands as planted,
            // named.
            if (name.endsWith(QStringLiteral("-journal")) && ProtectedFiles::NotAFile(path).isEmpty())
                continue;
            EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
            EXPECT_EQ(ProtectedFiles::NotAFile(path), QStringLiteral("a ") + kind) << told.toStdString();
        }
    }
}

// A named pipe or a folder at the data source registry or at the log is told before anything else
// at the start, in one box naming it and what it is; the registry's failure is not told again
// without its cause, and the log's lines are said to go to the standard error.
TEST_F(NotFilesAtStart, ThePlantedRegistryOrLogIsToldFirstInOneBox)
{
    const struct {
        const char* Name;
        bool Log;
    } files[] = { { "odbc.ini", false }, { "takabooks.log", true } };
    for (const auto& file : files) {
        for (const char* planted : { "named pipe", "folder" }) {
            FreshFolder(Road::ListThere);
            const QString path = program_ + u'/' + QString::fromLatin1(file.Name);
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QString::fromLatin1(planted), path).toStdString());
            QFile::remove(path);
            Plant(QString::fromLatin1(planted), path);
            dialogs->Clear();
            dialogs->AgreeToEverything(true);
            OpenCompanyList();
            const QStringList told = dialogs->Texts();
            Forms::Reset();
            ResetProgramState();
            ASSERT_FALSE(told.isEmpty());
            EXPECT_TRUE(
                told[0].contains(QStringLiteral("%1 (a %2)")
                                     .arg(QDir::toNativeSeparators(path), QString::fromLatin1(planted))))
                << told.join(u'|').toStdString();
            EXPECT_EQ(told[0].contains(QStringLiteral("log goes to its standard error")), file.Log);
            EXPECT_EQ(told.filter(QDir::toNativeSeparators(path)).size(), 1) << told.join(u'|').toStdString();
            EXPECT_TRUE(told.filter(QStringLiteral("Can't create database ODBC.")).isEmpty());
            EXPECT_EQ(ProtectedFiles::NotAFile(path), QStringLiteral("a ") + QString::fromLatin1(planted));
        }
    }
}

} // namespace
