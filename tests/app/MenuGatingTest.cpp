/*
 * Checks the main window's menus against the menu table and against a hand-written table of
 * expected results. Each row of that table names a company state and the outcome for five top
 * menus. The first test puts a single main window into these states in turn, compares every item's
 * reachability with a rule worked out from the row, then checks which menus are shown and enabled.
 * The other tests cover items whose window is not registered yet, items marked unavailable, and
 * the captions, shortcuts and order of the tree.
 */
#include "AppTestSupport.h"

#include "app/MenuTable.h"
#include "app/mdimain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using namespace MenuNames;

// The columns of the gating result table.
enum class Tr { Disabled, Every, OnlyAttendanceAndUparDisabled };
// Both values without submenus make every report unreachable. They differ in the top menu itself,
// which stays enabled under NoSubMenu and is greyed under DisabledNoSubMenu.
enum class Rep { DisabledNoSubMenu, Every, ReportsButEditingDisabled, NoSubMenu };
enum class Mas { Disabled, Every };
// HiddenDisabled checks the visible and the enabled flag of the top menu. Hidden checks only that
// it is not visible and leaves its enabled flag open.
enum class Ana { HiddenDisabled, Every, EveryButOutstandingDisabled, Hidden };
enum class Ut { Disabled, Every };

struct Situation {
    const char* Name;
    bool CompanyOpen;
    // Case matters: the row with "Lotregister" expects the results of another type, not those of
    // LOTREGISTER.
    const char* Type;
    // Empty both when no company is open and when a company is open but no level matched, so
    // CompanyOpen has to tell the two apart. An open LOTREGISTER company without a level expects
    // full access.
    std::optional<CompanyRights::Level> Access;
    Tr Transactions;
    Rep Reports;
    Mas Masters;
    Ana Analysis;
    Ut Utilities;
};

// In this order on one main window: each state is set from scratch, so a company never
// inherits the limits of the one before (read before write, other type before LOTREGISTER).
const Situation Oracle[] = {
    { "no company open", false, "", std::nullopt, Tr::Disabled, Rep::DisabledNoSubMenu, Mas::Disabled,
        Ana::HiddenDisabled, Ut::Disabled },
    { "LOTREGISTER Read", true, "LOTREGISTER", CompanyRights::Level::Read, Tr::Disabled,
        Rep::ReportsButEditingDisabled, Mas::Disabled, Ana::EveryButOutstandingDisabled, Ut::Every },
    { "no company open again", false, "", std::nullopt, Tr::Disabled, Rep::DisabledNoSubMenu, Mas::Disabled,
        Ana::HiddenDisabled, Ut::Disabled },
    { "LOTREGISTER Write", true, "LOTREGISTER", CompanyRights::Level::Write, Tr::Every, Rep::Every,
        Mas::Every, Ana::Every, Ut::Every },
    { "other type Write", true, "ACCOUNT", CompanyRights::Level::Write, Tr::OnlyAttendanceAndUparDisabled,
        Rep::NoSubMenu, Mas::Every, Ana::Hidden, Ut::Every },
    { "LOTREGISTER Administrator", true, "LOTREGISTER", CompanyRights::Level::Administrator, Tr::Every,
        Rep::Every, Mas::Every, Ana::Every, Ut::Every },
    { "other type Read", true, "LOOMS", CompanyRights::Level::Read, Tr::Disabled, Rep::NoSubMenu,
        Mas::Disabled, Ana::Hidden, Ut::Every },
    { "other type Administrator", true, "Lotregister", CompanyRights::Level::Administrator,
        Tr::OnlyAttendanceAndUparDisabled, Rep::NoSubMenu, Mas::Every, Ana::Hidden, Ut::Every },
    { "LOTREGISTER with no level matched", true, "LOTREGISTER", std::nullopt, Tr::Every, Rep::Every,
        Mas::Every, Ana::Every, Ut::Every },
};

// The top menu and the path of menus above an entry.
QStringList PathOf(const QString& control)
{
    QStringList path;
    // Climbs from the entry to its top menu, prepending each parent so that the outermost menu
    // ends up first. A top menu or an unknown control gives an empty list. The parents in the
    // table must not form a loop, or the walk would not end.
    for (const MenuItemDef* s = FindMenuItem(control); s && !s->Parent.isEmpty(); s = FindMenuItem(s->Parent))
        path.prepend(s->Parent);
    return path;
}

// An entry does not count as being under itself, because its path holds only its ancestors.
bool Under(const QString& control, const QString& menu)
{
    return PathOf(control).contains(menu);
}

