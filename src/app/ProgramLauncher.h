#pragma once

#include <QString>
#include <functional>

// Starts the outside programs of the Utilities menu (calculator, unit conversion), named in
// config.ini. The main window does not wait for them; a missing program is explained in a box.
namespace ProgramLauncher {

// Starts a program detached in a working folder; true when it started.
using Starter = std::function<bool(const QString& program, const QString& workingFolder)>;
// Tests put a starter of their own; an empty one brings back the real one.
void SetStarter(Starter starter);

// The program a setting names: an absolute path, a path relative to the program folder, or a
// bare name found on the PATH. "" when it names nothing that can be run.
QString Resolve(const QString& configured);

// Starts the program of the setting "CALCULATOR" or "CONVERTER"; tells the user when it is not
// set, not present or does not start. True when it started.
bool StartConfigured(const QString& settingKey);

} // namespace ProgramLauncher
