/*
 * Builds the window of the report on lots outstanding with job workers and runs it from the
 * options chosen. The radio buttons, lists and date boxes are themselves the state: Options
 * gathers them into one structure and Type works out the report type, and Report passes both on.
 * Choosing a particular reloads its list from the database, the text of the first list decides
 * whether the second can be used, and the sorting decides whether the job-worker summary is
 * offered. The constructor sets the opening choices before it connects the handlers that keep
 * these rules.
 */
#include "jobwork/frmOutstandingLotsWithJobwork.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using F = OutstandingLotsFill;

const QString Invalid = QStringLiteral("Invalid Entry...");
const QString ListTitle = QStringLiteral("Report");

// Asked for on each use, so a list is read from the connection that State holds at that moment.
const Database& OutstandingLotsWithJobworkDb()
{
    return State().CompanyConnection;
}

} // namespace

frmOutstandingLotsWithJobwork::frmOutstandingLotsWithJobwork()
{
    setObjectName(QStringLiteral("frmOutstandingLotsWithJobwork"));
    setWindowTitle(QStringLiteral("Outstanding Jobworks Lots Report"));
    lblTitle = Named(new QLabel(QStringLiteral("Outstanding Jobwork Lots Report"), this), "lblTitle");
    QFont big = lblTitle->font();
    big.setBold(true);
    // Scaled from the label's own font, so a 10 point font gives a 14 point title and a larger one
    // grows with it.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);

    MakePeriod(QStringLiteral("Select Date"));
    optSentDate = Named(new QRadioButton(QStringLiteral("&Sent Date"), FrameDate), "optSentDate");
    // R is Reports'.
    optRecdDate = Named(new QRadioButton(QStringLiteral("Recei&ved Date"), FrameDate), "optRecdDate");
    // The cast is unchecked and relies on the period frame having a horizontal box layout; a
    // change of that layout has to be followed here.
    auto* dates = static_cast<QHBoxLayout*>(FrameDate->layout());
    // Each insert pushes the dates further right: the options take places 0 and 1, and the gap
    // goes in at 2, between them and the dates.
    dates->insertWidget(0, optSentDate);
    dates->insertWidget(1, optRecdDate);
    dates->insertSpacing(2, 12);
    // The options stand before the dates in their frame, and Tab goes that way too: they are put
    // first in the frame's part of the chain (the frame takes Tab only for that moment).
    FrameDate->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(FrameDate, optSentDate);
    QWidget::setTabOrder(optSentDate, optRecdDate);
    FrameDate->setFocusPolicy(Qt::NoFocus);

    FrameSorting = ChoiceFrame(this, QStringLiteral("Select Sorting On"), "FrameSorting",
        { { optMillWise, QStringLiteral("&Jobwork Wise"), "optMillWise" },
            { optMillLotNoWise, QStringLiteral("Jobwork Lot &Wise"), "optMillLotNoWise" },
            { optOurLotNoWise, QStringLiteral("&Our Lot Wise"), "optOurLotNoWise" },
            { optSentDateWise, QStringLiteral("&Date Wise"), "optSentDateWise" } },
        2);
    FrameType = ChoiceFrame(this, QStringLiteral("Select Report Type"), "FrameType",
        { { optDetailed, QStringLiteral("Det&ailed"), "optDetailed" },
            { optSummaryChallan, QStringLiteral("S&ummary (Challan)"), "optSummaryChallan" },
            { optSummaryMill, QStringLiteral("Su&mmary (Jobwork)"), "optSummaryMill" } },
        1);
    FrameLots = ChoiceFrame(this, QStringLiteral("Select OutStanding Lots Type"), "FrameLots",
        { { optPending, QStringLiteral("&Pending"), "optPending" },
            { optCleared, QStringLiteral("&Cleared"), "optCleared" },
            { optOutStandingBoth, QStringLiteral("Bot&h"), "optOutStandingBoth" } },
        3);
    // More choices than letters: the sent challan and our lot numbers show no key.
    FrameParticular = ChoiceFrame(this, QStringLiteral("Select Particular"), "FrameParticular",
        { { optAllParticularMill, QStringLiteral("Jo&bwork"), "optAllParticularMill" },
            { optAllParticularSentChallanNo, QStringLiteral("Sent Chl No."),
                "optAllParticularSentChallanNo" },
            { optAllParticularSentItem, QStringLiteral("I&tem Name"), "optAllParticularSentItem" },
            { optAllParticularOurLotNo, QStringLiteral("Our Lot No."), "optAllParticularOurLotNo" },
            { optAllParticularMillLotNo, QStringLiteral("&Lot No."), "optAllParticularMillLotNo" },
            { optAllParticularJobType, QStringLiteral("Job T&ype"), "optAllParticularJobType" } },
        3);
    dbcCombo1 = Named(new DataCombo(FrameParticular), "dbcCombo1");
    // The six options in three columns fill rows 0 and 1, so the list goes in row 2, across all
    // three columns. Another row of options would need this row number raised.
    static_cast<QGridLayout*>(FrameParticular->layout())->addWidget(dbcCombo1, 2, 0, 1, 3);
    FrameParticular2 = ChoiceFrame(this, QStringLiteral("Select Particular"), "FrameParticular2",
        { { optAllParticularMill2, QStringLiteral("Jobwork &Name"), "optAllParticularMill2" },
            { optAllParticularSentItem2, QStringLiteral("&Item Name"), "optAllParticularSentItem2" },
            { optAllParticularOurLotNo2, QStringLiteral("Our Lot No."), "optAllParticularOurLotNo2" },
            { optAllParticularMillLotNo2, QStringLiteral("Jobwor&k Lot No."),
                "optAllParticularMillLotNo2" } },
        2);
    dbcCombo2 = Named(new DataCombo(FrameParticular2), "dbcCombo2");
    // Four options in two columns fill rows 0 and 1 here as well, which leaves row 2 for the list.
    static_cast<QGridLayout*>(FrameParticular2->layout())->addWidget(dbcCombo2, 2, 0, 1, 2);

    MakeButtons();
    cmdOnline = EnterButton(this, QStringLiteral("&Editing Entry"), "cmdOnline");
    cmdOnline->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOnline);
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    SetTabChain({ cmdOnline, cmdReport, cmdExit });

    auto* middle = new QHBoxLayout;
    middle->addWidget(FrameSorting);
    middle->addWidget(FrameType);
    auto* particulars = new QHBoxLayout;
    particulars->addWidget(FrameParticular, 3);
    particulars->addWidget(FrameParticular2, 2);
    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addWidget(FrameDate);
    page->addLayout(middle);
    page->addWidget(FrameLots);
    page->addLayout(particulars);
    page->addLayout(buttons);

    // Opening: 1 January 2000 to the year's end, sent date, job worker order, the job-worker
    // summary of pending lots, the job workers listed first, the item names second.
    Runner.LoadDefaults(dtFrom, dtTo);
    // Set after the defaults are loaded, which would otherwise put their own start date over it.
    dtFrom->SetValue(QDate(2000, 1, 1));
    optSentDate->setChecked(true);
    optMillWise->setChecked(true);
    optSummaryMill->setChecked(true);
    optPending->setChecked(true);
    optAllParticularMill->setChecked(true);
    optAllParticularSentItem2->setChecked(true);
    dbcCombo1->SetLeaveCheck(Invalid, ListTitle);
    dbcCombo2->SetLeaveCheck(Invalid, ListTitle);
    // Called directly because setChecked does not raise clicked, the signal the option handlers
    // listen to; without these two calls both lists would open unfilled.
    FirstParticularChosen();
    SecondParticularChosen();

    for (QRadioButton* o : { optAllParticularMill, optAllParticularSentChallanNo, optAllParticularSentItem,
             optAllParticularOurLotNo, optAllParticularMillLotNo, optAllParticularJobType })
        Connect(o, &QRadioButton::clicked, this, [this] { FirstParticularChosen(); });
    for (QRadioButton* o : { optAllParticularMill2, optAllParticularSentItem2, optAllParticularOurLotNo2,
             optAllParticularMillLotNo2 })
        Connect(o, &QRadioButton::clicked, this, [this] { SecondParticularChosen(); });
    // The sorting handler needs no opening call: the window opens in the job workers' order, in
    // which the job-worker summary stays available.
    for (QRadioButton* o : { optMillWise, optMillLotNoWise, optOurLotNoWise, optSentDateWise })
        Connect(o, &QRadioButton::clicked, this, [this] { SortingChosen(); });
    // The same check runs while the text is edited and again when the box is left, so the second
    // list follows the text the first one ends up with.
    Connect(dbcCombo1, &QComboBox::editTextChanged, this, [this] { FirstTextEdited(); });
    Connect(dbcCombo1, &DataCombo::Left, this, [this] { FirstTextEdited(); });

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dtFrom, dtTo, dbcCombo1, dbcCombo2 });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
    // The second list is usable only with a first value: without one, Enter goes on to Reports.
    keys->SetEnterStep(dbcCombo1, [this] {
        if (!FieldOrder::FocusIfAble(dbcCombo2))
            FieldOrder::FocusIfAble(cmdReport);
    });
}

