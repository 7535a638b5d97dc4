#pragma once

// A program killed at an exact point of its writes, for the tests of what a kill leaves behind.
// The default SQLite file system is wrapped so that every step that changes a database, its
// journal or a super-journal (a write, a truncation, a sync or a removal) is counted, and the
// process kills itself (SIGKILL) just before the step named. A test runs the program once to
// count the steps, then once for every step: each kill point is reached, none by chance.
namespace KillPoints {

// Wraps the file system (once, before any database is opened) and kills the process before
// step `step` (1-based) from now; 0 only counts.
void Arm(int step);
// The steps counted since Arm.
int Steps();

} // namespace KillPoints
