/*
 * Works out which menus are shown and enabled, as flags kept by control name in states_; it
 * touches no widget, and callers read the result through Of. ForCompanyList shuts the menus down,
 * and ForCompany starts from that state, opens what the company's type allows and applies the Read
 * limits last.
 */
#include "app/MenuGating.h"

#include "app/MenuTable.h"

namespace {

using namespace MenuNames;

const QStringList& MainMenus()
{
    static const QStringList menus { Transactions, Reports, Masters, Analysis, Utilities };
    return menus;
}

const QStringList& EntryMenus()
{
    static const QStringList menus { CashEntry, ChequeEntry, JobworksBillsEntry, PurchaseBillsEntry,
        GeneralPurchaseEntry, JournalEntry };
    return menus;
}

} // namespace

const QStringList& MenuGating::GatedControls()
{
    // Names each control that the methods below set; one added to them belongs here too.
    static const QStringList controls { Transactions, Reports, Masters, Analysis, Utilities, CashEntry,
        ChequeEntry, JobworksBillsEntry, PurchaseBillsEntry, GeneralPurchaseEntry, JournalEntry,
        AttendanceEntry, DailyAttendanceEntry, UparEntry, LotRegisterEntries, TransactionsReports,
        LotRegisterReports, EditingEntry, OutStandingBillsReports };
    return controls;
}

MenuGating::MenuState MenuGating::Of(const QString& control) const
{
    // A control that was never set gets the defaults, visible and enabled, without an entry being
    // made for it.
    const auto it = states_.find(control);
    return it == states_.end() ? MenuState {} : it->second;
}

void MenuGating::Set(const QString& control, bool visible)
{
    states_[control].Visible = visible;
}

void MenuGating::Enable(const QString& control, bool enabled)
{
    states_[control].Enabled = enabled;
}

void MenuGating::DisableMainMenus()
{
    for (const QString& m : MainMenus())
        Enable(m, false);
}

void MenuGating::HideEntryMenus()
{
    for (const QString& m : EntryMenus())
        Set(m, false);
    Enable(AttendanceEntry, false);
    Enable(DailyAttendanceEntry, false);
    Enable(UparEntry, false);
    for (const QString& m :
        { LotRegisterEntries, TransactionsReports, LotRegisterReports, EditingEntry, Analysis })
        Set(m, false);
}

void MenuGating::ShowEntryMenus()
{
    for (const QString& m : EntryMenus())
        Set(m, true);
    Enable(AttendanceEntry, true);
    Enable(DailyAttendanceEntry, true);
    Enable(UparEntry, true);
    Set(TransactionsReports, true);
    Set(EditingEntry, true);
}

void MenuGating::EnableMainMenus()
{
    for (const QString& m : MainMenus())
        Enable(m, true);
    Enable(EditingEntry, true);
}

void MenuGating::ForCompanyList()
{
    DisableMainMenus();
    HideEntryMenus();
}

void MenuGating::ForCompany(const QString& companyType, std::optional<CompanyRights::Level> access)
{
    ForCompanyList();
    // For other types the entry menus stay hidden, although the main menus are enabled below.
    if (companyType == QStringLiteral("LOTREGISTER")) {
        ShowEntryMenus();
        Set(Analysis, true);
        Set(LotRegisterEntries, true);
        Set(LotRegisterReports, true);
    }
    EnableMainMenus();
    Enable(OutStandingBillsReports, true);
    // Must follow EnableMainMenus, which would enable Transactions, Masters and Editing Entry
    // again. An empty access compares unequal to Read, so it brings no limits.
    if (access == CompanyRights::Level::Read) {
        for (const QString& m : { Transactions, Masters, EditingEntry, OutStandingBillsReports })
            Enable(m, false);
    }
}
