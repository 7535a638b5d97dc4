#pragma once

#include <QString>
#include <functional>

// Menu items that open no window (the graph reports, change of company, exit) run an action
// registered under the item's name by the part of the program that provides it. Until then the
// item stays in the menu, disabled.
namespace MenuActions {

using Action = std::function<void()>;

void Register(const QString& name, Action action);
bool Has(const QString& name);
// Runs the action; false when none is registered under that name.
bool Run(const QString& name);
// Forgets every registered action (tests).
void Clear();

} // namespace MenuActions
