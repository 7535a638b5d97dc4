/*
 * Prints the day by day balances of all accounts or of chosen ones for a period. The multiple
 * selection dialog leaves its choice in the shared program state, and Report takes the names and
 * dates from there and from the form. The job then fills the ledger table, checks the rules
 * against it, and sets the headings and report file. After the run the selected count goes back to
 * zero, so the next report for chosen parties needs a new choice.
 */
#include "finalaccounts/frmDateWiseBalanceReport.h"

#include "books/LedgerBuild.h"
#include "common/ChosenNames.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ReportRunner.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "finalaccounts/DateWiseBalance.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDateWiseBalanceReport::frmDateWiseBalanceReport()
{
    setObjectName(QStringLiteral("frmDateWiseBalanceReport"));
    setWindowTitle(DateWiseBalance::Caption);
    lblTitle = TitleLabel(this, DateWiseBalance::Caption);
    FrameSorting = PartiesFrame(this, QStringLiteral("Select Sorting"), QStringLiteral("&All Parties"),
        optAllParty, cmdSelectiveParty);
    const PeriodFrame period = MakePeriodFrame(this, QStringLiteral("Select Date"));
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
    ReportRunner::DatesInYear(dtFrom, dtTo); // the year's dates only, as the report's rules hold them
    FrameOnline = OnlineFrame(this, cmdOnline);
    cmdOnline->setEnabled(false);
    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    for (QWidget* w : std::initializer_list<QWidget*> { FrameSorting, FrameDate, FrameOnline })
        page->addWidget(w);
    page->addStretch(1);
    page->addLayout(buttons);

    QWidget* order[]
        = { optAllParty, cmdSelectiveParty, dtFrom->Editor(), dtTo->Editor(), cmdOnline, cmdReport, cmdExit };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom->Editor(), dtTo->Editor() });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });

    // Opening: the year, neither all parties nor a choice.
    Runner.LoadDefaults(dtFrom, dtTo);

    Connect(cmdSelectiveParty, &QPushButton::clicked, this, [this] { ChooseParties(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmDateWiseBalanceReport::ChooseParties()
{
    // Set before the dialog is constructed, so the dialog can already find out which report it
    // serves.
    State().Params.ReportKind = QStringLiteral("DateWiseBalance");
    frmMultipleSelection d(this);
    d.exec();
}

// Failed rules add up in one message instead of stopping at the first, so the user sees them
// together.
void frmDateWiseBalanceReport::Validate(ReportRunner& r) const
{
    // The dates' messages end with the separator, the last three do not.
    r.CheckFromDate(dtFrom->Value());
    r.CheckToDate(dtTo->Value());
    // Equal dates pass, which allows a period of a single day.
    if (dtTo->Value() < dtFrom->Value())
        r.ValidationMessage += ReportRunner::DateOrderMessage;
    // The form opens with neither option taken, so a report asked for straight away fails here.
    if (!optAllParty->isChecked() && ChosenNames::FromSelection(State().Selection, this).IsEmpty())
        r.ValidationMessage += QStringLiteral("No Parties Selected...");
    if (State().CompanyConnection.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempLedger")).ToInt() == 0)
        r.ValidationMessage += ReportRunner::NoRecordsMessage;
}

// Fills nothing itself: the record rule judges whatever tbl_TempLedger holds at the time of the
// call.
bool frmDateWiseBalanceReport::ValidateReport()
{
    Runner.BeginValidation();
    Validate(Runner);
    return Runner.Passed();
}

void frmDateWiseBalanceReport::Report()
{
    const QDate from = dtFrom->Value(), to = dtTo->Value();
    const bool all = optAllParty->isChecked();
    // The callbacks below hold this, the dates and the flag by reference, so they must not be
    // called after Report returns.
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection, this);
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = LedgerBuild::InUseColumn;
    // The table is built before the rules are checked: "No Records Found..." reads it.
    job.Validate = [this](ReportRunner& r) { Validate(r); };
    job.Fill = [&](const Database& db) {
        // A null pointer stands for all parties. With nothing chosen the fill still gets an empty
        // list, and the rules then report the missing choice.
        DateWiseBalance::Filltbl_TempLedger(db, all ? nullptr : &chosen, from, to);
    };
    job.Prepare = [&](ReportRunner& r) {
        r.GetSubHeaderMain(DateWiseBalance::Caption);
        r.GetSubHeader(ReportRunner::PeriodText(from, to));
        r.SetReportFile(DateWiseBalance::ReportFile);
    };
    // Resetting the count is what limits a choice to one report.
    job.AfterRun = [](ReportRunner&) { State().Selection.SelectedItemCount = 0; };
    Runner.Run(job);
}
