#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/PresenceMarker.h"
#include "db/ProgramState.h"
#include "db/SavedQueries.h"
#include "db/SchemaVersion.h"
#include "db/WorkFolders.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/Settings.h"
#include "platform/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cerrno>

namespace CompanyFiles {
namespace {

QString ReadResource(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(1, QStringLiteral("Missing built-in script ") + name);
    return QString::fromUtf8(f.readAll());
}

} // namespace

QStringList PrepareProgramFolder()
{
    const QString folder = Paths::ProgramFolder();
    QDir().mkpath(folder);
    for (const char* sub : { "Images", "ItemImages", "Designs" })
        ProtectedFiles::MakeFolder(QDir(folder).filePath(QString::fromLatin1(sub)));
    Settings::WriteDefaults();
    const Database list = OpenCompanyList();
    // Markers of programs that were killed would keep others out of their companies.
    PresenceMarker::Start();
    // A year end killed half-way left its work copy, as large as the company, and the row it
    // claimed in the list.
    WorkFolders::RemoveLeft();
    try {
        CompanyListRows(list).DropLeftClaims();
    } catch (const DbError& e) {
        // A list busy at another workstation: the next start clears them.
        Log::Write(QStringLiteral("The rows of year ends that ended half-way stay in the company list: ")
            + e.Message());
    }
    // Files an earlier version made readable by others (a database grows in place and keeps the
    // mode it was made with) are given the company files' mode.
    return ProtectedFiles::KeepModes(folder);
}

Database OpenCompanyList()
{
    const QString path = Paths::CompanyListDatabase();
    // A new list holds password hashes from its first row: made with the mode of the company files.
    // Another program making it at the same moment is as good.
    if (!QFileInfo::exists(path))
        ProtectedFiles::Create(path);
    Database db = Database::Open(path, Database::Mode::ReadWrite);
    if (!db.TableExists(QStringLiteral("tbl_CompanyMaster"))) {
        Transaction tx(db, Transaction::Kind::Immediate);
        if (!db.TableExists(QStringLiteral("tbl_CompanyMaster"))) {
            db.ExecScript(ReadResource(QStringLiteral(":/sql/schema/companylist.sql")));
            db.SetUserVersion(1);
        }
        tx.Commit();
    }
    // Brought up to this program's structure step by step; a list written by a newer program is
    // refused (DbError) rather than used half-understood.
    Migrations::Run(db, Migrations::Target::CompanyList);
    db.SetWriteGuard(ReadAccessRefusesWrites);
    return db;
}

namespace {

// A list file checked without changing it: no table is made in it.
ListState CheckListFile(const QString& path, QString* reason)
{
    // A link is neither read nor put aside: opening the list tells it.
    if (!ProtectedFiles::LinkOnTheWay(path).isEmpty())
        return ListState::Sound;
    if (!QFileInfo::exists(path))
        return ListState::Missing;
    try {
        // Read and write, so that a journal left by a program that stopped mid-change is rolled back.
        const Database db = Database::Open(path, Database::Mode::ReadWrite);
        const QString check = db.Scalar(QStringLiteral("PRAGMA quick_check")).ToText();
        if (check != QStringLiteral("ok")) {
            if (reason)
                *reason = check;
            return ListState::Damaged;
        }
        if (!db.TableExists(QStringLiteral("tbl_CompanyMaster")))
            return ListState::Missing;
    } catch (const DbError& e) {
        const int code = e.Code() & 0xff;
        if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT)
            return ListState::Sound;
        if (reason)
            *reason = e.Message();
        return ListState::Damaged;
    }
    return ListState::Sound;
}

} // namespace

ListState CheckCompanyList(QString* reason)
{
    return CheckListFile(Paths::CompanyListDatabase(), reason);
}

QDateTime LastGoodListCopyTime()
{
    const QString copy = CompanyListRows::LastGoodCopyPath();
    if (!QFileInfo::exists(copy) || !ProtectedFiles::LinkOnTheWay(copy).isEmpty())
        return {};
    // Checked on a copy of its own, in a work folder of this program: the kept one is never
    // opened for writing.
    const WorkFiles::Folder work;
    const QString probe = work.FilePath(QStringLiteral("dlf.Zorb"));
    if (!work.IsValid() || !ProtectedFiles::Copy(copy, probe).Ok())
        return {};
    return CheckListFile(probe, nullptr) == ListState::Sound ? QFileInfo(copy).lastModified() : QDateTime();
}

