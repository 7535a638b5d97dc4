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

} // namespace FileFault
