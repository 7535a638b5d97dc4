#pragma once

#include "app/MenuGating.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

// The main window: child windows live in its white client area; the status bar has five
// panels (empty, date, time, company name, financial year); the menu bar is built from the
// menu table, and every item, hot key and shortcut-list entry goes through one dispatcher.
class mdimain : public QMainWindow {
    Q_OBJECT
public:
    mdimain();

    QMdiArea* Area() const { return area_; }
    // Panels 1 to 5 of the status bar.
    QLabel* Panel(int number) const;
    void SetPanelText(int number, const QString& text);

    // The action of a menu item, or the action that stands for a menu in its parent menu.
    QAction* MenuAction(const QString& control) const;
    QMenu* Menu(const QString& control) const;

    // Menu gating.
    void DisableMainMenus();
    void HideEntryMenus();
    void ShowEntryMenus();
    void EnableMainMenus();
    // When the company list is shown (start-up, change of company).
    void ApplyCompanyListMenus();
    // When a company has opened: by its type and the access level of its password.
    void ApplyCompanyMenus();
    // Enables the items whose window or action has been registered since.
    void RefreshMenus();
    const MenuGating& Gating() const { return gating_; }

    // Shown and enabled, with every menu above it.
    bool IsReachable(const QString& control) const;
    // Chooses an item as the user does (click or hot key); false when it cannot be reached.
    bool Choose(const QString& control);

    // The shortcut list behind the other child windows, filling the client area.
    void ShowShortcutList();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Closing the main window: its questions, the backup offer, then the end of the program.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void ApplyMenuStates();
    void ResizeShortcutList();
    void Tick();

    QMdiArea* area_;
    QLabel* panels_[5];
    MenuGating gating_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};
