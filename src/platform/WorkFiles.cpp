#include "platform/WorkFiles.h"

#include "platform/ProtectedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WorkFiles {
namespace {

const QString Prefix = QStringLiteral("takabooks-work-");

// What a signal handler removes, kept where it may read it: plain bytes, and a state that is
// set only once the path is whole.
struct Slot {
    enum : int { Free, Filling, Live };
    std::atomic<int> State { Free };
    bool IsFolder = false;
    char Path[PATH_MAX] = {};
};
std::array<Slot, 16> slots;
static_assert(std::atomic<int>::is_always_lock_free);

// The slot now naming `path`; -1 when none is free or the path too long (the job goes on; a
// signal would then leave its files, as before).
int Hold(const QString& path, bool folder)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.isEmpty() || bytes.size() >= PATH_MAX)
        return -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        int expected = Slot::Free;
        if (!slots[i].State.compare_exchange_strong(expected, Slot::Filling))
            continue;
        std::memcpy(slots[i].Path, bytes.constData(), size_t(bytes.size()) + 1);
        slots[i].IsFolder = folder;
        slots[i].State.store(Slot::Live);
        return int(i);
    }
    return -1;
}

void Release(int slot)
{
    if (slot >= 0)
        slots[size_t(slot)].State.store(Slot::Free);
}

// Only calls a signal handler may make: the folder's files removed by name as the system lists
// them, over again until none is left (removing while listing may skip some).
void EmptyFolder(const char* path)
{
#if defined(__linux__)
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(dirent64) char buffer[8192];
    for (int pass = 0; pass < 8; ++pass) {
        bool removed = false;
        ::lseek(fd, 0, SEEK_SET);
        for (;;) {
            const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                    continue;
                if (::unlinkat(fd, name, 0) == 0 || ::unlinkat(fd, name, AT_REMOVEDIR) == 0)
                    removed = true;
            }
        }
        if (!removed)
            break;
    }
    ::close(fd);
#else
    (void)path;
#endif
}

extern "C" void OnEndingSignal(int signal)
{
    const int saved = errno;
    for (Slot& slot : slots) {
        if (slot.State.load() != Slot::Live)
            continue;
        if (slot.IsFolder) {
            EmptyFolder(slot.Path);
            ::rmdir(slot.Path);
        } else {
            ::unlink(slot.Path);
        }
    }
    errno = saved;
    // The handler was reset to the default as it ran: the signal, raised again, is delivered once
    // this returns and ends the program as it would have without it.
    ::raise(signal);
}

bool ProcessGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

Folder::Folder()
{
    const QByteArray pattern = QFile::encodeName(QDir::tempPath() + u'/' + Prefix
        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    QByteArray name = pattern;
    // Made for this user alone (mkdtemp makes it 0700).
    if (!::mkdtemp(name.data())) {
        error_ = errno;
        return;
    }
    path_ = QFile::decodeName(name);
    slot_ = Hold(path_, true);
}

Folder::~Folder()
{
    if (path_.isEmpty())
        return;
    Release(slot_);
    QDir(path_).removeRecursively();
}

QString Folder::FilePath(const QString& name) const
{
    return path_ + u'/' + name;
}

InProgress::InProgress(const QString& path)
    : slot_(Hold(path, false))
{
}

InProgress::~InProgress()
{
    Release(slot_);
}

bool PutInPlace(const QString& part, const QString& target)
{
    const QByteArray to = QFile::encodeName(target);
    ProtectedFiles::Witness(target);
    // A link where the file goes is refused, not silently replaced: whoever put it there is told.
    // So is anything else that is not a file.
    struct stat st { };
    if (::lstat(to.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const int why = S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        if (why != ELOOP)
            ProtectedFiles::NoteNotAFile(target);
        errno = why;
        return false;
    }
    return std::rename(QFile::encodeName(part).constData(), to.constData()) == 0;
}

void RemoveOnSignals()
{
    for (const int signal : { SIGTERM, SIGHUP, SIGINT }) {
        struct sigaction old { };
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action { };
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

int RemoveLeftovers()
{
    static const QRegularExpression name(
        QStringLiteral("^%1(\\d{1,10})-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(Prefix)));
    int removed = 0;
    const QDir temp(QDir::tempPath());
    const QStringList names = temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : names) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch())
            continue;
        const QString path = temp.filePath(entry);
        struct stat st { };
        // A real folder of this user, never a link to elsewhere.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
            || st.st_uid != ::getuid())
            continue;
        if (!ProcessGone(m.captured(1).toLongLong()))
            continue;
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace WorkFiles
