/*
 * Checks what choosing a menu item does: which window opens, under which program parameters, in
 * what place, and which control gets the keys. Numbered test windows are registered under the
 * names of the real ones, and each records its loads and the parameters it saw while loading. A
 * test sets the company and its rights, applies the menus, then goes through Choose, which
 * respects the state of the item, or through MenuDispatch::Run, which goes straight to the action.
 * Parameters are shared program state, so what one item leaves behind can be seen by the next.
 */
#include "AppTestSupport.h"

#include "Waits.h"
#include "app/MenuActions.h"
#include "app/MenuDispatch.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Holds the helpers that turn a form into the values the tests compare: a control by name, and the
// place a centred window should have.
class MenuDispatchTest : public AppTest {
protected:
    // Looks controls up the way the dispatcher does. An index picks one of a numbered set, as in
    // cmd(0); -1 stands for a control without an index.
    QWidget* Control(QWidget* form, const QString& name, int index = -1)
    {
        return MenuDispatch::FindControl(form, { name, index });
    }
    // The top left corner that puts the form in the middle of the client area, moved up and left
    // by the offset. With a client of 800 by 600, a form of 300 by 200 and an offset worth 10
    // pixels it gives 240, 190. Each half is rounded by itself: 800 and 301 give 400 - 150 = 250,
    // where halving the difference would give 249.
    QPoint Centre(QWidget* form, int offsetTwips = 0)
    {
        const QSize client = Main().Area()->viewport()->size();
        const int o = Twips(offsetTwips);
        return { client.width() / 2 - form->width() / 2 - o, client.height() / 2 - form->height() / 2 - o };
    }
    // A reference to the program's own parameters, so a test can set one before it chooses an item
    // as well as read it afterwards.
    FormParameters& Params() { return State().Params; }
};

TEST_F(MenuDispatchTest, CashBankItemsStartTheWindowAfreshOnTheirBook)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    Register<1>(QStringLiteral("frmCashBankEntry"));

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuChequeBook")));
    auto* first = &Forms::Get<TestWindow<1>>();
    // AtLoad is what the window saw while loading, so this proves that the book was set before the
    // window was made and not just afterwards.
    EXPECT_EQ(StatsOf(1).AtLoad.CashBankBook, QStringLiteral("ChequeBook"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->focusWidget(), Control(first, QStringLiteral("cmd"), 0)); // New
    EXPECT_EQ(FrameOf(first)->pos(), Centre(first));

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCashReceipts")));
    EXPECT_EQ(StatsOf(1).Loads, 2); // closed and loaded again
    EXPECT_EQ(StatsOf(1).AtLoad.CashBankBook, QStringLiteral("CashReceipts"));
    auto* second = &Forms::Get<TestWindow<1>>();
    // The first window is closed by now; its address is compared but not used.
    EXPECT_NE(second, first);

    // A window that refuses to close goes on under the book it was loaded with.
    second->RefuseClose = true;
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuSlipBook")));
    // No third load: the refusal stopped the window from being made again.
    EXPECT_EQ(StatsOf(1).Loads, 2);
    // The slip book must not stay behind in the parameters, or the window still open would go on
    // working under a book it was not loaded for.
    EXPECT_EQ(Params().CashBankBook, QStringLiteral("CashReceipts"));
    EXPECT_EQ(main.Area()->activeSubWindow(), FrameOf(second));
    // Lets the window close again when the test is cleared up.
    second->RefuseClose = false;
}

