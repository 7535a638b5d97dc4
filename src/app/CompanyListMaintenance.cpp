/*
 * Does the work on a company that needs no open window: the numbered zip backup, the full and the
 * short structure update, and the reading of a database's structure version. Outcomes go back as
 * text or a result struct, with "" meaning success, and the caller does the telling. Failed steps
 * yield a text and an SQLite code, which Explained and Explain turn into words that name the
 * company. The shared State() supplies the company list connection and briefly carries the folder
 * name while the data source is made. StructureOf and NewerCompany open the database themselves
 * and let DbError through to the caller.
 */
#include "app/CompanyListMaintenance.h"

#include "app/CompanyList.h"
#include "db/CompanyListRows.h"
#include "db/CompanyRights.h"
#include "db/DatabaseFaults.h"
#include "db/Migrations.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "platform/DataSourceRegistry.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace CompanyListMaintenance {
namespace {

// The program folder's TempData, which an update removes (only the folder itself when it is a
// link: nothing outside the program folder is touched).
void RemoveTempData()
{
    ProtectedFiles::RemoveFolder(QDir(Paths::ProgramFolder()).filePath(QStringLiteral("TempData")));
}

// Joins a step's text and code into a DbError that carries no path, which is what makes Explain
// fill in the company's database file.
QString Explained(const QString& error, int code, const QString& folder)
{
    return Explain(DbError(code, error), folder, QStringLiteral("The Update Was Not Made"));
}

const QString Running = QStringLiteral("Update can't start because Current Company is already running.");

// The company of a folder as the company list names it; the folder when the list has none.
QString CompanyNamed(const QString& folder)
{
    // A closed list, a folder without a shown row and a blank name all end at the folder name.
    // This runs while another failure is being reported, so an error of the list must not escape
    // and take its place.
    const Database& list = State().CompanyListConnection;
    try {
        if (list.IsOpen())
            if (const auto row = CompanyList::Read(list, folder))
                if (const QString name = row->value(QStringLiteral("CompanyName")).ToText().trimmed();
                    !name.isEmpty())
                    return name;
    } catch (const DbError&) {
        // The list itself failing: the folder names the company well enough.
    }
    return folder;
}

} // namespace

BackupFolder CheckBackupFolder(const QString& chosen)
{
    // Cleaning comes before the comparisons, so "/tmp/.." and "//" are both recognised as the
    // root. The root has to be tested first, since it is a directory and would otherwise count as
    // Usable.
    const QString path = QDir::cleanPath(chosen.trimmed());
    if (path == QStringLiteral("/"))
        return BackupFolder::Root;
    // A "." is the program's working directory, which exists but was not chosen by the user, so it
    // counts as Missing.
    if (path.isEmpty() || path == QStringLiteral(".") || !QFileInfo(path).isDir())
        return BackupFolder::Missing;
    return BackupFolder::Usable;
}

QString BackupPrompt(const QString& companyName)
{
    return QStringLiteral("Password Of %1 :").arg(companyName.trimmed());
}

QString BackupPassedOver(const QString& companyName)
{
    return QStringLiteral("%1 Is Not Backed Up Without A Password That Opens It...")
        .arg(companyName.trimmed());
}

QString BackupNotTallied(const QString& companyName)
{
    return QStringLiteral(
        "Password Does Not Tally...\n%1 is backed up only with a password that opens it, or "
        "the company list's Administrator password.")
        .arg(companyName.trimmed());
}

BackupResult ZipBackup(const Database& list, const QString& folder, const QString& chosen,
    const BackupRights& rights, const Progress& progress)
{
    BackupResult result;
    const QString name = folder.trimmed();
    const auto row = CompanyList::Read(list, name);
    if (!row) {
        result.Error = QStringLiteral("The company %1 is no longer in the company list.").arg(name);
        return result;
    }
    // Read afresh, as opening reads them: another workstation may have changed the passwords.
    const CompanyRights::ListPasswords passwords = CompanyRights::ReadListPasswords(list);
    // The typed password and the asked one are both tested against the same row and the same
    // reading of the list's passwords.
    const auto holds = [&](const QString& typed) {
        return CompanyRights::HoldsLevel(CompanyRights::Level::Read, typed, *row, passwords);
    };
    if (!holds(rights.Typed)) {
        const QString company = row->value(QStringLiteral("CompanyName")).ToText().trimmed();
        // No Ask function counts the same as the user passing the company over. An empty string is
        // still an answer: if it does not open the company, the refusal says that the password
        // does not tally.
        const std::optional<QString> typed = rights.Ask ? rights.Ask(company) : std::nullopt;
        if (!typed || !holds(*typed)) {
            result.Refused = true;
            result.Error = typed ? BackupNotTallied(company) : BackupPassedOver(company);
            return result;
        }
    }
    const QString folderChosen = QDir::cleanPath(chosen.trimmed());
    // With a BackupNo of 4 and a zip numbered 6 already in the chosen folder, the new number is 7.
    result.Number = CompanyMaintenance::NextBackupNumber(
        name, folderChosen, int(row->value(QStringLiteral("BackupNo")).ToInt()));
    const auto zip = CompanyMaintenance::ZipBackup(
        name, folderChosen, result.Number, progress, row->value(QStringLiteral("CompanyName")).ToText());
    // Copied before the error is looked at, so both reach the caller either way. A CompactionError
    // alone does not make the backup fail.
    result.Stopped = zip.Stopped;
    result.CompactionError = zip.CompactionError;
    if (!zip.Error.isEmpty()) {
        result.Error = zip.Error;
        // A backup stopped on request also carries an error text, but it is no fault and stays out
        // of the log.
        if (!zip.Stopped)
            Log::Write(QStringLiteral("Zip backup of %1 into %2: %3").arg(name, chosen, zip.Error));
        return result;
    }
    // Path is filled only once the zip exists. Path and Error both set therefore means a backup
    // was made but its number was not kept.
    result.Path = zip.Path;
    try {
        // Written last, so a failed or stopped zip leaves BackupNo as it was and does not use up a
        // number.
        CompanyListRows(list).KeepBackupNo(name, result.Number);
    } catch (const DbError& e) {
        // The zip is there; the next one would take the same number and replace it.
        result.Error
            = QStringLiteral("The backup %1 was made, but its number could not be kept in the company "
                             "list: the next backup would replace it.\n%2")
                  .arg(zip.Path, Explain(e, name, QStringLiteral("The Backup Number Was Not Kept")));
    }
    return result;
}

