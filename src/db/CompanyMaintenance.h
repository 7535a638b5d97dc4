#pragma once

#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <functional>

// Keeping a company database: backups, compaction and the structure upgrade, all done in place
// and safely: a copy is taken with the database's own online backup (never a copy of a file
// being written), and nothing is replaced under a program that has the company open.
namespace CompanyMaintenance {

// The company's database copied into `target` (made anew, replacing a file of that name only
// once the copy is complete). Throws DbError.
void CopyDatabase(const Database& source, const QString& target);

// "" when nobody else has the company open; else the reason (their markers).
QString OthersHaveItOpen(const QString& companyFolder);

// VACUUM in place; refused ("" or the reason) while another program has the company open.
QString Compact(const QString& companyFolder);

struct ZipResult {
    QString Path; // the zip written
    QString Error; // "" when it worked
    bool Compacted = false;
};
// The zip backup: the database (compacted first unless another program has it open) in a zip
// named <folder>.<backupNo>.Zip in the chosen folder, holding one entry named after the folder.
ZipResult ZipBackup(const QString& folderName, const QString& chosenFolder, int backupNo);

// The company database was made from an older template.
bool NeedsUpgrade(const Database& db);
// Brings a company database to the template's structure in one transaction: the tables it lacks
// (with the template's rows), the columns and indexes it lacks, and the template's version. Its
// own rows are kept. An error leaves it exactly as it was. Answers "" or the error. `step` is
// told the table at work.
QString Upgrade(const QString& databasePath, const std::function<void(const QString&)>& step = {});
// The upgrade of a company folder, refused while another program has it open.
QString UpgradeCompany(const QString& companyFolder, const std::function<void(const QString&)>& step = {});

// The exit backup's file name: <folder><ddmm><hhmmss>.ZorbBKP.
QString ExitBackupFileName(const QString& folderName, const QDateTime& now);

} // namespace CompanyMaintenance
