#include "platform/Forms.h"

#include "platform/ButtonKeys.h"
#include "platform/OptionStops.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <utility>

namespace {

struct Entry {
    std::type_index Type;
    QPointer<QWidget> Form;
};

std::vector<Entry>& Registry()
{
    static std::vector<Entry> entries;
    return entries;
}

void Prune()
{
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Entry& e) { return e.Form.isNull(); }), r.end());
}

// A child window lives inside its MDI frame; closing and deleting go through the frame.
QWidget* Frame(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

} // namespace

QWidget* Forms::Find(const std::type_index& type)
{
    Prune();
    for (const Entry& e : Registry())
        if (e.Type == type)
            return e.Form.data();
    return nullptr;
}

namespace {
// One entry per load running, innermost last: whether it has been refused.
std::vector<bool>& Loads()
{
    static std::vector<bool> loads;
    return loads;
}
} // namespace

Forms::LoadScope::LoadScope()
{
    Loads().push_back(false);
}

Forms::LoadScope::~LoadScope()
{
    Loads().pop_back();
}

bool Forms::LoadScope::Refused() const
{
    return Loads().back();
}

bool Forms::Loading()
{
    return !Loads().empty();
}

void Forms::RefuseLoad()
{
    if (!Loads().empty())
        Loads().back() = true;
}

bool Forms::LoadRefused()
{
    return !Loads().empty() && Loads().back();
}

void Forms::Add(const std::type_index& type, QWidget* form)
{
    Registry().push_back(Entry { type, form });
    OneStopOptions(form);
    ButtonsKeepTheirKeys(form);
}

std::vector<QWidget*> Forms::Loaded()
{
    Prune();
    std::vector<QWidget*> forms;
    for (const Entry& e : Registry())
        forms.push_back(e.Form.data());
    return forms;
}

namespace {

// Windows whose closing handling is running: a close handler that unloads one of them again (two
// windows that take each other along) finds it already going.
std::vector<QPointer<QWidget>>& Closing()
{
    static std::vector<QPointer<QWidget>> closing;
    return closing;
}

bool IsClosing(const QWidget* form)
{
    const auto& c = Closing();
    return std::any_of(c.begin(), c.end(), [&](const QPointer<QWidget>& p) { return p == form; });
}

void Forget(const QWidget* form)
{
    auto& r = Registry();
    r.erase(
        std::remove_if(r.begin(), r.end(), [&](const Entry& e) { return e.Form.isNull() || e.Form == form; }),
        r.end());
}

} // namespace

bool Forms::Unloading(const QWidget* form)
{
    return form && IsClosing(form);
}

void Forms::Unload(QWidget* form)
{
    if (!form || IsClosing(form))
        return;
    const QPointer<QWidget> guard(form);
    const QPointer<QWidget> frame(Frame(form));
    // Inside another window's closing, this one may be on the stack below (the window whose close
    // handler unloads it).
    const bool nested = !Closing().empty();
    Closing().emplace_back(form);
    const auto done = qScopeGuard([&] {
        auto& c = Closing();
        c.erase(std::remove_if(
                    c.begin(), c.end(), [&](const QPointer<QWidget>& p) { return p.isNull() || p == guard; }),
            c.end());
    });
    frame->setAttribute(Qt::WA_DeleteOnClose);
    form->setAttribute(Qt::WA_DeleteOnClose);
    bool closed = false;
    if (frame->isVisible() || form->isVisible()) {
        // Closing with WA_DeleteOnClose deletes it later, from the event loop.
        closed = frame->close();
    } else {
        // A loaded window never shown still gets its closing handling.
        QCloseEvent event;
        QCoreApplication::sendEvent(form, &event);
        closed = event.isAccepted();
        if (closed && frame) {
            if (nested) {
                // Deleted from the event loop, never under a close handler still running on it.
                frame->deleteLater();
            } else {
                Forget(form);
                delete frame.data();
            }
        }
    }
    // Forgotten now, so that the next Get() loads a fresh one.
    if (closed || guard.isNull())
        Forget(form);
}

