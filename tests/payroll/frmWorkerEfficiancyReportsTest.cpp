/*
 * Checks the worker efficiency report window, which narrows a period of entries by one particular:
 * worker, machine or shift. The chosen option decides what the combo box lists, and the report and
 * the on-line list then both filter by the box's text. The report first fills
 * tbl_TempWorkerEfficiancyReports for the period, with each worker's advance beside the entries,
 * and prints from it. The on-line list shows the matching entries and opens the one selected.
 */
#include "payroll/frmWorkerEfficiancyReports.h"

#include "PayrollWindowTest.h"
#include "books/RegisterBooksWindows.h"
#include "books/frmOnLine.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/CompanyFiles.h"
#include "payroll/RegisterPayrollWindows.h"
#include "payroll/UparDateFrame.h"
#include "payroll/frmWorkerEfficiancyEntry.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class frmWorkerEfficiancyReportsTest : public PayrollWindowTest {
protected:
    // The rows are chosen to catch mix-ups. One text serves both as worker 2's name and as a
    // machine name, so filtering by the wrong column gives other entries. By date the entries run
    // 3, 1, 2, and then 4, which lies past the year's end of 31/03/2027. Worker 1 alone has an
    // opening advance.
    void SetUp() override
    {
        PayrollWindowTest::SetUp();
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, OpUpar) VALUES (1, 'RAMU', 10000000), "
            "(2, 'D''SOUZA', 0);"
            "INSERT INTO tbl_WorkerEfficiancyEntry (SrNo, Date, EmployeeCode, MachineName, Shift, Mtrs, Amt, "
            "Bonus) VALUES (1, '2026-05-03', 1, 'M-1', '1', 12000, 4500000, 0), "
            "(2, '2026-05-04', 2, 'D''SOUZA', '2', 9000, 4000000, 0), "
            "(3, '2026-05-02', 2, 'M-1', '2', 8000, 4000000, 0), "
            "(4, '2027-04-02', 1, 'M-1', '1', 1000, 4500000, 0);"));
    }
    // Runs the pending events before the test reads the controls, as the lists and dates are
    // checked straight afterwards.
    frmWorkerEfficiancyReports& Show()
    {
        auto& w = Forms::Get<frmWorkerEfficiancyReports>();
        ShowChild(&w);
        QApplication::processEvents();
        return w;
    }
};

TEST_F(frmWorkerEfficiancyReportsTest, OptionsAndTheParticularList)
{
    frmWorkerEfficiancyReports& f = Show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Worker Efficiancy Reports"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    // The advance has a date of its own, here inside the period and not at either end of it.
    EXPECT_EQ(f.upar->dtUparAsOn->Value(), QDate(2026, 6, 15));
    EXPECT_TRUE(f.optSummary->isChecked());
    // "&AsOn Date" hides the advance From; the other option shows it and relabels the as-on date.
    EXPECT_EQ(f.upar->UparBalanceMode, QStringLiteral("AsOnDate"));
    EXPECT_FALSE(f.upar->dtUparFrom->isVisible());
    EXPECT_EQ(f.upar->lblUparAsOn->text(), QStringLiteral("Upar AsOn :"));
    Click(f.upar->optUparOnlyBetFmAndToDt);
    EXPECT_EQ(f.upar->UparBalanceMode, QStringLiteral("OnlyBetweenFromAndToDates"));
    EXPECT_TRUE(f.upar->dtUparFrom->isVisible());
    EXPECT_EQ(f.upar->lblUparAsOn->text(), QStringLiteral("To :"));
    Click(f.upar->optUparAsOnDate);
    // Going back to the first option must hide the From box again, so the switch works both ways.
    EXPECT_FALSE(f.upar->dtUparFrom->isVisible());

    // The list over every entry, whatever the dates; another particular empties the box.
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "D'SOUZA", "RAMU" }));
    // The text is a worker's name, which would be no valid machine; that is why the change of
    // particular has to empty the box.
    f.dbcCombo1->SetText(QStringLiteral("RAMU"));
    Click(f.optAllParticularMachineNo);
    EXPECT_TRUE(f.dbcCombo1->Text().isEmpty());
    // M-1 stands in three entries but is listed once, and the list is sorted.
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "D'SOUZA", "M-1" }));
    Click(f.optAllParticularShift);
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "1", "2" }));
    // No entry has shift 4, so the text is not in the list of 1 and 2. The box accepts it as
    // typed, and the report is what refuses it.
    f.dbcCombo1->SetText(QStringLiteral("4"));
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Entry...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

