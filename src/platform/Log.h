#pragma once

#include <QString>

// The program's log: takabooks.log in the program folder, one line a fault with its time and the
// workstation and process that met it. A user is told in words what went wrong; the technical
// detail (the database's own text, the statement) is kept here for whoever looks after the
// installation. Each line also goes to the standard error.
namespace Log {

QString FilePath();
void Write(const QString& detail);

} // namespace Log
