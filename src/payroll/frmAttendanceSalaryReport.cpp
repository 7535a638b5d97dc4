/*
 * Lets the user pick a period, an employee type, an employee and a detailed or summary layout,
 * then hands one report job to the runner. The constructor builds the boxes and loads the two name
 * lists from the company database. Pressing Report checks the names, then the dates, then asks
 * which summary is wanted. The choices are copied into the job before it runs, so the fill, the
 * sub header and the selection work from the same values.
 */
#include "payroll/frmAttendanceSalaryReport.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "payroll/UparDateFrame.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Caption = QStringLiteral("Attendance Salary Reports");
} // namespace

frmAttendanceSalaryReport::frmAttendanceSalaryReport()
{
    setObjectName(QStringLiteral("frmAttendanceSalaryReport"));
    setWindowTitle(Caption);

    auto* title = TitleLabel(this, Caption);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Salary Date"));
    dtFrom = period.From;
    dtTo = period.To;
    upar = new UparDateFrame(this);

    // `box` is taken by reference, so the call sets the member pointer itself. The surrounding
    // frame is returned only for the page layout.
    auto combo = [this](const QString& caption, const char* frameName, const char* name, DataCombo*& box) {
        auto* frame = Named(new QGroupBox(caption, this), frameName);
        box = Named(new DataCombo(frame), name);
        box->setMinimumWidth(Twips(4200));
        box->SetLeaveCheck(QStringLiteral("Invalid Name..."), QStringLiteral("Report"));
        (new QHBoxLayout(frame))->addWidget(box);
        return frame;
    };
    auto* typeFrame
        = combo(QStringLiteral("Select Particular Employee Type"), "FrameEmpType", "dbcEmpTYpe", dbcEmpTYpe);
    auto* employeeFrame
        = combo(QStringLiteral("Select Particular Employee"), "FrameEmployee", "dbcCombo1", dbcCombo1);
    auto* kind = ChoiceFrame(this, QStringLiteral("Salary Type"), "FrameSalaryType",
        { { optDetailed, QStringLiteral("&Detailed"), "optDetailed" },
            { optSummary, QStringLiteral("&Summary / Salary Register / Voucher"), "optSummary" } });

    QHBoxLayout* buttons = ReportButtons(this, OnlineFrame(this, cmdOnline), cmdReport, cmdExit);
    cmdOnline->setEnabled(false);

    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(period.Frame);
    page->addWidget(upar);
    page->addWidget(typeFrame);
    page->addWidget(employeeFrame);
    page->addWidget(kind);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    // The keys run through the two date editors and the two name boxes, then land on the Report
    // button. The fields of `upar` are not in this order.
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcEmpTYpe, dbcCombo1 });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    // Opening: the year's start to today, every type and employee, the summary.
    CrystalReport1.LoadDefaults(dtFrom, dtTo, ReportRunner::DefaultTo::Today);
    // ChooseReport treats anything but Detailed as the summary side, so this default leads to its
    // questions.
    optSummary->setChecked(true);
    GuardUi(Caption, [this] {
        const Database& db = State().CompanyConnection;
        dbcEmpTYpe->SetRowSource(db, QStringLiteral("SELECT Name FROM tbl_EmployeeTypeMaster ORDER BY Name"));
        dbcCombo1->SetRowSource(db, QStringLiteral("SELECT Name FROM tbl_LoomsEmployeeMaster ORDER BY Name"));
        // Blank text in both boxes stands for every type and every employee, so it is set again
        // once the lists are loaded.
        dbcEmpTYpe->SetText(QString());
        dbcCombo1->SetText(QString());
    });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// BeginValidation has to come first and Passed last, with the rules between them. A further rule
// belongs next to CheckDateOrder.
bool frmAttendanceSalaryReport::ValidateReport()
{
    CrystalReport1.BeginValidation();
    CrystalReport1.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return CrystalReport1.Passed();
}

QString frmAttendanceSalaryReport::GetSubHeader() const
{
    return AttendanceSalaryFill::SubHeader(dbcEmpTYpe->Text().trimmed(), dbcCombo1->Text().trimmed(),
        dtFrom->Value(), dtTo->Value(), upar->UparBalanceMode, upar->dtUparFrom->Value(),
        upar->dtUparAsOn->Value());
}

// Detailed asks nothing. Otherwise No to the first question and Yes to the second gives the
// register, and No to both gives the voucher. Any answer but Yes counts as No.
AttendanceSalaryFill::Kind frmAttendanceSalaryReport::ChooseReport() const
{
    if (optDetailed->isChecked())
        return AttendanceSalaryFill::Kind::Detailed;
    if (MsgBox(QStringLiteral("Summary Report?"), MsgButtons::YesNo, MsgIcon::Question,
            QStringLiteral("Summary Report / Salary Register Or Voucher)"), 1)
        == MsgResult::Yes)
        return AttendanceSalaryFill::Kind::Summary;
    if (MsgBox(QStringLiteral("Salary Register?"), MsgButtons::YesNo, MsgIcon::Question,
            QStringLiteral("Salary Register / Voucher"), 1)
        == MsgResult::Yes)
        return AttendanceSalaryFill::Kind::Register;
    return AttendanceSalaryFill::Kind::Voucher;
}

void frmAttendanceSalaryReport::Report()
{
    // A type that does not match stops the report before the employee name is checked.
    if (!dbcEmpTYpe->CheckMatched() || !dbcCombo1->CheckMatched())
        return;
    // The period is checked before the questions: a wrong one builds and asks nothing.
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation();
        return;
    }
    const AttendanceSalaryFill::Kind kind = ChooseReport();
    // The lambdas below capture these copies and not the boxes, so a later change on the screen
    // cannot alter a job already made.
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const QString type = dbcEmpTYpe->Text().trimmed(), name = dbcCombo1->Text().trimmed();
    const QString subHeader = GetSubHeader();
    ReportJob job;
    job.Caption = Caption;
    job.Validate = [from, to](ReportRunner& r) { r.CheckDateOrder(from, to); };
    // `upar` wraps the wage fill and returns the step that the job runs, so the fill is not called
    // directly here.
    job.Fill = upar->FillAfterBalances(
        [from, to](const Database& db) { AttendanceSalaryFill::Fill(db, from, to); });
    job.Prepare = [=](ReportRunner& r) {
        r.GetSubHeader(subHeader, 1);
        // Formula 1 is the sub header of every kind. Only the vouchers also need the company's
        // details, in formulas 2 to 6.
        if (kind == AttendanceSalaryFill::Kind::Voucher) {
            const CompanyContext& c = State().Company;
            r.SetFormula(2, QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType);
            r.SetFormula(3, QStringLiteral("CompanyAdd1"), c.CurrentCompanyAdd1);
            r.SetFormula(4, QStringLiteral("CompanyAdd2"), c.CurrentCompanyAdd2);
            r.SetFormula(5, QStringLiteral("CompanyCity"), c.CurrentCompanyCity);
            r.SetFormula(6, QStringLiteral("CompanyPhone"), c.CurrentCompanyPhone);
        }
        r.SetReportFile(AttendanceSalaryFill::ReportFile(kind));
        r.Control.SelectionFormula = AttendanceSalaryFill::Selection(type, name, from, to);
    };
    // The same runner serves each report of this window. Clearing the formulas keeps the company
    // lines of a voucher run out of a later summary, which sets only formula 1.
    job.AfterRun = [](ReportRunner& r) {
        r.Control.ClearSortFields(2, 4);
        r.Control.ClearFormulas(1, 100);
    };
    CrystalReport1.Run(job);
}
