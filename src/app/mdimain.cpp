#include "app/mdimain.h"

#include "app/CompanyClosing.h"
#include "app/MenuDispatch.h"
#include "app/frmCompanyMaster.h"
#include "app/frmLogo.h"
#include "common/FormHelpers.h"
#include "db/ConfigSettings.h"
#include "db/ProgramState.h"
#include "platform/ButtonKeys.h"
#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// Alt with a letter or digit in the main window: the active child window's own controls act
// first (one button is pressed, a label gives its buddy the focus, a frame its chosen option, a
// tab is shown, several of one key take the focus in turn), then the menu bar's enabled menus; a
// disabled or hidden one takes no key, and a key that presses nothing types nothing either. F10 and Alt
// pressed alone give the menu bar the keys, wherever the focus is in the main window, so that a menu whose
// letter the child window holds is still reached: F10, then the menu's letter.
class AccessKeys : public QObject {
public:
    explicit AccessKeys(mdimain* main)
        : QObject(main)
        , main_(main)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return GuardedResult(this, true, [&] {
            if (MenuBarKey(watched, event) || BarItemKey(watched, event) || CloseKey(watched, event))
                return true;
            if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            const auto modifiers
                = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            const bool letter = (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
                || (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
            auto* widget = qobject_cast<QWidget*>(watched);
            // While the bar itself takes the keys its letters are its own.
            if (modifiers != Qt::AltModifier || !letter || !widget || widget->window() != main_
                || qobject_cast<QMenuBar*>(widget)
                || (QApplication::focusWidget() && widget != QApplication::focusWidget()))
                return false;
            const QKeySequence sequence(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
            const auto controls = ChildControls(sequence);
            std::vector<QAction*> enabled;
            bool anyMenu = false;
            for (QAction* a : main_->menuBar()->actions())
                if (QKeySequence::mnemonic(a->text()) == sequence) {
                    anyMenu = true;
                    if (a->isVisible() && a->isEnabled())
                        enabled.push_back(a);
                }
            // One enabled menu and nothing else of that key: the menu bar's own handling. A key that
            // reaches the box after it (nothing took it) is not typed there.
            if (controls.empty() && (!anyMenu || (enabled.size() == 1 && AllMenusOfKeyEnabled(sequence))))
                return event->type() == QEvent::KeyPress;
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (!controls.empty())
                Press(controls);
            else if (!enabled.empty())
                Open(enabled.front());
            return true;
        });
    }

private:
    // Ctrl+F4 and Ctrl+W close the child window the keys are in as its close box does, on every
    // desktop (Qt gives a child window's close one of them or both, as the desktop's keys have
    // it), and before any control's own key handling could take them.
    bool CloseKey(QObject* watched, QEvent* event) const
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
        if (key != QKeyCombination(Qt::ControlModifier, Qt::Key_F4)
            && key != QKeyCombination(Qt::ControlModifier, Qt::Key_W))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != main_
            || (QApplication::focusWidget() && widget != QApplication::focusWidget()))
            return false;
        QMdiSubWindow* child = main_->Area()->activeSubWindow();
        for (QWidget* w = widget; w && w != main_; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                child = sub;
                break;
            }
        if (!child)
            return false;
        // Taken as a key, so that no shortcut acts on it too.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else
            child->close();
        return true;
    }

