/*
 * Opens, makes, copies and removes files so that links and things that are not regular files are
 * refused, and so that what it makes gets FileMode. The open functions for named files go through
 * OpenNoFollow(), which tells the witness, looks for links, opens, and then checks the open
 * descriptor. Failures come back as a Result with an error number and a path, which Why() turns
 * into words. Whole-file replacement is left to PartFile, which in turn makes its part with
 * OpenNew(). The witnesses and the list of things met that are not files are shared by the whole
 * process, each behind its own lock.
 */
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

// Set lets Tell() pass without taking the lock when nobody listens; Told itself is read and
// changed only under Lock.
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

// Makes the path absolute and folds "." and ".." as text, leaving links unresolved, so that paths
// can be compared by their beginnings and a link in them can still be found.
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
    // Reading has no flag bit of its own to test, so whatever neither writes nor creates counts as
    // a read. The witness is told before the checks, so it hears of refused paths too.
    if (flags & (O_WRONLY | O_RDWR | O_CREAT))
        Witness(path);
    else
        WitnessRead(path);
    // O_NOFOLLOW below guards only the last name of the path; links among the folders above it,
    // inside the program folder, are found here.
    if (links == Links::Refused && !LinkOnTheWay(path).isEmpty())
        return fail(ELOOP);
    const QByteArray name = QFile::encodeName(path);
    const int common = (links == Links::Refused ? O_NOFOLLOW : 0) | O_CLOEXEC | O_NONBLOCK;
    bool made = false;
    int fd = -1;
    // The first try is always exclusive, so that `made` is true only when this call created the
    // file; the mode and the clean-up below depend on it. When the name exists and the caller did
    // not ask for O_EXCL, it is opened again without O_CREAT.
    if (flags & O_CREAT) {
        fd = ::open(name.constData(), flags | O_EXCL | common, FileMode);
        made = fd >= 0;
        if (fd < 0 && errno == EEXIST && !(flags & O_EXCL))
            fd = ::open(name.constData(), (flags & ~O_CREAT) | common);
    } else {
        fd = ::open(name.constData(), flags | common);
    }
    if (fd < 0) {
        // Saved because NoteNotAFile() makes system calls that can change errno.
        const int why = errno;
        // A folder, or a named pipe or socket that nothing reads, refused by the open itself. Only
        // the program folder's are noted (the user's own settings lie elsewhere, and telling where
        // the program folder is reads them).
        if (links == Links::Refused && (why == EISDIR || why == ENXIO || why == EEXIST))
            NoteNotAFile(path);
        return fail(why);
    }
    // A folder opened for reading, or a pipe opened without waiting, gets this far and is turned
    // away here. For a regular file O_NONBLOCK has done its work and is taken off again.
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
    // A file made a moment ago is removed with the failure, so that no empty file stays behind;
    // one that was there before is left alone.
    if (why != 0) {
        ::close(fd);
        if (made)
            ::unlink(name.constData());
        else if (links == Links::Refused && (why == EISDIR || why == EINVAL))
            NoteNotAFile(path);
        return fail(why);
    }
    return fd;
}

bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // write may take less than it was given: if 4 bytes of 10 go out, the next turn sends the
        // remaining 6 from the fifth on. On false, callers read errno for the reason.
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

// The result of an open of `path` that answered `fd`, with the error number it left.
Result Opened(int fd, int error, const QString& path)
{
    return fd >= 0 ? Result {} : Result { error, path };
}

