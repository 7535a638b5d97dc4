/*
 * Provides the common parts from which a lot report window is put together: period, choice frames,
 * buttons, key order, date check and report run. A window first makes its period and its buttons
 * and then lays them out, since the later steps use the pointers set by the earlier ones. Report
 * runs and the editing entry both check the order of the two dates. The functions at the end turn
 * checked radio buttons into the values that LotEntryReports works with.
 */
#include "lotregister/LotReportWindow.h"

#include "books/frmOnLine.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "platform/DataCombo.h"
#include "platform/DatePicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

LotReportWindow::LotReportWindow(QString onLineKind)
    : onLineKind_(std::move(onLineKind))
{
}

// Sets the two date pickers that OpenOnPeriod, ValidateReport and RunReport use without a test, so
// it must be called before them.
void LotReportWindow::MakePeriod(const QString& caption)
{
    const PeriodFrame period = MakePeriodFrame(this, caption);
    FrameDate = period.Frame;
    dtFrom = period.From;
    dtTo = period.To;
}

void LotReportWindow::MakeButtons()
{
    // An empty kind means that the window has no editing entry. No button is made then, and
    // ButtonRow passes over the null pointer.
    if (!onLineKind_.isEmpty()) {
        cmdOnline = EnterButton(this, QStringLiteral("&Editing Entry"), "cmdOnline");
        Connect(cmdOnline, &QPushButton::clicked, this, [this] { OnLine(); });
    }
    cmdReport = EnterButton(this, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Report(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Exit(); });
}

// The row has no parent yet: the caller must add it to a layout, which then owns it. Call it after
// MakeButtons, or there are no buttons to place.
QHBoxLayout* LotReportWindow::ButtonRow() const
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : { cmdOnline, cmdReport, cmdExit })
        if (b)
            row->addWidget(b);
    return row;
}

void LotReportWindow::LayOutColumns(
    std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right)
{
    auto* columns = new QHBoxLayout;
    for (const auto& frames : { left, right }) {
        // An empty side gets no column at all, so the other one takes the full width. With two
        // columns the equal stretch shares the width, and the stretch below the frames keeps them
        // at the top.
        if (frames.size() == 0)
            continue;
        auto* column = new QVBoxLayout;
        for (QWidget* w : frames)
            column->addWidget(w);
        column->addStretch(1);
        columns->addLayout(column, 1);
    }
    // Becomes the window's own layout. A widget can have only one, so LayOutColumns is to be
    // called once for a window.
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addLayout(ButtonRow());
}

// `what` makes both the title and the object names: "Party" gives "All / Particular Party",
// "FrameParty", "dbcParty" and, if a label is wanted, "lblParty". It therefore has to be different
// for each such frame in a window. Passing null for `blankForAll` leaves the label out.
QGroupBox* LotReportWindow::ParticularFrame(const QString& what, DataCombo*& combo, QLabel** blankForAll)
{
    auto* frame = new QGroupBox(QStringLiteral("All / Particular ") + what, this);
    frame->setObjectName(QStringLiteral("Frame") + what);
    auto* box = new QVBoxLayout(frame);
    if (blankForAll) {
        *blankForAll = new QLabel(QStringLiteral("Blank For All"), frame);
        (*blankForAll)->setObjectName(QStringLiteral("lbl") + what);
        box->addWidget(*blankForAll);
    }
    combo = new DataCombo(frame);
    combo->setObjectName(QStringLiteral("dbc") + what);
    combo->setMinimumWidth(280);
    box->addWidget(combo);
    return frame;
}

QGroupBox* LotReportWindow::PaymentsFrame(QRadioButton*& pending, QRadioButton*& cleared, QRadioButton*& both)
{
    return ChoiceFrame(this, QStringLiteral("OutStanding Payments"), "FramePayments",
        { { pending, QStringLiteral("&Pending"), "optPending" },
            { cleared, QStringLiteral("&Cleared"), "optCleared" },
            { both, QStringLiteral("&Both"), "optOutStandingBoth" } },
        3);
}

QGroupBox* LotReportWindow::InSortFrame(
    QRadioButton*& partyWise, QRadioButton*& dateWise, QRadioButton*& lotNoWise, QRadioButton*& itemWise)
{
    return ChoiceFrame(this, QStringLiteral("Sorting On"), "FrameSort",
        { { partyWise, QStringLiteral("&Party Wise "), "optPartyWise" },
            { dateWise, QStringLiteral("&Date Wise "), "optDateWise" },
            { lotNoWise, QStringLiteral("&Lot No. Wise "), "optLotNoWise" },
            { itemWise, QStringLiteral("&Item Wise "), "optItemWise" } },
        2);
}

