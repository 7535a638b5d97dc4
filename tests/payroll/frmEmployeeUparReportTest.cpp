/*
 * Checks the two outputs of the upar report window: a printed preview and an on-line list whose
 * rows open the entry window. Both take the period and the chosen employee from the same controls,
 * but each applies its own rules before it builds anything. The preview also depends on claims
 * kept in tbl_TempTablesInUse, which other connections to the same company file can hold. Tests
 * therefore check the messages, the open previews and the state of those claims together.
 */
#include "payroll/frmEmployeeUparReport.h"

#include "PayrollWindowTest.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/TempTableClaim.h"
#include "db/CompanyFiles.h"
#include "payroll/RegisterPayrollWindows.h"
#include "payroll/frmEmployeeUparEntry.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class frmEmployeeUparReportTest : public PayrollWindowTest {
protected:
    // Serial order differs on purpose from date order: by date the entries run 2, 1, 3. Amounts
    // are stored in ten-thousandths, so 1000000 is shown as 100.00. The base setup comes first
    // because the script needs its database.
    void SetUp() override
    {
        PayrollWindowTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES (1, 'RAMU', 10000000), "
            "(2, 'D''SOUZA', 0);"
            "INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, PaidAmt, RecdAmt) VALUES "
            "(1, '2026-05-01', 1, 5000000, 0), (2, '2026-04-20', 2, 1000000, 0), (3, '2026-06-01', 2, 0, "
            "250000);"));
    }
    // Pending events are run before the window is returned, so work queued while showing it is
    // done when the test starts to read.
    frmEmployeeUparReport& Show()
    {
        auto& w = Forms::Get<frmEmployeeUparReport>();
        ShowChild(&w);
        QApplication::processEvents();
        return w;
    }
    // True only when both work tables are unclaimed; one claim left behind is enough to fail the
    // check.
    bool TempTableClaimFree() const
    {
        return TempTableClaim::IsFree(Db(), QStringLiteral("TempEmployeeUparDetailed"))
            && TempTableClaim::IsFree(Db(), QStringLiteral("TempEmployeeUparBalanceAsOn"));
    }
};

TEST_F(frmEmployeeUparReportTest, RulesOfTheTwoButtons)
{
    frmEmployeeUparReport& f = Show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Upar Reports"));
    const QString order = QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r");
    const QString dateWise
        = QStringLiteral("Date Wise Report Valid Only In Case Of On-Line Editing...\r\n\r");
    f.optDateWise->setChecked(true);
    // The period is valid here, so the date-wise rule is the only one broken.
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(), QStringList { dateWise });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    dialogs->Clear();
    f.dtTo->SetValue(f.dtFrom->Value().addDays(-1));
    // Date-wise is still chosen, but the on-line list allows it, so only the order of the dates is
    // refused.
    Click(f.cmdOnline);
    EXPECT_EQ(dialogs->Texts(), QStringList { order });
    EXPECT_FALSE(Forms::IsLoaded<frmOnLine>());
    dialogs->Clear();
    Click(f.cmdReport);
    // Both rules are broken now, and the report joins them in one message, the date order first,
    // instead of stopping at the first.
    EXPECT_EQ(dialogs->Texts(), QStringList { order + dateWise });
    EXPECT_TRUE(TempTableClaimFree());
}

// A date box left holding a typed text that is no date (the box keeps it for correcting): Reports
// refuses it in words naming the box, before the window's own rules, and prints nothing. The
// period is not held to the year: a day after it is taken.
TEST_F(frmEmployeeUparReportTest, ATypedTextThatIsNoDateStopsTheReport)
{
    frmEmployeeUparReport& f = Show();
    f.dtFrom->setFocus();
    // Four digits give day 31 and month 02; the box fills in the year, which is why the message
    // reads 31/02/2026.
    QTest::keyClicks(f.dtFrom->Editor(), QStringLiteral("3102"));
    dialogs->Clear();
    QTest::mouseClick(f.cmdReport, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid From Date (31/02/2026)...\r\n\r") });
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    EXPECT_TRUE(TempTableClaimFree());
    dialogs->Clear();
    // Escape ends the bad edit before the focus moves on, so that it does not spoil the check for
    // no messages below.
    QTest::keyClick(f.dtFrom->Editor(), Qt::Key_Escape);
    f.dtTo->setFocus();
    // Eight digits spell the full date 01/04/2027, one day past the year's end of 31/03/2027. The
    // Tab leaves the box, so the value is read after the edit is finished.
    QTest::keyClicks(f.dtTo->Editor(), QStringLiteral("01042027"));
    QTest::keyClick(f.dtTo->Editor(), Qt::Key_Tab);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 4, 1));
}

