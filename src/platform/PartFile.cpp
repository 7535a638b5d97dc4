/*
 * Makes a locked part beside a target and either moves it into the target's place or deletes it.
 * The constructor first clears abandoned parts of the same target, then claims a free name; the
 * caller writes through Handle() and ends with PutInPlace(). The destructor deletes the part
 * unless that call succeeded.
 */
#include "platform/PartFile.h"

#include "platform/ProtectedFiles.h"
#include "platform/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TailLength = 6;

QString RandomTail()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tail;
    // sizeof counts the closing NUL, so 63 - 1 makes bounded() pick 0 to 61, one of the 62
    // characters.
    for (int i = 0; i < TailLength; ++i)
        tail += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return tail;
}

} // namespace

void PartFile::RemoveLeft(const QString& folder, const std::function<bool(const QString& target)>& ofTarget)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        { QStringLiteral("*.part*") }, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        // In "DATA.Zorb.part-a1B2c3" the last ".part" stands at 9, which leaves "DATA.Zorb" as the
        // target to ask about.
        const int at = name.lastIndexOf(QStringLiteral(".part"));
        if (at <= 0 || !ofTarget(name.left(at)))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat named { };
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode)
            || std::time(nullptr) - named.st_mtime < LeftAfterSeconds)
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held { };
        // A writer at work holds the lock, so this fails at once for its part. The inode and
        // device show that the file locked is the one whose age was checked, not another given its
        // name since.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev)
            ::unlink(path.constData());
        ::close(fd);
    }
}

PartFile::PartFile(const QString& target)
    : target_(target)
{
    const QString name = QFileInfo(target).fileName();
    RemoveLeft(QFileInfo(target).path(), [&name](const QString& of) { return of == name; });
    for (int tries = 0; tries < 100; ++tries) {
        const QString path = target + QStringLiteral(".part-") + RandomTail();
        QFile part(path);
        // Made with the mode, exclusively and never through a link, as every file of the program.
        const ProtectedFiles::Result made = ProtectedFiles::OpenNew(part);
        if (made.Error == EEXIST)
            continue;
        if (!made.Ok()) {
            error_ = made.Error;
            return;
        }
        // Locked before anything is written; the descriptor is this object's from here on.
        const int fd = ::fcntl(part.handle(), F_DUPFD_CLOEXEC, 0);
        // flock belongs to the open file, not to one descriptor, so the lock stays with fd when
        // QFile closes its own.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
            // Kept before close and unlink can change errno.
            error_ = errno;
            if (fd >= 0)
                ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            return;
        }
        fd_ = fd;
        path_ = path;
        inProgress_ = std::make_unique<WorkFiles::InProgress>(path_);
        return;
    }
    error_ = EEXIST;
}

PartFile::~PartFile()
{
    if (fd_ < 0)
        return;
    // Unlinked before the close, while the lock still holds.
    if (!placed_)
        ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

bool PartFile::PutInPlace()
{
    if (fd_ < 0)
        return false;
    // Flushed first, so that the target's name is never given to bytes the disk may lack.
    if (::fsync(fd_) != 0 || !WorkFiles::PutInPlace(path_, target_)) {
        error_ = errno;
        return false;
    }
    placed_ = true;
    return true;
}
