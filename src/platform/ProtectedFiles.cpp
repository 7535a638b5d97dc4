#include "platform/ProtectedFiles.h"

#include "platform/FileFault.h"
#include "platform/PartFile.h"
#include "platform/Paths.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ProtectedFiles {
namespace {

constexpr mode_t FileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;

struct WitnessSlot {
    std::atomic<bool> Set { false };
    std::mutex Lock;
    std::function<void(const QString&)> Told;
};

WitnessSlot& TheWitness()
{
    static WitnessSlot slot;
    return slot;
}

WitnessSlot& TheReadWitness()
{
    static WitnessSlot slot;
    return slot;
}

// The names met that are not files, each once.
struct NotFilesSlot {
    std::mutex Lock;
    QStringList Met;
};

NotFilesSlot& TheNotFiles()
{
    static NotFilesSlot slot;
    return slot;
}

QString Cleaned(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool IsLink(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

enum class Links { Refused, Followed };

// Opens a regular file without following a link (unless `links` says), made with the mode when
// `flags` create it and it was missing. A FIFO or device put where a file should be is refused
// rather than waited on: opened without waiting, then looked at through the descriptor, so that
// what is checked is what was opened.
int OpenNoFollow(const QString& path, int flags, int* error, Links links = Links::Refused)
{
    auto fail = [error](int why) {
        if (error)
            *error = why;
        return -1;
    };
    if (flags & (O_WRONLY | O_RDWR | O_CREAT))
        Witness(path);
    else
        WitnessRead(path);
    if (links == Links::Refused && !LinkOnTheWay(path).isEmpty())
        return fail(ELOOP);
    const QByteArray name = QFile::encodeName(path);
    const int common = (links == Links::Refused ? O_NOFOLLOW : 0) | O_CLOEXEC | O_NONBLOCK;
    bool made = false;
    int fd = -1;
    if (flags & O_CREAT) {
        fd = ::open(name.constData(), flags | O_EXCL | common, FileMode);
        made = fd >= 0;
        if (fd < 0 && errno == EEXIST && !(flags & O_EXCL))
            fd = ::open(name.constData(), (flags & ~O_CREAT) | common);
    } else {
        fd = ::open(name.constData(), flags | common);
    }
    if (fd < 0) {
        const int why = errno;
        // A folder, or a named pipe or socket that nothing reads, refused by the open itself.
        if (why == EISDIR || why == ENXIO || why == EEXIST)
            NoteNotAFile(path);
        return fail(why);
    }
    struct stat st { };
    int why = 0;
    if (::fstat(fd, &st) != 0)
        why = errno;
    else if (!S_ISREG(st.st_mode))
        why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        why = errno;
    // The group's bits the umask took, on the open file.
    else if (made && ::fchmod(fd, FileMode) != 0)
        why = errno;
    if (why != 0) {
        ::close(fd);
        if (made)
            ::unlink(name.constData());
        else if (why == EISDIR || why == EINVAL)
            NoteNotAFile(path);
        return fail(why);
    }
    return fd;
}

bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

Copied Failed(Copied::Fault fault, const QString& why = {})
{
    Copied result;
    result.Failed = fault;
    result.Why = why;
    return result;
}

// Copies `in` into the open file `fd` a piece at a time; the fault and its words when it fails.
Copied Pour(QFile& in, int fd, const QString& shownAs, const std::function<bool(double)>& piece)
{
    const qint64 size = in.size();
    qint64 done = 0;
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return Failed(Copied::Fault::Read, FileFault::Words(in));
        if (!WriteAll(fd, buffer.constData(), buffer.size()))
            return Failed(Copied::Fault::Write, Why(errno, shownAs));
        done += buffer.size();
        if (piece && !piece(size > 0 ? double(done) / double(size) : 1.0))
            return Failed(Copied::Fault::Stopped);
    }
    return {};
}

// Removes `name` in the open folder `parent`: a folder with all it holds, anything else (a link
// among them) by its name alone.
bool RemoveTree(int parent, const char* name)
{
    if (::unlinkat(parent, name, 0) == 0)
        return true;
    if (errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<std::string> names;
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string n = entry->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(dir);
    }
    bool removed = true;
    for (const std::string& n : names)
        removed = RemoveTree(fd, n.c_str()) && removed;
    ::close(fd);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && removed;
}

} // namespace

QFileDevice::Permissions Mode()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup;
}

