/*
 * Builds the report window for employees' advances over a period and starts either a printed
 * report or the on-line grid. Report() copies the choices into a ReportJob, whose validate, fill
 * and prepare steps are carried out by the ReportRunner. OnLineEditing() checks through
 * ValidateReport() and then opens the grid window, passing its mode through the shared program
 * state. Both paths first require the employee box to match its list.
 */
#include "payroll/frmEmployeeUparReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "payroll/EmployeeUparDetailedFill.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Formats.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString EmployeeUparReportCaption = QStringLiteral("Upar Reports");
// Used by ValidateReport() and by the job in Report(), so both refuse the sorting in the same
// words.
const QString DateWiseRefused = QStringLiteral("Date Wise Report Valid Only In Case Of On-Line Editing...");
} // namespace

frmEmployeeUparReport::frmEmployeeUparReport()
{
    setObjectName(QStringLiteral("frmEmployeeUparReport"));
    setWindowTitle(EmployeeUparReportCaption);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Upar Date"));
    dtFrom = period.From;
    dtTo = period.To;
    // ChoiceFrame() makes the buttons and stores them in the members listed here; the option
    // pointers are not usable before this call.
    auto* sorting = ChoiceFrame(this, QStringLiteral("Select Sorting"), "FrameSorting",
        { { optEmployeeWise, QStringLiteral("Emloyee &Wise Report"), "optEmployeeWise" },
            { optDateWise, QStringLiteral("&Date Wise Report"), "optDateWise" } });
    auto* particular
        = Named(new QGroupBox(QStringLiteral("Select Particular Employee"), this), "FrameParticular");
    dbcCombo1 = Named(new DataCombo(particular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(Twips(4200));
    (new QHBoxLayout(particular))->addWidget(dbcCombo1);
    auto* type = ChoiceFrame(this, QStringLiteral("Reports Type"), "FrameReportType",
        { { optDetailed, QStringLiteral("De&tailed"), "optDetailed" },
            { optSummary, QStringLiteral("&Summary"), "optSummary" } });
    // Fills the three button pointers, which the tab chain below and the connections at the end
    // depend on.
    QHBoxLayout* buttons
        = ReportButtons(this, QStringLiteral("&Editing Entry"), cmdOnline, cmdReport, cmdExit);
    // Tab goes along the row as it stands.
    SetTabChain({ cmdOnline, cmdReport, cmdExit });
    auto* page = new QVBoxLayout(this);
    page->addWidget(period.Frame);
    page->addWidget(sorting);
    page->addWidget(particular);
    page->addWidget(type);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1 });
    // After the employee box, Enter goes to the Report button and not to the on-line one, though
    // that stands first in the row.
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    State().MessageSeparator = QStringLiteral("\r\n\r");
    CrystalReport1.LoadDefaults(dtFrom, dtTo);
    optEmployeeWise->setChecked(true);
    optDetailed->setChecked(true);
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Entry..."), QStringLiteral("Report"));
    // Filling the list reads the database, so it runs under the guard. The text is emptied after
    // the rows are set, and the window opens with no single employee chosen.
    GuardUi(EmployeeUparReportCaption, [this] {
        dbcCombo1->SetRowSource(State().CompanyConnection,
            QStringLiteral("SELECT Name FROM tbl_LoomsEmployeeMaster ORDER BY Name"));
        dbcCombo1->SetText(QString());
    });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdOnline, &QPushButton::clicked, this, [this] { OnLineEditing(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Starts a fresh round of checks, collects the faults in the runner and tells whether there were
// none. It shows nothing itself; the caller does that with ShowValidation().
bool frmEmployeeUparReport::ValidateReport(bool forReports)
{
    ReportRunner& r = CrystalReport1;
    r.BeginValidation();
    r.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    if (forReports && optDateWise->isChecked())
        r.Fail(DateWiseRefused);
    return r.Passed();
}

// Gives the name followed by the period in brackets. With no employee chosen, the name part is
// empty and the text starts at " (From ".
QString frmEmployeeUparReport::SubHeader() const
{
    return dbcCombo1->Text().trimmed() + QStringLiteral(" (From ") + Formats::FormatShortDate(dtFrom->Value())
        + QStringLiteral(" to ") + Formats::FormatShortDate(dtTo->Value()) + u')';
}

// An employee text that does not match the list ends the call before a job is made. The period,
// name and options are then copied, and the steps work on these copies, except that the heading
// reads the controls again through SubHeader().
void frmEmployeeUparReport::Report()
{
    if (!dbcCombo1->CheckMatched())
        return;
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const QString name = dbcCombo1->Text().trimmed();
    const bool dateWise = optDateWise->isChecked();
    const bool detailed = optDetailed->isChecked();
    ReportJob job;
    job.Caption = EmployeeUparReportCaption;
    job.TempTableColumn = QStringLiteral("TempEmployeeUparDetailed");
    // Asks for the rules ahead of the fill, so a wrong period or a refused sorting does not cost
    // the work of filling the temporary table.
    job.ValidateBeforeFill = true;
    // The same rules as ValidateReport(true), applied to the copied values; a new rule for the
    // printed report has to be added in both places.
    job.Validate = [from, to, dateWise](ReportRunner& r) {
        r.CheckDateOrder(from, to);
        if (dateWise)
            r.Fail(DateWiseRefused);
    };
    job.Fill = [from, to, name](const Database& db) {
        // The balance table in use elsewhere or no employee: told, and the report stops.
        if (!EmployeeUparDetailedFill::FillWithBalances(db, from, to, name))
            throw ReportRunner::Stopped();
    };
    // The sub-header is built when the runner calls this step, not when the job is put together.
    job.Prepare = [this, detailed](ReportRunner& r) {
        r.GetSubHeader(SubHeader(), 1);
        r.SetReportFile(detailed ? QStringLiteral("38.rpt") : QStringLiteral("39.rpt"));
    };
    CrystalReport1.Run(job);
}

void frmEmployeeUparReport::OnLineEditing()
{
    if (!dbcCombo1->CheckMatched())
        return;
    // Passing false leaves out the sorting rule, because the date-wise choice is allowed for the
    // grid.
    if (!ValidateReport(false)) {
        CrystalReport1.ShowValidation();
        return;
    }
    // The grid window is opened by name without arguments, so its mode must be in the shared
    // parameters beforehand.
    State().Params.OnLineMode = QStringLiteral("EmployeeUparReport");
    ShowChildByName(QStringLiteral("frmOnLine"));
}
