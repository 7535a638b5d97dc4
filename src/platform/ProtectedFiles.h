#pragma once

#include <QFileDevice>
#include <QString>
#include <functional>

class QByteArray;
class QFile;
class QTemporaryFile;

// The files that hold company data or password hashes (company databases, the company list and
// its copies, backups and exit copies, the work files and parts of each, and the pages of a long
// report set aside) are read and written by their owner and group, the users of the program folder, and by
// nobody else: from the moment they exist, whatever the umask. Every writer of such a file makes it through
// here.
namespace ProtectedFiles {

// Read and write for the owner and the group, nothing for others.
QFileDevice::Permissions Mode();

// Opens `file` (named) as a new file with the mode; false when a file or link is there already.
bool OpenNew(QFile& file);
// Opens `file` as a new temporary file with the mode (its name gone at once where the system
// allows, the file with it when closed).
bool OpenTemporary(QTemporaryFile& file);
// Makes an empty new file with the mode, for a database library to fill. The system's error
// number of a failure goes to `error` when given.
bool Create(const QString& path, int* error = nullptr);
// Gives a file already there the mode (one kept from before, or set aside as it was).
bool Restrict(const QString& path);

// A file copied into a new one.
struct Copied {
    enum class Fault { None, Read, Write, Stopped };
    Fault Failed = Fault::None;
    QString Why; // the side's fault in words ("" when none or stopped)
    bool Ok() const { return Failed == Fault::None; }
};
// Copies `from` into a new file `to` made with the mode, a piece at a time: `piece` is told the
// share done (0 to 1) and stops the copy by answering false. On any failure `to` is removed.
Copied Copy(const QString& from, const QString& to, const std::function<bool(double)>& piece = {});

// Writes `bytes` as the whole of `path`: into a part beside it, put in place once written, so
// that a reader never finds half of it. "" or why it was not written, in words.
QString WriteWhole(const QString& path, const QByteArray& bytes);

} // namespace ProtectedFiles
