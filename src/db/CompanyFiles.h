#pragma once

#include "platform/Database.h"

#include <QDateTime>
#include <QString>

// The files of the program folder: the company list, company folders and their databases.
namespace CompanyFiles {

// First start in an empty program folder: the folder itself, config.ini with its defaults,
// the empty picture folders and the company list. Every start also clears the work folders
// that programs of this machine left when they ended, and gives every file the program keeps
// there the company files' mode (those an earlier version made too). Answers the symbolic links
// found in the program folder, none of which the program writes through. Throws DbError when the
// company list can be neither opened nor created.
QStringList PrepareProgramFolder();
// Opens the company list, creating it (empty) when it is missing.
Database OpenCompanyList();

// The company list's file as a start finds it. Missing also when the file holds no list (an
// empty file), Damaged when it is no database or its pages are damaged. A list only busy or
// unreadable for another reason counts as Sound here: opening it tells what is wrong.
enum class ListState { Sound, Missing, Damaged };
ListState CheckCompanyList(QString* reason = nullptr);
// When the list's last good copy was written; invalid when there is none or it is not sound.
QDateTime LastGoodListCopyTime();
// Moves a damaged list (and a journal of it) aside as dlf.Zorb.damaged-<stamp>; answers the name
// it now has, or "" when it cannot be moved.
QString SetAsideCompanyList(const QDateTime& now);
// Puts the last good copy in place of a missing list; "" or the reason.
QString PutBackLastGoodList();

// Makes <program folder>/<folder> with a copy of the template database. The folder must not
// exist yet; on any failure nothing is left behind. Answers "" or the reason it failed.
QString CreateCompanyFolder(const QString& folderName);

// Opens a company database for daily work: its report tables become private TEMP tables of
// this connection, so two workstations never see each other's report rows.
Database OpenCompanyDatabase(const QString& path, Database::Mode mode = Database::Mode::ReadWrite);
// Makes the TEMP report tables and the saved queries' views on a connection (once per connection).
void PrepareConnection(const Database& db);

} // namespace CompanyFiles
