/*
 * Runs the attendance salary report window over a small company of two employees, two types and
 * two attendance sheets. A click on cmdReport checks the choices, asks its questions, fills
 * tbl_TempAttendanceSalary and opens a preview, and the tests read each of these stages back.
 * Previews add up within a test, so the counts checked depend on the clicks made before. The
 * opening dates, the choice of report file and the cases that stop a report are covered too.
 */
#include "payroll/frmAttendanceSalaryReport.h"

#include "PayrollWindowTest.h"
#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "payroll/RegisterPayrollWindows.h"
#include "payroll/UparDateFrame.h"
#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "report/ReportViewer.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class frmAttendanceSalaryReportTest : public PayrollWindowTest {
protected:
    void SetUp() override
    {
        PayrollWindowTest::SetUp();
        // The voucher report, 28.rpt, prints this text, and its case below recognises the report
        // by it.
        State().Company.CurrentBusinessType = QStringLiteral("WEAVING AND PROCESSING");
        State().Company.CurrentCompanyCity = QStringLiteral("SURAT");
        // Money is in ten-thousandths: RAMU opens with 1000.00, and half a day at 450 is 225.00,
        // stored as 2250000. The apostrophe in D'SOUZA, doubled here for SQL, has to survive the
        // name filter and the printed heading.
        Db().ExecScript(QStringLiteral(
            "INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), (2, 'HELPER');"
            "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, OpUpar) VALUES "
            "(1, 'RAMU', 1, 10000000), (2, 'D''SOUZA', 2, 0);"
            "INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (1, '2026-05-01'), (2, '2026-05-02');"
            "INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt) VALUES "
            "(1, 1, 1, 450, 4500000), (2, 1, 0.5, 450, 2250000), (2, 2, 1, 400.25, 4002500);"));
    }
    frmAttendanceSalaryReport& Show()
    {
        // Opened by name, as the menu and the daily attendance voucher open it.
        ShowChildByName(QStringLiteral("frmAttendanceSalaryReport"));
        // Lets events still pending from the opening run before a test looks at the window.
        QApplication::processEvents();
        return Forms::Get<frmAttendanceSalaryReport>();
    }
};

TEST_F(frmAttendanceSalaryReportTest, OpensOnTheYearToTodayAsOnToday)
{
    frmAttendanceSalaryReport& f = Show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Attendance Salary Reports"));
    EXPECT_EQ(f.dtFrom->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(f.dtTo->Value(), QDate(2026, 6, 15));
    // A balance as on a date needs one date only, so the from box is hidden in this mode.
    EXPECT_EQ(f.upar->UparBalanceMode, QStringLiteral("AsOnDate"));
    EXPECT_FALSE(f.upar->dtUparFrom->isVisible());
    EXPECT_EQ(f.upar->lblUparAsOn->text(), QStringLiteral("Upar AsOn :"));
    EXPECT_TRUE(f.optSummary->isChecked());
    EXPECT_FALSE(f.cmdOnline->isEnabled());
    // Both lists are in name order and not in code order: HELPER has code 2 and D'SOUZA has code
    // 2, yet each comes first.
    EXPECT_EQ(f.dbcEmpTYpe->List(), (QStringList { "HELPER", "WEAVER" }));
    EXPECT_EQ(f.dbcCombo1->List(), (QStringList { "D'SOUZA", "RAMU" }));
    f.dbcCombo1->SetText(QStringLiteral("NOBODY"));
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Name...") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Report"));
}

// Today past the year's end: the report opens on the year's last day and runs without a word.
TEST_F(frmAttendanceSalaryReportTest, WithTodayPastTheYearItOpensOnTheYearsLastDay)
{
    // Has to precede Show, since the dates are proposed as the window opens. The company's year
    // ends on 31 March 2027, before this day.
    Clock::SetFixed(QDateTime(QDate(2027, 12, 15), QTime(10, 0)));
    frmAttendanceSalaryReport& f = Show();
    EXPECT_EQ(f.dtTo->Value(), QDate(2027, 3, 31));
    EXPECT_EQ(f.upar->dtUparAsOn->Value(), QDate(2027, 3, 31));
    // The detailed report asks no question, so an empty dialog log means that no message came at
    // all.
    f.optDetailed->setChecked(true);
    Click(f.cmdReport);
    EXPECT_TRUE(dialogs->Texts().isEmpty()) << dialogs->Texts().join(u'|').toStdString();
    EXPECT_FALSE(ReportViewer::OpenPreviews().isEmpty());
}