// Derives the expected answer from the row and the item's place in the tree alone, without asking
// the main window, so the test compares two separate results.
bool ExpectedReachable(const Situation& row, const QString& item)
{
    // A top menu has an empty path, so it falls back to being its own top.
    const QString top = PathOf(item).value(0, item);
    if (top == Companys || top == About)
        return true;
    if (top == Transactions)
        return row.Transactions == Tr::Every;
    if (top == Reports) {
        switch (row.Reports) {
        case Rep::Every:
            return true;
        case Rep::ReportsButEditingDisabled:
            return !Under(item, EditingEntry);
        default:
            return false;
        }
    }
    if (top == Masters)
        return row.Masters == Mas::Every;
    if (top == Analysis) {
        switch (row.Analysis) {
        case Ana::Every:
            return true;
        case Ana::EveryButOutstandingDisabled:
            return !Under(item, OutStandingBillsReports);
        default:
            return false;
        }
    }
    if (top == Utilities)
        return row.Utilities == Ut::Every;
    // A top menu that has no column in the result table fails here instead of passing unnoticed as
    // unreachable.
    ADD_FAILURE() << "no top menu for " << item.toStdString();
    return false;
}

class MenuGatingTest : public AppTest {
protected:
    void Apply(const Situation& row)
    {
        mdimain& main = Main();
        // Without a company, the row's Type and Access are not used and SetCompany is not called,
        // so a company set by an earlier row is not cleared here.
        if (!row.CompanyOpen) {
            main.ApplyCompanyListMenus();
            return;
        }
        // The type and level must be set before the menus are applied, since the menus are to
        // reflect this row's company.
        SetCompany(QString::fromLatin1(row.Type), row.Access);
        main.ApplyCompanyMenus();
    }

    void ExpectShown(const QString& control, bool visible, bool enabled, const char* situation)
    {
        QAction* a = Main().MenuAction(control);
        // Guards the dereferences below. A failed ASSERT leaves only this helper, so the calling
        // test carries on with its next check.
        ASSERT_NE(a, nullptr) << control.toStdString();
        EXPECT_EQ(a->isVisible(), visible) << situation << ": " << control.toStdString() << " visible";
        EXPECT_EQ(a->isEnabled(), enabled) << situation << ": " << control.toStdString() << " enabled";
    }
};

TEST_F(MenuGatingTest, EveryCompanyTypeAndAccessLevelGivesTheResultTable)
{
    mdimain& main = Main();
    // Items that open a window are not reachable until it is registered. Registering everything
    // first leaves the company state as the reason for a difference between rows.
    RegisterEverything();
    for (const Situation& row : Oracle) {
        SCOPED_TRACE(row.Name);
        Apply(row);

        for (const MenuItemDef& s : MenuTable()) {
            if (s.Kind != MenuEntryKind::Item)
                continue;
            // This mark outranks the result table: such an item is unreachable in every row, even
            // at full access.
            if (s.StoredUnavailable) {
                EXPECT_FALSE(main.IsReachable(s.Control)) << s.Control.toStdString();
                continue;
            }
            EXPECT_EQ(main.IsReachable(s.Control), ExpectedReachable(row, s.Control))
                << s.Control.toStdString();
        }

        // The shape of each column beyond what can be reached.
        EXPECT_TRUE(main.IsReachable(Companys));
        EXPECT_TRUE(main.IsReachable(About));
        // The top menu can be enabled while none of its items is reachable. For "other type Write"
        // this is true, yet ExpectedReachable returns false for everything under Transactions.
        const bool trEnabled
            = row.Transactions == Tr::Every || (row.CompanyOpen && row.Transactions != Tr::Disabled);
        ExpectShown(Transactions, true, trEnabled, row.Name);
        if (row.Transactions != Tr::Every) {
            // Showing the entry menus depends on the type, not on the access level. For
            // "LOTREGISTER Read" lot is true, so the six menus are visible and attendance is
            // enabled, although the greyed top menu keeps all of them out of reach. For "other
            // type Read" lot is false.
            const bool lot = row.Type == QStringLiteral("LOTREGISTER") && row.CompanyOpen;
            for (const QString& m : { CashEntry, ChequeEntry, JobworksBillsEntry, PurchaseBillsEntry,
                     JournalEntry, LotRegisterEntries })
                EXPECT_EQ(main.MenuAction(m)->isVisible(), lot) << m.toStdString();
            // Attendance and Upar stay in the menu; disabled unless the entry menus were shown.
            ExpectShown(AttendanceEntry, true, lot, row.Name);
            ExpectShown(DailyAttendanceEntry, true, lot, row.Name);
            ExpectShown(UparEntry, true, lot, row.Name);
        }
        switch (row.Reports) {
        case Rep::DisabledNoSubMenu:
        case Rep::NoSubMenu:
            ExpectShown(Reports, true, row.Reports == Rep::NoSubMenu, row.Name);
            for (const QString& m : { TransactionsReports, LotRegisterReports, EditingEntry })
                EXPECT_FALSE(main.MenuAction(m)->isVisible()) << m.toStdString();
            break;
        case Rep::ReportsButEditingDisabled:
            // The submenu stays visible but greyed, which is why ExpectedReachable excludes just
            // the items beneath it.
            ExpectShown(EditingEntry, true, false, row.Name);
            break;
        case Rep::Every:
            break;
        }
        ExpectShown(Masters, true, row.Masters == Mas::Every, row.Name);
        switch (row.Analysis) {
        case Ana::HiddenDisabled:
            ExpectShown(Analysis, false, false, row.Name);
            break;
        case Ana::Hidden:
            EXPECT_FALSE(main.MenuAction(Analysis)->isVisible());
            break;
        case Ana::EveryButOutstandingDisabled:
            ExpectShown(OutStandingBillsReports, true, false, row.Name);
            break;
        case Ana::Every:
            break;
        }
        ExpectShown(Utilities, true, row.Utilities == Ut::Every, row.Name);
    }
}

