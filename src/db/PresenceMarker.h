#pragma once

#include <QString>
#include <QStringList>

// Tells whether a company is open in another running program: each program that opens a company
// leaves a marker file <company folder>/inuse/<host>-<pid> until it closes the company.
namespace PresenceMarker {

// This program's marker name.
QString OwnName();
// Leaves this program's marker in the company folder (the folder must exist).
bool Create(const QString& companyFolder);
void Remove(const QString& companyFolder);
// Markers of other programs, after removing this host's markers whose process is gone.
QStringList Others(const QString& companyFolder);
// Removes one marker (an administrator clearing a program that is gone); false when it is not there.
bool Clear(const QString& companyFolder, const QString& marker);
// True for a name that begins with the marker name of a program of this machine that has ended
// ("<host>-<pid>", followed by "-" or "." and anything): files such a program left behind.
bool LeftByEndedProgram(const QString& name);

} // namespace PresenceMarker
