/*
 * Carries out the entries of the menu table: shows a window, runs a registered action or starts a
 * program. Run chooses the path. For a window, OpenWindow checks that it can open, closes one
 * loaded under other values, writes the item's parameters into State().Params and only then asks
 * Forms for the window. OpenedWindows, keyed by lower-case window name, keeps the values each
 * window was opened with; LoadedUnderOtherValues compares against it and LoadedWindow searches it
 * first.
 */
#include "app/MenuDispatch.h"

#include "app/MenuActions.h"
#include "app/ProgramLauncher.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace MenuDispatch {
namespace {

// The values each window was last opened with by an item, so that an item asking for other
// values knows the window must start afresh.
struct Opened {
    // Turns null when the window is destroyed, so a leftover entry matches no later window that
    // happens to get the same address.
    QPointer<QWidget> Form;
    std::vector<ParameterValue> Values;
};

std::map<QString, Opened>& OpenedWindows()
{
    static std::map<QString, Opened> opened;
    return opened;
}

bool IsLoaded(QWidget* form)
{
    const auto loaded = Forms::Loaded();
    return form && std::find(loaded.begin(), loaded.end(), form) != loaded.end();
}

// isVisibleTo asks whether the control would show once the form does, so controls of a form not
// yet on screen count too. A null control gives false.
bool Usable(QWidget* form, QWidget* w)
{
    return w && w->isVisibleTo(form) && w->isEnabled();
}

QWidget* FirstField(QWidget* form)
{
    // The focus chain is a ring and can pass through widgets outside the form, hence the
    // isAncestorOf test; coming back to the form ends the search.
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && Usable(form, w))
            return w;
    return nullptr;
}

// The C++ class of a window (windows are named after their class), without needing Q_OBJECT.
QString ClassNameOf(const QWidget* w)
{
    const char* raw = typeid(*w).name();
#if defined(__GNUG__)
    int status = 0;
    // The demangled text is allocated with malloc, so it must be released with free and not with
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled)
        return QString::fromLatin1(demangled.get());
#endif
    QString name = QString::fromLatin1(raw);
    // Some compilers, MSVC among them, put the keyword before the name: "class frmMerge" becomes
    // "frmMerge".
    for (const QString& prefix : { QStringLiteral("class "), QStringLiteral("struct ") })
        if (name.startsWith(prefix))
            name.remove(0, prefix.size());
    return name;
}

bool NameMatches(const QString& className, const QString& name)
{
    // A class inside a namespace matches by its last part: "Forms::frmMerge" answers to
    // "frmmerge", but "MyfrmMerge" does not, because "::" must stand before the name.
    return className.compare(name, Qt::CaseInsensitive) == 0
        || className.endsWith(QStringLiteral("::") + name, Qt::CaseInsensitive);
}

QString Current(const ParameterValue& p)
{
    return State().Params.*(p.Field);
}

// True when the open window may be under other values than the item's: it was opened with
// others, or the shared values were changed since (by another item, a drill-down or a lookup).
bool LoadedUnderOtherValues(QWidget* open, const MenuItemDef& item)
{
    const auto it = OpenedWindows().find(item.Target.toLower());
    // An entry left by an earlier window of that name says nothing about this one.
    const bool known = it != OpenedWindows().end() && it->second.Form == open;
    for (const ParameterValue& p : item.Parameters) {
        if (Current(p) != p.Value)
            return true;
        // The shared value can have been changed to the item's after the window was opened; only
        // the remembered value shows then that the window still works with another.
        if (known)
            for (const ParameterValue& v : it->second.Values)
                if (v.Field == p.Field && v.Value != p.Value)
                    return true;
    }
    return false;
}

void Remember(const MenuItemDef& item, QWidget* form, bool fresh)
{
    Opened& o = OpenedWindows()[item.Target.toLower()];
    // A new or reloaded window starts with no remembered values. Otherwise the item's values are
    // merged in, and a field this item does not set keeps what an earlier item gave it.
    if (o.Form != form || fresh) {
        o.Form = form;
        o.Values.clear();
    }
    for (const ParameterValue& p : item.Parameters) {
        auto it = std::find_if(
            o.Values.begin(), o.Values.end(), [&](const ParameterValue& v) { return v.Field == p.Field; });
        if (it == o.Values.end())
            o.Values.push_back(p);
        else
            it->Value = p.Value;
    }
}

QWidget* OpenWindow(const MenuItemDef& item, DispatchOrigin origin)
{
    // The company type is tested here and not in IsAvailable, so an entry refused for its type can
    // still look enabled and simply does nothing. The shortcut list passes both tests.
    if (item.LotRegisterOnly && origin == DispatchOrigin::Menu
        && State().Company.CurrentCompanyType != QStringLiteral("LOTREGISTER"))
        return nullptr;
    if (origin == DispatchOrigin::Menu && item.IdleInTypes.contains(State().Company.CurrentCompanyType))
        return nullptr;
    // Checked before any window is closed or parameter written, so an item that cannot open leaves
    // everything as it was.
    if (!Forms::HasFactory(item.Target) || (!item.Needs.isEmpty() && !Forms::HasFactory(item.Needs)))
        return nullptr;
    bool fresh = false;
    if (QWidget* open = LoadedWindow(item.Target)) {
        if (item.CloseFirst || LoadedUnderOtherValues(open, item)) {
            // Unload may destroy the window, which empties the guard; the plain pointer must not
            // be used after it.
            QPointer<QWidget> guard(open);
            Forms::Unload(open);
            if (guard && IsLoaded(guard)) {
                // Refused to close: it goes on under the values it was loaded with.
                ShowChild(guard);
                return guard;
            }
            fresh = true;
        }
    }
    // Written only once the old window is gone, since a refused close must leave its values alone,
    // and before GetByName, so that a window being created finds them in place.
    for (const ParameterValue& p : item.Parameters)
        State().Params.*(p.Field) = p.Value;
    QWidget* form = Forms::GetByName(item.Target);
    if (!form)
        return nullptr;
    Remember(item, form, fresh);
    ShowChild(form);
    // Adjusted before the focus is given, because ApplyFocus passes over controls that are
    // disabled or hidden.
    AdjustWindow(form, item.Adjust);
    ApplyFocus(form, item.Focus);
    PlaceWindow(form, item.Place);
    return form;
}

} // namespace

