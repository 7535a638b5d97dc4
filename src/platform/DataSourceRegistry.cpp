/*
 * Keeps named data sources in a registry-style file and turns connect strings into open databases.
 * Registering runs from CreateOdbcDsn, which finds the driver path, to WriteDsnRegistry, which
 * stores the database path as DBQ under the source's key. Opening takes the connect string apart:
 * its own DBQ wins, otherwise its DSN is looked up in that file. Nothing is cached between calls,
 * so a source must be registered before a DSN alone can reach its database.
 */
#include "platform/DataSourceRegistry.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/RegistryFile.h"

#include <dlfcn.h>
#include <sqlite3.h>

namespace DataSourceRegistry {

QString SourceKey(const QString& name)
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ODBC\\ODBC.INI\\") + name;
}

QString RegistryPath()
{
    return Paths::ProgramFolder() + QStringLiteral("/odbc.ini");
}

// Asks the dynamic loader which file holds sqlite3_libversion: the shared library, or the program
// itself when SQLite is linked in statically.
bool ReadAccessDriverPath(QString& path)
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&sqlite3_libversion), &info) && info.dli_fname && *info.dli_fname) {
        path = QString::fromLocal8Bit(info.dli_fname);
        return true;
    }
    path.clear();
    return false;
}

bool WriteDsnRegistry(const QString& driverPath, const QString& name)
{
    RegistryFile reg;
    // A failed load returns before Save, so nothing is written over the file.
    if (!reg.Load(RegistryPath()))
        return false;
    const QString key = SourceKey(name);
    const QString engines = key + QStringLiteral("\\Engines\\Jet");
    // With an empty DBQ, ResolveDsn gives "" for the company list, and a connect string holding
    // that DSN alone cannot be opened.
    const QString dbq = name == CompanyListDsn ? QString() : Paths::CompanyDatabase(name);
    reg.CreateKey(key);
    reg.SetString(key, QStringLiteral("UID"), QString());
    reg.SetString(key, QStringLiteral("DBQ"), dbq);
    reg.SetString(key, QStringLiteral("Driver"), driverPath);
    reg.SetString(key, QStringLiteral("FIL"), QStringLiteral("MS Access;"));
    reg.SetDword(key, QStringLiteral("DriverId"), 25);
    reg.SetDword(key, QStringLiteral("SafeTransactions"), 0);
    reg.CreateKey(engines);
    reg.SetString(engines, QStringLiteral("ImplicitCommitSync"), QString());
    reg.SetString(engines, QStringLiteral("UserCommitSync"), QStringLiteral("Yes"));
    reg.SetDword(engines, QStringLiteral("MaxBufferSize"), 2048);
    reg.SetDword(engines, QStringLiteral("PageTimeout"), 5);
    reg.SetDword(engines, QStringLiteral("Threads"), 3);
    reg.CreateKey(DataSourcesKey);
    reg.SetString(DataSourcesKey, name, QStringLiteral("Microsoft Access Driver (*.mdb)"));
    return reg.Save(RegistryPath());
}

void CreateOdbcDsn(const QString& name)
{
    QString driver;
    if (!ReadAccessDriverPath(driver)) {
        MsgBox(QStringLiteral("You must Install Access ODBC Drivers before use this program."),
            MsgButtons::OkCancel, MsgIcon::Critical);
        MsgBox(QStringLiteral("Can't find access ODBC driver."), MsgButtons::OkCancel, MsgIcon::Critical);
        return;
    }
    // Trimmed here because WriteDsnRegistry uses the name as it comes, while ResolveDsn looks it
    // up trimmed.
    if (!WriteDsnRegistry(driver, name.trimmed())) {
        // Something planted in the registry's place is named, with what it is.
        const QString planted = ProtectedFiles::NotAFile(RegistryPath()).isEmpty()
            ? QString()
            : u'\n' + ProtectedFiles::Why(EINVAL, RegistryPath());
        MsgBox(
            QStringLiteral("Can't create database ODBC.") + planted, MsgButtons::OkCancel, MsgIcon::Critical);
    }
}

QString ResolveDsn(const QString& name)
{
    RegistryFile reg;
    if (!reg.Load(RegistryPath()))
        return {};
    // An unknown source gives the same "" as one registered without a database.
    const auto dbq = reg.Get(SourceKey(name.trimmed()), QStringLiteral("DBQ"));
    return dbq ? dbq->Text : QString();
}

QString BuildConnectString(const QString& dsn, const QString& dbq, const QString& password)
{
    return QStringLiteral("DSN=") + dsn + QStringLiteral(";DBQ=") + dbq + QStringLiteral(";PWD=") + password
        + u';';
}

QString ConnectStringPart(const QString& connect, const QString& part)
{
    // The first match wins and only the first "=" divides: in "DSN=A;PWD=x=y", asking for "pwd"
    // gives "x=y". Items with no name before the "=" are passed over.
    for (const QString& item : connect.split(u';', Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(u'=');
        if (eq > 0 && item.left(eq).trimmed().compare(part, Qt::CaseInsensitive) == 0)
            return item.mid(eq + 1).trimmed();
    }
    return {};
}

QString ConnectStringDatabase(const QString& connect)
{
    const QString dbq = ConnectStringPart(connect, QStringLiteral("DBQ"));
    if (!dbq.isEmpty())
        return dbq;
    const QString dsn = ConnectStringPart(connect, QStringLiteral("DSN"));
    return dsn.isEmpty() ? QString() : ResolveDsn(dsn);
}

Database OpenConnectString(const QString& connect, Database::Mode mode)
{
    const QString path = ConnectStringDatabase(connect);
    // Reached when DBQ is empty and the DSN is absent, unknown or without a file. The message
    // quotes the DSN alone, as the whole string would show the password.
    if (path.isEmpty())
        throw DbError(14 /* SQLITE_CANTOPEN */,
            QStringLiteral("The data source names no database: ")
                + ConnectStringPart(connect, QStringLiteral("DSN")));
    return Database::Open(path, mode);
}

} // namespace DataSourceRegistry