    // F10, or Alt pressed and let go with no other key between: the menu bar takes the keys.
    bool MenuBarKey(QObject* watched, QEvent* event)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::ApplicationDeactivate
            || type == QEvent::WindowDeactivate
            || (type == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt)) {
            // Alt+F taken by a shortcut never reaches the key press below.
            altAlone_ = false;
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != main_
            || (QApplication::focusWidget() && widget != QApplication::focusWidget()))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier);
        if (type == QEvent::KeyPress) {
            const bool alt = key->key() == Qt::Key_Alt && others == Qt::NoModifier;
            altAlone_ = alt && !key->isAutoRepeat() ? true : alt && altAlone_;
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier)
                return OpenMenuBar();
            return false;
        }
        if (key->key() != Qt::Key_Alt || !altAlone_ || key->isAutoRepeat())
            return false;
        altAlone_ = false;
        return OpenMenuBar();
    }

    // The bar takes the keys with its first menu marked, as Esc leaves it after closing a menu
    // (the first menu opened and closed at once): the letter of any menu of the bar then opens it,
    // and the arrows and Enter work as ever. Left open, the first menu would take every letter.
    bool OpenMenuBar() const
    {
        QMenuBar* bar = main_->menuBar();
        for (QAction* a : bar->actions())
            if (a->menu() && a->isVisible() && a->isEnabled()) {
                bar->setActiveAction(a);
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(popup, &escape);
                }
                return true;
            }
        return false;
    }

    // While the bar takes the keys, the letter of an item of the bar itself (About) chooses it,
    // as the letter of a menu opens that menu.
    bool BarItemKey(QObject* watched, QEvent* event) const
    {
        auto* bar = qobject_cast<QMenuBar*>(watched);
        if (event->type() != QEvent::KeyPress || !bar || bar->parentWidget() != main_ || !bar->hasFocus()
            || QApplication::activePopupWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier)) != Qt::NoModifier)
            return false;
        for (QAction* a : bar->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (!a->menu() && a->isVisible() && a->isEnabled() && !mnemonic.isEmpty()
                && mnemonic[0].key() == key->key()) {
                bar->setActiveAction(nullptr);
                a->trigger();
                return true;
            }
        }
        return false;
    }

    bool AllMenusOfKeyEnabled(const QKeySequence& sequence) const
    {
        for (QAction* a : main_->menuBar()->actions())
            if (QKeySequence::mnemonic(a->text()) == sequence && !(a->isVisible() && a->isEnabled()))
                return false;
        return true;
    }

    // A control of the active child window that answers a key: a button, a label for its buddy,
    // a frame for its options, or a tab of a tab bar (Tab is then its index).
    struct Control {
        QWidget* Widget = nullptr;
        int Tab = -1;
    };

    // The visible, enabled buttons, labelled fields, frames and tabs of the active child window
    // with that key.
    std::vector<Control> ChildControls(const QKeySequence& sequence) const
    {
        std::vector<Control> found;
        QMdiSubWindow* sub = main_->Area()->activeSubWindow();
        QWidget* child = sub ? sub->widget() : nullptr;
        if (!child)
            return found;
        for (QWidget* w : child->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                // The button's key, as its caption gives it unless the window took it away.
                if (b->shortcut() == sequence)
                    found.push_back({ b });
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                if (l->buddy() && l->buddy()->isVisible() && l->buddy()->isEnabled()
                    && QKeySequence::mnemonic(l->text()) == sequence)
                    found.push_back({ l });
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                if (QKeySequence::mnemonic(g->title()) == sequence && StopIn(g))
                    found.push_back({ g });
            } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabVisible(i) && bar->isTabEnabled(i)
                        && QKeySequence::mnemonic(bar->tabText(i)) == sequence)
                        found.push_back({ bar, i });
            }
        }
        return found;
    }

    // Where a frame's key puts the focus: its chosen option (an option frame's one Tab stop),
    // else the first control of the frame that Tab reaches.
    static QWidget* StopIn(QGroupBox* frame)
    {
        QWidget* first = nullptr;
        for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
            if (!frame->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()
                || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (auto* o = qobject_cast<QRadioButton*>(w); o && o->isChecked())
                return o;
            if (!first)
                first = w;
        }
        return first;
    }

    // The page of a tab of a tab widget's bar.
    static QWidget* PageOf(const QTabBar* bar, int tab)
    {
        auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
        return tabs && tabs->tabBar() == bar ? tabs->widget(tab) : nullptr;
    }

    // A tab is shown, the keys on its page's first box (its bar keeps them on a page with none);
    // a label gives the focus to its buddy, a frame to its chosen option.
    static void FocusOn(const Control& c)
    {
        if (auto* bar = qobject_cast<QTabBar*>(c.Widget)) {
            bar->setCurrentIndex(c.Tab);
            if (!FocusFirstControlOf(PageOf(bar, c.Tab)))
                bar->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        QWidget* w = c.Widget;
        if (auto* l = qobject_cast<QLabel*>(w))
            w = l->buddy();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            w = StopIn(g);
        if (w)
            w->setFocus(Qt::ShortcutFocusReason);
    }

    static bool HasFocus(const Control& c)
    {
        if (auto* bar = qobject_cast<QTabBar*>(c.Widget)) {
            const QWidget* page = PageOf(bar, c.Tab);
            return bar->currentIndex() == c.Tab
                && (bar->hasFocus() || (page && page->isAncestorOf(QApplication::focusWidget())));
        }
        QWidget* w = c.Widget;
        if (auto* l = qobject_cast<QLabel*>(w))
            w = l->buddy();
        else if (qobject_cast<QGroupBox*>(w))
            return w->isAncestorOf(QApplication::focusWidget());
        return w && w->hasFocus();
    }

    static void Press(const std::vector<Control>& controls)
    {
        if (controls.size() == 1) {
            const Control& c = controls.front();
            if (auto* b = qobject_cast<QAbstractButton*>(c.Widget)) {
                PressByAccessKey(b, true);
            } else {
                FocusOn(c);
            }
            return;
        }
        // Two controls of one key: each press moves the focus to the next of them.
        size_t next = 0;
        for (size_t i = 0; i < controls.size(); ++i)
            if (HasFocus(controls[i]))
                next = (i + 1) % controls.size();
        FocusOn(controls[next]);
    }

    void Open(QAction* action) const
    {
        if (action->menu())
            main_->menuBar()->setActiveAction(action);
        else
            action->trigger();
    }

    mdimain* main_;
    bool altAlone_ = false;
};

} // namespace

