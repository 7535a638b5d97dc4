#include "app/MenuActions.h"

#include <map>

namespace MenuActions {
namespace {

std::map<QString, Action>& Actions()
{
    static std::map<QString, Action> actions;
    return actions;
}

} // namespace

void Register(const QString& name, Action action)
{
    Actions()[name.toLower()] = std::move(action);
}

bool Has(const QString& name)
{
    return Actions().count(name.toLower()) > 0;
}

bool Run(const QString& name)
{
    const auto it = Actions().find(name.toLower());
    if (it == Actions().end() || !it->second)
        return false;
    // A copy: the action may register or clear actions while it runs.
    const Action action = it->second;
    action();
    return true;
}

void Clear()
{
    Actions().clear();
}

} // namespace MenuActions