// The second list only with a listed value in the first; an empty first empties it.
void frmOutstandingLotsWithJobwork::FirstTextEdited()
{
    const bool chosen = !dbcCombo1->Text().trimmed().isEmpty();
    if (!chosen)
        dbcCombo2->SetText(QString());
    // Text typed only halfway matches nothing, so the second list is disabled but keeps its own
    // text; Options leaves that text out, as it reads the second list only while it is enabled.
    // Completing a listed value makes the second list usable again with its text still there.
    dbcCombo2->setEnabled(chosen && dbcCombo1->MatchedWithList());
}

// Starts the first list over for the particular now checked. The old text goes first, since a job
// worker's name means nothing among item names. FirstTextEdited is then called directly, so the
// second list ends up empty and disabled even when the first was already blank and clearing it
// raised no edit signal.
void frmOutstandingLotsWithJobwork::FirstParticularChosen()
{
    dbcCombo1->SetText(QString());
    GuardUi(windowTitle(),
        [this] { dbcCombo1->SetList(F::ParticularList(OutstandingLotsWithJobworkDb(), Options().First)); });
    FirstTextEdited();
}

// Refills the second list without touching the first or the second's enabled state, which depends
// on the first list's text alone.
void frmOutstandingLotsWithJobwork::SecondParticularChosen()
{
    dbcCombo2->SetText(QString());
    GuardUi(windowTitle(),
        [this] { dbcCombo2->SetList(F::ParticularList(OutstandingLotsWithJobworkDb(), Options().Second)); });
}

