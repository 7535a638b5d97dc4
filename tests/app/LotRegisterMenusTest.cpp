/*
 * Checks that the lot register's menu items open the right windows, centred in the main window,
 * and that items disappear when the company type or the access level does not allow them. A test
 * registers the window groups its items need, sets the company, applies the menus and then chooses
 * items by name. No test here runs the event loop itself, so a window must be loaded, visible and
 * in place by the time Choose returns. Many tests then switch the company or the access and apply
 * the menus again to see which items remain reachable.
 */
#include "AppTestSupport.h"

#include "app/mdimain.h"
#include "bills/RegisterBillsWindows.h"
#include "bills/frmChallanEntry.h"
#include "bills/frmChallanReports.h"
#include "bills/frmInvoiceDosBased.h"
#include "common/FormHelpers.h"
#include "jobwork/RegisterJobworkWindows.h"
#include "jobwork/frmLotIssueEntry.h"
#include "jobwork/frmLotReceiveEntry.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "lotregister/frmDygIIFmt1LotRegisterInReturnEntry.h"
#include "lotregister/frmDygIIFmt1MonthEndProcess.h"
#include "lotregister/frmDygIIFmt1MutiplePmtRecdEntry.h"
#include "masters/RegisterMastersWindows.h"
#include "masters/frmDygIIFmt1ItemStyleMaster.h"
#include "masters/frmStyleMaster.h"
#include "stores/RegisterStoresWindows.h"
#include "stores/frmItemConsumptionEntry.h"
#include "stores/frmItemConsumptionReports.h"
#include "stores/frmItemIssueMachine.h"
#include "stores/frmItemIssueMachineReports.h"
#include "stores/frmItemReturnMachine.h"
#include "stores/frmItemReturnMachineReports.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>

namespace {

// Adds only the expected window position to the application fixture; registration is left to the
// tests, because the items they choose belong to different window groups.
class LotRegisterMenusTest : public AppTest {
protected:
    // The place CentreInMainWindow gives a window.
    QPoint Centre(QWidget* form)
    {
        // Measured on the viewport, the part of the MDI area that holds the subwindows. Each half
        // is rounded by itself: a height of 600 and a form of 301 give 300 - 150 = 150, not the
        // 149 of (600 - 301) / 2.
        const QSize client = Main().Area()->viewport()->size();
        return { client.width() / 2 - form->width() / 2, client.height() / 2 - form->height() / 2 };
    }
};

// The job types and their rates by item, as the Masters menu opens them.
TEST_F(LotRegisterMenusTest, TheMastersMenuOpensBothJobTypeWindowsCentred)
{
    mdimain& main = Main();
    // The windows must be registered before Choose is called, or the menu would have nothing to
    // open.
    RegisterMastersWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();

    // Reachability is asserted apart from opening, so a failure tells a hidden item from one that
    // does not open its window.
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuWashMaster")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuWashMaster")));
    ASSERT_TRUE(Forms::IsLoaded<frmStyleMaster>());
    frmStyleMaster& styles = Forms::Get<frmStyleMaster>();
    EXPECT_TRUE(styles.isVisible());
    // The frame's position is compared, while the expected place is worked out from the size of
    // the form inside it.
    EXPECT_EQ(FrameOf(&styles)->pos(), Centre(&styles));

    // The first window stays open, so the second must centre itself with another subwindow already
    // there.
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuItemwashGropu")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuItemwashGropu")));
    ASSERT_TRUE(Forms::IsLoaded<frmDygIIFmt1ItemStyleMaster>());
    frmDygIIFmt1ItemStyleMaster& rates = Forms::Get<frmDygIIFmt1ItemStyleMaster>();
    EXPECT_TRUE(rates.isVisible());
    EXPECT_EQ(rates.windowTitle(), QStringLiteral("Item - Wash Master"));
    EXPECT_EQ(FrameOf(&rates)->pos(), Centre(&rates));

    // Masters are closed to "Read" access, as their neighbours are.
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    // Setting the company again is followed by applying the menus; reachability is read only after
    // both.
    main.ApplyCompanyMenus();
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuItemwashGropu")));
}

// The return challans, as Transactions > Lot Register Entries opens them in a lot register.
TEST_F(LotRegisterMenusTest, TheLotRegisterEntriesOpenTheReturnEntryCentred)
{
    mdimain& main = Main();
    RegisterLotRegisterWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuLotRegsterInDataEntries(200)")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegsterInDataEntries(200)")));
    ASSERT_TRUE(Forms::IsLoaded<frmDygIIFmt1LotRegisterInReturnEntry>());
    auto& entry = Forms::Get<frmDygIIFmt1LotRegisterInReturnEntry>();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("Lot Register (In) Return Entry"));
    EXPECT_EQ(FrameOf(&entry)->pos(), Centre(&entry));

    // Hidden with the other lot register entries in another type of company.
    SetCompany(QStringLiteral("ACCOUNT"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuLotRegsterInDataEntries(200)")));
}

// The lots issued to processors, as Transactions > Lot Register Entries opens them: a new
// challan, its number first.
TEST_F(LotRegisterMenusTest, TheLotRegisterEntriesOpenTheLotIssueEntryCentred)
{
    mdimain& main = Main();
    RegisterJobworkWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuLotIssueEntry")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotIssueEntry")));
    ASSERT_TRUE(Forms::IsLoaded<frmLotIssueEntry>());
    auto& entry = Forms::Get<frmLotIssueEntry>();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("Lot Issue Entry"));
    EXPECT_EQ(FrameOf(&entry)->pos(), Centre(&entry));
    // The window must be ready for a new challan straight from the menu, with no Add button
    // pressed by the test.
    EXPECT_TRUE(entry.Protocol().IsAddState());
}

