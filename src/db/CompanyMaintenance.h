#pragma once

#include "platform/Database.h"
#include "platform/DatabaseCopy.h"

#include <QDateTime>
#include <QString>

// Keeping a company database: backups, compaction and the structure upgrade, all done in place
// and safely: a copy is taken with the database's own online backup (never a copy of a file
// being written), and nothing is replaced under a program that has the company open.
namespace CompanyMaintenance {

// The long jobs here tell their progress and are stopped as a database copy is.
using Progress = DatabaseCopy::Progress;
using Stopped = DatabaseCopy::Stopped;

// "" when nobody else has the company open; else the reason (their markers).
QString OthersHaveItOpen(const QString& companyFolder);

// VACUUM in place; refused ("" or the reason) while another program has the company open.
// Stopped through `progress`, the database is left as it was (and Stopped is thrown). The
// database's error code of a failure goes to `code` when given (SQLITE_BUSY for a refusal). A
// compaction that failed (a full disk) leaves the database as it was and no journal beside it.
QString Compact(const QString& companyFolder, const Progress& progress = {}, int* code = nullptr);

struct ZipResult {
    QString Path; // the zip written
    QString Error; // "" when it worked; in words
    bool Compacted = false;
    bool Stopped = false; // stopped through the progress: nothing was written
    // Why the company could not be compacted before its backup, in words ("" when it was, or
    // when another program had it open); the backup went on without it.
    QString CompactionError;
};
// The zip backup: the database (compacted first unless another program has it open) in a zip
// named <folder>.<backupNo>.Zip in the chosen folder, holding one entry named after the folder.
// The zip is made in a work folder of the temporary folder (WorkFiles), which holds the copy of
// the company only while it is zipped, and reaches the chosen folder as <name>.part, renamed
// once complete; a part left there by a backup that was killed is removed first. A damaged
// company is not backed up, and says so (DamagedCompanyBackup). What it tells names the company
// `companyName` (its folder when none is given).
ZipResult ZipBackup(const QString& folderName, const QString& chosenFolder, int backupNo,
    const Progress& progress = {}, const QString& companyName = {});

// The number of a company's next zip backup into the chosen folder: one above its last number
// and above every "<folder>.<n>.Zip" already there, so that a backup never replaces another
// (one whose number was not kept, its program killed, included).
int NextBackupNumber(const QString& folderName, const QString& chosenFolder, int lastBackupNo);

// What a backup of a damaged company tells, in words. Kept apart so that one mapping of every
// database error to words can take its place.
QString DamagedCompanyBackup(const QString& companyName);
// What a backup of the company that failed with `e` tells: the words above for a damaged
// company (the database's own text going to the log), the busy message, or the error's message.
QString BackupFailure(const DbError& e, const QString& companyName);

// The zip backup of the company of `folder` into the chosen folder under its next backup number,
// which the company list then keeps. Offered before the irreversible operations.
ZipResult BackupOpenCompany(
    const Database& list, const QString& folder, const QString& chosenFolder, const Progress& progress = {});

// The company database was made from an older template.
bool NeedsUpgrade(const Database& db);
// Every page of the database read: "" when it is sound, else why nothing may be written into it
// (its code to `code`, SQLITE_CORRUPT for damaged pages). A damaged company is never compacted
// or updated: its last backup restores it.
QString NotUpdatedWhenDamaged(const QString& databasePath, int* code = nullptr);
// The words of that refusal, with the first fault found.
QString DamagedNotUpdated(const QString& fault);
// Brings a company database to the template's structure in one transaction: the tables it lacks
// (with the template's rows), the columns and indexes it lacks, and the template's version. Its
// own rows are kept. An error leaves it exactly as it was; a damaged one is not written at all
// (NotUpdatedWhenDamaged). Answers "" or the error (its code to
// `code` when given). `step` is told the table at work.
QString Upgrade(
    const QString& databasePath, const std::function<void(const QString&)>& step = {}, int* code = nullptr);
// The upgrade of a company folder, refused while another program has it open.
QString UpgradeCompany(
    const QString& companyFolder, const std::function<void(const QString&)>& step = {}, int* code = nullptr);

// At the first start of a program whose companies keep their name, year and passwords in their
// own databases: each company the list held before is written so, brought to the program's
// structure first. A company another program has open, or one that is damaged, is left (the
// reason logged), as is every company not reached by a start cut short: its next opening writes
// them, and the next start tries again, until each is written.
void KeepListedRowsInCompanies(const Database& list);

// The exit backup's file name: <folder><ddmm><hhmmss>.ZorbBKP.
QString ExitBackupFileName(const QString& folderName, const QDateTime& now);
// The exit backup's copy of the company into `target`, checked for damaged pages for up to
// `checkMs` (a larger company is kept unchecked) on a thread of its own, `progress` told at 100
// meanwhile: the copy of a damaged company is no backup to restore from, so it is not kept, and
// a damage error is thrown (BackupFailure words it).
void ExitCopy(
    const Database& source, const QString& target, const Progress& progress = {}, int checkMs = 5000);

} // namespace CompanyMaintenance
