/*
 * Prints an interest calculation at one percentage over a period, for all parties or chosen ones.
 * Report gathers the form's values into an options object, and the job rebuilds the interest table
 * from it before the rules run, since one rule asks whether the table has rows. The chosen names
 * come from the shared program state, filled by the multiple selection dialog, and their count is
 * reset after the run.
 */
#include "finalaccounts/frmInterestCalculationReports.h"

#include "common/BoxKeys.h"
#include "common/ChosenNames.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "finalaccounts/InterestCalculation.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmInterestCalculationReports::frmInterestCalculationReports()
{
    setObjectName(QStringLiteral("frmInterestCalculationReports"));
    setWindowTitle(InterestCalculation::Caption);
    lblTitle = TitleLabel(this, InterestCalculation::Caption);

    FrameValue = Named(new QGroupBox(QStringLiteral("Enter Value"), this), "FrameValue");
    txtInterestPer = Named(new QLineEdit(FrameValue), "txtInterestPer");
    txtInterestPer->setAlignment(Qt::AlignRight);
    txtInterestPer->setMaximumWidth(100);
    txtInterestPer->setAccessibleName(QStringLiteral("Interest Percentage"));
    MakeKeyFilteredBox(txtInterestPer);
    auto* value = new QHBoxLayout(FrameValue);
    value->addWidget(new QLabel(QStringLiteral("Enter Interest In Percentage :"), FrameValue));
    value->addWidget(txtInterestPer);
    value->addWidget(new QLabel(QStringLiteral("%"), FrameValue));
    value->addStretch(1);

    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them
    FrameSorting = PartiesFrame(this, QStringLiteral("Select Sorting"), QStringLiteral("&All Parties Wise"),
        optAllParty, cmdSelectiveParty);
    FrameOnline = OnlineFrame(this, cmdOnline);
    cmdOnline->setEnabled(false);
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    for (QWidget* w : std::initializer_list<QWidget*> { FrameValue, FrameDate, FrameSorting, FrameOnline })
        page->addWidget(w);
    page->addStretch(1);
    page->addLayout(buttons);

    QWidget* order[] = { txtInterestPer, dtFrom->Editor(), dtTo->Editor(), optAllParty, cmdSelectiveParty,
        cmdOnline, cmdReport, cmdExit };
    SetTabChain(order, std::size(order));
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ txtInterestPer, dtFrom->Editor(), dtTo->Editor() });
    // The key order passes over the selective button: after the second date the focus goes to the
    // all parties option.
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(optAllParty); });

    // Opening: the year, no rate, neither all parties nor a choice.
    Runner.LoadDefaults(dtFrom, dtTo);

    Connect(cmdSelectiveParty, &QPushButton::clicked, this, [this] { ChooseParties(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    // Focus given to the form as a whole lands in the rate box, the first field to fill.
    setFocusProxy(txtInterestPer);
}

void frmInterestCalculationReports::ChooseParties()
{
    // Has to be in place before the dialog is constructed, as the shared state is how the dialog
    // is told its purpose.
    State().Params.ReportKind = QStringLiteral("InterestCalculation");
    frmMultipleSelection d(this);
    d.exec();
}

// Validate and Report both read the rate through here, so the figure checked and the figure
// calculated with come from the same reading of the text.
double frmInterestCalculationReports::Rate() const
{
    return LeadingNumber(txtInterestPer->text()).ToDouble();
}

void frmInterestCalculationReports::Validate(ReportRunner& r) const
{
    r.CheckDates(dtFrom->Value(), dtTo->Value());
    // Sign and absence are separate rules: a rate of -2 is for this check, while 0 passes on to
    // the next one and fails there.
    r.CheckNotNegative(txtInterestPer);
    if (Rate() == 0)
        r.Fail(QStringLiteral("Interest Percentage Not Entered..."));
    // Passes the number of chosen names along with the all parties option, so the runner can judge
    // the two together.
    r.CheckSelection(
        optAllParty->isChecked(), int(ChosenNames::FromSelection(State().Selection, this).Names().size()));
    // Makes sense just after a fill; called through ValidateReport, it looks at the rows left by
    // an earlier one.
    r.CheckHasRows(State().CompanyConnection, InterestCalculation::Table);
}

bool frmInterestCalculationReports::ValidateReport()
{
    Runner.BeginValidation();
    Validate(Runner);
    return Runner.Passed();
}

void frmInterestCalculationReports::Report()
{
    InterestCalculation::Options o;
    o.From = dtFrom->Value();
    o.To = dtTo->Value();
    o.Rate = Rate();
    // Declared outside the condition because the options keep a pointer to it; it has to live
    // until Run returns.
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection, this);
    // The names are handed over only for a selective report. If nothing was chosen, the pointer
    // leads to an empty list, the table is built from that, and the selection rule then refuses
    // the report.
    if (!optAllParty->isChecked())
        o.Names = &chosen;
    // The subheading shows the rate as it was typed, while the calculation uses the parsed number.
    const QString rateText = txtInterestPer->text();
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = InterestCalculation::InUseColumn;
    // The table is rebuilt before the rules are checked, even for a rate of 0.
    job.Validate = [this](ReportRunner& r) { Validate(r); };
    // Holds the options by reference, so the fill must happen within Run, while they still exist.
    job.Fill = [&o](const Database& db) { InterestCalculation::Filltbl_TempInterestCalculation(db, o); };
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeader(InterestCalculation::SubHeader(o.From, o.To, rateText));
        r.SetReportFile(InterestCalculation::ReportFile);
    };
    // Drops the choice after the run, so a later selective report does not reuse these parties
    // unnoticed.
    job.AfterRun = [](ReportRunner&) { State().Selection.SelectedItemCount = 0; };
    Runner.Run(job);
}