mdimain::mdimain()
    : area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("mdimain"));
    setWindowTitle(QStringLiteral("TakaBooks ") + QStringLiteral(TAKABOOKS_VERSION));
    area_->setBackground(Qt::white);
    // Closing a window brings back the one used before it (a voucher opened from the search
    // panel returns to the panel), not the oldest one.
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(area_);
    SetMainArea(area_);
    const int widths[5] = { 0, 90, 90, 300, 260 };
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(widths[i]);
        statusBar()->addPermanentWidget(panels_[i], i == 0 ? 1 : 0);
    }
    Tick();
    auto* clock = new QTimer(this);
    Connect(clock, &QTimer::timeout, this, &mdimain::Tick);
    clock->start(1000);
    LoadChallanBillNoSetting(State().Company);
    BuildMenus();
    // The menu marked while the bar takes the keys (F10) shows, as an open one does.
    menuBar()->setStyleSheet(QStringLiteral(
        "QMenuBar::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    ApplyCompanyListMenus();
    resize(1024, 700);
    qApp->installEventFilter(new AccessKeys(this));
}

QLabel* mdimain::Panel(int number) const
{
    return number >= 1 && number <= 5 ? panels_[number - 1] : nullptr;
}

void mdimain::SetPanelText(int number, const QString& text)
{
    if (QLabel* p = Panel(number))
        p->setText(text);
}

void mdimain::Tick()
{
    const QDateTime now = Clock::Now();
    panels_[1]->setText(Formats::FormatShortDate(now.date()));
    panels_[2]->setText(Formats::FormatTime(now.time()));
}

void mdimain::BuildMenus()
{
    for (const MenuItemDef& def : MenuTable()) {
        QMenu* parentMenu = def.Parent.isEmpty() ? nullptr : menus_.value(def.Parent);
        QWidget* owner = parentMenu ? static_cast<QWidget*>(parentMenu) : menuBar();
        QAction* action = nullptr;
        switch (def.Kind) {
        case MenuEntryKind::Menu: {
            auto* menu = new QMenu(def.Caption, owner);
            menu->setObjectName(def.Control);
            action = menu->menuAction();
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                menuBar()->addMenu(menu);
            menus_.insert(def.Control, menu);
            break;
        }
        case MenuEntryKind::Item: {
            action = new QAction(def.Caption, owner);
            if (!def.Key.isEmpty())
                action->setShortcut(QKeySequence(def.Key));
            const QString control = def.Control;
            // A hot key reaches here even while a menu above its item is hidden or disabled;
            // Choose() lets it act only while the item can be reached.
            Connect(action, &QAction::triggered, this, [this, control] { Choose(control); });
            if (parentMenu)
                parentMenu->addAction(action);
            else
                menuBar()->addAction(action);
            break;
        }
        case MenuEntryKind::Separator:
            action = parentMenu ? parentMenu->addSeparator() : menuBar()->addSeparator();
            break;
        }
        action->setObjectName(def.Control);
        actions_.insert(def.Control, action);
    }
}

QAction* mdimain::MenuAction(const QString& control) const
{
    return actions_.value(control);
}

QMenu* mdimain::Menu(const QString& control) const
{
    return menus_.value(control);
}

void mdimain::ApplyMenuStates()
{
    for (const MenuItemDef& def : MenuTable()) {
        QAction* action = actions_.value(def.Control);
        if (!action)
            continue;
        const MenuGating::MenuState gate = gating_.Of(def.Control);
        action->setVisible(gate.Visible);
        action->setEnabled(gate.Enabled && MenuDispatch::IsAvailable(def));
    }
    if (Forms::IsLoaded<frmLogo>())
        Forms::Get<frmLogo>().RefreshEntries();
}

void mdimain::DisableMainMenus()
{
    gating_.DisableMainMenus();
    ApplyMenuStates();
}

void mdimain::HideEntryMenus()
{
    gating_.HideEntryMenus();
    ApplyMenuStates();
}

void mdimain::ShowEntryMenus()
{
    gating_.ShowEntryMenus();
    ApplyMenuStates();
}

void mdimain::EnableMainMenus()
{
    gating_.EnableMainMenus();
    ApplyMenuStates();
}

void mdimain::ApplyCompanyListMenus()
{
    gating_.ForCompanyList();
    ApplyMenuStates();
}

void mdimain::ApplyCompanyMenus()
{
    gating_.ForCompany(State().Company.CurrentCompanyType, State().Company.AccessRight);
    ApplyMenuStates();
}

void mdimain::RefreshMenus()
{
    ApplyMenuStates();
}

bool mdimain::IsReachable(const QString& control) const
{
    const MenuItemDef* def = FindMenuItem(control);
    const QAction* action = actions_.value(control);
    if (!def || !action || !action->isVisible() || !action->isEnabled())
        return false;
    return def->Parent.isEmpty() || IsReachable(def->Parent);
}

bool mdimain::Choose(const QString& control)
{
    const MenuItemDef* def = FindMenuItem(control);
    if (!def || def->Kind != MenuEntryKind::Item || !IsReachable(control))
        return false;
    MenuDispatch::Run(*def, DispatchOrigin::Menu);
    return true;
}

void mdimain::ShowShortcutList()
{
    frmLogo& logo = Forms::Get<frmLogo>();
    if (!qobject_cast<QMdiSubWindow*>(logo.parentWidget())) {
        QMdiSubWindow* frame = area_->addSubWindow(&logo, Qt::FramelessWindowHint);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    ShowChild(&logo);
    FrameOf(&logo)->move(0, 0);
    ResizeShortcutList();
    FrameOf(&logo)->lower();
}

void mdimain::ResizeShortcutList()
{
    if (!Forms::IsLoaded<frmLogo>())
        return;
    const QRect outer = frameGeometry();
    if (outer.height() > Twips(1400))
        FrameOf(&Forms::Get<frmLogo>())->resize(outer.width() - Twips(200), outer.height() - Twips(1400));
}

void mdimain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ResizeShortcutList();
    // The desktop maximises the main window after the company list was placed at start: it
    // stays in the middle.
    if (Forms::IsLoaded<frmCompanyMaster>() && Forms::Get<frmCompanyMaster>().isVisible())
        CentreInMainWindow(&Forms::Get<frmCompanyMaster>());
}

void mdimain::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        if (!CompanyClosing::MainWindowClosing()) {
            event->ignore();
            return;
        }
        event->accept();
    });
}