// Moves the choice off the job-worker summary before disabling it, so the report type is not left
// on an option that cannot be used. With that summary checked, a click on Date Wise checks the
// challan summary instead; going back to the job workers' order enables the job-worker summary
// again but does not select it.
void frmOutstandingLotsWithJobwork::SortingChosen()
{
    // The job-worker summary only in the job workers' order.
    const bool jobwork = optMillWise->isChecked();
    if (!jobwork && optSummaryMill->isChecked())
        optSummaryChallan->setChecked(true);
    optSummaryMill->setEnabled(jobwork);
}

// Reads the window as it stands, and also serves the two particular handlers, which need only
// First or Second from it. Each chain of tests ends in the window's opening choice: sent date, job
// workers' order, pending lots, job worker first and item name second are what remain when none of
// the tested options is checked.
OutstandingLotsFill::Options frmOutstandingLotsWithJobwork::Options() const
{
    F::Options o;
    o.Basis = optRecdDate->isChecked() ? F::DateBasis::Received : F::DateBasis::Sent;
    o.Order = optSentDateWise->isChecked() ? F::Sorting::DateWise
        : optOurLotNoWise->isChecked()     ? F::Sorting::OurLotWise
        : optMillLotNoWise->isChecked()    ? F::Sorting::JobworkLotWise
                                           : F::Sorting::JobworkWise;
    o.State = optCleared->isChecked()     ? F::Lots::Cleared
        : optOutStandingBoth->isChecked() ? F::Lots::Both
                                          : F::Lots::Pending;
    o.First = optAllParticularSentChallanNo->isChecked() ? F::Particular::SentChallanNo
        : optAllParticularSentItem->isChecked()          ? F::Particular::ItemName
        : optAllParticularOurLotNo->isChecked()          ? F::Particular::OurLotNo
        : optAllParticularMillLotNo->isChecked()         ? F::Particular::JobworkLotNo
        : optAllParticularJobType->isChecked()           ? F::Particular::JobType
                                                         : F::Particular::Jobwork;
    o.FirstValue = dbcCombo1->Text();
    o.Second = optAllParticularMill2->isChecked() ? F::Particular::Jobwork
        : optAllParticularOurLotNo2->isChecked()  ? F::Particular::OurLotNo
        : optAllParticularMillLotNo2->isChecked() ? F::Particular::JobworkLotNo
                                                  : F::Particular::ItemName;
    // Taken only while the list is enabled, so text left behind after the first value stopped
    // matching does not narrow the report.
    o.SecondValue = dbcCombo2->isEnabled() ? dbcCombo2->Text() : QString();
    o.From = dtFrom->Value();
    o.To = dtTo->Value();
    return o;
}

// The job-worker summary must be enabled as well as checked, so a choice that the sorting has
// ruled out falls through to the challan summary, which is also the answer when no type is
// checked.
OutstandingLotsFill::ReportType frmOutstandingLotsWithJobwork::Type() const
{
    if (optDetailed->isChecked())
        return F::ReportType::Detailed;
    return optSummaryMill->isChecked() && optSummaryMill->isEnabled() ? F::ReportType::SummaryJobwork
                                                                      : F::ReportType::SummaryChallan;
}

void frmOutstandingLotsWithJobwork::Report()
{
    // The first list that fails its check ends the report before any data is filled; the second is
    // not checked if the first has failed.
    if (!dbcCombo1->CheckMatched() || !dbcCombo2->CheckMatched())
        return;
    // Both are read once and captured by value, so the data, the sub-header and the report file
    // rest on the same choices even if the window changes while the report is being prepared.
    const F::Options o = Options();
    const F::ReportType type = Type();
    // RunReport gets three callbacks: one sets up the runner, one clears sort fields on its
    // control, and one fills the report's data from the database handed to it.
    RunReport(
        [o, type](ReportRunner& r) {
            r.GetSubHeader(F::SubHeader(o), 1);
            // Only the file depends on the report type. Run and the sub-header are given the
            // options without it, so the detailed report and both summaries show data filled in
            // the same way.
            r.SetReportFile(F::ReportFile(o.Order, type));
        },
        [](ReportRunner& r) { r.Control.ClearSortFields(2, 6); }, [o](const Database& db) { F::Run(db, o); });
}