namespace {

// The windows that said Yes to the unload of every window under way.
std::vector<QPointer<QWidget>>& Agreed()
{
    static std::vector<QPointer<QWidget>> agreed;
    return agreed;
}

} // namespace

QueryUnloadEvent::QueryUnloadEvent()
    : QEvent(Kind())
{
    setAccepted(true);
}

QEvent::Type QueryUnloadEvent::Kind()
{
    static const auto kind = QEvent::Type(QEvent::registerEventType());
    return kind;
}

bool Forms::AgreedToUnload(const QWidget* form)
{
    const auto& a = Agreed();
    return form && std::any_of(a.begin(), a.end(), [&](const QPointer<QWidget>& p) { return p == form; });
}

namespace {

// The windows that hold no work of the company (the shortcut list).
std::vector<QPointer<QWidget>>& NoWork()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

bool HoldsNone(const QWidget* form)
{
    const auto& n = NoWork();
    return std::any_of(n.begin(), n.end(), [&](const QPointer<QWidget>& p) { return p == form; });
}

} // namespace

void Forms::HoldsNoWork(QWidget* form)
{
    NoWork().emplace_back(form);
}

bool Forms::UnloadAllForms()
{
    return UnloadAllBut([](const QWidget*) { return false; });
}

bool Forms::UnloadWorkWindows(const QWidget* except)
{
    return UnloadAllBut([except](const QWidget* form) { return form == except || HoldsNone(form); });
}

bool Forms::UnloadAllBut(const std::function<bool(const QWidget*)>& kept)
{
    // Nothing closes before every window has agreed: a No to the last question leaves the first
    // windows as they were.
    std::vector<QPointer<QWidget>> agreed;
    std::vector<QPointer<QWidget>> asked;
    {
        const auto forms = Loaded();
        for (size_t i = 1; i < forms.size(); ++i)
            (kept(forms[i]) ? asked : agreed).emplace_back(forms[i]);
    }
    for (const QPointer<QWidget>& form : agreed) {
        if (!form)
            continue;
        QueryUnloadEvent query;
        QCoreApplication::sendEvent(form.data(), &query);
        if (!query.isAccepted())
            return false;
    }
    const auto before = std::exchange(Agreed(), agreed);
    const auto done = qScopeGuard([&before] { Agreed() = before; });

    // A close handler may unload or load other windows: the list is read afresh at each step, and
    // each window is asked once (no pointer is held across another window's closing). A window
    // kept is never among them.
    for (int step = 0; step < 10000; ++step) {
        QWidget* next = nullptr;
        const auto forms = Loaded();
        for (size_t i = 1; i < forms.size() && !next; ++i)
            if (std::none_of(
                    asked.begin(), asked.end(), [&](const QPointer<QWidget>& p) { return p == forms[i]; })
                && !kept(forms[i]))
                next = forms[i];
        if (!next)
            break;
        asked.emplace_back(next);
        Unload(next);
    }
    Prune();
    const auto left = Loaded();
    return std::all_of(left.begin() + std::min<size_t>(1, left.size()), left.end(), kept);
}

void Forms::Reset()
{
    // Guarded: deleting one window may delete another that lives inside it.
    std::vector<QPointer<QWidget>> forms;
    for (QWidget* w : Loaded())
        forms.emplace_back(w);
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (!it->isNull())
            delete Frame(it->data());
    Registry().clear();
    Closing().clear();
    Agreed().clear();
    // Windows unloaded earlier and waiting for the event loop go now too.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
std::map<QString, Forms::Factory>& Factories()
{
    static std::map<QString, Forms::Factory> factories;
    return factories;
}
} // namespace

void Forms::RegisterFactory(const QString& name, Factory factory)
{
    Factories()[name.toLower()] = std::move(factory);
}

bool Forms::HasFactory(const QString& name)
{
    return Factories().count(name.toLower()) > 0;
}

QWidget* Forms::GetByName(const QString& name)
{
    const auto it = Factories().find(name.toLower());
    return it == Factories().end() ? nullptr : it->second();
}

QStringList Forms::FactoryNames()
{
    QStringList names;
    for (const auto& [name, factory] : Factories())
        names << name;
    return names;
}

void Forms::ClearFactories()
{
    Factories().clear();
}
