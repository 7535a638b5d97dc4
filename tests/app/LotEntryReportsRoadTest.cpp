/*
 * Drives the lot register's report windows as a user would: choose the menu item, fill in the
 * form, then read the preview or follow a grid row into the entry window that edits it. A test
 * first sets the company type and access and applies the menus, since these decide which items can
 * be reached. The report form's cmdReport leads to a preview, read through PreviewText, and its
 * cmdOnline to the frmOnLine grid. Return on a grid row opens the challan or dispatch, and a
 * correction saved there must appear in the same grid cell afterwards. Forms and previews are
 * found through static lookups, not passed along, so the fixture removes leftover previews around
 * each test.
 */
#include "AppTestSupport.h"
#include "ReportCaseRows.h"
#include "TestFolders.h"
#include "Waits.h"

#include "app/mdimain.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "lotregister/RegisterLotRegisterWindows.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "lotregister/frmDygIIFmt1InvoiceEntryReport.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"
#include "lotregister/frmDygIIFmt1LotRegisterInEntryReport.h"
#include "lotregister/frmLotHistoryReport.h"
#include "platform/DataCombo.h"
#include "platform/FlexGrid.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Runs every test here on the rows of one report case, loaded afresh in SetUp. The expected
// serials, lot numbers and line counts in the tests depend on those rows, so a change to the
// script means checking them again.
class LotEntryReportsRoad : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // PreviewText returns text only when exactly one preview is open, so a viewer left by an
        // earlier test would make it return an empty string.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        // The tests use windows of two groups: the report and entry forms of the lot register, and
        // the frmOnLine grid from books. Both are registered before a menu item is chosen.
        RegisterBooksWindows();
        RegisterLotRegisterWindows();
        Db().ExecScript(
            ReportCases::Rows(TestDataFolder() + QStringLiteral("/reports/183/lot-12-in-april.sql")));
    }
    void TearDown() override
    {
        // A test stopped by a failed ASSERT can leave its preview open. The viewers go before the
        // base class takes down what it set up.
        for (ReportViewer* v : ReportViewer::OpenPreviews())
            delete v;
        AppTest::TearDown();
    }
    QPoint Centre(QWidget* form)
    {
        // The two halves are rounded separately, and the order matters for odd sizes: a client 800
        // wide and a form 401 wide give 400 - 200 = 200, while (800 - 401) / 2 would give 199.
        const QSize client = Main().Area()->viewport()->size();
        return { client.width() / 2 - form->width() / 2, client.height() / 2 - form->height() / 2 };
    }
    // Reads the preview and closes it in one step, so a second call without a new report returns
    // an empty string. The result is also empty when no preview, several previews or a preview
    // without pages is open; a test that expects text then fails on its contains() check.
    static QString PreviewText()
    {
        const QList<ReportViewer*> open = ReportViewer::OpenPreviews();
        const QString text
            = open.size() == 1 && open.front()->Pages() ? open.front()->Pages()->ToText() : QString();
        // The text has been copied out by now, and the loop walks a local list, so deleting the
        // viewers cannot disturb it.
        for (ReportViewer* v : open)
            delete v;
        return text;
    }
};

