#pragma once

#include "platform/Database.h"

#include <QString>
#include <functional>

// A database copied whole into a file of its own with the database's online backup (never a copy
// of a file being written): the backups, the exit copy, the year end's copy and the company
// list's last good copy.
namespace DatabaseCopy {

// Told how far a long job has come (0 to 100, the same value again while a step without a
// measure of its own runs); answers false to stop the job. A window keeps painting in it.
using Progress = std::function<bool(int percent)>;

// A job stopped through its Progress.
class Stopped : public DbError {
public:
    Stopped();
};

// The database's codes of a damaged database, or of a file that is no database.
bool IsDamage(int code);
// Why a step of the database failed, in words: the system's reason for a file it could not
// write, or a damaged database. `systemError` is the system's error number the step met.
QString Reason(int code, int systemError);

// The database copied into `target` (made anew, replacing a file of that name only once the copy
// is complete). The copy runs under one read lock on the source, so programs writing meanwhile
// wait for it (up to their busy timeout) instead of restarting it without end. Throws DbError
// (Stopped when `progress` stops it; nothing is left at `target` then), whose message says in
// words why the copy could not be written.
void Copy(const Database& source, const QString& target, const Progress& progress = {});

} // namespace DatabaseCopy
