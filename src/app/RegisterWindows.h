#pragma once

// Makes every subsystem's windows and menu actions known by name (Forms::RegisterFactory,
// MenuActions::Register) before the main window is built; the menu items of windows that are
// not registered stay disabled.
void RegisterWindows();
