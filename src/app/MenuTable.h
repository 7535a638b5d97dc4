#pragma once

#include "db/FormParameters.h"

#include <QString>
#include <QStringList>
#include <vector>

// The main window's menu tree and what each item does, as data: the menu bar is built from it
// and one dispatcher runs every item.

enum class MenuEntryKind { Menu, Item, Separator };

enum class MenuActionKind {
    None, // a sub-menu or separator
    OpenWindow, // show the window registered under Target
    NamedAction, // run the action registered under Target (MenuActions)
    StartProgram, // start the program named by the setting in Target ("CALCULATOR", "CONVERTER")
};

enum class Placement {
    None,
    Centre, // middle of the client area
    CentreUpLeft, // middle, then 150 twips up and to the left (sale and purchase entries)
    FillFromTopLeft, // top-left corner, sized to the client area
    About, // centred across, its middle at one third of the client height
    Own, // the window places itself
};

struct ParameterValue {
    QString FormParameters::*Field;
    QString Value;
};

// A control of the target window: its name and, for a member of a control array, its index.
struct ControlRef {
    QString Name;
    int Index = -1;
};

// Where the focus goes after the window is shown: the New button (cmd(0)) when it is visible
// and enabled, else the first of Controls that is visible and enabled, else the window's first
// field. Nothing when the rule is empty.
struct FocusRule {
    bool NewFirst = false;
    std::vector<ControlRef> Controls;
    bool IsEmpty() const { return !NewFirst && Controls.empty(); }
};

// A change made to the shown window before it is placed (the two views of the editing entry).
struct ControlChange {
    enum class What { Disable, Hide, Select, SetText };
    QString Control;
    What Change;
    QString Text;
};

struct WindowAdjustment {
    QString Caption; // the window's caption, when not empty
    std::vector<ControlChange> Changes;
};

struct MenuItemDef {
    MenuEntryKind Kind = MenuEntryKind::Item;
    QString Parent; // control name of the menu holding the entry; empty: the menu bar
    QString Control; // the entry's control name, unique in the tree ("mnuAnalysisArray(300)")
    QString Caption;
    QString Key; // hot key ("F3", "Ctrl+L")
    MenuActionKind Action = MenuActionKind::None;
    QString Target;
    // A window the target hands over to: the item is unavailable until that one is registered
    // too, so that no button of the target leads nowhere.
    QString Needs;
    std::vector<ParameterValue> Parameters;
    bool CloseFirst = false;
    FocusRule Focus;
    Placement Place = Placement::None;
    bool LotRegisterOnly = false; // does nothing unless the company's type is "LOTREGISTER"
    QStringList IdleInTypes; // does nothing when the company's type is one of these
    bool StoredUnavailable = false; // kept in the tree, never available
    WindowAdjustment Adjust;
};

// The whole tree, parents before their children, in menu order.
const std::vector<MenuItemDef>& MenuTable();
// The entry of that control name, or nullptr.
const MenuItemDef* FindMenuItem(const QString& control);

// Control names of the menus that the gating touches.
namespace MenuNames {
const QString Companys = QStringLiteral("mnucompany");
const QString Transactions = QStringLiteral("mnuDataEntries");
const QString Reports = QStringLiteral("mnuReports");
const QString Masters = QStringLiteral("mnuMasters");
const QString Analysis = QStringLiteral("mnuAnalysis");
const QString Utilities = QStringLiteral("mnuUtilities");
const QString About = QStringLiteral("mnuAbout");
const QString CashEntry = QStringLiteral("mnuCashEntryMain");
const QString ChequeEntry = QStringLiteral("mnuChequeEntryMain");
const QString JobworksBillsEntry = QStringLiteral("mnuSalesEntry");
const QString PurchaseBillsEntry = QStringLiteral("mnuPurchaseEntryMain");
const QString GeneralPurchaseEntry = QStringLiteral("mnuGeneralPurchaseEntry");
const QString JournalEntry = QStringLiteral("mnuJournalEntry");
const QString AttendanceEntry = QStringLiteral("mnuAttendanceEntry");
const QString DailyAttendanceEntry = QStringLiteral("mnuDailyAttendanceEntry");
const QString UparEntry = QStringLiteral("mnuUparEntry");
const QString LotRegisterEntries = QStringLiteral("mnuLotRegisterDataEntries");
const QString TransactionsReports = QStringLiteral("mnuDataEntryReports");
const QString LotRegisterReports = QStringLiteral("mnuLotRegisterDataReports");
const QString EditingEntry = QStringLiteral("mnuOnLineEditing");
const QString OutStandingBillsReports = QStringLiteral("mnuAnalysisArray(100)");
} // namespace MenuNames