// Copies `in` (read from `from`) into the open file `fd` (written to `to`) a piece at a time; the
// side it failed on.
Result Pour(
    QFile& in, const QString& from, int fd, const QString& to, const std::function<bool(double)>& piece)
{
    const qint64 size = in.size();
    qint64 done = 0;
    QByteArray buffer;
    while (!in.atEnd()) {
        // Pieces of 1 MiB keep the memory needed small whatever the file's size. A file of 2.5 MiB
        // reports 0.4, 0.8 and 1.0.
        buffer = in.read(1 << 20);
        // An empty read is a failure only when the file reports an error. EIO stands in where no
        // number is known, so that the result still carries one.
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError) {
            const int error = FileFault::ErrorNumber(in);
            return { error != 0 ? error : EIO, from };
        }
        if (!WriteAll(fd, buffer.constData(), buffer.size()))
            return { errno, to };
        done += buffer.size();
        // The caller's false ends the copy with Stopped; removing what was written so far is left
        // to Copy() or to PartFile.
        if (piece && !piece(size > 0 ? double(done) / double(size) : 1.0))
            return { Stopped, to };
    }
    return {};
}

// Removes `name` in the open folder `parent`: a folder with all it holds, anything else (a link
// among them) by its name alone.
bool RemoveTree(int parent, const char* name)
{
    // Tried first as a plain name, which removes a file or a link without touching what the link
    // leads to. A folder is refused with EISDIR or EPERM, and only then is it opened and emptied.
    if (::unlinkat(parent, name, 0) == 0)
        return true;
    // Already gone is as good as removed, so another program deleting the same tree does no harm.
    if (errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    // Opened relative to the parent's descriptor and not through a link, so a folder exchanged for
    // a link meanwhile is not entered.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::vector<std::string> names;
    // closedir closes the descriptor it was given, hence the copy: fd is still needed to remove
    // the entries. The names are gathered first so that the folder does not change while it is
    // being read.
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string n = entry->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(dir);
    }
    // The call stands before "&& removed" so that the remaining entries are still tried after one
    // has failed.
    bool removed = true;
    for (const std::string& n : names)
        removed = RemoveTree(fd, n.c_str()) && removed;
    ::close(fd);
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && removed;
}

} // namespace

QString Result::Why() const
{
    return Ok() ? QString() : ProtectedFiles::Why(Error, Path);
}

QString LinkOnTheWay(const QString& path)
{
    const QString clean = Cleaned(path);
    const QString program = Cleaned(Paths::ProgramFolder());
    // Outside the program folder, and for that folder itself, only the last name is examined. The
    // "/" keeps a neighbour such as books2 from counting as inside books.
    if (!clean.startsWith(program + u'/'))
        return IsLink(clean) ? clean : QString();
    QString at = program;
    // Goes down one name at a time: for A/x in the program folder, first A, then A/x. The first
    // link is the answer; a name that cannot be looked up ends the search with none.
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

// Inside the program folder only that folder's own path is resolved and the rest kept as written,
// so a link further down still shows. If /srv/books leads to /mnt/b, /srv/books/A/x becomes
// /mnt/b/A/x. Elsewhere the containing folder is resolved and the last name kept; what cannot be
// resolved comes back merely cleaned.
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
    // Looks at what stands at the path now, since an error number alone does not say what is in
    // the way. ELOOP is left to the link message below.
    if (const QString what = NotAFile(path); error != 0 && error != ELOOP && !what.isEmpty())
        return QStringLiteral("%1 is %2, not a file, and the program reads and writes only files there "
                              "(anyone who may write in its folder can put one there: remove it)")
            .arg(QDir::toNativeSeparators(Cleaned(path)), what);
    if (error != ELOOP)
        return FileFault::Words(error);
    // The link may be a folder above the file, so it is looked for again; if it has gone since,
    // the path itself is named.
    const QString link = LinkOnTheWay(path);
    return QStringLiteral("%1 is a symbolic link, and the program writes nothing through a link (anyone who "
                          "may write in its folder can put one there: remove it)")
        .arg(QDir::toNativeSeparators(link.isEmpty() ? path : link));
}

QString NotAFile(const QString& path)
{
    struct stat st { };
    // Empty for a missing name, a regular file or a link: links have their own message in Why().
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
    // Kept in cleaned form, so that one thing reached by two spellings is listed once. An ordinary
    // file that merely caused EEXIST drops out at the next test.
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
    // Handed over and emptied under one lock, so no name is lost between the two; a thing still
    // there is listed again when next met.
    return std::exchange(slot.Met, {});
}