TEST_F(MenuGatingTest, AnItemWaitsForItsWindowAndTheStoredUnavailableNeverAct)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus(); // LOTREGISTER, Administrator
    // Being visible is not enough: with its window unregistered, the item is shown, yet it is not
    // reachable and Choose returns false.
    EXPECT_TRUE(main.MenuAction(QStringLiteral("mnuAccountMaster"))->isVisible());
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuAccountMaster")));
    EXPECT_FALSE(main.Choose(QStringLiteral("mnuAccountMaster")));
    EXPECT_TRUE(
        main.IsReachable(QStringLiteral("mnuUtilitiesArray(500)"))); // outside programs need no window

    // Registering this one window has to make the item reachable without the test applying the
    // menus again.
    Register<1>(QStringLiteral("frmAccountMaster"));
    EXPECT_TRUE(main.IsReachable(QStringLiteral("mnuAccountMaster")));

    // With every window registered, a missing window can no longer be the reason why Choose
    // refuses the items below.
    RegisterEverything();
    QStringList unavailable;
    for (const MenuItemDef& s : MenuTable()) {
        if (!s.StoredUnavailable)
            continue;
        unavailable << s.Control;
        QAction* a = main.MenuAction(s.Control);
        EXPECT_TRUE(a->isVisible()) << s.Control.toStdString(); // kept in its place, greyed
        EXPECT_FALSE(a->isEnabled()) << s.Control.toStdString();
        EXPECT_FALSE(main.Choose(s.Control));
    }
    // Pins the number of marked items, which also keeps the loop above from passing without having
    // checked anything.
    EXPECT_EQ(unavailable.size(), 6);
}

TEST_F(MenuGatingTest, TheTreeHasEveryCaptionMnemonicAndHotKey)
{
    mdimain& main = Main();
    struct Expect {
        const char* Control;
        const char* Caption;
        // An empty string stands for no shortcut, since it gives an empty QKeySequence, equal to
        // that of an action without one.
        const char* Key;
    };
    const Expect cases[] = {
        { "mnuCreditSalesEntry", "C&redit Jobworks Entry", "F3" },
        { "mnuCreditPurchaseEntry", "C&redit Purchase Entry", "F4" },
        { "mnuLedgerReports", "&Ledger", "Ctrl+L" },
        { "mnuSearchPanel", "Search Pa&nel", "F11" },
        { "mnuCashReceipts", "Cash &Receipts", "" },
        { "mnuAnalysisArray(300)", "&Tree-View Account(As Ladger)", "" },
        { "mnuLotRegsterInvoiceDataEntries(200)", "Lot Register O&ut Entry", "" },
        { "mnuOutStandingGeneralPurchaseReportsArray(100)", "Mark OutStanding &Purchase As Cleared", "" },
        { "mnuUtilitiesArray(550)", "Con&version", "" },
        { "mnuOpeningBalanceSaleBillWise", "Jobworks &Bill Wise Opening Balance ", "" },
        { "mnuAbout", "A&bout", "" },
    };
    for (const Expect& c : cases) {
        QAction* a = main.MenuAction(QString::fromLatin1(c.Control));
        ASSERT_NE(a, nullptr) << c.Control;
        // The whole text is compared, including the ampersand that marks the mnemonic and the
        // trailing space in the bill-wise opening balance caption.
        EXPECT_EQ(a->text(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.Key))) << c.Control;
    }
    // Exactly four hot keys on the main window.
    int keys = 0;
    for (const MenuItemDef& s : MenuTable())
        keys += main.MenuAction(s.Control)->shortcut().isEmpty() ? 0 : 1;
    // F3, F4, Ctrl+L and F11 from the cases above already make up the four, so a shortcut on any
    // other entry fails here.
    EXPECT_EQ(keys, 4);
    // Top menus in order, each findable by its name.
    QStringList tops;
    // The bar's action list includes hidden menus, so the order is checked whether or not a menu
    // is currently shown.
    for (QAction* a : main.menuBar()->actions())
        tops << a->objectName();
    EXPECT_EQ(tops, (QStringList { Companys, Transactions, Reports, Masters, Analysis, Utilities, About }));
    // The search is for a QMenu, so the name must be set on the submenu object itself and not only
    // on its action.
    EXPECT_NE(main.findChild<QMenu*>(QStringLiteral("mnuLotRegisterDataReports")), nullptr);
}

} // namespace