// Reports > Lot Register Reports: the three windows open centred, with "Read" access too.
TEST_F(LotEntryReportsRoad, TheReportsMenuOpensTheEntryAndHistoryReportsCentred)
{
    for (const CompanyRights::Level access : { CompanyRights::Level::Write, CompanyRights::Level::Read }) {
        SCOPED_TRACE(CompanyRights::Name(access).toStdString());
        SetCompany(QStringLiteral("LOTREGISTER"), access);
        mdimain& main = Main();
        // The menus are applied again after each change of company or access, before any item is
        // tried.
        main.ApplyCompanyMenus();
        const std::pair<const char*, QString> items[] = {
            { "mnuLotRegisterInReports(100)", QStringLiteral("Lot Register (In) Entry Reports") },
            { "mnuInvoiceEntryReports(200)", QStringLiteral("Lot Register (Out) Entry Reports") },
            { "mnuLotHistoryReport", QStringLiteral("Lot History Report") },
        };
        for (const auto& [item, caption] : items) {
            ASSERT_TRUE(main.IsReachable(QString::fromLatin1(item))) << item;
            ASSERT_TRUE(main.Choose(QString::fromLatin1(item))) << item;
            // The active subwindow is taken to be the one just opened; the caption check below
            // confirms that it is the right form.
            QWidget* w = main.Area()->activeSubWindow() ? main.Area()->activeSubWindow()->widget() : nullptr;
            ASSERT_TRUE(w);
            EXPECT_EQ(w->windowTitle(), caption);
            EXPECT_EQ(FrameOf(w)->pos(), Centre(w));
        }
        Forms::UnloadAllForms();
        // Deferred deletions wait for an event loop that the test never enters, so they are
        // delivered by hand. Otherwise forms released with deleteLater could survive into the pass
        // with the other access level.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A user previews a party's lines, opens a challan from the editing entry, corrects its number,
// and the grid shows the correction on return.
TEST_F(LotEntryReportsRoad, FromTheInEntryReportToACorrectedChallan)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegisterInReports(100)")));
    auto& report = Forms::Get<frmDygIIFmt1LotRegisterInEntryReport>();
    report.txt1->setFocus();
    // Typing goes through real key events, and the list narrows to the lots that begin with 12.
    QTest::keyClicks(report.txt1, QStringLiteral("12"));
    EXPECT_EQ(report.ListedLots(), QStringList({ "12", "120", "12A" }));
    report.dbcParty->SetText(QStringLiteral("SHAH FABRICS"));
    report.cmdReport->click();
    const QString text = PreviewText();
    EXPECT_TRUE(text.contains(QStringLiteral("SHAH FABRICS (Party-Wise) (From 01/04/2026 to 15/06/2026)")));
    // Lot 15 is counted although the list was narrowed to 12, so the typed text filters the list
    // and not the report.
    EXPECT_EQ(text.count(QStringLiteral("detail: ")), 4); // 12 twice, 120, 15

    report.cmdOnline->click();
    QApplication::processEvents();
    auto& grid = Forms::Get<frmOnLine>();
    // Column 6 holds the lot and column 2 the challan number. The lot is asserted first, so that
    // the row opened and corrected below is known to be the one for lot 15.
    ASSERT_EQ(grid.MSHFlexGrid1->TextMatrix(3, 6), QStringLiteral("15"));
    EXPECT_EQ(grid.MSHFlexGrid1->TextMatrix(3, 2), QStringLiteral("540"));
    // The user is back at the main window once the preview has gone.
    ASSERT_TRUE(Wait::ActiveAgain(&grid));
    // A widget receives keyboard focus only in an active window, which is why the wait above comes
    // first.
    grid.MSHFlexGrid1->setFocus();
    grid.MSHFlexGrid1->SetCurrentCell(3, 1);
    QTest::keyClick(grid.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    auto& entry = Forms::Get<frmDygIIFmt1LotRegisterInEntry>();
    ASSERT_EQ(entry.txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(FrameOf(&entry)->pos(), Centre(&entry));
    entry.txtChallanNo->setText(QStringLiteral("540-A"));
    dialogs->Clear();
    // The answer is queued before the click because the question is asked while click() is still
    // running. Clearing first leaves only this update's messages in Texts().
    dialogs->Answer(MsgResult::Yes);
    entry.Protocol().cmd[MasterFormProtocol::Update]->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    FrameOf(&entry)->close();
    QApplication::processEvents();
    // The grid is brought forward without running the report again, so the new number must reach
    // the cell through the return to the grid alone.
    main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&grid)));
    QApplication::processEvents();
    EXPECT_EQ(grid.MSHFlexGrid1->TextMatrix(3, 2), QStringLiteral("540-A"));
}

