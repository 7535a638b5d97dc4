#include "platform/ProtectedFiles.h"

#include "platform/FileFault.h"
#include "platform/WorkFiles.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProtectedFiles {

QFileDevice::Permissions Mode()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup;
}

bool OpenNew(QFile& file)
{
    // Made with no bit for others (the umask may take more, never add any), then given the group's
    // bits the umask took, on the open file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, Mode()))
        return false;
    if (!file.setPermissions(Mode())) {
        file.close();
        file.remove();
        return false;
    }
    return true;
}

bool OpenTemporary(QTemporaryFile& file)
{
    // Made for the owner alone; the group's bits set on the open file, which may have no name.
    if (!file.open())
        return false;
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP) != 0) {
        file.close();
        return false;
    }
    return true;
}

bool Create(const QString& path, int* error)
{
    // As OpenNew, with the system's own error number of a failure.
    constexpr mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fchmod(fd, mode) != 0)
            failure = errno;
        ::close(fd);
        if (failure != 0)
            ::unlink(name.constData());
    }
    if (failure != 0 && error)
        *error = failure;
    return failure == 0;
}

bool Restrict(const QString& path)
{
    return QFile::setPermissions(path, Mode());
}

Copied Copy(const QString& from, const QString& to, const std::function<bool(double)>& piece)
{
    Copied result;
    QFile in(from);
    QFile out(to);
    auto fail = [&](Copied::Fault fault, const QFileDevice& file) {
        result.Failed = fault;
        if (fault != Copied::Fault::Stopped)
            result.Why = FileFault::Words(file);
        if (out.isOpen()) {
            out.close();
            out.remove();
        }
        return result;
    };
    if (!in.open(QIODevice::ReadOnly))
        return fail(Copied::Fault::Read, in);
    if (!OpenNew(out))
        return fail(Copied::Fault::Write, out);
    const qint64 size = in.size();
    qint64 done = 0;
    QByteArray buffer;
    while (!in.atEnd()) {
        buffer = in.read(1 << 20);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(Copied::Fault::Read, in);
        if (out.write(buffer) != buffer.size())
            return fail(Copied::Fault::Write, out);
        done += buffer.size();
        if (piece && !piece(size > 0 ? double(done) / double(size) : 1.0))
            return fail(Copied::Fault::Stopped, out);
    }
    if (!out.flush())
        return fail(Copied::Fault::Write, out);
    out.close();
    return result;
}

QString WriteWhole(const QString& path, const QByteArray& bytes)
{
    const QString partial = path + QStringLiteral(".part");
    const WorkFiles::InProgress inProgress(partial);
    QFile::remove(partial);
    QFile out(partial);
    auto fail = [&out] {
        const QString why = FileFault::Words(out);
        if (out.isOpen())
            out.close();
        out.remove();
        return why;
    };
    if (!OpenNew(out) || out.write(bytes) != bytes.size() || !out.flush())
        return fail();
    // On the disk before it takes the old file's place.
    if (::fsync(out.handle()) != 0) {
        const int error = errno;
        out.close();
        out.remove();
        return FileFault::Words(error);
    }
    out.close();
    if (!WorkFiles::PutInPlace(partial, path)) {
        const int error = errno;
        QFile::remove(partial);
        return FileFault::Words(error);
    }
    return {};
}

} // namespace ProtectedFiles