QString LinkOnTheWay(const QString& path)
{
    const QString clean = Cleaned(path);
    const QString program = Cleaned(Paths::ProgramFolder());
    if (!clean.startsWith(program + u'/'))
        return IsLink(clean) ? clean : QString();
    QString at = program;
    for (const QString& part : clean.mid(program.size() + 1).split(u'/', Qt::SkipEmptyParts)) {
        at += u'/' + part;
        struct stat st { };
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0)
            return {};
        if (S_ISLNK(st.st_mode))
            return at;
    }
    return {};
}

QString ResolvedAbove(const QString& path)
{
    const QString clean = Cleaned(path);
    const QString program = Cleaned(Paths::ProgramFolder());
    if (clean.startsWith(program + u'/')) {
        const QString resolved = QFileInfo(program).canonicalFilePath();
        return resolved.isEmpty() ? clean : resolved + clean.mid(program.size());
    }
    const QFileInfo info(clean);
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    return folder.isEmpty() ? clean : QDir(folder).filePath(info.fileName());
}

QString Why(int error, const QString& path)
{
    if (const QString what = NotAFile(path); error != 0 && error != ELOOP && !what.isEmpty())
        return QStringLiteral("%1 is %2, not a file, and the program reads and writes only files there "
                              "(anyone who may write in its folder can put one there: remove it)")
            .arg(QDir::toNativeSeparators(Cleaned(path)), what);
    if (error != ELOOP)
        return FileFault::Words(error);
    const QString link = LinkOnTheWay(path);
    return QStringLiteral("%1 is a symbolic link, and the program writes nothing through a link (anyone who "
                          "may write in its folder can put one there: remove it)")
        .arg(QDir::toNativeSeparators(link.isEmpty() ? path : link));
}

