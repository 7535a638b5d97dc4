/*
 * Turns a failed file operation into a phrase for the user, or into the system's own text for a
 * log. An errno value maps straight to its phrase. For a Qt file the number is first recovered
 * from its error text; failing that, the folder's disk and permissions are examined. No state is
 * kept between calls.
 */
#include "platform/FileFault.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace FileFault {
namespace {

// The errors a write meets, the most telling first.
constexpr int Known[] = { ENOSPC, EDQUOT, EROFS, EACCES, EPERM, ENOENT, ENOTDIR, EISDIR, EFBIG, EIO,
    ENAMETOOLONG, ELOOP, EMFILE, ENFILE };

} // namespace

QString Words(int error)
{
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("the disk space allowed to this user is used up");
    case EROFS:
        return QStringLiteral("the disk may only be read");
    case EACCES:
    case EPERM:
        return QStringLiteral("this program may not write there (no permission)");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder does not exist");
    case EISDIR:
        return QStringLiteral("a folder of that name is there");
    case EFBIG:
        return QStringLiteral("the file is larger than the disk or the system allows");
    case EIO:
        return QStringLiteral("the disk or the network failed");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case ELOOP:
        return QStringLiteral(
            "it is a symbolic link or lies behind one, and the program writes nothing through "
            "a link");
    default:
        return qt_error_string(error);
    }
}

int ErrorNumber(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError)
        return 0;
    // Qt keeps the system's text of the error, not its number.
    const QString text = file.errorString();
    // Both texts come from the same system, so one contains the other; the first match in Known
    // wins.
    for (const int error : Known)
        if (text.contains(qt_error_string(error), Qt::CaseInsensitive))
            return error;
    return 0;
}

QString Words(const QFileDevice& file)
{
    const int error = ErrorNumber(file);
    if (error != 0)
        return Words(error);
    // Reached with NoError too: 65535 bytes free still reads as a full disk, 65536 goes on to the
    // folder check.
    const QFileInfo info(file.fileName());
    QStorageInfo disk(info.absolutePath());
    disk.refresh();
    // Less than a few blocks left: what a write that filled the disk leaves.
    if (disk.isValid() && disk.bytesAvailable() < 64 * 1024)
        return Words(ENOSPC);
    // A missing folder is not writable either, so without the test for existence it would be
    // reported as lacking permission.
    if (QFileInfo(info.absolutePath()).exists() && !QFileInfo(info.absolutePath()).isWritable())
        return Words(EACCES);
    return file.errorString();
}

QString SystemText(const QFileDevice& file, int error)
{
    if (error != 0)
        return qt_error_string(error);
    // Without an error, errorString() still gives a general text, which would read as a failure.
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

} // namespace FileFault
