#include "app/mdimain.h"

#include "app/CompanyClosing.h"
#include "app/MenuDispatch.h"
#include "app/frmLogo.h"
#include "common/FormHelpers.h"
#include "db/ConfigSettings.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

mdimain::mdimain()
    : area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("mdimain"));
    setWindowTitle(QStringLiteral("TakaBooks ") + QStringLiteral(TAKABOOKS_VERSION));
    area_->setBackground(Qt::white);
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
    connect(clock, &QTimer::timeout, this, &mdimain::Tick);
    clock->start(1000);
    LoadChallanBillNoSetting();
    BuildMenus();
    ApplyCompanyListMenus();
    resize(1024, 700);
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
            connect(action, &QAction::triggered, this, [this, control] { Choose(control); });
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
}

void mdimain::closeEvent(QCloseEvent* event)
{
    if (!CompanyClosing::MainWindowClosing()) {
        event->ignore();
        return;
    }
    event->accept();
}
