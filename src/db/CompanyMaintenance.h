#pragma once

#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <functional>

// Keeping a company database: backups, compaction and the structure upgrade, all done in place
// and safely: a copy is taken with the database's own online backup (never a copy of a file
// being written), and nothing is replaced under a program that has the company open.
namespace CompanyMaintenance {

// Told how far a long job has come (0 to 100, the same value again while a step without a
// measure of its own runs); answers false to stop the job. A window keeps painting in it.
using Progress = std::function<bool(int percent)>;

// A job stopped through its Progress.
class Stopped : public DbError {
public:
    Stopped();
};

// The company's database copied into `target` (made anew, replacing a file of that name only
// once the copy is complete). The copy runs under one read lock on the source, so programs
// writing meanwhile wait for it (up to their busy timeout) instead of restarting it without
// end. Throws DbError (Stopped when `progress` stops it; nothing is left at `target` then).
void CopyDatabase(const Database& source, const QString& target, const Progress& progress = {});

// "" when nobody else has the company open; else the reason (their markers).
QString OthersHaveItOpen(const QString& companyFolder);

// VACUUM in place; refused ("" or the reason) while another program has the company open.
// Stopped through `progress`, the database is left as it was (and Stopped is thrown). The
// database's error code of a failure goes to `code` when given (SQLITE_BUSY for a refusal).
QString Compact(const QString& companyFolder, const Progress& progress = {}, int* code = nullptr);

struct ZipResult {
    QString Path; // the zip written
    QString Error; // "" when it worked
    bool Compacted = false;
    bool Stopped = false; // stopped through the progress: nothing was written
};
// The zip backup: the database (compacted first unless another program has it open) in a zip
// named <folder>.<backupNo>.Zip in the chosen folder, holding one entry named after the folder.
// The zip is made in a work folder and reaches the chosen folder as <name>.part, renamed once
// complete; a part left there by a backup that was killed is removed first.
ZipResult ZipBackup(
    const QString& folderName, const QString& chosenFolder, int backupNo, const Progress& progress = {});

// The open company's zip backup into the chosen folder under its next backup number, which the
// company list then keeps. Offered before the irreversible operations.
ZipResult BackupOpenCompany(const QString& chosenFolder, const Progress& progress = {});

// The company database was made from an older template.
bool NeedsUpgrade(const Database& db);
// Brings a company database to the template's structure in one transaction: the tables it lacks
// (with the template's rows), the columns and indexes it lacks, and the template's version. Its
// own rows are kept. An error leaves it exactly as it was. Answers "" or the error (its code to
// `code` when given). `step` is told the table at work.
QString Upgrade(
    const QString& databasePath, const std::function<void(const QString&)>& step = {}, int* code = nullptr);
// The upgrade of a company folder, refused while another program has it open.
QString UpgradeCompany(
    const QString& companyFolder, const std::function<void(const QString&)>& step = {}, int* code = nullptr);

// The exit backup's file name: <folder><ddmm><hhmmss>.ZorbBKP.
QString ExitBackupFileName(const QString& folderName, const QDateTime& now);

} // namespace CompanyMaintenance
