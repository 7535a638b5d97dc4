#pragma once

#include <QString>

class QFileDevice;

// Why the system refused to write (or read) a file, in words a user understands: "the disk is
// full", "this program may not write there". A message puts them after what was not done.
namespace FileFault {

// The words for a system error number (errno); the system's own text for one without words of
// its own, "" for 0.
QString Words(int error);
// The system error number behind a Qt file's failure, read from its error text; 0 when unknown.
int ErrorNumber(const QFileDevice& file);
// The words for a Qt file's failure. Qt keeps no reason for a write cut short (a disk that
// filled during it): the file's folder then tells, while the file is still there, whether its
// disk is full or the folder may not be written; else the file's own error text.
QString Words(const QFileDevice& file);
// The system's own text of why `file` failed, as a log keeps it. Qt keeps none for a write cut
// short (some bytes written, then the disk filled) nor for a read that found the file ended: the
// error number the failing call left (`error`, read at once after it) speaks first; without one,
// the file's own error text; "" when Qt knows of no error either.
QString SystemText(const QFileDevice& file, int error);

} // namespace FileFault
