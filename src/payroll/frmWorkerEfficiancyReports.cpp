/*
 * Builds the report window for workers' production over a period, narrowed by worker, machine or
 * shift. The radio choice steers the rest: Particular() turns it into a value,
 * FillParticularList() loads the names that go with it, and Report() uses it for the heading and
 * the row filter. Report() gives the ReportRunner a job whose fill is wrapped by the advance date
 * frame. OnLineEditing() only checks the input, leaves its mode in the shared program state and
 * opens the grid window.
 */
#include "payroll/frmWorkerEfficiancyReports.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "payroll/UparDateFrame.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString WorkerEfficiancyReportsCaption = QStringLiteral("Worker Efficiancy Reports");
} // namespace

frmWorkerEfficiancyReports::frmWorkerEfficiancyReports()
{
    setObjectName(QStringLiteral("frmWorkerEfficiancyReports"));
    setWindowTitle(WorkerEfficiancyReportsCaption);

    auto* title = TitleLabel(this, WorkerEfficiancyReportsCaption);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Production Date"));
    dtFrom = period.From;
    dtTo = period.To;

    auto* particular = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameParticular");
    optAllParticularWorker
        = Named(new QRadioButton(QStringLiteral("&Worker Name"), particular), "optAllParticularWorker");
    optAllParticularMachineNo
        = Named(new QRadioButton(QStringLiteral("&Machine No."), particular), "optAllParticularMachineNo");
    optAllParticularShift
        = Named(new QRadioButton(QStringLiteral("&Shift"), particular), "optAllParticularShift");
    dbcCombo1 = Named(new DataCombo(particular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(Twips(4200));
    auto* choices = new QVBoxLayout(particular);
    auto* options = new QHBoxLayout;
    for (QRadioButton* o : { optAllParticularWorker, optAllParticularMachineNo, optAllParticularShift })
        options->addWidget(o);
    options->addStretch();
    choices->addLayout(options);
    choices->addWidget(dbcCombo1);

    auto* type = ChoiceFrame(this, QStringLiteral("Select Type"), "FrameType",
        { { optDetail, QStringLiteral("&Detail"), "optDetail" },
            { optSummary, QStringLiteral("S&ummary"), "optSummary" } });
    // Kept as a member because Report() asks this frame to wrap the job's fill.
    upar = new UparDateFrame(this);

    // OnlineFrame() fills cmdOnline and ReportButtons() the other two pointers; the connections
    // below need all three.
    QHBoxLayout* buttons = ReportButtons(
        this, OnlineFrame(this, cmdOnline, QStringLiteral("&Editing Entry")), cmdReport, cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(period.Frame);
    page->addWidget(particular);
    page->addWidget(type);
    page->addWidget(upar);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1 });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    // Opening: the financial year, by worker, every entry, in summary; the advance as on today.
    CrystalReport1.LoadDefaults(dtFrom, dtTo);
    // Checking a button in code does not emit clicked, so this alone would leave the name list
    // empty; that is why the list is filled by an explicit call below.
    optAllParticularWorker->setChecked(true);
    optSummary->setChecked(true);
    dbcCombo1->SetLeaveCheck(QStringLiteral("Invalid Entry..."), QStringLiteral("Report"));
    GuardUi(WorkerEfficiancyReportsCaption, [this] { FillParticularList(); });

    // clicked also comes when the button already chosen is pressed again, so that reloads the
    // names and empties the box too.
    for (QRadioButton* o : { optAllParticularWorker, optAllParticularMachineNo, optAllParticularShift })
        Connect(o, &QRadioButton::clicked, this,
            [this] { GuardUi(WorkerEfficiancyReportsCaption, [this] { FillParticularList(); }); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdOnline, &QPushButton::clicked, this, [this] { OnLineEditing(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Tests machine and shift, and takes worker for whatever is left, so there is a valid result even
// if no button is checked.
WorkerEfficiancyReports::Particular frmWorkerEfficiancyReports::Particular() const
{
    if (optAllParticularMachineNo->isChecked())
        return WorkerEfficiancyReports::Particular::Machine;
    if (optAllParticularShift->isChecked())
        return WorkerEfficiancyReports::Particular::Shift;
    return WorkerEfficiancyReports::Particular::Worker;
}

// The old text goes first, because a worker's name, for example, would have no match in the list
// of machines. The list is then read for the choice as it stands now, so the radio button must be
// set before the call.
void frmWorkerEfficiancyReports::FillParticularList()
{
    dbcCombo1->SetText(QString());
    dbcCombo1->SetList(WorkerEfficiancyReports::Names(State().CompanyConnection, Particular()));
}

// Collects the faults in the runner without showing them. The date order is the only rule, and the
// job in Report() repeats it on its own copies.
bool frmWorkerEfficiancyReports::ValidateReport()
{
    CrystalReport1.BeginValidation();
    CrystalReport1.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return CrystalReport1.Passed();
}

// Stops at once if the text does not match the list. Otherwise the period, value and options are
// copied first, so the job's steps do not depend on the controls being unchanged while it runs.
void frmWorkerEfficiancyReports::Report()
{
    if (!dbcCombo1->CheckMatched())
        return;
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const QString value = dbcCombo1->Text().trimmed();
    const WorkerEfficiancyReports::Particular particular = Particular();
    const bool detail = optDetail->isChecked();
    ReportJob job;
    job.Caption = WorkerEfficiancyReportsCaption;
    job.Validate = [from, to](ReportRunner& r) { r.CheckDateOrder(from, to); };
    // The production fill is handed to the frame as an inner step, and what comes back serves as
    // the job's whole fill.
    job.Fill = upar->FillAfterBalances(
        [from, to](const Database& db) { WorkerEfficiancyReports::Fill(db, from, to); });
    // Heading and row filter are built from the same four values, so the printed title agrees with
    // the rows selected. Detail or summary only decides which report file is used.
    job.Prepare = [=](ReportRunner& r) {
        r.GetSubHeader(WorkerEfficiancyReports::SubHeader(particular, value, from, to), 1);
        r.SetReportFile(WorkerEfficiancyReports::ReportFile(detail));
        r.Control.SelectionFormula = WorkerEfficiancyReports::Selection(particular, value, from, to);
        r.Control.WindowShowGotoPageCtl = true;
    };
    CrystalReport1.Run(job);
}

// Unlike Report(), this path runs no job and so has to show the faults itself. The detail or
// summary choice is not used here.
void frmWorkerEfficiancyReports::OnLineEditing()
{
    if (!dbcCombo1->CheckMatched())
        return;
    if (!ValidateReport()) {
        CrystalReport1.ShowValidation();
        return;
    }
    // Set before the window is opened, because the call below passes nothing but the name.
    State().Params.OnLineMode = QStringLiteral("WorkerEfficiancyEntryReport");
    ShowChildByName(QStringLiteral("frmOnLine"));
}
