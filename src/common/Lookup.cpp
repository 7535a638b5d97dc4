/*
 * Keeps, in one process-wide registry, the handler that takes the row chosen for a lookup kind and
 * the step that runs on an empty filter. Show notes the kind and filter and passes the kind to the
 * presenter; the choice comes back later through Deliver, which tells the watching windows first
 * and then runs the handler. Kinds are lower-cased as map keys, so they match without regard to
 * case. The registry takes no lock, so its calls belong on one thread.
 */
#include "common/Lookup.h"

#include "common/NumberText.h"
#include "db/ProgramState.h"

#include <QPointer>
#include <algorithm>
#include <map>
#include <vector>

namespace Lookup {
namespace {

template <typename F> struct Entry {
    F Fn;
    QPointer<QObject> Owner;
    // Owner is null both when no owner was given and when the owner has been destroyed. This flag
    // tells the two apart, so that a registration without an owner stays in force.
    bool Owned = false;
    QString Kind; // as registered
};

struct Watcher {
    QPointer<QObject> Window;
    std::function<void()> Chosen;
};

struct Registry {
    std::map<QString, Entry<Handler>> returns;
    std::map<QString, Entry<SkipStep>> skips;
    std::vector<Watcher> watchers;
    std::unique_ptr<Presenter> presenter;
    QString filter; // the filter given to the list opened last
};

Registry& R()
{
    static Registry r;
    return r;
}

template <typename F> const F* Live(std::map<QString, Entry<F>>& map, const QString& kind)
{
    const auto it = map.find(kind.toLower());
    if (it == map.end())
        return nullptr;
    // A registration whose window is gone answers nothing.
    if (it->second.Owned && it->second.Owner.isNull()) {
        map.erase(it);
        return nullptr;
    }
    return &it->second.Fn;
}

} // namespace

void RegisterReturn(const QString& kind, Handler handler, QObject* owner)
{
    R().returns[kind.toLower()] = Entry<Handler> { std::move(handler), owner, owner != nullptr, kind };
}

void RegisterSkip(const QString& kind, SkipStep step, QObject* owner)
{
    R().skips[kind.toLower()] = Entry<SkipStep> { std::move(step), owner, owner != nullptr, kind };
}

void WatchChoices(QObject* window, std::function<void()> chosen)
{
    std::vector<Watcher>& w = R().watchers;
    // Watchers of destroyed windows are swept out at the next registration; until then Deliver
    // passes over them by their null Window.
    w.erase(std::remove_if(w.begin(), w.end(), [](const Watcher& x) { return x.Window.isNull(); }), w.end());
    w.push_back({ window, std::move(chosen) });
}

bool HasReturn(const QString& kind)
{
    return Live(R().returns, kind) != nullptr;
}

QStringList KindsReturningTo(const QObject* window)
{
    QStringList kinds;
    // An entry whose owner is destroyed has a null Owner and so matches no window, even before
    // Live has removed it.
    for (const auto& [key, entry] : R().returns)
        for (const QObject* o = entry.Owner; o; o = o->parent())
            if (o == window) {
                kinds << entry.Kind;
                break;
            }
    return kinds;
}

void Show(const QString& kind, const QString& filter)
{
    State().Params.LookupKind = kind;
    R().filter = filter;
    // Without a presenter the kind and the filter are still recorded, but nothing opens.
    if (Presenter* p = R().presenter.get())
        p->Open(kind);
}

QString OpeningFilter()
{
    return R().filter;
}

QString Choice::Text(const QString& column) const
{
    for (auto it = Columns.begin(); it != Columns.end(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value().ToText();
    return {};
}

QString Choice::Figure(const QString& column, int decimals) const
{
    for (auto it = Columns.begin(); it != Columns.end(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return FigureText(it.value(), decimals);
    return {};
}

bool Deliver(const QString& kind, const Choice& choice)
{
    const Handler* h = Live(R().returns, kind);
    if (!h)
        return false;
    const Handler copy = *h; // the handler may register again while it runs
    // Told before the handler runs: a handler that shows another entry (a finder) starts afresh.
    const auto it = R().returns.find(kind.toLower());
    if (it != R().returns.end() && it->second.Owner) {
        // Walks a copy, because a callback may call WatchChoices, which erases from and appends to
        // the registry's own vector.
        const std::vector<Watcher> watchers = R().watchers;
        for (const Watcher& w : watchers)
            for (const QObject* o = it->second.Owner; o && w.Window; o = o->parent())
                if (o == w.Window) {
                    w.Chosen();
                    break;
                }
    }
    copy(choice);
    return true;
}

bool Skip(const QString& kind)
{
    const SkipStep* s = Live(R().skips, kind);
    if (!s)
        return false;
    const SkipStep copy = *s;
    copy();
    return true;
}

void SetPresenter(std::unique_ptr<Presenter> presenter)
{
    R().presenter = std::move(presenter);
}

Presenter* CurrentPresenter()
{
    return R().presenter.get();
}

void Reset()
{
    R().returns.clear();
    R().skips.clear();
    R().watchers.clear();
    R().presenter.reset();
    R().filter.clear();
}

} // namespace Lookup