bool IsAvailable(const MenuItemDef& item)
{
    if (item.Kind != MenuEntryKind::Item)
        return true;
    if (item.StoredUnavailable)
        return false;
    switch (item.Action) {
    case MenuActionKind::OpenWindow:
        return Forms::HasFactory(item.Target) && (item.Needs.isEmpty() || Forms::HasFactory(item.Needs));
    case MenuActionKind::NamedAction:
        return MenuActions::Has(item.Target);
    case MenuActionKind::StartProgram:
        // Whether the setting names a program is not looked at here, so these entries are enabled
        // in any case.
        return true;
    case MenuActionKind::None:
        return false;
    }
    return false;
}

// Only the window path can answer a window. Actions and programs give nullptr even when they ran,
// so nullptr is no sign of failure.
QWidget* Run(const MenuItemDef& item, DispatchOrigin origin)
{
    if (item.Kind != MenuEntryKind::Item || item.StoredUnavailable)
        return nullptr;
    switch (item.Action) {
    case MenuActionKind::OpenWindow:
        return OpenWindow(item, origin);
    case MenuActionKind::NamedAction:
        MenuActions::Run(item.Target);
        return nullptr;
    case MenuActionKind::StartProgram:
        ProgramLauncher::StartConfigured(item.Target);
        return nullptr;
    case MenuActionKind::None:
        return nullptr;
    }
    return nullptr;
}

QWidget* LoadedWindow(const QString& name)
{
    const auto it = OpenedWindows().find(name.toLower());
    if (it != OpenedWindows().end() && IsLoaded(it->second.Form))
        return it->second.Form;
    // Reached for windows that no menu item opened, such as those shown by other windows, or whose
    // remembered entry is no longer loaded.
    for (QWidget* w : Forms::Loaded()) {
        if (!w)
            continue;
        if (NameMatches(ClassNameOf(w), name)
            || NameMatches(QString::fromLatin1(w->metaObject()->className()), name)
            || w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

void PlaceWindow(QWidget* form, Placement place)
{
    QMdiArea* area = MainArea();
    if (!form)
        return;
    switch (place) {
    case Placement::Centre:
        CentreInMainWindow(form);
        break;
    case Placement::CentreUpLeft:
        CentreInMainWindow(form, 150);
        break;
    case Placement::FillFromTopLeft:
        if (area)
            FrameOf(form)->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
        break;
    case Placement::About:
        if (area) {
            const QSize client = area->viewport()->size();
            // Puts the middle of the form a third of the way down: in an area of 1200 by 900, a
            // form of 400 by 300 goes to x = 400 and y = 300 - 150 = 150.
            FrameOf(form)->move(
                (client.width() - form->width()) / 2, client.height() / 3 - form->height() / 2);
        }
        break;
    case Placement::Own:
    case Placement::None:
        break;
    }
}

QWidget* FindControl(QWidget* form, const ControlRef& ref)
{
    if (!form)
        return nullptr;
    for (QWidget* w : form->findChildren<QWidget*>(ref.Name)) {
        // A negative index takes the first control of that name; otherwise the ControlIndex
        // property must be present and equal, so a control without it is passed over.
        if (ref.Index < 0)
            return w;
        const QVariant index = w->property("ControlIndex");
        if (index.isValid() && index.toInt() == ref.Index)
            return w;
    }
    return nullptr;
}

void ApplyFocus(QWidget* form, const FocusRule& rule)
{
    if (!form || rule.IsEmpty())
        return;
    std::vector<ControlRef> candidates;
    // The New button is the control "cmd" with index 0; it goes ahead of the controls the rule
    // names.
    if (rule.NewFirst)
        candidates.push_back({ QStringLiteral("cmd"), 0 });
    candidates.insert(candidates.end(), rule.Controls.begin(), rule.Controls.end());
    for (const ControlRef& c : candidates) {
        QWidget* w = FindControl(form, c);
        if (Usable(form, w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // None of the named controls could take the focus, so it goes to the first usable field in tab
    // order. An empty rule never gets here and leaves the focus alone.
    if (QWidget* w = FirstField(form))
        w->setFocus(Qt::OtherFocusReason);
}

void AdjustWindow(QWidget* form, const WindowAdjustment& adjustment)
{
    if (!form)
        return;
    if (!adjustment.Caption.isEmpty())
        form->setWindowTitle(adjustment.Caption);
    for (const ControlChange& c : adjustment.Changes) {
        QWidget* w = FindControl(form, { c.Control, -1 });
        // A control the window does not have is skipped and the remaining changes still apply.
        if (!w)
            continue;
        switch (c.Change) {
        case ControlChange::What::Disable:
            w->setEnabled(false);
            break;
        case ControlChange::What::Hide:
            w->hide();
            break;
        case ControlChange::What::Select:
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setChecked(true);
            break;
        case ControlChange::What::SetText:
            // The text goes to a label, a button or a line edit; a control of another kind keeps
            // its own.
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(c.Text);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(c.Text);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(c.Text);
            break;
        }
    }
}

void Reset()
{
    OpenedWindows().clear();
}

} // namespace MenuDispatch
