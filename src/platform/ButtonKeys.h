#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// The caption without its access key's mark ("&&", a shown "&", stays).
QString WithoutAccessKey(const QString& caption);

// A button's access key presses the button. An option or check box inside `root` whose caption
// shows the key of a push button of `root` gives the key up, and its caption no longer shows it:
// shared, the key would only move the focus between the two and press neither. The key it gave
// up is kept in its property "GaveUpKey".
// From the first call on, every button of the program that Qt presses by its access key (a
// window's own, outside the main window's key handling) is pressed through PressByAccessKey; the
// boxes' own buttons are left to Qt. And Space held on a button clicks it once: its repeats after
// the click go nowhere (not into the box the click gave the keys to), until it is pressed again.
void ButtonsKeepTheirKeys(QWidget* root);

// A button pressed by its access key shows pressed for a moment and is clicked then, as Qt's own
// access keys press it; with `takeKeys` it takes the keys first where Tab would give it them (a
// check box or option takes them as Qt gives them). The click is dropped, the button only coming
// up again, when a box was asked meanwhile, another window holds the program (a list, a
// selection), or the button was hidden or disabled: what was pressed before a box is not done
// behind it, nor does a window close under its own box. Pressed again before its click, the
// moment starts again and it is clicked once.
void PressByAccessKey(QAbstractButton* button, bool takeKeys);
// How many clicks buttons pressed by their access keys have still to come (or be dropped).
int AccessKeyClicksToCome();
