#pragma once

class QWindow;

// The program's active window follows the one the window system gives the keys to. On X, Qt can
// lose it while the keys stay with one of the program's windows: a box answered before the window
// manager moved the keys to it (a clerk typing ahead, a busy machine) leaves Qt waiting for a
// focus-in that never comes, and it gives up its active window a moment later. Text typed still
// reaches the focused box, but no access key or shortcut acts until the user leaves the program
// and comes back. One handler of the application's focus changes sets it right.
namespace DesktopFocus {

// Starts following; once is enough, again does nothing. Elsewhere than on X, nothing to do.
void Install();
// When the program has no active window and the window system holds the keys on one of its shown
// windows, that window is made active again (on X, as its focus-in would have). Called also when
// a box hands the keys back. Returns the window, or nullptr when nothing was to be set right.
QWindow* Follow();

} // namespace DesktopFocus
