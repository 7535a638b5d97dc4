#pragma once

#include <QColor>

class QWidget;

// The focus colour: the control that has the focus is pure green, wherever it is, and gives the
// green up as the focus leaves it. One handler of the application's focus changes paints it, so
// no window paints its own and none is left out (a window's date pickers, a dialog's boxes).
const QColor FocusColour(0, 255, 0);

namespace FocusHighlight {

// Starts following the application's focus; once is enough, again does nothing.
void Install();
// A window whose controls never turn green (its own design).
void SetNone(QWidget* window, bool none = true);
// The control that turns green when `focused` has the focus, or nullptr: a date picker's check
// box and date both colour the date; buttons, boxes, lists and options colour themselves.
QWidget* TargetOf(QWidget* focused);

} // namespace FocusHighlight

// Whether the control is green now.
bool IsHighlighted(const QWidget* control);
