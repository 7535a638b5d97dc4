/*
 * Shows the window where period, sorting, type and item are chosen for a machine report, and runs
 * that report. The constructor builds the controls, sets the opening choices and fills the item
 * list for the setup's kind. Report() checks the item, then hands CrystalReport1 a job that checks
 * the date order and sets the sub-header, report file and selection formula. The texts themselves
 * come from MachineReports.
 */
#include "stores/MachineReportsForm.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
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
const QString InvalidItem = QStringLiteral("Invalid Item Entry...");
} // namespace

MachineReportsForm::MachineReportsForm(Setup setup)
    : setup_(std::move(setup))
{
    setObjectName(QString::fromLatin1(setup_.Name));
    setWindowTitle(setup_.Caption);

    auto* title = TitleLabel(this, setup_.Caption);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    dtFrom = period.From;
    dtTo = period.To;

    // The frame sets the members passed to it, so the radio buttons can be used only after this
    // call. Sorting and type have a frame each because Qt makes radio buttons exclusive within one
    // parent.
    auto* sorting = ChoiceFrame(this, QStringLiteral("Select Sorting On"), "FrameSorting",
        { { optChallanDateWise, QStringLiteral("&Date Wise"), "optChallanDateWise" },
            { optItemWise, QStringLiteral("I&tem Wise"), "optItemWise" } });

    auto* particular = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameParticular");
    dbcCombo1 = Named(new DataCombo(particular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(Twips(4200));
    (new QHBoxLayout(particular))->addWidget(dbcCombo1);

    auto* type = ChoiceFrame(this, QStringLiteral("Report Type"), "FrameReportType",
        { { optDetailed, QStringLiteral("Det&ailed"), "optDetailed" },
            { optSummary, QStringLiteral("&Summary"), "optSummary" } });

    auto* options = new QHBoxLayout;
    options->addWidget(sorting);
    options->addWidget(type);
    auto* buttons = RightRow({ ButtonFrame(this, QStringLiteral("Reports"), "FrameReports", cmdReport,
                                   QStringLiteral("&Reports"), "cmdReport"),
        ButtonFrame(
            this, QStringLiteral("Exit"), "FrameExit", cmdExit, QStringLiteral("E&xit"), "cmdExit") });
    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(period.Frame);
    page->addLayout(options);
    page->addWidget(particular);
    page->addLayout(buttons);

    // Tab visits every control, while Enter below passes over sorting and type and leaves them as
    // they are set.
    SetTabChain({ dtFrom->Editor(), dtTo->Editor(), optChallanDateWise, optItemWise, optDetailed, optSummary,
        dbcCombo1, cmdReport, cmdExit });
    // Enter: the dates and the item, then Reports.
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1 });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    // Opening: the year, date-wise, in summary, every item.
    CrystalReport1.LoadDefaults(dtFrom, dtTo);
    optChallanDateWise->setChecked(true);
    optSummary->setChecked(true);
    dbcCombo1->SetLeaveCheck(InvalidItem, QStringLiteral("Report"));
    GuardUi(setup_.Caption, [this] { FillParticularList(); });

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Date-wise is the fallback, so there is an answer even if neither button is checked. Type() falls
// back to summary in the same way.
MachineReports::Sorting MachineReportsForm::Sorting() const
{
    return optItemWise->isChecked() ? MachineReports::Sorting::ItemWise : MachineReports::Sorting::DateWise;
}

MachineReports::Type MachineReportsForm::Type() const
{
    return optDetailed->isChecked() ? MachineReports::Type::Detailed : MachineReports::Type::Summary;
}

// Called only from the constructor, so the list holds the item names as they were when the window
// was built.
void MachineReportsForm::FillParticularList()
{
    dbcCombo1->SetList(MachineReports::ItemNames(State().CompanyConnection, setup_.Kind));
}

// Runs the date check directly between BeginValidation() and Passed(), while Report() hands the
// same check to its job.
bool MachineReportsForm::ValidateReport()
{
    CrystalReport1.BeginValidation();
    CrystalReport1.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return CrystalReport1.Passed();
}

void MachineReportsForm::GetSubHeader()
{
    CrystalReport1.GetSubHeader(
        MachineReports::SubHeader(dbcCombo1->Text(), dtFrom->Value(), dtTo->Value(), Sorting()), 1);
}

void MachineReportsForm::Report()
{
    // An item outside the list would select nothing: told first.
    if (!dbcCombo1->CheckMatched())
        return;
    // One reading of the pickers serves both the date check and the selection formula, so the
    // period checked is the period selected.
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    ReportJob job;
    job.Caption = setup_.Caption;
    job.Validate = [from, to](ReportRunner& r) { r.CheckDateOrder(from, to); };
    // Captures by reference, so Run() has to call this before Report() returns, as from and to are
    // locals. Validate holds copies of its own.
    job.Prepare = [&](ReportRunner& r) {
        GetSubHeader();
        r.SetReportFile(MachineReports::ReportFile(setup_.Kind, Sorting(), Type()));
        r.Control.SelectionFormula = MachineReports::Selection(setup_.Kind, dbcCombo1->Text(), from, to);
    };
    CrystalReport1.Run(job);
}
