#include "db/CompanyMaintenance.h"

#include "db/CompanyListRows.h"
#include "db/Migrations.h"
#include "db/PresenceMarker.h"
#include "db/SchemaVersion.h"
#include "platform/FileCheck.h"
#include "platform/FileFault.h"
#include "platform/Log.h"
#include "platform/PartFile.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/WorkFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <sqlite3.h>
#include <zip.h>

namespace CompanyMaintenance {
namespace {

using DatabaseCopy::IsDamage;
using DatabaseCopy::Reason;

// The column definitions of a CREATE TABLE statement, by column name.
QMap<QString, QString> ColumnDefinitions(const QString& createSql)
{
    QMap<QString, QString> defs;
    const int open = int(createSql.indexOf(u'('));
    const int close = int(createSql.lastIndexOf(u')'));
    if (open < 0 || close <= open)
        return defs;
    const QString body = createSql.mid(open + 1, close - open - 1);
    QStringList parts;
    int depth = 0;
    QChar quote;
    QString current;
    for (const QChar c : body) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    for (QString part : parts) {
        part.remove(comment);
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        QString name = part.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
        name.remove(u'"');
        const QString upper = name.toUpper();
        if (upper == QStringLiteral("UNIQUE") || upper == QStringLiteral("PRIMARY")
            || upper == QStringLiteral("CONSTRAINT") || upper == QStringLiteral("CHECK")
            || upper == QStringLiteral("FOREIGN"))
            continue;
        defs.insert(name.toLower(), part);
    }
    return defs;
}

// A column definition as ALTER TABLE ADD COLUMN takes it: without the constraints it refuses.
QString AddableDefinition(QString def)
{
    static const QRegularExpression unique(
        QStringLiteral("\\bUNIQUE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression primary(
        QStringLiteral("\\bPRIMARY\\s+KEY\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notNull(
        QStringLiteral("\\bNOT\\s+NULL\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hasDefault(
        QStringLiteral("\\bDEFAULT\\b"), QRegularExpression::CaseInsensitiveOption);
    def.remove(unique).remove(primary);
    if (!hasDefault.match(def).hasMatch())
        def.remove(notNull);
    return def.simplified();
}

} // namespace

namespace {

// One step's share of a long job: maps the step's own 0..1 onto [from, to] of the whole, and
// asks the window no more often than it can paint.
class Share {
public:
    Share(const Progress& progress, int from, int to)
        : progress_(progress)
        , from_(from)
        , to_(to)
    {
    }
    // False once the job is to stop.
    bool operator()(double fraction)
    {
        fraction_ = std::clamp(fraction, 0.0, 1.0);
        return Pulse();
    }
    // A step without a measure of its own creeps on towards the end of its share, so that the
    // window shows it is alive.
    bool Creep()
    {
        if (!started_.isValid())
            started_.start();
        fraction_ = std::max(fraction_, 0.95 * (1.0 - std::exp(-double(started_.elapsed()) / 10000.0)));
        return Pulse();
    }
    // The same share again.
    bool Pulse()
    {
        if (!progress_ || stopped_)
            return !stopped_;
        const int percent = from_ + int((to_ - from_) * fraction_);
        if (percent == last_ && clock_.isValid() && clock_.elapsed() < 40)
            return true;
        last_ = percent;
        clock_.restart();
        stopped_ = !progress_(percent);
        return !stopped_;
    }
    bool WasStopped() const { return stopped_; }

private:
    const Progress& progress_;
    int from_, to_;
    double fraction_ = 0;
    int last_ = -1;
    bool stopped_ = false;
    QElapsedTimer clock_;
    QElapsedTimer started_;
};

// Lets a long statement tell its share (a pulse) and be stopped: SQLite interrupts it, and the
// statement's transaction undoes what it did.
class StatementPulse {
public:
    StatementPulse(const Database& db, Share& share)
        : db_(db)
        , share_(share)
    {
        sqlite3_progress_handler(db_.Handle(), 20000, &StatementPulse::Tick, this);
    }
    ~StatementPulse() { sqlite3_progress_handler(db_.Handle(), 0, nullptr, nullptr); }
    StatementPulse(const StatementPulse&) = delete;
    StatementPulse& operator=(const StatementPulse&) = delete;

private:
    static int Tick(void* self) { return static_cast<StatementPulse*>(self)->share_.Creep() ? 0 : 1; }
    const Database& db_;
    Share& share_;
};

// The backup's message when the file at `path` could not be written, and why.
QString NotWritten(const QString& path, const QString& why)
{
    return QStringLiteral("The backup cannot be written as %1: %2.").arg(QDir::toNativeSeparators(path), why);
}

// The backup's message when its work in the temporary folder failed, naming the company, and why;
// when its disk is full, the room the work needs there: a copy of the company at `companyDatabase`.
QString NotMadeInTemporaryFolder(
    const QString& company, const QString& why, bool full = false, const QString& companyDatabase = {})
{
    QString told = QStringLiteral("The backup of %1 cannot be made in the temporary folder %2: %3.")
                       .arg(company, QDir::toNativeSeparators(QDir::tempPath()), why);
    if (full) {
        constexpr qint64 MB = 1024 * 1024;
        told += u'\n'
            + QStringLiteral(
                "It needs room there for a copy of the company (%1 MB): make room, then try again.")
                  .arg(std::max<qint64>((QFileInfo(companyDatabase).size() + MB - 1) / MB, 1));
    }
    return told;
}

bool DiskFull(int code, int systemError)
{
    return (code & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT;
}

// Copies a file in pieces into the place of `to`, so that a large one can show its progress and be
// stopped, and a file of that name is always whole. A failure is told as the backup not written.
bool CopyFileInPieces(const QString& from, const QString& to, Share& share, QString& error)
{
    const ProtectedFiles::Result copied
        = ProtectedFiles::CopyInPlace(from, to, [&share](double done) { return share(done); });
    if (copied.Ok() || copied.Error == ProtectedFiles::Stopped)
        return copied.Ok();
    // The side the copy failed on: the backup made, read, or its place, written.
    if (copied.Path == from)
        error = QStringLiteral("The backup made in %1 cannot be read: %2.")
                    .arg(QDir::toNativeSeparators(from), copied.Why());
    else
        error = NotWritten(to, copied.Why());
    return false;
}

} // namespace

QString OthersHaveItOpen(const QString& companyFolder)
{
    const QStringList others = PresenceMarker::Others(companyFolder);
    if (others.isEmpty())
        return {};
    return QStringLiteral("The company is open in another program (%1).")
        .arg(others.join(QStringLiteral(", ")));
}

namespace {

// A compaction that failed: the database's code and own text, and the system's error number.
struct CompactionFailure {
    int Code = SQLITE_OK;
    int SystemError = 0;
    QString Detail;
};

std::optional<CompactionFailure> CompactDatabase(const QString& companyFolder, const Progress& progress)
{
    Share share(progress, 0, 100);
    int systemError = 0;
    try {
        Database db = Database::Open(companyFolder + QStringLiteral("/DATA.Zorb"));
        // Compaction writes every page through the journal. Kept afterwards, as the program's
        // connections keep theirs, it would stay beside the company as large as the pages it
        // held, on a disk a failed compaction has just found full: this one removes it.
        db.ExecScript(QStringLiteral("PRAGMA journal_mode=DELETE;"));
        StatementPulse pulse(db, share);
        try {
            db.ExecScript(QStringLiteral("VACUUM"));
        } catch (const DbError&) {
            systemError = sqlite3_system_errno(db.Handle());
            throw;
        }
    } catch (const DbError& e) {
        if (share.WasStopped())
            throw Stopped();
        return CompactionFailure { e.Code(), systemError, e.Message() };
    }
    return std::nullopt;
}

} // namespace

QString Compact(const QString& companyFolder, const Progress& progress, int* code)
{
    const QString busy = OthersHaveItOpen(companyFolder);
    if (!busy.isEmpty()) {
        if (code)
            *code = SQLITE_BUSY;
        return busy;
    }
    const auto failure = CompactDatabase(companyFolder, progress);
    if (!failure)
        return {};
    if (code)
        *code = failure->Code;
    return failure->Detail;
}

QString DamagedCompanyBackup(const QString& companyName)
{
    return QStringLiteral("The database of the company %1 is damaged, so no backup was made of it. The "
                          "backups made before are as they were: restore the last good one (see the "
                          "README).\nThe details are written in %2.")
        .arg(companyName.trimmed(), Log::FilePath());
}

QString BackupFailure(const DbError& e, const QString& companyName)
{
    if (IsDamage(e.Code())) {
        Log::Write(QStringLiteral("Backup of %1 (%2): %3").arg(companyName.trimmed(), e.Path(), e.Message()));
        return DamagedCompanyBackup(companyName);
    }
    if (e.IsBusy())
        return QStringLiteral("Company Database Is Busy. Please Retry...");
    return e.Message();
}

int NextBackupNumber(const QString& folderName, const QString& chosenFolder, int lastBackupNo)
{
    const QRegularExpression numbered(
        QStringLiteral("^%1\\.(\\d{1,9})\\.Zip$").arg(QRegularExpression::escape(folderName.trimmed())),
        QRegularExpression::CaseInsensitiveOption);
    int last = std::max(lastBackupNo, 0);
    for (const QString& name : QDir(chosenFolder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (m.hasMatch())
            last = std::max(last, m.captured(1).toInt());
    }
    return last + 1;
}

ZipResult ZipBackup(const QString& folderName, const QString& chosenFolder, int backupNo,
    const Progress& progress, const QString& companyName)
{
    ZipResult result;
    const QString folder = folderName.trimmed();
    const QString company = companyName.trimmed().isEmpty() ? folder : companyName.trimmed();
    const QString companyFolder = Paths::CompanyFolder(folder);
    const QString companyDatabase = companyFolder + QStringLiteral("/DATA.Zorb");
    const QString target
        = QDir(chosenFolder).filePath(folder + u'.' + QString::number(backupNo) + QStringLiteral(".Zip"));
    // A backup of this company killed half-way left its part here; it is of no use to anyone.
    const QRegularExpression backupName(
        QStringLiteral("^%1\\.\\d+\\.Zip$").arg(QRegularExpression::escape(folder)));
    PartFile::RemoveLeft(
        chosenFolder, [&backupName](const QString& target) { return backupName.match(target).hasMatch(); });
    auto stop = [&result] {
        result.Stopped = true;
        result.Error = QStringLiteral("The backup was stopped.");
        return result;
    };

    // Compaction only while nobody else works in the company; the backup goes ahead anyway,
    // unless compaction found the company damaged.
    if (OthersHaveItOpen(companyFolder).isEmpty()) {
        try {
            const auto failure = CompactDatabase(companyFolder,
                progress ? Progress([&progress](int p) { return progress(p / 5); }) : Progress());
            result.Compacted = !failure;
            if (failure && IsDamage(failure->Code)) {
                result.Error = BackupFailure(DbError(failure->Code, failure->Detail,
                                                 companyFolder + QStringLiteral("/DATA.Zorb"), QString()),
                    company);
                return result;
            }
            if (failure) {
                Log::Write(
                    QStringLiteral("Compaction of %1 before its backup: %2").arg(folder, failure->Detail));
                result.CompactionError
                    = QStringLiteral("The company %1 could not be compacted before its backup: %2.")
                          .arg(company, Reason(failure->Code, failure->SystemError));
            }
        } catch (const Stopped&) {
            return stop();
        }
    }
    // The copy of the company stays in the work folder only until it is zipped, and the folder
    // goes however the backup ends.
    const WorkFiles::Folder work;
    if (!work.IsValid()) {
        result.Error = NotMadeInTemporaryFolder(
            company, FileFault::Words(work.Error()), DiskFull(SQLITE_OK, work.Error()), companyDatabase);
        return result;
    }
    const QString copy = work.FilePath(folder);
    try {
        Database source = Database::Open(companyDatabase, Database::Mode::ReadOnly);
        Share share(progress, 20, 40);
        DatabaseCopy::Copy(
            source, copy, progress ? Progress([&share](int p) { return share(p / 100.0); }) : Progress());
    } catch (const Stopped&) {
        return stop();
    } catch (const DbError& e) {
        // The copy in the work folder could not be written: the temporary folder is what needs
        // room (or rights), not the work folder, which is gone by the time this is read.
        if (QFileInfo(e.Path()).absolutePath() == QFileInfo(copy).absolutePath() && !IsDamage(e.Code())
            && !e.IsBusy()) {
            Log::Write(QStringLiteral("Backup of %1 into %2: %3").arg(company, e.Path(), e.Message()));
            result.Error = NotMadeInTemporaryFolder(company, Reason(e.Code(), e.SystemErrno()),
                DiskFull(e.Code(), e.SystemErrno()), companyDatabase);
            return result;
        }
        result.Error = BackupFailure(e, company);
        return result;
    }

    // The zip is made in the work folder (with the zip library's own temporary file), so a kill
    // at this point leaves nothing in the chosen folder.
    const QString zipped = work.FilePath(QStringLiteral("Backup.Zip"));
    // The zip library gives the zip it writes the mode of the file it replaces.
    if (const ProtectedFiles::Result made = ProtectedFiles::Create(zipped); !made.Ok()) {
        result.Error = NotMadeInTemporaryFolder(
            company, FileFault::Words(made.Error), DiskFull(SQLITE_OK, made.Error), companyDatabase);
        return result;
    }
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(zipped).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        result.Error = NotMadeInTemporaryFolder(company, QString::fromUtf8(zip_error_strerror(&why)));
        zip_error_fini(&why);
        return result;
    }
    zip_source_t* src = zip_source_file(zip, QFile::encodeName(copy).constData(), 0, 0);
    if (!src
        || zip_file_add(zip, folder.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        if (src)
            zip_source_free(src);
        result.Error = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return result;
    }
    Share packing(progress, 40, 90);
    if (progress) {
        zip_register_progress_callback_with_state(
            zip, 0.005, [](zip_t*, double done, void* share) { (*static_cast<Share*>(share))(done); },
            nullptr, &packing);
        zip_register_cancel_callback_with_state(
            zip, [](zip_t*, void* share) { return static_cast<Share*>(share)->Pulse() ? 0 : 1; }, nullptr,
            &packing);
    }
    if (zip_close(zip) != 0) {
        if (packing.WasStopped()) {
            zip_discard(zip);
            return stop();
        }
        zip_error_t* why = zip_get_error(zip);
        const bool system = zip_error_system_type(why) == ZIP_ET_SYS;
        Log::Write(
            QStringLiteral("Zip backup of %1: %2").arg(folder, QString::fromUtf8(zip_error_strerror(why))));
        result.Error = NotMadeInTemporaryFolder(company,
            system ? FileFault::Words(zip_error_code_system(why))
                   : QString::fromUtf8(zip_error_strerror(why)),
            system && DiskFull(SQLITE_OK, zip_error_code_system(why)), companyDatabase);
        zip_discard(zip);
        return result;
    }
    // Zipped: the plain copy of the company has done its work.
    QFile::remove(copy);

    // Into the chosen folder through a part of this backup's own: a zip of the backup's name is
    // always whole.
    Share moving(progress, 90, 100);
    QString copyError;
    if (!CopyFileInPieces(zipped, target, moving, copyError)) {
        if (moving.WasStopped())
            return stop();
        result.Error = copyError;
        return result;
    }
    QFile::remove(zipped);
    if (progress)
        progress(100);
    result.Path = target;
    return result;
}

bool NeedsUpgrade(const Database& db)
{
    return db.UserVersion() < TemplateSchemaVersion();
}

QString NotUpdatedWhenDamaged(const QString& databasePath, int* code)
{
    try {
        const Database db = Database::Open(databasePath, Database::Mode::ReadOnly);
        QString fault;
        if (db.QuickCheck(-1, &fault) != false)
            return {};
        if (code)
            *code = SQLITE_CORRUPT;
        return DamagedNotUpdated(fault);
    } catch (const DbError& e) {
        if (code)
            *code = e.Code();
        return IsDamage(e.Code()) ? DamagedNotUpdated(e.Message()) : e.Message();
    }
}

QString DamagedNotUpdated(const QString& fault)
{
    return QStringLiteral("The database is damaged (%1): its structure is not updated, and nothing is "
                          "written into it.")
        .arg(fault);
}

QString Upgrade(const QString& databasePath, const std::function<void(const QString&)>& step, int* code)
{
    // Every page is read first: an update written over damaged pages could lose what still reads.
    if (const QString damaged = NotUpdatedWhenDamaged(databasePath, code); !damaged.isEmpty())
        return damaged;
    try {
        Database db = Database::Open(databasePath);
        db.Attach(Paths::TemplateDatabase(), QStringLiteral("tpl"));
        try {
            // Everything in one transaction: the numbered steps (each its own savepoint with its
            // version), then whatever the template has that the company still lacks.
            Transaction tx(db, Transaction::Kind::Immediate);
            Migrations::Run(db, Migrations::Target::Company, 0, [&step](int, const QString& name) {
                if (step)
                    step(name);
            });
            struct Item {
                QString Type, Name, Table, Sql;
            };
            std::vector<Item> items;
            {
                Statement st = db.Query(QStringLiteral(
                    "SELECT type, name, tbl_name, sql FROM tpl.sqlite_master WHERE type IN ('table', "
                    "'index') "
                    "AND name NOT LIKE 'sqlite%' AND sql IS NOT NULL ORDER BY type = 'index', rowid"));
                while (st.Step())
                    items.push_back({ st.GetText(QStringLiteral("type")), st.GetText(QStringLiteral("name")),
                        st.GetText(QStringLiteral("tbl_name")), st.GetText(QStringLiteral("sql")) });
            }
            for (const Item& item : items) {
                const bool exists
                    = db.Scalar(QStringLiteral(
                                    "SELECT count(*) FROM main.sqlite_master WHERE name = ? COLLATE NOCASE"),
                            item.Name)
                          .ToInt()
                    > 0;
                if (item.Type == QStringLiteral("index")) {
                    if (!exists)
                        db.ExecScript(item.Sql);
                    continue;
                }
                if (step)
                    step(item.Name);
                if (!exists) {
                    // A table the company lacks: the template's, with the template's rows.
                    db.ExecScript(item.Sql);
                    db.ExecScript(QStringLiteral("INSERT INTO main.") + QuotedIdentifier(item.Name)
                        + QStringLiteral(" SELECT * FROM tpl.") + QuotedIdentifier(item.Name));
                    continue;
                }
                QStringList have;
                {
                    Statement cols = db.Query(
                        QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), item.Name);
                    while (cols.Step())
                        have << cols.GetText(QStringLiteral("name")).toLower();
                }
                const auto defs = ColumnDefinitions(item.Sql);
                QStringList missing;
                {
                    Statement cols = db.Query(
                        QStringLiteral("SELECT name FROM pragma_table_info(?, 'tpl') ORDER BY cid"),
                        item.Name);
                    while (cols.Step()) {
                        const QString name = cols.GetText(QStringLiteral("name"));
                        if (!have.contains(name.toLower()))
                            missing << name;
                    }
                }
                for (const QString& name : missing)
                    db.ExecScript(QStringLiteral("ALTER TABLE main.") + QuotedIdentifier(item.Name)
                        + QStringLiteral(" ADD COLUMN ")
                        + AddableDefinition(defs.value(name.toLower(), QuotedIdentifier(name))));
            }
            tx.Commit();
        } catch (...) {
            db.ExecScript(QStringLiteral("DETACH DATABASE tpl"));
            throw;
        }
        db.ExecScript(QStringLiteral("DETACH DATABASE tpl"));
    } catch (const DbError& e) {
        if (code)
            *code = e.Code();
        return e.Message();
    }
    return {};
}

QString UpgradeCompany(
    const QString& companyFolder, const std::function<void(const QString&)>& step, int* code)
{
    const QString busy = OthersHaveItOpen(companyFolder);
    if (!busy.isEmpty()) {
        if (code)
            *code = SQLITE_BUSY;
        return busy;
    }
    return Upgrade(companyFolder + QStringLiteral("/DATA.Zorb"), step, code);
}

void KeepListedRowsInCompanies(const Database& list)
{
    const CompanyListRows rows(list);
    // Each company leaves the list only once it is written: one skipped now (in use, damaged, or
    // the start cut short) is tried again by the next start.
    for (const QString& folder : rows.CompaniesToKeep()) {
        const QString companyFolder = Paths::CompanyFolder(folder);
        if (!Paths::IsValidFolderName(folder) || !QFileInfo::exists(Paths::CompanyDatabase(folder)))
            continue;
        const QString busy = OthersHaveItOpen(companyFolder);
        if (!busy.isEmpty()) {
            Log::Write(QStringLiteral("%1: its passwords are kept in its database at its next opening or "
                                      "the next start. %2")
                           .arg(folder, busy));
            continue;
        }
        try {
            bool older = false;
            {
                // Read and write, so that the journal of a start killed in its upgrade is rolled back
                // (no other program has it open).
                const Database db = Database::Open(Paths::CompanyDatabase(folder), Database::Mode::ReadWrite);
                if (Migrations::IsNewerThanProgram(db, Migrations::Target::Company))
                    continue;
                older = NeedsUpgrade(db);
            }
            // Without the structure there is nowhere to keep them.
            if (older) {
                const QString error = UpgradeCompany(companyFolder);
                if (!error.isEmpty()) {
                    Log::Write(
                        QStringLiteral("%1: its passwords are kept in its database at its next opening. "
                                       "Its structure update failed: %2")
                            .arg(folder, error));
                    continue;
                }
            }
            rows.KeepInCompany(folder);
        } catch (const DbError& e) {
            Log::Write(QStringLiteral("%1: its passwords are kept in its database at its next opening. %2")
                           .arg(folder, e.Message()));
        }
    }
}

ZipResult BackupOpenCompany(
    const Database& list, const QString& folder, const QString& chosenFolder, const Progress& progress)
{
    const CompanyListRows rows(list);
    const int next = NextBackupNumber(folder, chosenFolder, rows.LastBackupNo(folder));
    const auto shown = rows.ShownCompany(folder);
    ZipResult result = ZipBackup(folder, chosenFolder, next, progress, shown ? shown->Name : QString());
    // A backup is never refused, so neither is keeping its number.
    UnguardedWrites number(list);
    if (result.Error.isEmpty())
        rows.KeepBackupNo(folder, next);
    return result;
}

QString ExitBackupFileName(const QString& folderName, const QDateTime& now)
{
    return folderName.trimmed() + now.toString(QStringLiteral("ddMM"))
        + now.toString(QStringLiteral("HHmmss")) + QStringLiteral(".ZorbBKP");
}

void ExitCopy(const Database& source, const QString& target, const Progress& progress, int checkMs)
{
    DatabaseCopy::Copy(source, target, progress);
    QString fault;
    std::optional<bool> intact;
    try {
        // The copy holds the company's pages as they are, and is read without holding the company,
        // on a thread of its own: the screen keeps painting under the progress meanwhile.
        FileCheck check(target);
        QElapsedTimer checking;
        checking.start();
        bool ended = false;
        while (!(ended = check.WaitFor(40)) && checking.elapsed() < checkMs)
            if (progress)
                progress(100);
        if (ended)
            intact = check.Result(&fault);
    } catch (const DbError& e) {
        if (!IsDamage(e.Code())) {
            // The copy is made; only its check could not run.
            Log::Write(QStringLiteral("The exit copy %1 was not checked: %2").arg(target, e.Message()));
            return;
        }
        intact = false;
        fault = e.Message();
    }
    if (intact == false) {
        QFile::remove(target);
        throw DbError(SQLITE_CORRUPT, fault, source.Path(), QString());
    }
}

} // namespace CompanyMaintenance
