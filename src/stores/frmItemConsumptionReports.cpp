/*
 * Lets the user pick a period, items or parties, and optionally one name, then runs the matching
 * report. The two radio buttons steer everything through Particular(): which names fill the combo,
 * which report file is set and how the selection formula is built. Report() checks the name first,
 * then hands CrystalReport1 a job whose steps check the dates and prepare the report. The window
 * keeps no copy of the choices between runs; they live in its controls.
 */
#include "stores/frmItemConsumptionReports.h"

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
const QString Caption = QStringLiteral("Item Consumption Reports");
const QString InvalidName = QStringLiteral("Invalid Name...");
} // namespace

frmItemConsumptionReports::frmItemConsumptionReports()
{
    setObjectName(QStringLiteral("frmItemConsumptionReports"));
    setWindowTitle(Caption);

    auto* title = TitleLabel(this, Caption);

    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    dtFrom = period.From;
    dtTo = period.To;

    auto* particular = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameParticular");
    optAllParticularItem
        = Named(new QRadioButton(QStringLiteral("&Item Name"), particular), "optAllParticularItem");
    optAllParticularPartyName
        = Named(new QRadioButton(QStringLiteral("&Party Name"), particular), "optAllParticularPartyName");
    dbcCombo1 = Named(new DataCombo(particular), "dbcCombo1");
    dbcCombo1->setMinimumWidth(Twips(4200));
    auto* choices = new QVBoxLayout(particular);
    auto* options = new QHBoxLayout;
    options->addWidget(optAllParticularItem);
    options->addWidget(optAllParticularPartyName);
    options->addStretch();
    choices->addLayout(options);
    choices->addWidget(dbcCombo1);

    // cmdReport and cmdExit get their buttons inside these calls, so the tab chain, the Enter
    // order and the click handlers have to come after them.
    auto* buttons = RightRow({ ButtonFrame(this, QStringLiteral("Reports"), "FrameReports", cmdReport,
                                   QStringLiteral("&Reports"), "cmdReport"),
        ButtonFrame(
            this, QStringLiteral("Exit"), "FrameExit", cmdExit, QStringLiteral("E&xit"), "cmdExit") });

    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addWidget(period.Frame);
    page->addWidget(particular);
    page->addLayout(buttons);

    SetTabChain({ dtFrom->Editor(), dtTo->Editor(), optAllParticularItem, optAllParticularPartyName,
        dbcCombo1, cmdReport, cmdExit });
    // Enter: the dates and the name, then Reports.
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor(), dbcCombo1 });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    // Opening: the year's start to today, item-wise, every name.
    CrystalReport1.LoadDefaults(dtFrom, dtTo, ReportRunner::DefaultTo::Today);
    // Set before the first fill, because FillParticularList() asks Particular(), which reads the
    // radio buttons.
    optAllParticularItem->setChecked(true);
    dbcCombo1->SetLeaveCheck(InvalidName, QStringLiteral("Report"));
    // Checking a radio button in code does not emit clicked, so the handler below does not run for
    // the opening choice and the list is filled here.
    GuardUi(Caption, [this] { FillParticularList(); });

    // A name from the item list means nothing in the party list, so the text is emptied before the
    // new names are loaded. A click on the button already chosen also emits clicked, and so clears
    // the name and reads the list again.
    for (QRadioButton* o : { optAllParticularItem, optAllParticularPartyName })
        Connect(o, &QRadioButton::clicked, this, [this] {
            dbcCombo1->SetText(QString());
            GuardUi(Caption, [this] { FillParticularList(); });
        });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

ItemConsumptionReports::Particular frmItemConsumptionReports::Particular() const
{
    // Item is the answer whenever the party button is not checked, even if neither is.
    return optAllParticularPartyName->isChecked() ? ItemConsumptionReports::Particular::Party
                                                  : ItemConsumptionReports::Particular::Item;
}

void frmItemConsumptionReports::FillParticularList()
{
    dbcCombo1->SetList(ItemConsumptionReports::Names(State().CompanyConnection, Particular()));
}

bool frmItemConsumptionReports::ValidateReport()
{
    // Makes the same date-order check as the job in Report(), but on the pickers' present values
    // and without running a report.
    CrystalReport1.BeginValidation();
    CrystalReport1.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return CrystalReport1.Passed();
}

void frmItemConsumptionReports::GetSubHeader()
{
    CrystalReport1.GetSubHeader(
        ItemConsumptionReports::SubHeader(dbcCombo1->Text(), dtFrom->Value(), dtTo->Value()), 1);
}

void frmItemConsumptionReports::Report()
{
    // A name outside the list would select nothing: told first.
    if (!dbcCombo1->CheckMatched())
        return;
    // The dates and the name are read once, so the date check and the selection formula work from
    // the same values. GetSubHeader() reads the controls itself.
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const QString name = dbcCombo1->Text();
    ReportJob job;
    job.Caption = Caption;
    job.Validate = [from, to](ReportRunner& r) { r.CheckDateOrder(from, to); };
    // Captures the local name and dates by reference, so this step may only be called while
    // Report() is still running. The date check above holds its own copies.
    job.Prepare = [&](ReportRunner& r) {
        GetSubHeader();
        r.SetReportFile(ItemConsumptionReports::ReportFile(Particular()));
        r.Control.SelectionFormula = ItemConsumptionReports::Selection(Particular(), name, from, to);
    };
    job.AfterRun = [](ReportRunner& r) { r.Control.ClearSortFields(2, 4); };
    CrystalReport1.Run(job);
}
