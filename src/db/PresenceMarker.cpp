#include "db/PresenceMarker.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PresenceMarker {
namespace {

QString Host()
{
    QString host = QSysInfo::machineHostName();
    host.replace(u'-', u'_').replace(u'/', u'_');
    return host.isEmpty() ? QStringLiteral("host") : host;
}

// Drawn once per program: a pid alone repeats across machines and over time.
QString StartToken()
{
    static const QString token
        = u't' + QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return token;
}

QString PresenceMarkerFolder(const QString& companyFolder)
{
    return companyFolder + QStringLiteral("/inuse");
}

// Holds no company: its name is not one a company folder can have.
QString RunsFolder()
{
    return QDir(Paths::ProgramFolder()).filePath(QStringLiteral("inuse.runs"));
}

// No symbolic link on the way to the folder: what is in it is the program's own.
bool Unlinked(const QString& folder)
{
    return ProtectedFiles::LinkOnTheWay(folder).isEmpty();
}

bool ProcessGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// A run's file, locked for as long as the object lives; the file goes with it.
class RunFile {
public:
    static std::unique_ptr<RunFile> Hold(const QString& path)
    {
        const QByteArray p = QFile::encodeName(path);
        // A start that found the file before it was locked may have taken it away: made again.
        for (int tries = 0; tries < 5; ++tries) {
            auto file = std::make_unique<QFile>(path);
            if (!ProtectedFiles::OpenFile(*file).Ok() || ::flock(file->handle(), LOCK_EX | LOCK_NB) != 0)
                return nullptr;
            struct stat held { };
            struct stat named { };
            if (::fstat(file->handle(), &held) == 0 && ::lstat(p.constData(), &named) == 0
                && held.st_ino == named.st_ino && held.st_dev == named.st_dev)
                return std::unique_ptr<RunFile>(new RunFile(p, std::move(file)));
        }
        return nullptr;
    }
    ~RunFile() { ::unlink(path_.constData()); }
    RunFile(const RunFile&) = delete;
    RunFile& operator=(const RunFile&) = delete;
    const QByteArray& Path() const { return path_; }

private:
    RunFile(QByteArray path, std::unique_ptr<QFile> file)
        : path_(std::move(path))
        , file_(std::move(file))
    {
    }
    QByteArray path_;
    std::unique_ptr<QFile> file_; // closed, and so unlocked, after the file is gone
};

std::unique_ptr<RunFile>& OwnRun()
{
    static std::unique_ptr<RunFile> run;
    return run;
}

// Whether the run is still going: its file is there and locked. A run found ended loses its
// file. What cannot be told (a file that cannot be opened) is taken as running.
bool RunGoing(const QString& run)
{
    if (run == OwnName())
        return true;
    const QByteArray p = QFile::encodeName(RunsFolder() + u'/' + run);
    // A link named as a run is no run's file: never opened through, and taken as running.
    const int fd = ::open(p.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    ::unlink(p.constData());
    ::close(fd);
    return false;
}

const QRegularExpression& RunForm()
{
    // host, pid and, in the present form, the start token; then the end, "-" or ".".
    static const QRegularExpression form(QStringLiteral("^([^-/\\\\]+)-([0-9]+)(-t[0-9a-f]{8})?(?=$|[-.])"));
    return form;
}

} // namespace

QString OwnName()
{
    return Host() + u'-' + QString::number(QCoreApplication::applicationPid()) + u'-' + StartToken();
}

void HoldOwnRun()
{
    const QByteArray path = QFile::encodeName(RunsFolder() + u'/' + OwnName());
    auto& own = OwnRun();
    if (own && own->Path() == path && QFile::exists(QFile::decodeName(path)))
        return;
    own.reset();
    ProtectedFiles::MakeFolder(RunsFolder());
    own = RunFile::Hold(QFile::decodeName(path));
    if (!own)
        Log::Write(QStringLiteral("The file %1 cannot be held: other programs may take this one for ended.")
                       .arg(QFile::decodeName(path)));
}

void Start()
{
    HoldOwnRun();
    const QString own = OwnName();
    if (Unlinked(RunsFolder()))
        for (const QString& run : QDir(RunsFolder()).entryList(QDir::Files))
            if (run != own)
                RunGoing(run);
    const QDir program(Paths::ProgramFolder());
    for (const QString& folder : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QDir markers(PresenceMarkerFolder(program.filePath(folder)));
        if (!Unlinked(markers.path()) || !markers.exists())
            continue;
        for (const QString& name : markers.entryList(QDir::Files))
            if (IsRunName(name) && LeftByEndedProgram(name))
                QFile::remove(markers.filePath(name));
    }
}

bool Create(const QString& companyFolder, int* error)
{
    HoldOwnRun();
    QFile f(PresenceMarkerFolder(companyFolder) + u'/' + OwnName());
    ProtectedFiles::Result made = ProtectedFiles::MakeFolder(PresenceMarkerFolder(companyFolder));
    if (made.Ok())
        made = ProtectedFiles::OpenFile(f);
    if (!made.Ok()) {
        if (error)
            *error = made.Error;
        return false;
    }
    f.resize(0);
    f.write(QCoreApplication::applicationFilePath().toUtf8());
    return true;
}

void Remove(const QString& companyFolder)
{
    if (Unlinked(PresenceMarkerFolder(companyFolder)))
        QFile::remove(PresenceMarkerFolder(companyFolder) + u'/' + OwnName());
}

QStringList Others(const QString& companyFolder)
{
    QStringList others;
    const QString own = OwnName();
    // Markers behind a link are no program's: nothing is removed through it.
    if (!Unlinked(PresenceMarkerFolder(companyFolder)))
        return others;
    for (const QString& name : QDir(PresenceMarkerFolder(companyFolder)).entryList(QDir::Files)) {
        if (name == own)
            continue;
        // A program that ended without closing the company left its marker.
        if (IsRunName(name) && LeftByEndedProgram(name)) {
            QFile::remove(PresenceMarkerFolder(companyFolder) + u'/' + name);
            continue;
        }
        others << name;
    }
    return others;
}

bool LeftByEndedProgram(const QString& name)
{
    const QRegularExpressionMatch m = RunForm().match(name);
    if (!m.hasMatch())
        return false;
    if (m.capturedLength(3) > 0)
        return !RunGoing(m.captured(1) + u'-' + m.captured(2) + m.captured(3));
    // The older form tells nothing of a run on another machine.
    return m.captured(1) == Host() && ProcessGone(m.captured(2).toLongLong());
}

bool IsRunName(const QString& name)
{
    const QRegularExpressionMatch m = RunForm().match(name);
    return m.hasMatch() && m.capturedLength() == name.size();
}

bool Clear(const QString& companyFolder, const QString& marker)
{
    if (marker.contains(u'/') || marker.startsWith(u'.') || !Unlinked(PresenceMarkerFolder(companyFolder)))
        return false;
    return QFile::remove(PresenceMarkerFolder(companyFolder) + u'/' + marker);
}

std::shared_ptr<void> HoldRun(const QString& run)
{
    if (!IsRunName(run))
        return nullptr;
    ProtectedFiles::MakeFolder(RunsFolder());
    return std::shared_ptr<RunFile>(RunFile::Hold(RunsFolder() + u'/' + run).release());
}

} // namespace PresenceMarker