void LotReportWindow::KeyOrder(std::initializer_list<QWidget*> fields)
{
    auto* keys = new FieldOrder(this);
    keys->SetOrder(fields);
    // cmdReport is read when the last field is left, not now, so the key order may be set before
    // the buttons are made.
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
}

void LotReportWindow::OpenOnPeriod()
{
    Runner.LoadDefaults(dtFrom, dtTo, ReportRunner::DefaultTo::Today);
}

bool LotReportWindow::ValidateReport()
{
    Runner.BeginValidation();
    Runner.CheckDateOrder(dtFrom->Value(), dtTo->Value());
    return Runner.Passed();
}

void LotReportWindow::GetSubHeader(const QString& text)
{
    Runner.GetSubHeader(text, 1);
}

// The caption is the window's title at the time of the call, so the title must be set by then. The
// date check reads the pickers when the runner calls it. The three steps come from the window,
// which decides what is filled and which report is shown.
void LotReportWindow::RunReport(const std::function<void(ReportRunner&)>& prepare,
    const std::function<void(ReportRunner&)>& afterRun, const std::function<void(const Database&)>& fill)
{
    ReportJob job;
    job.Caption = windowTitle();
    job.Validate = [this](ReportRunner& r) { r.CheckDateOrder(dtFrom->Value(), dtTo->Value()); };
    job.Prepare = prepare;
    job.AfterRun = afterRun;
    job.Fill = fill;
    Runner.Run(job);
}

void LotReportWindow::OnLine()
{
    // The editing entry is held to the same date rule as the report; when it is broken the message
    // is shown and nothing opens.
    if (!ValidateReport()) {
        Runner.ShowValidation(QStringLiteral("Reports"));
        return;
    }
    frmOnLine::Open(onLineKind_);
}

void LotReportWindow::Exit()
{
    FrameOf(this)->close();
}

void LotReportWindow::AddOnLineMode(const QString& key, const QString& entryWindow, int offsetTwips,
    OnLineFinder find, std::function<const LotReportWindow*()> window)
{
    OnLineMode m;
    m.Key = key;
    // The mode keeps a function that finds the window, not a pointer to it, and asks it at every
    // query. When there is no window it returns null, and the query is then an empty one.
    m.Query = [window = std::move(window)] {
        const LotReportWindow* w = window();
        return w ? w->Lines() : OnLineQuery {};
    };
    m.EntryWindow = entryWindow;
    m.OffsetTwips = offsetTwips;
    m.Find = std::move(find);
    OnLineModes::Register(m);
}

// Party Wise has no parameter of its own: it is the answer when none of the four buttons is
// checked. The buttons are read without a null test, so all four must exist.
LotEntryReports::OutSort LotReportWindow::SortChosen(const QRadioButton* dateWise,
    const QRadioButton* challanWise, const QRadioButton* lotNoWise, const QRadioButton* itemWise)
{
    using LotEntryReports::OutSort;
    if (dateWise->isChecked())
        return OutSort::DateWise;
    if (challanWise->isChecked())
        return OutSort::ChallanWise;
    if (lotNoWise->isChecked())
        return OutSort::LotNoWise;
    if (itemWise->isChecked())
        return OutSort::ItemWise;
    return OutSort::PartyWise;
}

// Both is the answer when neither button is checked, so its own button need not be passed.
LotEntryReports::Payment LotReportWindow::PaymentChosen(
    const QRadioButton* pending, const QRadioButton* cleared)
{
    using LotEntryReports::Payment;
    if (pending->isChecked())
        return Payment::Pending;
    if (cleared->isChecked())
        return Payment::Cleared;
    return Payment::Both;
}

// The inward counterpart of SortChosen, without a challan sorting; Party Wise is again what
// remains.
LotEntryReports::InSort LotReportWindow::InSortChosen(
    const QRadioButton* dateWise, const QRadioButton* lotNoWise, const QRadioButton* itemWise)
{
    using LotEntryReports::InSort;
    if (dateWise->isChecked())
        return InSort::DateWise;
    if (lotNoWise->isChecked())
        return InSort::LotNoWise;
    if (itemWise->isChecked())
        return InSort::ItemWise;
    return InSort::PartyWise;
}