// Anything already under the name gives EEXIST, on which PartFile picks another name. On success
// the QFile owns the descriptor and closes it.
Result OpenNew(QFile& file)
{
    // Named before it is opened: a file opened on a descriptor forgets its name.
    const QString name = file.fileName();
    int error = 0;
    const int fd = OpenNoFollow(name, O_WRONLY | O_CREAT | O_EXCL, &error);
    if (fd >= 0)
        file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    return Opened(fd, error, name);
}

Result OpenTemporary(QTemporaryFile& file)
{
    // Made for the owner alone; the group's bits set on the open file, which may have no name.
    if (!file.open())
        return { FileFault::ErrorNumber(file) != 0 ? FileFault::ErrorNumber(file) : EIO,
            file.fileTemplate() };
    if (::fchmod(file.handle(), FileMode) != 0) {
        // Built before close(), which could change errno.
        const Result failed { errno, file.fileName() };
        file.close();
        return failed;
    }
    return {};
}

Result Create(const QString& path)
{
    int error = 0;
    const int fd = OpenNoFollow(path, O_WRONLY | O_CREAT | O_EXCL, &error);
    if (fd >= 0)
        ::close(fd);
    return Opened(fd, error, path);
}

// With O_APPEND each write goes to the end as it is at that moment, even when another program has
// added to the file since. A missing file is made.
Result OpenToAppend(QFile& file)
{
    const QString name = file.fileName();
    int error = 0;
    const int fd = OpenNoFollow(name, O_WRONLY | O_APPEND | O_CREAT, &error);
    if (fd >= 0)
        file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle);
    return Opened(fd, error, name);
}

Result OpenToRead(QFile& file)
{
    const QString name = file.fileName();
    int error = 0;
    const int fd = OpenNoFollow(name, O_RDONLY, &error);
    if (fd >= 0)
        file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return Opened(fd, error, name);
}

// Follows links and does not ask where the program folder is, so it can read a settings file that
// has yet to say so. Folders, pipes and devices are still refused.
Result OpenOwnToRead(QFile& file)
{
    const QString name = file.fileName();
    int error = 0;
    const int fd = OpenNoFollow(name, O_RDONLY, &error, Links::Followed);
    if (fd >= 0)
        file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return Opened(fd, error, name);
}

// The written path decides, not where it leads: inside the program folder links are refused,
// elsewhere they are followed.
Result OpenAnyToRead(QFile& file)
{
    if (Cleaned(file.fileName()).startsWith(Cleaned(Paths::ProgramFolder()) + u'/'))
        return OpenToRead(file);
    return OpenOwnToRead(file);
}

// There is no O_TRUNC, so an existing file keeps its content and is opened at its start.
Result OpenFile(QFile& file)
{
    const QString name = file.fileName();
    int error = 0;
    const int fd = OpenNoFollow(name, O_RDWR | O_CREAT, &error);
    if (fd >= 0)
        file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    return Opened(fd, error, name);
}

Result Restrict(const QString& path)
{
    // Given to the file found, never to where a link leads.
    Witness(path);
    int error = 0;
    // Opening for reading tells only the read witness, which is why the change was announced
    // above. The mode is set through the descriptor, so it reaches the very file that was checked.
    const int fd = OpenNoFollow(path, O_RDONLY, &error);
    if (fd < 0)
        return { error, path };
    const Result done = ::fchmod(fd, FileMode) == 0 ? Result {} : Result { errno, path };
    ::close(fd);
    return done;
}

