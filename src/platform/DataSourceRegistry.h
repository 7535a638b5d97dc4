#pragma once

#include "platform/Database.h"

#include <QString>

// The data sources a connect string may name, kept in odbc.ini of the program folder, so that
// a name always means a company of this program folder.
namespace DataSourceRegistry {

// The company list's data source; it names no database file of its own.
const QString CompanyListDsn = QStringLiteral("ZURUDEZOZAR");
const QString DriverKey
    = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ODBC\\ODBCINST.INI\\Microsoft Access Driver (*.mdb)");
const QString DataSourcesKey
    = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources");
QString SourceKey(const QString& name);
QString RegistryPath(); // <program folder>/odbc.ini

// The database library the program runs on, standing for the driver's file; false when unknown.
bool ReadAccessDriverPath(QString& path);
// Writes the data source's keys and values in order; false when the file cannot be written.
bool WriteDsnRegistry(const QString& driverPath, const QString& name);
// Registers or refreshes a data source (name trimmed); failures are told to the user and the
// caller carries on.
void CreateOdbcDsn(const QString& name);

// The database file a data source names ("" when unknown or none).
QString ResolveDsn(const QString& name);

// Connect strings of our own form "DSN=<name>;DBQ=<path>;PWD=<password>".
QString BuildConnectString(const QString& dsn, const QString& dbq, const QString& password);
// A part of a connect string by name ("DBQ"), without regard to case; "" when absent.
QString ConnectStringPart(const QString& connect, const QString& part);
// The database file a connect string reaches: its DBQ, else its DSN's file.
QString ConnectStringDatabase(const QString& connect);
// Opens the database a connect string reaches.
Database OpenConnectString(const QString& connect, Database::Mode mode = Database::Mode::ReadWrite);

} // namespace DataSourceRegistry
