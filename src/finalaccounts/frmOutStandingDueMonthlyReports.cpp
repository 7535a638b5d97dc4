/*
 * Lays out the choices for a monthly outstanding report and runs it for one book. The book is
 * settled on construction and held in sales_, which decides the titles, the label of the as-on
 * date and the book that is filled. The choice of parties travels through State().Selection:
 * ChooseParties opens the selection dialog, and ValidateReport and Report read the names
 * afterwards. Report claims the outstanding table itself and leaves the monthly table's in-use
 * column to ReportRunner, then has both filled in turn.
 */
#include "finalaccounts/frmOutStandingDueMonthlyReports.h"

#include "common/ChosenNames.h"
#include "common/DateRules.h"
#include "common/FormHelpers.h"
#include "common/ProposedDate.h"
#include "common/TempTableClaim.h"
#include "common/WindowParts.h"
#include "common/frmMultipleSelection.h"
#include "db/ProgramState.h"
#include "finalaccounts/OutStandingDueMonthly.h"
#include "finalaccounts/OutStandingDueReports.h"
#include "finalaccounts/OutStandingFill.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Only the setting Purchase, with outer blanks and letter case ignored, gives the purchase book: "
// PURCHASE " makes sales_ false. Any other text, an empty one included, gives the sales book.
frmOutStandingDueMonthlyReports::frmOutStandingDueMonthlyReports()
    : sales_(State().Params.OutstandingBook.trimmed().compare(QStringLiteral("Purchase"), Qt::CaseInsensitive)
        != 0)
{
    setObjectName(QStringLiteral("frmOutStandingDueMonthlyReports"));
    // Comes before the titles and dates, since the lines below work on widgets that BuildLayout
    // makes.
    BuildLayout();
    const QString caption = sales_ ? QStringLiteral("OutStanding Sales (Monthly Report)")
                                   : QStringLiteral("OutStanding Purchase (Monthly Report)");
    setWindowTitle(caption);
    lblTitle->setText(sales_ ? QStringLiteral("OutStanding Sales (Monthly)")
                             : QStringLiteral("OutStanding Purchase (Monthly)"));
    lblAsOn->setText(sales_ ? QStringLiteral("Recd As On :") : QStringLiteral("Paid As On :"));
    Runner.LoadDefaults(nullptr, dtTo);
    dtAsOn->SetValue(State().Company.CompanyToDate);
    dtDueAsOn->SetValue(ProposedDate::Today(State().Company));
    optOutStanding->setChecked(true);
    optNameWise->setChecked(true);
    // Set by hand, because optOutStanding was checked before the handler that would do it is
    // connected.
    dtDueAsOn->setEnabled(false);
    cmdOnline->setEnabled(false);

    // A change between the two can raise toggled from each button; the handler asks optDue itself,
    // so it does not matter which one called or in what order.
    for (QRadioButton* o : { optOutStanding, optDue })
        Connect(o, &QRadioButton::toggled, this, [this] { dtDueAsOn->setEnabled(optDue->isChecked()); });
    Connect(optNameWise, &QRadioButton::clicked, this, [this] { SelectiveFlag.clear(); });
    Connect(cmdSelectiveParty, &QPushButton::clicked, this, [this] { ChooseParties(); });
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

// Makes the widgets, their layout and the tab order; the dates, the checked options and the button
// handlers are left to the constructor.
void frmOutStandingDueMonthlyReports::BuildLayout()
{
    lblTitle = TitleLabel(this);
    FrameSelection = ChoiceFrame(this, QStringLiteral("Selection Criteria"), "FrameSelection",
        { { optOutStanding, QStringLiteral("O&utStanding"), "optOutStanding" },
            { optDue, QStringLiteral("&Due"), "optDue" } });
    dtDueAsOn = NamedDate(FrameSelection, "dtDueAsOn");
    AnyDate(dtDueAsOn, QStringLiteral("Due As On Date"));
    // The cast holds only as long as ChoiceFrame gives its frame a horizontal layout; the date is
    // added to the same row as the options.
    auto* selection = static_cast<QHBoxLayout*>(FrameSelection->layout());
    selection->addWidget(new QLabel(QStringLiteral("Due AsOn :"), FrameSelection));
    selection->addWidget(dtDueAsOn, 1);

    FrameDate = Named(new QGroupBox(QStringLiteral("Date"), this), "FrameDate");
    dtTo = NamedDate(FrameDate, "dtTo");
    dtAsOn = NamedDate(FrameDate, "dtAsOn");
    AnyDate(dtTo, QStringLiteral("To Date"));
    AnyDate(dtAsOn, QStringLiteral("As On Date"));
    lblAsOn = Named(new QLabel(FrameDate), "lblAsOn");
    auto* dates = new QHBoxLayout(FrameDate);
    dates->addWidget(new QLabel(QStringLiteral("UpTo Bill Date :"), FrameDate));
    dates->addWidget(dtTo, 1);
    dates->addSpacing(12);
    dates->addWidget(lblAsOn);
    dates->addWidget(dtAsOn, 1);

    FrameSorting = ChoiceFrame(this, QStringLiteral("Sorting By"), "FrameSorting",
        { { optNameWise, QStringLiteral("&Name Wise (All Parties)"), "optNameWise" } });
    cmdSelectiveParty = EnterButton(FrameSorting, QStringLiteral("&Selective Parties"), "cmdSelectiveParty");
    static_cast<QHBoxLayout*>(FrameSorting->layout())->addWidget(cmdSelectiveParty);
    // Entering the button takes the choice away from all parties.
    LoneOption(optNameWise, cmdSelectiveParty);

    FrameOnline = Named(new QGroupBox(QStringLiteral("Online Editing"), this), "FrameOnline");
    cmdOnline = EnterButton(FrameOnline, QStringLiteral("&Online Editing"), "cmdOnline");
    (new QHBoxLayout(FrameOnline))->addWidget(cmdOnline);

    QHBoxLayout* buttons = ReportButtons(this, cmdReport, cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    for (QWidget* w :
        std::initializer_list<QWidget*> { FrameSelection, FrameDate, FrameSorting, FrameOnline })
        page->addWidget(w);
    page->addStretch(1);
    page->addLayout(buttons);

    QWidget* order[] = { optOutStanding, optDue, dtDueAsOn->Editor(), dtTo->Editor(), dtAsOn->Editor(),
        optNameWise, cmdSelectiveParty, cmdOnline, cmdReport, cmdExit };
    SetTabChain(order, std::size(order));
}

void frmOutStandingDueMonthlyReports::ChooseParties()
{
    // The kind and the flag are set before the dialog opens. Its result is not looked at here: the
    // names are read from State().Selection when the report is checked and run.
    State().Params.ReportKind = QStringLiteral("OutStandingDueMonthly");
    SelectiveFlag = QStringLiteral("YES");
    frmMultipleSelection d(this);
    d.exec();
}

bool frmOutStandingDueMonthlyReports::ValidateReport()
{
    Runner.BeginValidation();
    // Passes both whether all parties are wanted and how many names are chosen, so that a
    // selective report without names can be refused.
    Runner.CheckSelection(optNameWise->isChecked(),
        int(ChosenNames::FromSelection(State().Selection, this).Names().size()),
        OutStandingDueMonthly::NoPartySelected);
    return Runner.Passed();
}

void frmOutStandingDueMonthlyReports::Report()
{
    // The choices are read before anything is claimed or filled, so the figures and the headings
    // speak of the same dates and parties.
    const bool due = optDue->isChecked();
    const QDate to = dtTo->Value();
    const QDate asOn = dtAsOn->Value();
    const QDate dueAsOn = dtDueAsOn->Value();
    const bool all = optNameWise->isChecked();
    const ChosenNames chosen = ChosenNames::FromSelection(State().Selection, this);
    const auto book = sales_ ? OutStandingFill::Book::Sales : OutStandingFill::Book::Purchase;
    // The outstanding table is shared with the outstanding report and the year end: its own
    // flag is held for the whole run, and a refusal stops the report.
    TempTableClaim outstanding(State().CompanyConnection, OutStandingFill::InUseColumn);
    if (!outstanding.Claim()) {
        TempTableClaim::TellInUse();
        return;
    }

    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = OutStandingDueMonthly::InUseColumn;
    job.ValidateBeforeFill = true;
    // The verdict is recorded in Runner, which also carries the job, so the returned value is not
    // needed.
    job.Validate = [this](ReportRunner&) { ValidateReport(); };
    job.Fill = [&](const Database& db) {
        const auto limits = OutStandingDueReports::LimitsOf(
            due ? OutStandingDueReports::Selection::Due : OutStandingDueReports::Selection::OutStanding, asOn,
            to, dueAsOn);
        // The outstanding table is filled first and gets no party filter; the chosen names are
        // applied only in the monthly step, where a null pointer is passed for all parties.
        OutStandingFill::Fill(db, book, limits, State().CompanyName, Clock::Today());
        OutStandingDueMonthly::Fill(db, OutStandingDueMonthly::MonthBuckets(db, to), all ? nullptr : &chosen);
    };
    job.Prepare = [&](ReportRunner& r) {
        r.SetFormula(
            1, QStringLiteral("SubHeader"), OutStandingDueMonthly::SubHeader(due, to, asOn, dueAsOn));
        r.SetFormula(2, QStringLiteral("SubHeaderMain"), OutStandingDueMonthly::SubHeaderMain(sales_, due));
        // Worked out again from the same date as in the fill, so the column headings match the
        // columns filled.
        const auto buckets = OutStandingDueMonthly::MonthBuckets(State().CompanyConnection, to);
        // Slots 1 and 2 hold the headers, so the columns take 3 to 15: i = 1 puts Labels[0] into
        // MonthField1 at slot 3, and i = 13 puts Labels[12] into MonthField13 at slot 15. Labels
        // must therefore hold at least 13 entries.
        for (int i = 1; i <= 13; ++i)
            r.SetFormula(i + 2, QStringLiteral("MonthField%1").arg(i),
                QStringLiteral("...................") + buckets.Labels[size_t(i - 1)]);
        r.SetReportFile(OutStandingDueMonthly::ReportFile);
    };
    job.AfterRun = [](ReportRunner& r) {
        // Setting the count back to zero ends the choice of parties with this report.
        State().Selection.SelectedItemCount = 0;
        r.Control.ClearSortFields(2, 4);
    };
    // The fill and the headings refer to locals of this method, so the job cannot be kept or run
    // once Report has returned. The claim on the outstanding table is a local too and is still in
    // scope here.
    Runner.Run(job);
}
