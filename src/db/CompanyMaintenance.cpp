#include "db/CompanyMaintenance.h"

#include "db/Migrations.h"
#include "db/PresenceMarker.h"
#include "db/SchemaVersion.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <zip.h>

namespace CompanyMaintenance {
namespace {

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

// A finished file takes the place of the old one in one step: a failure leaves the old one.
bool ReplaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString Quoted(const QString& identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

void CopyDatabase(const Database& source, const QString& target)
{
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    {
        Database dest = Database::Open(partial, Database::Mode::ReadWriteCreate);
        sqlite3_backup* backup = sqlite3_backup_init(dest.Handle(), "main", source.Handle(), "main");
        if (!backup)
            throw DbError(sqlite3_errcode(dest.Handle()), QString::fromUtf8(sqlite3_errmsg(dest.Handle())));
        int rc;
        do {
            rc = sqlite3_backup_step(backup, 256);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            dest.Close();
            QFile::remove(partial);
            throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        }
        dest.Close();
    }
    if (!ReplaceFile(partial, target)) {
        QFile::remove(partial);
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("The copy cannot be written as ") + target);
    }
}

QString OthersHaveItOpen(const QString& companyFolder)
{
    const QStringList others = PresenceMarker::Others(companyFolder);
    if (others.isEmpty())
        return {};
    return QStringLiteral("The company is open in another program (%1).")
        .arg(others.join(QStringLiteral(", ")));
}

QString Compact(const QString& companyFolder)
{
    const QString busy = OthersHaveItOpen(companyFolder);
    if (!busy.isEmpty())
        return busy;
    try {
        Database db = Database::Open(companyFolder + QStringLiteral("/DATA.Zorb"));
        db.ExecScript(QStringLiteral("VACUUM"));
    } catch (const DbError& e) {
        return e.Message();
    }
    return {};
}

ZipResult ZipBackup(const QString& folderName, const QString& chosenFolder, int backupNo)
{
    ZipResult result;
    const QString folder = folderName.trimmed();
    const QString companyFolder = Paths::CompanyFolder(folder);
    // Compaction only while nobody else works in the company; the backup goes ahead anyway.
    result.Compacted = OthersHaveItOpen(companyFolder).isEmpty() && Compact(companyFolder).isEmpty();
    QTemporaryDir work;
    if (!work.isValid()) {
        result.Error = QStringLiteral("No temporary folder for the backup.");
        return result;
    }
    const QString copy = work.filePath(folder);
    try {
        Database source
            = Database::Open(companyFolder + QStringLiteral("/DATA.Zorb"), Database::Mode::ReadOnly);
        CopyDatabase(source, copy);
    } catch (const DbError& e) {
        result.Error = e.Message();
        return result;
    }
    const QString target
        = QDir(chosenFolder).filePath(folder + u'.' + QString::number(backupNo) + QStringLiteral(".Zip"));
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        result.Error = QStringLiteral("The backup cannot be written in ") + chosenFolder;
        return result;
    }
    zip_source_t* src = zip_source_file(zip, QFile::encodeName(copy).constData(), 0, 0);
    if (!src
        || zip_file_add(zip, folder.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        if (src)
            zip_source_free(src);
        result.Error = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(partial);
        return result;
    }
    if (zip_close(zip) != 0) {
        result.Error = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(partial);
        return result;
    }
    if (!ReplaceFile(partial, target)) {
        QFile::remove(partial);
        result.Error = QStringLiteral("The backup cannot be written as ") + target;
        return result;
    }
    result.Path = target;
    return result;
}

bool NeedsUpgrade(const Database& db)
{
    return db.UserVersion() < TemplateSchemaVersion();
}

QString Upgrade(const QString& databasePath, const std::function<void(const QString&)>& step)
{
    try {
        Database db = Database::Open(databasePath);
        db.Execute(QStringLiteral("ATTACH DATABASE ? AS tpl"), Paths::TemplateDatabase());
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
                    db.ExecScript(QStringLiteral("INSERT INTO main.") + Quoted(item.Name)
                        + QStringLiteral(" SELECT * FROM tpl.") + Quoted(item.Name));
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
                    db.ExecScript(QStringLiteral("ALTER TABLE main.") + Quoted(item.Name)
                        + QStringLiteral(" ADD COLUMN ")
                        + AddableDefinition(defs.value(name.toLower(), Quoted(name))));
            }
            tx.Commit();
        } catch (...) {
            db.ExecScript(QStringLiteral("DETACH DATABASE tpl"));
            throw;
        }
        db.ExecScript(QStringLiteral("DETACH DATABASE tpl"));
    } catch (const DbError& e) {
        return e.Message();
    }
    return {};
}

QString UpgradeCompany(const QString& companyFolder, const std::function<void(const QString&)>& step)
{
    const QString busy = OthersHaveItOpen(companyFolder);
    if (!busy.isEmpty())
        return busy;
    return Upgrade(companyFolder + QStringLiteral("/DATA.Zorb"), step);
}

QString ExitBackupFileName(const QString& folderName, const QDateTime& now)
{
    return folderName.trimmed() + now.toString(QStringLiteral("ddMM"))
        + now.toString(QStringLiteral("HHmmss")) + QStringLiteral(".ZorbBKP");
}

} // namespace CompanyMaintenance