TEST_F(frmEmployeeUparReportTest, ABalanceTableInUseStopsTheReport)
{
    {
        // A second connection plays another user who holds the claim. The inner scope ends it
        // before the window opens, but the YES it wrote stays in the table.
        Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
        other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempEmployeeUparBalanceAsOn = 'YES'"));
    }
    // This leftover row is a marker: if the refused report had cleared or refilled the detail
    // table, OLD would be gone.
    Db().Execute(QStringLiteral("INSERT INTO tbl_TempEmployeeUparDetailed (Code, Name) VALUES (9, 'OLD')"));
    frmEmployeeUparReport& f = Show();
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Report In Use. Please Retry...") });
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_TempEmployeeUparDetailed")).ToText(),
        QStringLiteral("OLD"));
    // The refusal came from the balance table, and the detail table must not stay claimed because
    // of it, or the next report would be blocked as well.
    EXPECT_TRUE(TempTableClaim::IsFree(Db(), QStringLiteral("TempEmployeeUparDetailed")));

    // Gives the claim back by hand. The same window then prints without being reopened, so a
    // refusal is no lasting state.
    Db().Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempEmployeeUparBalanceAsOn = 'NO'"));
    dialogs->Clear();
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA"));
    Click(f.cmdReport);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    const QString text = ReportViewer::OpenPreviews().front()->Pages()->ToText();
    EXPECT_TRUE(text.contains(QStringLiteral("D'SOUZA (From 01/04/2026 to 31/03/2027)")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("RAMU")));
}

TEST_F(frmEmployeeUparReportTest, EditingEntryListsThePeriodAndOpensTheEntry)
{
    frmEmployeeUparReport& f = Show();
    f.optDateWise->setChecked(true);
    Click(f.cmdOnline);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLine>());
    frmOnLine& g = Forms::Get<frmOnLine>();
    // The rows come in date order, not by serial.
    EXPECT_EQ(Column(g, 1), (QStringList { "2", "1", "3" }));
    EXPECT_EQ(Column(g, 2), (QStringList { "20/04/2026", "01/05/2026", "01/06/2026" }));
    // Entry 3 is a receipt: its 250000 is in RecdAmt, so the paid column shows 0.00.
    EXPECT_EQ(Column(g, 5), (QStringList { "100.00", "500.00", "0.00" }));
    Forms::Unload(&g);

    f.optEmployeeWise->setChecked(true);
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA"));
    Click(f.cmdOnline);
    QApplication::processEvents();
    frmOnLine& one = Forms::Get<frmOnLine>();
    EXPECT_EQ(Column(one, 1), (QStringList { "2", "3" }));
    // Serial 3 deleted meanwhile: its row is told and opens no entry.
    Db().Execute(QStringLiteral("DELETE FROM tbl_EmployeeUparEntry WHERE SrNo = 3"));
    dialogs->AgreeToEverything(true);
    dialogs->Clear();
    // Row 0 holds the headings, so row 2 is the second entry listed, serial 3, which has just been
    // deleted from the table.
    one.MSHFlexGrid1->SetCurrentCell(2, 1);
    QTest::keyClick(one.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    // Deferred deletions are sent explicitly because processEvents does not deliver them outside a
    // running event loop. An entry window dropped that way could otherwise still count as loaded
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs->Texts(), QStringList { MasterFormProtocol::NotStored });
    EXPECT_FALSE(Forms::IsLoaded<frmEmployeeUparEntry>());
    // The list is still usable after the failed row: row 1 is serial 2 and opens normally.
    one.MSHFlexGrid1->SetCurrentCell(1, 1);
    QTest::keyClick(one.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmEmployeeUparEntry>());
    auto& entry = Forms::Get<frmEmployeeUparEntry>();
    EXPECT_EQ(entry.txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(entry.txtEmployeeName->text(), QStringLiteral("D'SOUZA"));
}

} // namespace
