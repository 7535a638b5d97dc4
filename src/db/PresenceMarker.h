#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Tells whether a company is open in another running program: each program that opens a company
// leaves a marker file <company folder>/inuse/<run> until it closes the company. A run is named
// "<host>-<pid>-t<token>", the token drawn when the program starts, so that two workstations of one
// host name never share a name. While it runs, the program holds a lock on a file of that name in
// the program folder's "inuse.runs": a run whose file is not locked has ended, on whichever
// machine it ran.
namespace PresenceMarker {

// This program's run name.
QString OwnName();
// Holds this program's run in the program folder (done once per program folder).
void HoldOwnRun();
// At the program's start: holds its run and clears the markers, run files and work folders that
// no running program owns.
void Start();
// Leaves this program's marker in the company folder (the folder must exist); the system's error
// number of a failure goes to `error` (ELOOP: a symbolic link in the way).
bool Create(const QString& companyFolder, int* error = nullptr);
void Remove(const QString& companyFolder);
// Markers of other programs, after removing those whose program has ended.
QStringList Others(const QString& companyFolder);
// Removes one marker (an administrator clearing a program that is gone); false when it is not there.
bool Clear(const QString& companyFolder, const QString& marker);
// True for a name that begins with the name of a run that has ended (a run name followed by "-"
// or "." and anything): files such a run left behind. A name of the older form "<host>-<pid>" is
// judged ended only on its own machine, when that process is gone.
bool LeftByEndedProgram(const QString& name);
// Whether a name is a run name of either form.
bool IsRunName(const QString& name);

// A run held as a running program holds its own (another workstation's, in tests): its run file
// stays locked until the returned object goes.
std::shared_ptr<void> HoldRun(const QString& run);

} // namespace PresenceMarker