QStringList OthersUsing(const QString& folder)
{
    return PresenceMarker::Others(Paths::CompanyFolder(folder.trimmed()));
}

QString NewUpdate(
    const QString& folder, const std::function<void(const QString&)>& caption, const Progress& pulse)
{
    const QString name = folder.trimmed();
    const QString companyFolder = Paths::CompanyFolder(name);
    // Lets the steps below announce themselves without each testing whether a caption was given.
    auto tell = [&caption](const QString& text) {
        if (caption)
            caption(text);
    };
    if (!OthersUsing(name).isEmpty())
        return Running;
    QString error;
    // Starts as a failure code, so a step that answers a text without setting a code is still
    // reported as an error and not as SQLITE_OK.
    int code = SQLITE_ERROR;
    // Checked before the compaction, which rewrites the whole file.
    error = CompanyMaintenance::NotUpdatedWhenDamaged(Paths::CompanyDatabase(name), &code);
    if (!error.isEmpty())
        return Explained(error, code, name);
    tell(QStringLiteral("Compact Database......"));
    try {
        // Compact reports failure by its returned text but a stop by throwing, hence the two ways
        // out. A stop here comes before the structure update has begun.
        error = CompanyMaintenance::Compact(companyFolder, pulse, &code);
    } catch (const CompanyMaintenance::Stopped&) {
        return QStringLiteral("The update was stopped.");
    }
    if (!error.isEmpty())
        return Explained(error, code, name);
    tell(QStringLiteral("Connect Database......"));
    // The folder name stands in the shared state only while the data source is made, and is empty
    // afterwards whatever it held before.
    State().DsnFolderName = name;
    DataSourceRegistry::CreateOdbcDsn(name);
    State().DsnFolderName.clear();
    error = CompanyMaintenance::UpgradeCompany(
        companyFolder, [&tell](const QString& table) { tell(QStringLiteral("Update Table : ") + table); },
        &code);
    if (!error.isEmpty())
        return Explained(error, code, name);
    tell(QStringLiteral("Create New Database...."));
    // Reached only after the structure update succeeded; every earlier return leaves TempData in
    // place.
    RemoveTempData();
    // The structure now has room for the company's name, year and passwords.
    CompanyListRows(State().CompanyListConnection).KeepInCompany(name);
    return {};
}

Structure StructureOf(const QString& folder)
{
    // Opened read-only, so finding out the structure cannot change a company that may then be
    // refused.
    Database db = Database::Open(Paths::CompanyDatabase(folder.trimmed()), Database::Mode::ReadOnly);
    // Reading the version alone passes a file that is no database at all.
    db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // Newer is ruled out first, so NeedsUpgrade is asked only about databases this program is able
    // to bring forward.
    if (Migrations::IsNewerThanProgram(db, Migrations::Target::Company))
        return Structure::Newer;
    return CompanyMaintenance::NeedsUpgrade(db) ? Structure::Older : Structure::Current;
}

QString NewerCompany(const QString& folder)
{
    const QString name = folder.trimmed();
    const Database db = Database::Open(Paths::CompanyDatabase(name), Database::Mode::ReadOnly);
    return Migrations::NewerRefusal(db, Migrations::Target::Company, CompanyNamed(name));
}

// Shares the refusal, the structure update and the TempData removal with NewUpdate, but makes no
// data source, announces no tables and does not copy the list's row into the company.
QString UpdateBeforeOpening(const QString& folder)
{
    const QString name = folder.trimmed();
    if (!OthersUsing(name).isEmpty())
        return Running;
    int code = SQLITE_ERROR;
    const QString error = CompanyMaintenance::UpgradeCompany(Paths::CompanyFolder(name), {}, &code);
    if (!error.isEmpty())
        return Explained(error, code, name);
    RemoveTempData();
    return {};
}

QString Explain(const DbError& e, const QString& folder, const QString& notDone)
{
    const QString name = folder.trimmed();
    const QString company = CompanyNamed(name);
    // An error raised without its file (a step's own code and text) met the company's database.
    if (!e.Path().isEmpty())
        return DatabaseFaults::Told(e, notDone, company);
    // Only the path is supplied; code, message, statement and system error number are carried
    // over, so the telling still rests on the original failure.
    return DatabaseFaults::Told(
        DbError(e.Code(), e.Message(), Paths::CompanyDatabase(name), e.Sql(), e.SystemErrno()), notDone,
        company);
}

} // namespace CompanyListMaintenance
