#pragma once

#include <QString>

// The program's log: takabooks.log in the program folder, one line a fault with its time and the
// workstation and process that met it. A user is told in words what went wrong; the technical
// detail (the database's own text, the statement) is kept here for whoever looks after the
// installation. Each line also goes to the standard error.
namespace Log {

QString FilePath();
// False when the log could not be written (the program folder may not be written): the line
// then reaches the standard error only.
bool Write(const QString& detail);

} // namespace Log
