#pragma once

#include <QStringList>
#include <functional>

// The frame of a program that the tests of a killed write start (KillPoints).
namespace KillableProgram {

// Runs `work` once on the program's arguments, with the kill point of a "kill=<step>" among
// those after the first `fixed` (the program's own name counted) armed, and writes
// "DONE <steps>" once it has returned. Fewer arguments than `fixed` print `usage` (exit 2); an
// error prints its text (exit 1).
int Main(int argc, char** argv, int fixed, const char* usage,
    const std::function<void(const QStringList& args)>& work);

// For each line "GO <step>" read, runs `work` in a process of its own forked for it (so that a
// test can kill runs by the hundred without starting a program each time), killed just before
// that step unless it is 0; the process writes "STEPS <n>", the file steps it took, once `work`
// has returned, and exits with what `work` returned (1 on an error). "EXIT" follows once the
// process has ended, however.
void Serve(const std::function<int()>& work);

} // namespace KillableProgram
