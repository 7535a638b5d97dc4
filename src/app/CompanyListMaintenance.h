#pragma once

#include "db/CompanyMaintenance.h"
#include "db/DatabaseFaults.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The work the company list does on a company before it is opened: the numbered zip backup, the
// structure update ("New Update") and the check made at opening that the company's structure is
// the program's. The window only asks and tells; everything here runs without one.
namespace CompanyListMaintenance {

using CompanyMaintenance::Progress;

// The chosen folder of a zip backup.
enum class BackupFolder { Usable, Root, Missing };
BackupFolder CheckBackupFolder(const QString& chosen);

// What gives the rights to back up a company from the list: a backup carries every figure of the
// company away, so a company whose Read level keeps a password is backed up only with a password
// that opens it (at Read or above) or the list's Administrator password, as opening asks. `Typed`
// (the list's password box) is taken when it gives them; else `Ask` asks once, answering nothing
// when the user passes the company over.
struct BackupRights {
    QString Typed;
    std::function<std::optional<QString>(const QString& companyName)> Ask;
};
// The password box's title and prompt, and the refusals.
const QString BackupTitle = QStringLiteral("BackUp");
QString BackupPrompt(const QString& companyName);
QString BackupPassedOver(const QString& companyName);
QString BackupNotTallied(const QString& companyName);

struct BackupResult {
    QString Path; // the zip written
    QString Error; // "" when it worked
    bool Refused = false; // no rights to the company: nothing was read
    bool Stopped = false;
    int Number = 0; // the backup's number, now the company's BackupNo
    QString CompactionError; // why the company was not compacted first ("" when it was)
};
// The zip backup of the company in `folder` into the chosen folder, numbered one above its last
// (an empty number counting as 0) and above the numbered zips of the company already there; the
// number is written into its row once the zip is there. Refused, reading nothing, without the
// rights to the company.
BackupResult ZipBackup(const Database& list, const QString& folder, const QString& chosen,
    const BackupRights& rights, const Progress& progress = {});

// Other programs that have the company open (their markers).
QStringList OthersUsing(const QString& folder);

// "New Update": compaction, the company's data source, the structure update, and the program
// folder's TempData removed. `caption` is told each step as the main window's caption shows it
// ("Compact Database......", "Connect Database......", "Update Table : <t>", "Create New
// Database...."); `pulse` keeps the window painting through the long steps. Answers "" or what
// went wrong (in words; the detail goes to the log). Refused while another program has the
// company open.
QString NewUpdate(const QString& folder, const std::function<void(const QString&)>& caption = {},
    const Progress& pulse = {});

// The structure of a company's database against the program's.
enum class Structure { Current, Older, Newer };
// Throws DbError when the database cannot be read at all.
Structure StructureOf(const QString& folder);
// What the user is told of a company made by a newer program (Structure::Newer): the version it
// needs, named.
QString NewerCompany(const QString& folder);
// The update made at opening (no compaction); "" or what went wrong.
QString UpdateBeforeOpening(const QString& folder);

// What the user is told when a company's database fails (DatabaseFaults): what was not done, in
// words, without the database's own text or the statement, which are written to the log. The
// company is named as the list names it (its folder when the list has no row of it).
QString Explain(
    const DbError& e, const QString& folder, const QString& notDone = DatabaseFaults::CompanyNotOpened);

} // namespace CompanyListMaintenance