TEST_F(MenuDispatchTest, PurchaseItemsSetTheirKindsAndPlaces)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    Register<2>(QStringLiteral("frmPurchaseEntry"));

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCreditPurchaseEntry")));
    QWidget* form = &Forms::Get<TestWindow<2>>();
    EXPECT_EQ(Params().PurchaseEntryKind, QStringLiteral("Pur"));
    EXPECT_EQ(Params().PurchaseCashOrCredit, QStringLiteral("Credit"));
    EXPECT_EQ(FrameOf(form)->pos(), Centre(form, 150)); // 150 twips up and left of the middle

    // Choosing it again: same kind, only brought to the front and placed again.
    FrameOf(form)->move(5, 5);
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCreditPurchaseEntry")));
    // One load in all, so the move back from 5, 5 was made on the same window.
    EXPECT_EQ(StatsOf(2).Loads, 1);
    EXPECT_EQ(FrameOf(form)->pos(), Centre(form, 150));

    // Another kind: the window starts afresh under it, exactly in the middle.
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCashPurchaseEntry")));
    EXPECT_EQ(StatsOf(2).Loads, 2);
    EXPECT_EQ(StatsOf(2).AtLoad.PurchaseCashOrCredit, QStringLiteral("Cash"));
    // Fetched again, because the earlier pointer belonged to the window that was closed.
    form = &Forms::Get<TestWindow<2>>();
    EXPECT_EQ(FrameOf(form)->pos(), Centre(form));

    // General purchase leaves cash-or-credit as it was; its focus falls back to the book picker.
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuGeneralPurchaseEntry")));
    EXPECT_EQ(StatsOf(2).AtLoad.PurchaseEntryKind, QStringLiteral("GenPur"));
    // Cash is left over from the item chosen just before, so this check depends on the order of
    // the steps.
    EXPECT_EQ(StatsOf(2).AtLoad.PurchaseCashOrCredit, QStringLiteral("Cash"));

    // Return purchase empties it.
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuReturnPurchaseEntry")));
    EXPECT_EQ(StatsOf(2).AtLoad.PurchaseEntryKind, QStringLiteral("ReturnPurchase"));
    // Empty rather than Cash: unlike the general purchase, this item writes the parameter.
    EXPECT_EQ(StatsOf(2).AtLoad.PurchaseCashOrCredit, QString());
}

TEST_F(MenuDispatchTest, FocusGoesToNewElseTheNamedControlElseTheFirstField)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    Register<3>(QStringLiteral("frmPurchaseEntry"));
    Register<4>(QStringLiteral("frmAttenEntryNew"));
    Register<5>(QStringLiteral("frmOpenBalMaster"));

    // New disabled: the general purchase entry's book picker.
    auto& purchase = Forms::Get<TestWindow<3>>();
    // The window was loaded by Get before the item is chosen, which allows its New button to be
    // changed first.
    Control(&purchase, QStringLiteral("cmd"), 0)->setEnabled(false);
    // Set to the kind the item asks for, so that choosing it keeps this window. Under another kind
    // it would be loaded afresh, with New enabled again.
    Params().PurchaseEntryKind = QStringLiteral("GenPur");
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuGeneralPurchaseEntry")));
    EXPECT_EQ(purchase.focusWidget(), Control(&purchase, QStringLiteral("cmdGetBookName")));

    // New hidden: the opening balance master's Search button, cmd(10).
    auto& opening = Forms::Get<TestWindow<5>>();
    // Hidden instead of disabled: New must be passed over in either state.
    Control(&opening, QStringLiteral("cmd"), 0)->hide();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuOpeningBalance")));
    EXPECT_EQ(opening.focusWidget(), Control(&opening, QStringLiteral("cmd"), 10));

    // Attendance: the employee-type box, else the Exit button.
    auto& attendance = Forms::Get<TestWindow<4>>();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuAttendanceEntry")));
    EXPECT_EQ(attendance.focusWidget(), Control(&attendance, QStringLiteral("dbcEmpType")));
    // With the first choice gone, the same item is chosen again on the same window and has to move
    // on to the next control.
    Control(&attendance, QStringLiteral("dbcEmpType"))->setEnabled(false);
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuAttendanceEntry")));
    EXPECT_EQ(attendance.focusWidget(), Control(&attendance, QStringLiteral("cmdExit")));

    // A window without the named control: its first field.
    auto* bare = new QWidget;
    // The only control in this plain window, so neither New nor a control named for the item can
    // be found.
    auto* field = new QComboBox(bare);
    bare->resize(100, 50);
    // The factory hands out the widget made above, which lets the test keep its pointer to the
    // field.
    RegisterWindow(QStringLiteral("frmEmployeeUparEntry"), [bare] { return bare; });
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuUparEntry")));
    EXPECT_EQ(bare->focusWidget(), field);
}