// A user previews one firm's cleared dispatches to a party with their bill details, opens the
// party's pending dispatch from the editing entry, corrects its remarks, and the grid shows them.
TEST_F(LotEntryReportsRoad, FromTheOutEntryReportToACorrectedDispatch)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Write);
    // The updates change rows that SetUp loaded. The first has no WHERE and touches every dispatch
    // line; the second gives bill details to serial 2 alone, the text looked for in the preview.
    // All of it runs before the report window opens.
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_FirmMaster (Code, Name) VALUES (1, 'SHAH PROCESSORS'), (2, 'SHAH DYEING');"
        "INSERT INTO tbl_DygIIFmt1StyleMaster (Code, JobRate, EmployeeRate, Name) VALUES (1, 5, 1, 'DYEING');"
        "UPDATE tbl_DygIIFmt1InvoiceTrn SET LotOver = 'N', DespatchMtrs = GreyMtrs, Takas = GreyMtrs;"
        "UPDATE tbl_DygIIFmt1InvoiceMan SET BillDetails = 'Bill No. 30' WHERE SrNo = 2;"));
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuInvoiceEntryReports(200)")));
    auto& report = Forms::Get<frmDygIIFmt1InvoiceEntryReport>();
    EXPECT_EQ(QApplication::focusWidget(), report.dbcFirm);
    report.dbcFirm->SetText(QStringLiteral("SHAH PROCESSORS"));
    report.dbcParty->SetText(QStringLiteral("SHAH FABRICS"));
    report.optCleared->setChecked(true);
    report.OptYes->setChecked(true);
    report.cmdReport->click();
    // The report file shows which layout the chosen options led to, checked apart from the text it
    // prints.
    EXPECT_TRUE(report.Runner.Control.ReportFileName.endsWith(QStringLiteral("RPTFILES/206.rpt")));
    const QString text = PreviewText();
    EXPECT_TRUE(text.contains(
        QStringLiteral("SHAH FABRICS (Party-Wise) (From 01/04/2026 to 15/06/2026) (Cleared Pmts)")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("detail: ")), 1); // F/2 alone
    EXPECT_TRUE(text.contains(QStringLiteral("Bill No. 30")));

    // The grid lists every dispatch of the party in the period, whatever the payment state.
    report.cmdOnline->click();
    QApplication::processEvents();
    auto& grid = Forms::Get<frmOnLine>();
    // Row 0 holds the headings, so four rows mean three dispatches, against the single one in the
    // cleared preview.
    ASSERT_EQ(grid.MSHFlexGrid1->Rows(), 4);
    // The column is found by its heading rather than by a fixed position. Zero means not found,
    // since the search starts at column 1.
    int remarks = 0;
    for (int c = 1; c < grid.MSHFlexGrid1->Cols(); ++c)
        if (grid.MSHFlexGrid1->TextMatrix(0, c) == QStringLiteral("ChallanRemarks"))
            remarks = c;
    ASSERT_GT(remarks, 0);
    EXPECT_EQ(grid.MSHFlexGrid1->TextMatrix(3, 1), QStringLiteral("3"));
    // The user is back at the main window once the preview has gone.
    ASSERT_TRUE(Wait::ActiveAgain(&grid));
    grid.MSHFlexGrid1->setFocus();
    grid.MSHFlexGrid1->SetCurrentCell(3, 1);
    QTest::keyClick(grid.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    auto& entry = Forms::Get<frmDygIIFmt1InvoiceEntry>();
    ASSERT_EQ(entry.txtSrNo->text(), QStringLiteral("3"));
    EXPECT_EQ(entry.txtChallanNo->text(), QStringLiteral("F/3"));
    entry.txtRemarks->setText(QStringLiteral("rate corrected"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    entry.Protocol().cmd[MasterFormProtocol::Update]->click();
    EXPECT_EQ(dialogs->Texts(), QStringList { "Are You Sure?" });
    FrameOf(&entry)->close();
    QApplication::processEvents();
    main.Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(&grid)));
    QApplication::processEvents();
    EXPECT_EQ(grid.MSHFlexGrid1->TextMatrix(3, remarks), QStringLiteral("rate corrected"));
}

