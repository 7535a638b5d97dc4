#pragma once

#include "platform/Database.h"

#include <QString>

// The files of the program folder: the company list, company folders and their databases.
namespace CompanyFiles {

// First start in an empty program folder: the folder itself, config.ini with its defaults,
// the empty picture folders and the company list. Every start also clears the work folders
// that programs of this machine left when they ended. Throws DbError when the company list can
// be neither opened nor created.
void PrepareProgramFolder();
// Opens the company list, creating it (empty) when it is missing.
Database OpenCompanyList();

// Makes <program folder>/<folder> with a copy of the template database. The folder must not
// exist yet; on any failure nothing is left behind. Answers "" or the reason it failed.
QString CreateCompanyFolder(const QString& folderName);
// Gives a company database the permissions every company's has: read and write for its owner
// and group (the workstations' users), none for others. Its journals follow the file's mode.
bool SetCompanyPermissions(const QString& databasePath);

// Opens a company database for daily work: its report tables become private TEMP tables of
// this connection, so two workstations never see each other's report rows.
Database OpenCompanyDatabase(const QString& path, Database::Mode mode = Database::Mode::ReadWrite);
// Makes the TEMP report tables and the saved queries' views on a connection (once per connection).
void PrepareConnection(const Database& db);

} // namespace CompanyFiles