Result MakeFolder(const QString& path)
{
    Witness(path);
    if (const QString link = LinkOnTheWay(path); !link.isEmpty())
        return { ELOOP, link };
    const QByteArray name = QFile::encodeName(path);
    // One level only: a missing parent fails with ENOENT. The umask trims 0777, and a folder
    // already there counts as success with its mode unchanged.
    if (::mkdir(name.constData(), 0777) == 0)
        return {};
    if (errno != EEXIST)
        return { errno, path };
    struct stat st { };
    if (::lstat(name.constData(), &st) != 0)
        return { errno, path };
    if (S_ISLNK(st.st_mode))
        return { ELOOP, path };
    return S_ISDIR(st.st_mode) ? Result {} : Result { ENOTDIR, path };
}

Result RemoveFolder(const QString& path)
{
    const QFileInfo info(Cleaned(path));
    const int parent = ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // With no parent there is nothing to remove, which counts as done.
    if (parent < 0)
        return errno == ENOENT ? Result {} : Result { errno, info.path() };
    const bool removed = RemoveTree(parent, QFile::encodeName(info.fileName()).constData());
    // Taken before close() can replace it.
    const int error = errno;
    ::close(parent);
    return removed ? Result {} : Result { error != 0 ? error : EIO, path };
}

Result Copy(const QString& from, const QString& to, const std::function<bool(double)>& piece)
{
    QFile in(from);
    if (const Result read = OpenToRead(in); !read.Ok())
        return read;
    int error = 0;
    // The target must not exist yet; CopyInPlace() is the one that replaces a file.
    const int fd = OpenNoFollow(to, O_WRONLY | O_CREAT | O_EXCL, &error);
    if (fd < 0)
        return { error, to };
    Result result = Pour(in, from, fd, to, piece);
    if (result.Ok() && ::fsync(fd) != 0)
        result = { errno, to };
    ::close(fd);
    // A stopped or failed copy leaves nothing under the target's name. Only a file made by this
    // call can be removed here, as O_EXCL would have failed on an older one.
    if (!result.Ok())
        ::unlink(QFile::encodeName(to).constData());
    return result;
}

Result CopyInPlace(const QString& from, const QString& target, const std::function<bool(double)>& piece)
{
    QFile in(from);
    if (const Result read = OpenToRead(in); !read.Ok())
        return read;
    // Made only once the source is open, so an unreadable source costs no part. On every failure
    // the part's destructor removes it and the old target stays whole.
    PartFile part(target);
    if (!part.IsValid())
        return { part.Error(), target };
    Result result = Pour(in, from, part.Handle(), target, piece);
    if (result.Ok() && !part.PutInPlace())
        result = { part.Error(), target };
    return result;
}

Result WriteWhole(const QString& path, const QByteArray& bytes)
{
    // The part is announced under its own name when it is opened, so the target has to be
    // announced here.
    Witness(path);
    if (const QString link = LinkOnTheWay(path); !link.isEmpty())
        return { ELOOP, link };
    PartFile part(path);
    if (!part.IsValid())
        return { part.Error(), path };
    // errno goes into the result before the part's destructor runs and makes system calls of its
    // own.
    if (!WriteAll(part.Handle(), bytes.constData(), bytes.size()))
        return { errno, path };
    if (!part.PutInPlace())
        return { part.Error(), path };
    return {};
}

QStringList KeepModes(const QString& folder)
{
    QStringList links;
    const uid_t self = ::geteuid();
    // Goes into subfolders but not through links to folders; such links are listed like any other.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st { };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        // Links are only reported, sorted, for the caller to deal with. Modes are changed on this
        // user's own files alone, as chmod is refused on others', and files with an execute bit
        // are passed over.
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
    // An empty function switches the witness off.
    slot.Set = bool(slot.Told);
}

void Tell(WitnessSlot& slot, const QString& path)
{
    // A quick look without the lock; Told is tested again under it, because the witness may have
    // been taken away in between.
    if (!slot.Set)
        return;
    // The lock is held while the witness runs, so a witness must not open files through this code
    // in the way it listens to: it would wait for itself.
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
