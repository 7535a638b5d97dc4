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

using namespace MachineReports;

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

    auto* sorting = Named(new QGroupBox(QStringLiteral("Select Sorting On"), this), "FrameSorting");
    optChallanDateWise = Named(new QRadioButton(QStringLiteral("&Date Wise"), sorting), "optChallanDateWise");
    optItemWise = Named(new QRadioButton(QStringLiteral("I&tem Wise"), sorting), "optItemWise");
    auto* sortingRow = new QHBoxLayout(sorting);
    sortingRow->addWidget(optChallanDateWise);
    sortingRow->addWidget(optItemWise);
    sortingRow->addStretch();

    auto* particular = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameParticular");
    dbcCombo1 = Named(new DataCombo(particular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(Twips(4200));
    (new QHBoxLayout(particular))->addWidget(dbcCombo1);

    auto* type = Named(new QGroupBox(QStringLiteral("Report Type"), this), "FrameReportType");
    optDetailed = Named(new QRadioButton(QStringLiteral("&Detailed"), type), "optDetailed");
    optSummary = Named(new QRadioButton(QStringLiteral("&Summary"), type), "optSummary");
    auto* typeRow = new QHBoxLayout(type);
    typeRow->addWidget(optDetailed);
    typeRow->addWidget(optSummary);
    typeRow->addStretch();

    auto* reports = Named(new QGroupBox(QStringLiteral("Reports"), this), "FrameReports");
    cmdReport = EnterButton(reports, QStringLiteral("&Reports"), "cmdReport");
    (new QHBoxLayout(reports))->addWidget(cmdReport);
    auto* exit = Named(new QGroupBox(QStringLiteral("Exit"), this), "FrameExit");
    cmdExit = EnterButton(exit, QStringLiteral("E&xit"), "cmdExit");
    (new QHBoxLayout(exit))->addWidget(cmdExit);

    auto* options = new QHBoxLayout;
    options->addWidget(sorting);
    options->addWidget(type);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reports);
    buttons->addWidget(exit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(period.Frame);
    page->addLayout(options);
    page->addWidget(particular);
    page->addLayout(buttons);

    QWidget* last = dtFrom->Editor();
    for (QWidget* w : std::initializer_list<QWidget*> { dtTo->Editor(), optChallanDateWise, optItemWise,
             optDetailed, optSummary, dbcCombo1, cmdReport, cmdExit }) {
        setTabOrder(last, w);
        last = w;
    }
    // Enter: the dates and the item, then Reports.
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1 });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
    for (QWidget* w : std::initializer_list<QWidget*> {
             optChallanDateWise, optItemWise, optDetailed, optSummary, cmdReport, cmdExit })
        keys->Highlight(w);

    // Opening: the year, date-wise, in summary, every item.
    CrystalReport1.LoadDefaults(dtFrom, dtTo);
    optChallanDateWise->setChecked(true);
    optSummary->setChecked(true);
    dbcCombo1->SetLeaveCheck(InvalidItem, QStringLiteral("Report"));
    GuardUi(setup_.Caption, [this] { FillParticularList(); });

    connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

MachineReports::Sorting MachineReportsForm::Sorting() const
{
    return optItemWise->isChecked() ? Sorting::ItemWise : Sorting::DateWise;
}

MachineReports::Type MachineReportsForm::Type() const
{
    return optDetailed->isChecked() ? Type::Detailed : Type::Summary;
}

void MachineReportsForm::FillParticularList()
{
    dbcCombo1->SetList(ItemNames(State().CompanyConnection, setup_.Kind));
}

bool MachineReportsForm::ValidateReport()
{
    CrystalReport1.BeginValidation();
    CrystalReport1.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return CrystalReport1.Passed();
}

void MachineReportsForm::GetSubHeader()
{
    CrystalReport1.GetSubHeader(SubHeader(dbcCombo1->Text(), dtFrom->Value(), dtTo->Value(), Sorting()), 1);
}

void MachineReportsForm::Report()
{
    // An item outside the list would select nothing: told first.
    if (!dbcCombo1->CheckMatched())
        return;
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    ReportJob job;
    job.Caption = setup_.Caption;
    job.Validate = [from, to](ReportRunner& r) { r.CheckDateOrder(from, to); };
    job.Prepare = [&](ReportRunner& r) {
        GetSubHeader();
        r.SetReportFile(ReportFile(setup_.Kind, Sorting(), Type()));
        r.Control.SelectionFormula = Selection(setup_.Kind, dbcCombo1->Text(), from, to);
    };
    CrystalReport1.Run(job);
}