TEST_F(frmAttendanceSalaryReportTest, TheQuestionsChooseTheReportFile)
{
    frmAttendanceSalaryReport& f = Show();
    // Detailed goes straight to 25.rpt. Otherwise Yes to the first question gives 27.rpt, No then
    // Yes gives 26.rpt, and No twice gives 28.rpt. Answers is both the replies to queue and the
    // number of boxes expected.
    const struct {
        bool Detailed;
        std::vector<MsgResult> Answers;
        const char* File;
        const char* Shows;
    } cases[] = {
        { true, {}, "25.rpt", "Attendance Salary Report" },
        { false, { MsgResult::Yes }, "27.rpt", "Attendance Salary Summary" },
        { false, { MsgResult::No, MsgResult::Yes }, "26.rpt", "Salary Register" },
        { false, { MsgResult::No, MsgResult::No }, "28.rpt", "WEAVING AND PROCESSING" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        dialogs->Clear();
        (c.Detailed ? f.optDetailed : f.optSummary)->setChecked(true);
        for (MsgResult a : c.Answers)
            dialogs->Answer(a);
        Click(f.cmdReport);
        // An ASSERT, because the checks below read the first dialog of the history and need it to
        // be there.
        ASSERT_EQ(int(dialogs->Texts().size()), int(c.Answers.size()))
            << dialogs->Texts().join(u'|').toStdString();
        if (!c.Answers.empty()) {
            const MessageRequest& first = dialogs->History().front().Message;
            EXPECT_EQ(first.Text, QStringLiteral("Summary Report?"));
            EXPECT_EQ(first.Title, QStringLiteral("Summary Report / Salary Register Or Voucher)"));
        }
        if (c.Answers.size() == 2) {
            EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Salary Register?"));
            EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Salary Register / Voucher"));
        }
        ASSERT_FALSE(ReportViewer::OpenPreviews().isEmpty());
        // Earlier previews stay open, so the newest is taken from the back. Its title ends with
        // the report file's name, which proves the file chosen.
        const QString title = ReportViewer::OpenPreviews().back()->windowTitle();
        EXPECT_TRUE(title.startsWith(QStringLiteral("Attendance Salary Reports ( "))) << title.toStdString();
        EXPECT_TRUE(title.endsWith(QString::fromLatin1(c.File) + QStringLiteral(" )")))
            << title.toStdString();
        const QString text = PreviewText();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.Shows))) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral(" (From 01/04/2026 to 15/06/2026)  (Upar AsOn 15/06/2026)")));
        // Formulas 1 to 100 are emptied after each run.
        EXPECT_TRUE(f.CrystalReport1.Control.Formula(1).isEmpty());
    }
    // One row for each attendance line, in name order. RAMU has two, and his opening 1000.00
    // stands on the first only, so a total over the rows counts it once. Four runs leave three
    // rows, so the runs do not pile up in the table.
    EXPECT_EQ(Db().Scalar(QStringLiteral(
                              "SELECT group_concat(TempTableRowNo || ':' || Name || ':' || BalanceAsOn, ' ') "
                              "FROM tbl_TempAttendanceSalary"))
                  .ToText(),
        QStringLiteral("1:D'SOUZA:0 2:RAMU:10000000 3:RAMU:0"));
}

TEST_F(frmAttendanceSalaryReportTest, ChoicesThatSelectNothingOrBuildNothing)
{
    frmAttendanceSalaryReport& f = Show();
    f.optDetailed->setChecked(true);
    // A type other than the employee's selects no rows.
    f.dbcEmpTYpe->SetText(QStringLiteral("WEAVER"));
    f.dbcCombo1->SetText(QStringLiteral("D'SOUZA"));
    Click(f.cmdReport);
    // A choice that matches nobody still opens a preview, with its heading but without rows.
    ASSERT_EQ(ReportViewer::OpenPreviews().size(), 1);
    QString text = PreviewText();
    EXPECT_TRUE(text.contains(QStringLiteral("Type = WEAVER D'SOUZA (From"))) << text.toStdString();
    // 400.25 is D'SOUZA's rate, so finding it in the text tells whether his row was printed.
    EXPECT_FALSE(text.contains(QStringLiteral("400.25"))) << text.toStdString();
    f.dbcEmpTYpe->SetText(QStringLiteral("HELPER"));
    Click(f.cmdReport);
    EXPECT_TRUE(PreviewText().contains(QStringLiteral("400.25")));

    // To before From: the message, no question, nothing built.
    Db().Execute(QStringLiteral("DELETE FROM tbl_TempAttendanceSalary"));
    // The summary would normally ask a question, so the single message below shows that the dates
    // are checked before anything is asked.
    f.optSummary->setChecked(true);
    f.dtTo->SetValue(f.dtFrom->Value().addDays(-1));
    dialogs->Clear();
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("(To Date) cannot be Lesser than (From Date)...\r\n\r") });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Reports"));
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 2);
    // The table was emptied above, so a count of 0 proves the refused run did not fill it.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempAttendanceSalary")).ToInt(), 0);

    // The balance table in use elsewhere: told, and the report stops.
    f.dtTo->SetValue(QDate(2026, 6, 15));
    {
        Database other = CompanyFiles::OpenCompanyDatabase(Db().Path());
        // A second connection marks the table as taken, as another workstation would. The block
        // closes that connection, but the mark stays in the database.
        other.Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempEmployeeUparBalanceAsOn = 'YES'"));
    }
    f.optDetailed->setChecked(true);
    dialogs->Clear();
    Click(f.cmdReport);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Report In Use. Please Retry...") });
    EXPECT_EQ(ReportViewer::OpenPreviews().size(), 2);
}

} // namespace