// The lots received back from processors, as Transactions > Lot Register Entries opens them: a
// new receipt, its challan number first.
TEST_F(LotRegisterMenusTest, TheLotRegisterEntriesOpenTheLotReceiveEntryCentred)
{
    mdimain& main = Main();
    RegisterJobworkWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuLotReceiveEntry")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotReceiveEntry")));
    ASSERT_TRUE(Forms::IsLoaded<frmLotReceiveEntry>());
    auto& entry = Forms::Get<frmLotReceiveEntry>();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("Lot Receive Entry"));
    EXPECT_EQ(FrameOf(&entry)->pos(), Centre(&entry));
    EXPECT_TRUE(entry.Protocol().IsAddState());
    // This passes only if the box really holds the keyboard focus, which also needs its window to
    // be active; being first in the tab order would not be enough.
    EXPECT_TRUE(entry.txtChallanNo->hasFocus());
}

// The windows no other window opens: the month end and the paid marks under Transactions >
// Lot Register Entries, the plain-text invoice under Reports > Lot Register Reports.
TEST_F(LotRegisterMenusTest, TheMonthEndPaidMarksAndPlainTextInvoiceHaveTheirItems)
{
    mdimain& main = Main();
    // Two groups are registered because the items are split between them: the month end and the
    // paid marks come from the lot register, the plain-text invoice from the bills.
    RegisterLotRegisterWindows();
    RegisterBillsWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    const struct {
        const char* Item;
        const char* Caption;
    } items[] = {
        { "mnuDygIIFmt1MonthEndProcess", "Month End Processing" },
        { "mnuDygIIFmt1MutiplePmtRecdEntry", "Multiple Payment Received Entry" },
        { "mnuInvoiceDosBased", "Invoice Printing (Dos-Based)" },
    };
    // The three windows are opened one after another and none is closed, so the visibility checks
    // below need all of them to stay open together. The trace names the item in any failure inside
    // the loop.
    for (const auto& i : items) {
        SCOPED_TRACE(i.Item);
        ASSERT_TRUE(main.IsReachable(QString::fromLatin1(i.Item)));
        ASSERT_TRUE(main.Choose(QString::fromLatin1(i.Item)));
    }
    // The three loaded checks stand together before any form is fetched, so a window that did not
    // open stops the test here.
    ASSERT_TRUE(Forms::IsLoaded<frmDygIIFmt1MonthEndProcess>());
    ASSERT_TRUE(Forms::IsLoaded<frmDygIIFmt1MutiplePmtRecdEntry>());
    ASSERT_TRUE(Forms::IsLoaded<frmInvoiceDosBased>());
    EXPECT_TRUE(Forms::Get<frmDygIIFmt1MonthEndProcess>().isVisible());
    EXPECT_TRUE(Forms::Get<frmDygIIFmt1MutiplePmtRecdEntry>().isVisible());
    auto& dos = Forms::Get<frmInvoiceDosBased>();
    EXPECT_TRUE(dos.isVisible());
    EXPECT_EQ(dos.windowTitle(), QStringLiteral("Invoice Printing (Dos-Based)"));
    // Opened from the menu: empty boxes, nothing printed.
    EXPECT_TRUE(dos.txtFrom->text().isEmpty());
    EXPECT_TRUE(dos.txtTo->text().isEmpty());
    // The history is not cleared anywhere in this test, so an empty one covers the opening of all
    // three windows and not just the last.
    EXPECT_TRUE(dialogs->History().empty());
}