// The history, profit and stock of lot 12 alone: both its rounds, and none of lots 120 or 12A.
TEST_F(LotEntryReportsRoad, TheHistoryProfitAndStockOfOneLot)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotHistoryReport")));
    auto& report = Forms::Get<frmLotHistoryReport>();
    report.dbcPartyLot->setFocus();
    report.dbcPartyLot->SetText(QStringLiteral("12"));
    // Setting the text does not leave the box; the Tab key does, as a user would before pressing
    // the report button.
    QTest::keyClick(report.dbcPartyLot, Qt::Key_Tab);
    // Each text names lot 12 with its second round, so a report that stopped after the first round
    // would fail.
    const std::pair<QRadioButton*, const char*> types[] = { { report.optHistory, "Lot No. : 12   Palti : 2" },
        { report.optProfitLoss, "detail: 12 | 2" }, { report.OptStock, "detail: 12 | 2" } };
    for (const auto& [option, second] : types) {
        SCOPED_TRACE(option->text().toStdString());
        option->setChecked(true);
        dialogs->Clear();
        report.cmdReport->click();
        EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
        const QString text = PreviewText();
        EXPECT_TRUE(text.contains(QString::fromLatin1(second))) << text.toStdString();
        // The search covers the whole preview, not just the lot column: case rows that printed a
        // figure such as 1200 would fail here as well.
        EXPECT_FALSE(text.contains(QStringLiteral("120"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("12A"))) << text.toStdString();
    }
}

// With "Read" access the report and its grid open the challan, and the entry refuses its writes.
TEST_F(LotEntryReportsRoad, ReadAccessOpensTheChallanFromTheGridButWritesNothing)
{
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Read);
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    ASSERT_TRUE(main.Choose(QStringLiteral("mnuLotRegisterInReports(100)")));
    auto& report = Forms::Get<frmDygIIFmt1LotRegisterInEntryReport>();
    report.cmdOnline->click();
    QApplication::processEvents();
    auto& grid = Forms::Get<frmOnLine>();
    // More than one row means at least one challan below the headings, so row 1 can be opened.
    ASSERT_GT(grid.MSHFlexGrid1->Rows(), 1);
    grid.MSHFlexGrid1->setFocus();
    grid.MSHFlexGrid1->SetCurrentCell(1, 1);
    QTest::keyClick(grid.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    auto& entry = Forms::Get<frmDygIIFmt1LotRegisterInEntry>();
    const QString serial = entry.txtSrNo->text();
    ASSERT_FALSE(serial.isEmpty());
    // The original number is kept before the box is overwritten, for comparison with the database
    // at the end.
    const QString number = entry.txtChallanNo->text();
    ASSERT_FALSE(number.isEmpty());
    entry.txtChallanNo->setText(QStringLiteral("CHANGED"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    entry.Protocol().cmd[MasterFormProtocol::Update]->click();
    dialogs->Answer(MsgResult::Yes);
    entry.Protocol().cmd[MasterFormProtocol::Delete]->click();
    // Yes was queued for both clicks, so a confirmation would have been accepted and would show up
    // here. Two refusals and nothing else mean that neither action got as far as asking.
    EXPECT_EQ(dialogs->Texts(),
        QStringList({ "Not Allowed With Read Only Access...", "Not Allowed With Read Only Access..." }));
    // The challan is still there with its own number.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT ChallanNo FROM tbl_DygIIFmt1LotRegInMan WHERE SrNo = ?"),
                      Value(serial.toLongLong()))
                  .ToText(),
        number);
}

} // namespace