TEST_F(frmWorkerEfficiancyReportsTest, ReportsOfAValueAndOfAnEmptyPeriod)
{
    frmWorkerEfficiancyReports& f = Show();
    Click(f.optAllParticularMachineNo);
    // This text is also a worker's name. Read as a machine it fits entry 2 alone; read as a worker
    // it would bring in entry 3 as well.
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA"));
    f.optDetail->setChecked(true);
    Click(f.cmdReport);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    ReportViewer* preview = ReportViewer::OpenPreviews().front();
    EXPECT_TRUE(preview->windowTitle().startsWith(QStringLiteral("Worker Efficiancy Reports ( ")));
    EXPECT_TRUE(preview->windowTitle().endsWith(QStringLiteral("173.rpt )")))
        << preview->windowTitle().toStdString();
    // The preview must offer going to a page.
    EXPECT_TRUE(preview->ShowsGoToPage());
    const QString text = PreviewText();
    // The heading names the particular in use, so it tells a machine from a worker of the same
    // name.
    EXPECT_TRUE(text.contains(QStringLiteral("Machine No: D'SOUZA (From 01/04/2026 to 31/03/2027)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("9000.00")));
    // The 12000 belongs to entry 1 on M-1. That entry is in the period and stays in the work
    // table, as the next check shows, so the machine is picked out at printing and not when the
    // table is filled. Entry 4 is missing from the table because its date is past the period.
    EXPECT_FALSE(text.contains(QStringLiteral("12000.00")));
    // The table holds the whole period; the worker's advance stands on its first row only.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT group_concat(SrNo || ':' || BalanceAsOn, ' ') FROM "
                                         "tbl_TempWorkerEfficiancyReports"))
                  .ToText(),
        QStringLiteral("3:0 2:0 1:10000000"));

    // An empty period: the table is emptied and the report still shows.
    f.dbcCombo1->SetText(QString());
    // No entry is dated in December 2026, so the rows left by the first report must go and none
    // replace them.
    f.dtFrom->SetValue({ 2026, 12, 1 });
    f.dtTo->SetValue({ 2026, 12, 31 });
    Click(f.cmdReport);
    // The first preview is still open, so the second report brings the count to two.
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempWorkerEfficiancyReports")).ToInt(), 0);

    // To before From builds nothing.
    f.dtTo->SetValue({ 2026, 11, 30 });
    // From is still 1 December, one day after the new To. The dialogs were not cleared in this
    // test, so finding a single text also shows that the two earlier reports raised none.
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r") });
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 2);
}

TEST_F(frmWorkerEfficiancyReportsTest, ABalanceTableInUseStopsTheReport)
{
    {
        // The claim is set through a second connection, as another user would do it. It is the
        // same balance table that the upar report claims, so either report can hold up the other.
        Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
        other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempEmployeeUparBalanceAsOn = 'YES'"));
    }
    frmWorkerEfficiancyReports& f = Show();
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Report In Use. Please Retry...") });
    EXPECT_TRUE(ReportViewer::OpenPreviews().isEmpty());
}

TEST_F(frmWorkerEfficiancyReportsTest, EditingEntryListsTheParticularAndPeriodAndOpensTheEntry)
{
    frmWorkerEfficiancyReports& f = Show();
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA"));
    Click(f.cmdOnline);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmOnLine>());
    frmOnLine& g = Forms::Get<frmOnLine>();
    // The worker is the particular chosen at the start. Worker 2 has entries 3 and 2, listed by
    // date: 2 May before 4 May.
    EXPECT_EQ(Column(g, 1), (QStringList { "3", "2" }));
    EXPECT_EQ(Column(g, 2), (QStringList { "02/05/2026", "04/05/2026" }));
    // Row 0 is the heading, so row 2 is the later entry, serial 2. Return on it opens the entry
    // window.
    g.MSHFlexGrid1->SetCurrentCell(2, 1);
    QTest::keyClick(g.MSHFlexGrid1, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Forms::IsLoaded<frmWorkerEfficiancyEntry>());
    auto& entry = Forms::Get<frmWorkerEfficiancyEntry>();
    EXPECT_EQ(entry.txtSrNo->text(), QStringLiteral("2"));
    EXPECT_EQ(entry.txtMachineName->text(), QStringLiteral("D'SOUZA"));
    // The reference g must not be used after this; the next list is fetched anew.
    Forms::Unload(&g);

    // By machine, over a period that leaves out the last entry.
    Click(f.optAllParticularMachineNo);
    f.dbcCombo1->SetText(QStringLiteral("M-1"));
    Click(f.cmdOnline);
    QApplication::processEvents();
    // M-1 has entries 1, 3 and 4. Entry 4 of 02/04/2027 falls outside the period, and the other
    // two come by date, 2 May before 3 May.
    EXPECT_EQ(Column(Forms::Get<frmOnLine>(), 1), (QStringList { "3", "1" }));
}

} // namespace
