#pragma once

#include <QString>

// Folders of the program folder in which a program prepares something before it takes its place
// (the next year's company), named "<run>.<kind>" after the program run that owns them.
namespace WorkFolders {

// This program's work folder of that kind (not made here).
QString Own(const QString& kind);
// Removes the work folders of programs that have ended, of any machine (PresenceMarker tells by
// their run). A folder named in the older form "<host>-<pid>" of another machine is left alone.
// Run when the program starts.
void RemoveLeft();

} // namespace WorkFolders
