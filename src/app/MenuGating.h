#pragma once

#include "db/CompanyRights.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// Which of the main window's menus are shown and enabled. The menus not named here are always
// shown and enabled. The state is set from scratch when the company list is shown and when a
// company opens, so a company never inherits another's type or access limits.
class MenuGating {
public:
    struct MenuState {
        bool Visible = true;
        bool Enabled = true;
    };

    // Disables Transactions, Reports, Masters, Analysis and Utilities.
    void DisableMainMenus();
    // Hides the entry sub-menus, Journal Entry, Lot Register Entries, the report sub-menus and the
    // whole Analysis menu; disables Attendance Entry and Upar Entry.
    void HideEntryMenus();
    // Shows the entry sub-menus, Journal Entry, Transactions Reports and Editing Entry; enables
    // Attendance Entry and Upar Entry.
    void ShowEntryMenus();
    // Enables Transactions, Reports, Masters, Analysis, Utilities and Editing Entry.
    void EnableMainMenus();

    // Start-up and change of company: DisableMainMenus, then HideEntryMenus.
    void ForCompanyList();
    // Company opening: the company list's state, then the entry menus of a "LOTREGISTER"
    // company, the main menus, and the limits of Read access.
    void ForCompany(const QString& companyType, std::optional<CompanyRights::Level> access);

    MenuState Of(const QString& control) const;
    // The menus and items the gating touches.
    static const QStringList& GatedControls();

private:
    void Set(const QString& control, bool visible);
    void Enable(const QString& control, bool enabled);

    std::map<QString, MenuState> states_;
};
