#pragma once

#include <QString>

// Folders of the program folder in which a program prepares something before it takes its place
// (the next year's company), named "<host>-<pid>.<kind>" after the program that owns them.
namespace WorkFolders {

// This program's work folder of that kind (not made here).
QString Own(const QString& kind);
// Removes the work folders of this machine's programs that have ended. A folder of another
// machine is left alone: its program may still be running there, and only that machine can
// tell. Run when the program starts.
void RemoveLeft();

} // namespace WorkFolders