QString SetAsideCompanyList(const QDateTime& now)
{
    const QString path = Paths::CompanyListDatabase();
    const QString aside
        = path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(path, aside))
        return {};
    // Kept with the hashes it holds: a list made by an older program may be readable by others.
    ProtectedFiles::Restrict(aside);
    // A journal left beside the list belongs to the damaged file, never to the one put in its place.
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal) && QFile::rename(journal, aside + QStringLiteral("-journal")))
        ProtectedFiles::Restrict(aside + QStringLiteral("-journal"));
    return QFileInfo(aside).fileName();
}

QString PutBackLastGoodList()
{
    const QString path = Paths::CompanyListDatabase();
    if (QFileInfo::exists(path))
        return QStringLiteral("A company list is already at %1.").arg(path);
    // A journal without its list would be played into the copy put back.
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal)) {
        QFile::remove(journal + QStringLiteral(".left"));
        if (!QFile::rename(journal, journal + QStringLiteral(".left")))
            return QStringLiteral("The file %1 cannot be moved aside.").arg(journal);
    }
    const QString copy = CompanyListRows::LastGoodCopyPath();
    const QString link = ProtectedFiles::LinkOnTheWay(copy);
    const ProtectedFiles::Result copied
        = link.isEmpty() ? ProtectedFiles::CopyInPlace(copy, path) : ProtectedFiles::Result { ELOOP, link };
    if (!copied.Ok())
        return QStringLiteral("The last good copy of the company list cannot be put back as %1: %2")
            .arg(path, copied.Why());
    return {};
}

QString CreateCompanyFolder(const QString& folderName)
{
    const QString name = folderName.trimmed();
    if (!Paths::IsValidFolderName(name))
        return QStringLiteral("Invalid folder name.");
    const QString programFolder = Paths::ProgramFolder();
    const QString folder = Paths::CompanyFolder(name);
    if (!Paths::IsInside(programFolder, folder)
        || QFileInfo(folder).canonicalFilePath() == QFileInfo(programFolder).canonicalFilePath())
        return QStringLiteral("Invalid folder name.");
    QDir parent(programFolder);
    // mkdir fails when the folder exists (in any letter case), or a link has its name: the new
    // company never lands in someone else's folder.
    ProtectedFiles::Witness(folder);
    if (QFileInfo::exists(folder) || !parent.mkdir(name))
        return QStringLiteral("The folder %1 cannot be created.").arg(folder);
    // The template is read by everyone; the company's database, and the journals that take its
    // mode, by the program's users only.
    if (!ProtectedFiles::CopyInPlace(Paths::TemplateDatabase(), folder + QStringLiteral("/DATA.Zorb")).Ok()) {
        ProtectedFiles::RemoveFolder(folder);
        return QStringLiteral("The company database cannot be created from %1.")
            .arg(Paths::TemplateDatabase());
    }
    return {};
}

void PrepareConnection(const Database& db)
{
    // The report tables and the sorts of large listings stay in memory: a report table of a
    // year's ledger written through the temporary file's cache costs twice the query itself.
    // Set before the first TEMP table, since changing it drops them.
    // The freed pages of the in-memory TEMP tables are not zeroed: they never reach a disk, and
    // every report empties its table before a fill. The company file keeps its own setting.
    // The company file's pages stay cached up to 64 MB (the library's default is 2 MB): a year's
    // ledger of a busy account reads more than that, so every report over it read its pages from
    // the file again. Memory is taken only as pages are read.
    db.ExecScript(QStringLiteral(
        "PRAGMA temp_store = MEMORY; PRAGMA temp.secure_delete = OFF; PRAGMA main.cache_size = -65536;"));
    QStringList creates;
    {
        Statement st = db.Query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = "
                                               "'table' AND name LIKE 'tbl\\_Temp%' ESCAPE '\\' "
                                               "AND name <> 'tbl_TempTablesInUse' AND name NOT IN (SELECT "
                                               "name FROM temp.sqlite_master WHERE type = 'table')"));
        static const QRegularExpression head(
            QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
            QRegularExpression::CaseInsensitiveOption);
        while (st.Step()) {
            QString sql = st.GetText(QStringLiteral("sql"));
            if (sql.isEmpty())
                continue;
            // Same columns and declared types as the template's table, private to this connection.
            sql.replace(head, QStringLiteral("CREATE TEMP TABLE "));
            creates << sql;
        }
    }
    for (const QString& sql : creates)
        db.ExecScript(sql);
    // The saved queries without parameters read as views of their names.
    SavedQueries::CreateViews(db);
}

Database OpenCompanyDatabase(const QString& path, Database::Mode mode)
{
    Database db = Database::Open(path, mode);
    PrepareConnection(db);
    db.SetWriteGuard(ReadAccessRefusesWrites);
    return db;
}

} // namespace CompanyFiles