// The purchase challans and their reports, as the lot register's menus open them; the reports
// window, open already, comes forward with the user's last choices.
TEST_F(LotRegisterMenusTest, ThePurchaseChallanMenusOpenTheirWindowsCentred)
{
    mdimain& main = Main();
    RegisterBillsWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuChallanEntry")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuChallanEntry")));
    ASSERT_TRUE(Forms::IsLoaded<frmChallanEntry>());
    auto& entry = Forms::Get<frmChallanEntry>();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("Purchase Entry"));
    EXPECT_EQ(FrameOf(&entry)->pos(), Centre(&entry));

    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuChallanReports(400)")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuChallanReports(400)")));
    ASSERT_TRUE(Forms::IsLoaded<frmChallanReports>());
    auto& reports = Forms::Get<frmChallanReports>();
    EXPECT_TRUE(reports.isVisible());
    EXPECT_EQ(FrameOf(&reports)->pos(), Centre(&reports));
    // The option is set between the two openings, so that the second has a user's choice to
    // preserve.
    reports.optChallanWise->setChecked(true);
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuChallanReports(400)")));
    // The form is looked up again instead of going through the earlier reference, so the check
    // reads whichever window is loaded after the second Choose. A fresh window in place of the old
    // one would be the one examined.
    EXPECT_TRUE(Forms::Get<frmChallanReports>().optChallanWise->isChecked());

    // The type changes while Write access stays, and both the entry and its reports must go.
    SetCompany(QStringLiteral("ACCOUNT"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuChallanEntry")));
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuChallanReports(400)")));
}

// The consumption bills under Transactions > Lot Register Entries and their reports under
// Reports > Lot Register Reports, each centred; "Read" access keeps the reports only.
TEST_F(LotRegisterMenusTest, TheConsumptionMenusOpenTheirWindowsCentred)
{
    mdimain& main = Main();
    RegisterStoresWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuItemConsumptionEntry")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuItemConsumptionEntry")));
    ASSERT_TRUE(Forms::IsLoaded<frmItemConsumptionEntry>());
    auto& entry = Forms::Get<frmItemConsumptionEntry>();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(FrameOf(&entry)->pos(), Centre(&entry));

    // The reports window is opened while the entry is still on screen, and its place is worked out
    // from its own size.
    ASSERT_TRUE(main.IsReachable(QStringLiteral("mnuItemConsumptionReports")));
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuItemConsumptionReports")));
    ASSERT_TRUE(Forms::IsLoaded<frmItemConsumptionReports>());
    auto& reports = Forms::Get<frmItemConsumptionReports>();
    EXPECT_TRUE(reports.isVisible());
    EXPECT_EQ(FrameOf(&reports)->pos(), Centre(&reports));

    // The company stays the same and only the access drops. The entry must go while the reports
    // stay, so a change that hid the whole group would fail on the second check.
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    main.ApplyCompanyMenus();
    EXPECT_FALSE(main.IsReachable(QStringLiteral("mnuItemConsumptionEntry")));
    EXPECT_TRUE(main.IsReachable(QStringLiteral("mnuItemConsumptionReports")));
}

// The items issued to and returned from machines under Transactions > Lot Register Entries and
// their reports under Reports > Lot Register Reports, each centred; "Read" access keeps the
// reports only.
TEST_F(LotRegisterMenusTest, TheMachineMenusOpenTheirWindowsCentred)
{
    mdimain& main = Main();
    RegisterStoresWindows();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    // One table serves three passes: opening with Write access, reachability with Read access, and
    // reachability in another type of company. A new machine window needs only a row here, with
    // Report saying whether Read access keeps its item.
    const struct {
        const char* Item;
        // A function rather than a pointer to the form, so the form is looked up only when the
        // loop calls it, after Choose. The casts in the lambdas give them all the return type
        // QWidget*, without which they would not convert to this function pointer type.
        QWidget* (*Window)();
        const char* Caption;
        bool Report;
    } items[] = {
        { "mnuItemIssueMachine", [] { return static_cast<QWidget*>(&Forms::Get<frmItemIssueMachine>()); },
            "Item Issue to Machine", false },
        { "mnuItemReturnMachine", [] { return static_cast<QWidget*>(&Forms::Get<frmItemReturnMachine>()); },
            "Item Return From Machine", false },
        { "mnuItemIssueMachineReports",
            [] { return static_cast<QWidget*>(&Forms::Get<frmItemIssueMachineReports>()); },
            "Item Issue to Machine Reports", true },
        { "mnuItemreturnMachineReports",
            [] { return static_cast<QWidget*>(&Forms::Get<frmItemReturnMachineReports>()); },
            "Item Return From Machine Reports", true },
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.Item);
        ASSERT_TRUE(main.IsReachable(QString::fromLatin1(i.Item)));
        ASSERT_TRUE(main.Choose(QString::fromLatin1(i.Item)));
        // Called after Choose has succeeded, so the checks look at the form as the menu left it.
        QWidget* w = i.Window();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(i.Caption));
        EXPECT_EQ(FrameOf(w)->pos(), Centre(w));
    }
    // Three more windows have opened since the issue window did, and it must still be ready for a
    // new entry.
    EXPECT_TRUE(Forms::Get<frmItemIssueMachine>().Protocol().IsAddState());

    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    main.ApplyCompanyMenus();
    // The expected value comes from the table: false for the two entry windows, true for the two
    // reports. EXPECT lets the loop go on, so one run names every item that is wrong.
    for (const auto& i : items)
        EXPECT_EQ(main.IsReachable(QString::fromLatin1(i.Item)), i.Report) << i.Item;
    // Write access is restored along with the change of type. Under Read access the two entries
    // would be out of reach anyway, and their absence would say nothing about the type.
    SetCompany(QStringLiteral("ACCOUNT"), CompanyRights::Level::Write);
    main.ApplyCompanyMenus();
    for (const auto& i : items)
        EXPECT_FALSE(main.IsReachable(QString::fromLatin1(i.Item))) << i.Item;
}

} // namespace