QString NotAFile(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

void NoteNotAFile(const QString& path)
{
    const QString clean = Cleaned(path);
    if (NotAFile(clean).isEmpty() || !clean.startsWith(Cleaned(Paths::ProgramFolder()) + u'/'))
        return;
    NotFilesSlot& slot = TheNotFiles();
    const std::lock_guard guard(slot.Lock);
    if (!slot.Met.contains(clean))
        slot.Met << clean;
}

QStringList TakeNotFilesMet()
{
    NotFilesSlot& slot = TheNotFiles();
    const std::lock_guard guard(slot.Lock);
    return std::exchange(slot.Met, {});
}

bool OpenNew(QFile& file, int* error)
{
    const int fd = OpenNoFollow(file.fileName(), O_WRONLY | O_CREAT | O_EXCL, error);
    return fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
}

bool OpenTemporary(QTemporaryFile& file)
{
    // Made for the owner alone; the group's bits set on the open file, which may have no name.
    if (!file.open())
        return false;
    if (::fchmod(file.handle(), FileMode) != 0) {
        file.close();
        return false;
    }
    return true;
}

bool Create(const QString& path, int* error)
{
    const int fd = OpenNoFollow(path, O_WRONLY | O_CREAT | O_EXCL, error);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool OpenToAppend(QFile& file, int* error)
{
    const int fd = OpenNoFollow(file.fileName(), O_WRONLY | O_APPEND | O_CREAT, error);
    return fd >= 0 && file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle);
}

bool OpenToRead(QFile& file, int* error)
{
    const int fd = OpenNoFollow(file.fileName(), O_RDONLY, error);
    return fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

bool OpenOwnToRead(QFile& file, int* error)
{
    const int fd = OpenNoFollow(file.fileName(), O_RDONLY, error, Links::Followed);
    return fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

bool OpenAnyToRead(QFile& file, int* error)
{
    if (Cleaned(file.fileName()).startsWith(Cleaned(Paths::ProgramFolder()) + u'/'))
        return OpenToRead(file, error);
    return OpenOwnToRead(file, error);
}

int OpenFile(const QString& path, int* error)
{
    return OpenNoFollow(path, O_RDWR | O_CREAT, error);
}

bool Restrict(const QString& path, int* error)
{
    // Given to the file found, never to where a link leads.
    Witness(path);
    const int fd = OpenNoFollow(path, O_RDONLY, error);
    if (fd < 0)
        return false;
    const bool done = ::fchmod(fd, FileMode) == 0;
    if (!done && error)
        *error = errno;
    ::close(fd);
    return done;
}

bool MakeFolder(const QString& path, int* error)
{
    auto fail = [error](int why) {
        if (error)
            *error = why;
        return false;
    };
    Witness(path);
    if (!LinkOnTheWay(path).isEmpty())
        return fail(ELOOP);
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0777) == 0)
        return true;
    if (errno != EEXIST)
        return fail(errno);
    struct stat st { };
    if (::lstat(name.constData(), &st) != 0)
        return fail(errno);
    if (S_ISLNK(st.st_mode))
        return fail(ELOOP);
    return S_ISDIR(st.st_mode) || fail(ENOTDIR);
}

bool RemoveFolder(const QString& path)
{
    const QFileInfo info(Cleaned(path));
    const int parent = ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return errno == ENOENT;
    const bool removed = RemoveTree(parent, QFile::encodeName(info.fileName()).constData());
    ::close(parent);
    return removed;
}

Copied Copy(const QString& from, const QString& to, const std::function<bool(double)>& piece)
{
    QFile in(from);
    if (int error = 0; !OpenToRead(in, &error))
        return Failed(Copied::Fault::Read, Why(error, from));
    int error = 0;
    const int fd = OpenNoFollow(to, O_WRONLY | O_CREAT | O_EXCL, &error);
    if (fd < 0)
        return Failed(Copied::Fault::Write, Why(error, to));
    Copied result = Pour(in, fd, to, piece);
    if (result.Ok() && ::fsync(fd) != 0)
        result = Failed(Copied::Fault::Write, Why(errno, to));
    ::close(fd);
    if (!result.Ok())
        ::unlink(QFile::encodeName(to).constData());
    return result;
}

Copied CopyInPlace(const QString& from, const QString& target, const std::function<bool(double)>& piece)
{
    QFile in(from);
    if (int error = 0; !OpenToRead(in, &error))
        return Failed(Copied::Fault::Read, Why(error, from));
    PartFile part(target);
    if (!part.IsValid())
        return Failed(Copied::Fault::Write, Why(part.Error(), target));
    Copied result = Pour(in, part.Handle(), target, piece);
    if (result.Ok() && !part.PutInPlace())
        result = Failed(Copied::Fault::Write, Why(part.Error(), target));
    return result;
}

QString WriteWhole(const QString& path, const QByteArray& bytes)
{
    Witness(path);
    if (!LinkOnTheWay(path).isEmpty())
        return Why(ELOOP, path);
    PartFile part(path);
    if (!part.IsValid())
        return Why(part.Error(), path);
    if (!WriteAll(part.Handle(), bytes.constData(), bytes.size()))
        return Why(errno, path);
    if (!part.PutInPlace())
        return Why(part.Error(), path);
    return {};
}

QStringList KeepModes(const QString& folder)
{
    QStringList links;
    const uid_t self = ::geteuid();
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st { };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode))
            links << path;
        else if (S_ISREG(st.st_mode) && st.st_uid == self && !(st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
            && (st.st_mode & 07777) != FileMode)
            Restrict(path);
    }
    links.sort();
    return links;
}

namespace {

void Set(WitnessSlot& slot, std::function<void(const QString& path)> witness)
{
    const std::lock_guard guard(slot.Lock);
    slot.Told = std::move(witness);
    slot.Set = bool(slot.Told);
}

void Tell(WitnessSlot& slot, const QString& path)
{
    if (!slot.Set)
        return;
    const std::lock_guard guard(slot.Lock);
    if (slot.Told)
        slot.Told(Cleaned(path));
}

} // namespace

void SetWitness(std::function<void(const QString& path)> witness)
{
    Set(TheWitness(), std::move(witness));
}

void Witness(const QString& path)
{
    Tell(TheWitness(), path);
}

void SetReadWitness(std::function<void(const QString& path)> witness)
{
    Set(TheReadWitness(), std::move(witness));
}

void WitnessRead(const QString& path)
{
    Tell(TheReadWitness(), path);
}

} // namespace ProtectedFiles