TEST_F(MenuDispatchTest, LotRegisterOnlyItemsDoNothingInAnotherCompanyType)
{
    mdimain& main = Main();
    Register<6>(QStringLiteral("frmSaleEntry"));
    Register<7>(QStringLiteral("frmItemMaster"));
    SetCompany(QStringLiteral("ACCOUNT"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    // Item Master stays in the Masters menu and does nothing, silently.
    EXPECT_TRUE(main.Choose(QStringLiteral("mnuItemMaster")));
    // Choose answers true though nothing was loaded: the item could be reached, but its action
    // stopped at the company type.
    EXPECT_EQ(StatsOf(7).Loads, 0);
    EXPECT_TRUE(dialogs->History().empty());
    // The job-work item is hidden, and even run directly it opens nothing.
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuCreditSalesEntry")));
    // Run passes over the menu, so the null shows that the dispatcher checks the company type
    // itself and doesn't rely on the item being hidden.
    EXPECT_EQ(MenuDispatch::Run(*FindMenuItem(QStringLiteral("mnuCreditSalesEntry"))), nullptr);
    EXPECT_EQ(StatsOf(6).Loads, 0);

    // The same item under the right company type, to show that the type alone held it back.
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuCreditSalesEntry")));
    EXPECT_EQ(StatsOf(6).AtLoad.SaleEntryKind, QStringLiteral("Credit"));
    QWidget* sale = &Forms::Get<TestWindow<6>>();
    EXPECT_EQ(FrameOf(sale)->pos(), Centre(sale, 150));
    EXPECT_EQ(sale->focusWidget(), Control(sale, QStringLiteral("cmd"), 0));
}

TEST_F(MenuDispatchTest, TheJobworkBillBookDoesNothingInADiamondCompany)
{
    mdimain& main = Main();
    Register<8>(QStringLiteral("frmSalePurchaseBookReport"));
    for (const char* type : { "Diamond", "DiamondWithGhat", "LOTREGISTER" }) {
        SCOPED_TRACE(type);
        // Each company type starts with no window and empty counts; a window left from the round
        // before would hide whether this one opened it.
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StatsOf(8) = {};
        SetCompany(QString::fromLatin1(type), CompanyRights::Level::Write);
        main.ApplyCompanyMenus();
        const bool opens = QLatin1String(type) == QLatin1String("LOTREGISTER");
        // Run is used so that the answer comes from the dispatcher, whatever state the menu gives
        // the item.
        EXPECT_EQ(MenuDispatch::Run(*FindMenuItem(QStringLiteral("mnuSaleBookReport"))) != nullptr, opens);
        EXPECT_EQ(StatsOf(8).Loads, opens ? 1 : 0);
        // The purchase book opens in every company.
        EXPECT_NE(MenuDispatch::Run(*FindMenuItem(QStringLiteral("mnuPurchaseBookReport"))), nullptr);
        // Both books use this window. In the lot register company the sale book has just opened
        // it, so the kind shows that it was loaded again for the purchase book.
        EXPECT_EQ(StatsOf(8).AtLoad.ReportKind, QStringLiteral("PurchaseBookReport"));
    }
}

TEST_F(MenuDispatchTest, TreeFillsTheClientAreaAndAboutSitsHigh)
{
    mdimain& main = Main();
    Register<8>(QStringLiteral("frmAccountTreeView"));
    Register<9>(QStringLiteral("frmAbout"));
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuAnalysisArray(300)")));
    QWidget* tree = &Forms::Get<TestWindow<8>>();
    // Measured after the tree has opened, so both places below are compared with the client area
    // as it now is.
    const QSize client = main.Area()->viewport()->size();
    // The frame is compared, not the form inside it: it starts at 0, 0 and has exactly the size of
    // the client area.
    EXPECT_EQ(FrameOf(tree)->geometry(), QRect(QPoint(0, 0), client));

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuAbout")));
    QWidget* about = &Forms::Get<TestWindow<9>>();
    // Centred across, but with its middle a third of the way down. In a client of 900 by 600 a box
    // of 300 by 200 sits at 300, 100, where true centring would give 300, 200.
    EXPECT_EQ(FrameOf(about)->pos(),
        QPoint((client.width() - about->width()) / 2, client.height() / 3 - about->height() / 2));
}

// Analysis and About answer letters of their own, with the Analysis menu shown (a lot register
// company) and without it: Alt+A opens Analysis, Alt+B About, at the first press each.
TEST_F(MenuDispatchTest, AnalysisAndAboutAnswerLettersOfTheirOwn)
{
    mdimain& main = Main();
    Register<9>(QStringLiteral("frmAbout"));
    for (const char* type : { "LOTREGISTER", "ACCOUNT" }) {
        SCOPED_TRACE(type);
        SetCompany(QString::fromLatin1(type), CompanyRights::Level::Write);
        main.ApplyCompanyMenus();
        const bool analysis = QLatin1String(type) == QLatin1String("LOTREGISTER");
        QTest::keyClick(&main, Qt::Key_A, Qt::AltModifier);
        // Null when no menu dropped down, which is the expected result without the Analysis menu.
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(
            popup ? popup->objectName() : QString(), analysis ? QStringLiteral("mnuAnalysis") : QString());
        // An open popup takes the keyboard, so it is closed before Alt+B is sent to the main
        // window.
        if (popup)
            popup->close();
        // Rules out that Alt+A reached About, above all when there is no Analysis menu to take it.
        EXPECT_FALSE(Forms::IsLoaded<TestWindow<9>>());
        QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(Forms::IsLoaded<TestWindow<9>>());
        // About must be gone before the next round, whose checks begin by expecting it not to be
        // loaded.
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Without a company the Analysis menu is hidden: About still answers B, and A nothing.
    main.ApplyCompanyListMenus();
    QTest::keyClick(&main, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(Forms::IsLoaded<TestWindow<9>>());
    QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(Forms::IsLoaded<TestWindow<9>>());
}

TEST_F(MenuDispatchTest, EditingEntryItemsWaitForTheGridsTheyHandOverTo)
{
    mdimain& main = Main();
    Register<10>(QStringLiteral("frmOnLineEdit"));
    main.ApplyCompanyMenus();
    // The selection window alone: only the reconciliation can be reached.
    for (const char* item : { "mnuOnLineLedger", "mnuOnLineTrialBalance" }) {
        // The three ways in are tried: the item is disabled, Choose refuses it, and Run, which
        // doesn't ask the menu, still opens nothing.
        EXPECT_FALSE(main.MenuAction(QString::fromLatin1(item))->isEnabled()) << item;
        EXPECT_FALSE(main.Choose(QString::fromLatin1(item))) << item;
        EXPECT_EQ(MenuDispatch::Run(*FindMenuItem(QString::fromLatin1(item))), nullptr) << item;
    }
    EXPECT_TRUE(main.MenuAction(QStringLiteral("mnuAnalysisArray(1100)"))->isEnabled());
    // None of the refused attempts loaded the selection window on the way.
    EXPECT_EQ(StatsOf(10).Loads, 0);

    Register<20>(QStringLiteral("frmOnlineReport"));
    // Registering a window doesn't change the menu by itself; the items are enabled again from
    // what is registered when the menus are applied.
    main.ApplyCompanyMenus();
    EXPECT_TRUE(main.MenuAction(QStringLiteral("mnuOnLineLedger"))->isEnabled());
    // Each view waits for its own grid, so the ledger's window does nothing for the trial balance.
    EXPECT_FALSE(main.MenuAction(QStringLiteral("mnuOnLineTrialBalance"))->isEnabled());
    Register<21>(QStringLiteral("frmOnLineTrialBalance"));
    main.ApplyCompanyMenus();
    EXPECT_TRUE(main.MenuAction(QStringLiteral("mnuOnLineTrialBalance"))->isEnabled());
}

TEST_F(MenuDispatchTest, EditingEntryItemsShapeTheirViewAndLeaveReconciliation)
{
    mdimain& main = Main();
    Register<10>(QStringLiteral("frmOnLineEdit"));
    Register<20>(QStringLiteral("frmOnlineReport"));
    // The two grid windows are registered though not looked at here, because without them the
    // items that shape the view stay disabled.
    Register<21>(QStringLiteral("frmOnLineTrialBalance"));
    main.ApplyCompanyMenus();

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuAnalysisArray(1100)")));
    // Sets the mode that the next item has to clear. Without this step the empty value checked
    // later would prove nothing.
    EXPECT_EQ(StatsOf(10).AtLoad.OnLineMode, QStringLiteral("Reconcillation"));

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuOnLineTrialBalance")));
    EXPECT_EQ(StatsOf(10).Loads, 2);
    // Empty at load, so the window was made without the reconciliation's mode and not merely
    // changed afterwards.
    EXPECT_EQ(StatsOf(10).AtLoad.OnLineMode, QString());
    QWidget* w = &Forms::Get<TestWindow<10>>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Trial-Balance (On-Line Edit)"));
    // The frame carries a title of its own, so the form, its frame and the heading label are each
    // checked for the same text.
    EXPECT_EQ(FrameOf(w)->windowTitle(), QStringLiteral("Trial-Balance (On-Line Edit)"));
    EXPECT_EQ(static_cast<QLabel*>(Control(w, QStringLiteral("lblTitle")))->text(), w->windowTitle());
    EXPECT_EQ(
        static_cast<QLabel*>(Control(w, QStringLiteral("lblToDate")))->text(), QStringLiteral("As On :"));
    EXPECT_FALSE(Control(w, QStringLiteral("dtFrom"))->isEnabled());
    EXPECT_FALSE(Control(w, QStringLiteral("optLedger"))->isEnabled());
    // The option is checked while the ledger's one is disabled, which holds the window to the view
    // it was opened for.
    EXPECT_TRUE(static_cast<QRadioButton*>(Control(w, QStringLiteral("optTrialBalance")))->isChecked());
    for (const char* hidden : { "cmdSelectParty", "lblCode", "lblName", "txtCode", "txtName" })
        EXPECT_FALSE(Control(w, QString::fromLatin1(hidden))->isVisible()) << hidden;

    ASSERT_TRUE(main.Choose(QStringLiteral("mnuOnLineLedger")));
    // Taken again after the third load, since the trial balance's window has been closed.
    w = &Forms::Get<TestWindow<10>>();
    EXPECT_EQ(StatsOf(10).Loads, 3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ledger (On-Line Edit)"));
    EXPECT_FALSE(Control(w, QStringLiteral("optTrialBalance"))->isEnabled());
    EXPECT_TRUE(static_cast<QRadioButton*>(Control(w, QStringLiteral("optLedger")))->isChecked());
    // The trial balance had hidden this box; a fresh load brings it back for the ledger.
    EXPECT_TRUE(Control(w, QStringLiteral("txtName"))->isVisible());
}

TEST_F(MenuDispatchTest, ItemsOfOneWindowThatAreNotClosedFirstOnlyBringItForward)
{
    mdimain& main = Main();
    Register<11>(QStringLiteral("frmJournalEntry"));
    Register<12>(QStringLiteral("frmGroupMaster"));
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuJournalEntry")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuGroupMaster")));
    QWidget* journal = &Forms::Get<TestWindow<11>>();
    // Confirms that the second window is in front, so that the later check shows a real change.
    EXPECT_NE(main.Area()->activeSubWindow(), FrameOf(journal));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuJournalEntry")));
    // Still one load: the journal came forward and was not closed and made again.
    EXPECT_EQ(StatsOf(11).Loads, 1);
    EXPECT_EQ(main.Area()->activeSubWindow(), FrameOf(journal));
}

TEST_F(MenuDispatchTest, HotKeysActOnlyWhileTheirItemIsShownAndEnabled)
{
    mdimain& main = Main();
    Register<13>(QStringLiteral("frmSaleEntry"));
    Register<14>(QStringLiteral("frmPurchaseEntry"));
    Register<15>(QStringLiteral("frmDataEntryReports"));
    Register<16>(QStringLiteral("frmSearchPanel"));
    // One company situation and, for each of the four keys, whether it should open its window.
    struct Case {
        const char* Situation;
        bool Open;
        const char* Type;
        // Empty where no company is open; it is then not used, as the menus of the company list
        // are applied instead.
        std::optional<CompanyRights::Level> Access;
        bool F3, F4, CtrlL, F11;
    };
    // The rows differ in type and rights: with Read the two entry keys fall away but Ctrl+L stays,
    // and in another company type even an administrator has F11 alone.
    const Case cases[] = {
        { "no company", false, "", std::nullopt, false, false, false, false },
        { "LOTREGISTER Write", true, "LOTREGISTER", CompanyRights::Level::Write, true, true, true, true },
        { "LOTREGISTER Read", true, "LOTREGISTER", CompanyRights::Level::Read, false, false, true, true },
        { "other type Administrator", true, "ACCOUNT", CompanyRights::Level::Administrator, false, false,
            false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        // Windows and counts are cleared for each row, so a load counted below comes from that
        // row's own keys.
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 13; i <= 16; ++i)
            StatsOf(i) = {};
        if (c.Open) {
            SetCompany(QString::fromLatin1(c.Type), c.Access);
            main.ApplyCompanyMenus();
        } else {
            main.ApplyCompanyListMenus();
        }
        main.activateWindow();
        // Shortcuts need the active window. If the main window does not become active, the test
        // stops instead of reporting each key as dead.
        ASSERT_TRUE(Wait::Active(&main));
        // All four keys are sent in every situation, so the ones that should do nothing are tested
        // as well.
        QTest::keyClick(&main, Qt::Key_F3);
        QTest::keyClick(&main, Qt::Key_F4);
        QTest::keyClick(&main, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(&main, Qt::Key_F11);
        EXPECT_EQ(StatsOf(13).Loads, c.F3 ? 1 : 0) << "F3";
        EXPECT_EQ(StatsOf(14).Loads, c.F4 ? 1 : 0) << "F4";
        EXPECT_EQ(StatsOf(15).Loads, c.CtrlL ? 1 : 0) << "Ctrl+L";
        EXPECT_EQ(StatsOf(16).Loads, c.F11 ? 1 : 0) << "F11";
    }
    // F4 opens the credit purchase exactly as its item does.
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    // The last row left no purchase window open, so this press has to load one with the credit
    // parameters.
    QTest::keyClick(&main, Qt::Key_F4);
    EXPECT_EQ(StatsOf(14).AtLoad.PurchaseCashOrCredit, QStringLiteral("Credit"));
    QWidget* purchase = &Forms::Get<TestWindow<14>>();
    // The same 150 twip offset as when the item is chosen from the menu.
    EXPECT_EQ(FrameOf(purchase)->pos(), Centre(purchase, 150));
}

TEST_F(MenuDispatchTest, GraphItemsWaitForTheirRegisteredAction)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    const QString bar = QStringLiteral("mnuGraphbarMonthlySalesAnalysis");
    // The item starts out of reach, as no action is registered for it.
    EXPECT_FALSE(main.IsReachable(bar));
    int runs = 0;
    MenuActions::Register(bar, [&runs] { ++runs; });
    // The state of the item is worked out again only now; the registration comes first so that it
    // is seen.
    main.RefreshMenus();
    ASSERT_TRUE(main.Choose(bar));
    EXPECT_EQ(runs, 1);
    // Registering one graph does not open the way to the others.
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuGraphpaiMonthlySalesAnalysis")));
}

TEST_F(MenuDispatchTest, EveryWindowItemSetsItsParametersAndClosesFirstAsTheTableSays)
{
    // One pass over the table for the items that close first: each loads its window afresh
    // under its values even when the window is already open under the same ones.
    mdimain& main = Main();
    // Counts the items tested. If an item lost its CloseFirst mark the loop would skip it without
    // a word, and the total at the end would show it.
    int n = 0;
    for (const MenuItemDef& s : MenuTable()) {
        if (s.Action != MenuActionKind::OpenWindow || !s.CloseFirst)
            continue;
        SCOPED_TRACE(s.Control.toStdString());
        // The windows of the item before are forgotten, so this one has just its own target and,
        // where it names one, the window it needs.
        Forms::ClearFactories();
        Register<20>(s.Target);
        // Without the window named here the item would be disabled and Choose would fail.
        if (!s.Needs.isEmpty())
            Register<21>(s.Needs);
        main.ApplyCompanyMenus();
        StatsOf(20) = {};
        ASSERT_TRUE(main.Choose(s.Control));
        // The second choice finds the window open under the same values, which is where an item
        // without the mark would merely bring it forward.
        ASSERT_TRUE(main.Choose(s.Control));
        // Two choices, two loads: fewer means that the open window was kept.
        EXPECT_EQ(StatsOf(20).Loads, 2);
        // Each entry names a field through a pointer to member, so the loop compares whatever
        // fields the table sets without knowing them. The values are those of the second load.
        for (const ParameterValue& p : s.Parameters)
            EXPECT_EQ(StatsOf(20).AtLoad.*(p.Field), p.Value);
        // Closed and destroyed here, so no window of this item is alive when the factories are
        // cleared for the next.
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++n;
    }
    // Four cash and bank books, ledger, cash book, bank book, three purchase books, two purchase
    // summaries, the job-work bill book, the journal report, two editing-entry views, three
    // bill-wise openings, three outstanding reports, two monthly ones and three clearings,
    // reconciliation, six merges, four tax reports.
    EXPECT_EQ(n, 38);
}

} // namespace
