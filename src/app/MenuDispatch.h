#pragma once

#include "app/MenuTable.h"

class QWidget;

// Who asks for an item: the menu (or its hot key), or the shortcut list, whose entries act
// whatever the company's type.
enum class DispatchOrigin { Menu, ShortcutList };

// Runs the items of the menu table.
namespace MenuDispatch {

// Whether the item can act at all: its window or action is registered (with the window it hands
// over to, where it names one) and it is not one of the items stored unavailable. Sub-menus and separators
// are always available.
bool IsAvailable(const MenuItemDef& item);

// Runs an item: for a window, sets its parameters, closes it first where it must start afresh,
// shows it, adjusts it, gives the focus and places it. Answers the window shown (or brought to
// the front), nullptr when nothing was shown.
//
// A window that is open under other parameter values than the item's is closed first too, so
// that no window goes on under a kind it was not loaded with; when the user refuses to close it,
// the parameters stay as they were and the window only comes to the front.
QWidget* Run(const MenuItemDef& item, DispatchOrigin origin = DispatchOrigin::Menu);

// The loaded window of that name (its C++ class, Qt class or object name), or nullptr.
QWidget* LoadedWindow(const QString& name);

void PlaceWindow(QWidget* form, Placement place);
void ApplyFocus(QWidget* form, const FocusRule& rule);
void AdjustWindow(QWidget* form, const WindowAdjustment& adjustment);
// A control of a window by name, and for a control array by its index.
QWidget* FindControl(QWidget* form, const ControlRef& ref);

// Forgets which windows were opened with which values (tests).
void Reset();

} // namespace MenuDispatch
