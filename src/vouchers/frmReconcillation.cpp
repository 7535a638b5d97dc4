/*
 * Lists an account's entries for a period and lets the user enter the date on which each was
 * reconciled, with totals that follow each stored date. The account and period are read from the
 * selection window's boxes. ReadView runs FillGrid and then BalReconcillation, in that order,
 * because the second takes the balance from a box the first fills. A single date picker floats
 * over the current date cell; its keys reach eventFilter, and StoreAndMove stores the date,
 * recolours the cell and moves on. Grid row r always stands for lines_[r - 1], so the row count
 * and lines_ have to change together.
 */
#include "vouchers/frmReconcillation.h"
#include "common/DateRules.h"
#include "common/NumberText.h"

#include "common/FormHelpers.h"
#include "common/LineColumns.h"
#include "common/MissingLines.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The object name ReadSelection searches for among the loaded forms, compared without regard to
// case.
const QString SelectionWindow = QStringLiteral("frmOnLineEdit");
// These three colours answer to the three shades in ShadeColour: a date inside the period, one
// outside it, and neither.
const QColor LightBlue(192, 192, 255);
const QColor Green(0, 255, 0);
const QColor White(255, 255, 255);

// Click focus keeps the box out of the Tab order while its figure can still be selected and copied
// with the mouse.
QLineEdit* TotalBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(Twips(1350));
    return box;
}

// The object name is optional, as most of these captions are not referred to again once they are
// laid out.
QLabel* ReconcillationLabel(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// shade. A value outside the listed ones ends as white.
QColor ShadeColour(Reconciliation::Shade shade)
{
    switch (shade) {
    case Reconciliation::Shade::InsidePeriod:
        return LightBlue;
    case Reconciliation::Shade::OutsidePeriod:
        return Green;
    case Reconciliation::Shade::White:
        break;
    }
    return White;
}

// An invalid date becomes an empty text. PlaceDatePicker reads such a cell back as "no date" and
// shows the picker unticked.
QString DateText(const QDate& d)
{
    return d.isValid() ? Formats::FormatShortDate(d) : QString();
}

using ListedLine = ReconciliationLine;

// The listing's columns; the hidden ones name the row the date is stored for.
const LineTable<ListedLine>& ReconciliationColumns()
{
    using LineColumns::Reader;
    using LineColumns::Shown;
    // The order here must agree with the Col constants, since cells are written and read by those
    // numbers and the loops up to ColumnCount index this table. A width of 0 hides a column while
    // its text stays in the grid. The first entry is the fixed column at the left edge.
    static const LineTable<ListedLine> table({
        { QString(), 0 },
        { QStringLiteral("Type"), 0, false, &ListedLine::Type },
        { QStringLiteral("SrNo"), 0, false, &ListedLine::SrNo, Reader::Whole, Shown::Plain },
        { QStringLiteral("TrnDate"), 900, false, &ListedLine::Date, Reader::ShortDate, Shown::ShortDate },
        { QStringLiteral("Chq DD No"), 1500, false, &ListedLine::ChqDdNo },
        { QStringLiteral("AccCode"), 0, false, &ListedLine::AccCode, Reader::Whole, Shown::Plain },
        { QStringLiteral("Name"), 0, false, &ListedLine::Name },
        { QStringLiteral("Code"), 0, false, &ListedLine::Code, Reader::Whole, Shown::Plain },
        { QStringLiteral("Party"), 4300, false, &ListedLine::Party },
        { QStringLiteral("Debit"), 1300, true, &ListedLine::Debit, Reader::Amount, Shown::Amount },
        { QStringLiteral("Credit"), 1300, true, &ListedLine::Credit, Reader::Amount, Shown::Amount },
        { QStringLiteral("Reconciled"), 0, false, {}, Reader::Text, Shown::Text, 2,
            [](const ListedLine& l) {
                // The flag is kept as text in a hidden column. Updatetbl_TrnMan produces it again
                // from the line after a date is stored.
                return l.Reconciled ? QStringLiteral("True") : QStringLiteral("False");
            } },
        { QStringLiteral("ReconciledDate"), 1400, false, &ListedLine::ReconciledDate, Reader::ShortDate,
            Shown::ShortDate },
        { QStringLiteral("Description"), 0, false, &ListedLine::Description },
        { QStringLiteral("Bill Vou No"), 1200, false, &ListedLine::BillVouNo },
        { QStringLiteral("RowId"), 0, false, &ListedLine::RowId, Reader::Whole, Shown::Plain },
    });
    return table;
}

} // namespace

// The picker is made before BuildLayout because GridDimensions, called at its end, measures the
// picker. The selection is read before the title that quotes it, and the first view is read before
// the option buttons are connected.
frmReconcillation::frmReconcillation()
    : MSHFlexGrid1(new FlexGrid(this))
{
    setObjectName(QStringLiteral("frmReconcillation"));
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // As a child of the viewport the picker shares its coordinates, so a rectangle from CellRect
    // can be used as its geometry unchanged.
    dtGridDt = new DatePicker(MSHFlexGrid1->viewport(), true);
    AnyDate(dtGridDt, QStringLiteral("Reconciled Date"));
    dtGridDt->setObjectName(QStringLiteral("dtGridDt"));
    dtGridDt->hide();
    BuildLayout();

    // ReadSelection stores the period in period_ as well as returning it. The title is composed
    // once, from this first reading.
    period_ = ReadSelection();
    setWindowTitle(QStringLiteral("Reconcillation   (Party Name = ") + period_.AccName.trimmed()
        + QStringLiteral("),  (From ") + DateText(period_.From) + QStringLiteral(" To ")
        + DateText(period_.To) + u')');
    // Checked while nothing is connected to it yet, so the listing below is the only one made on
    // opening.
    optAll->setChecked(true);
    ReadView();

    for (QRadioButton* o : { optReconciled, optNotReconciled, optAll })
        Connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the option raises the signal twice, once for the button going off and once
            // for the one coming on. Only the second reads the view, or each change would list
            // twice.
            if (on)
                ViewChanged();
        });
    Connect(MSHFlexGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The index counts model columns, which leave out the fixed one. With one fixed column,
        // model column 11 is grid column 12, the place of ReconciledDate in the table.
        if (index.column() + MSHFlexGrid1->FixedCols() == ColReconciledDate)
            PlaceDatePicker();
        else
            dtGridDt->hide();
    });
    // Keys moving the grid's cell: the picker comes onto the date column and leaves any other.
    Connect(MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& now) {
            // Reacts only while the grid itself has the focus. When StoreAndMove changes the cell,
            // the keys are with the picker, and that method places the picker itself. With no
            // lines there is no date to edit.
            if (!MSHFlexGrid1->hasFocus() || lines_.empty())
                return;
            if (now.column() + MSHFlexGrid1->FixedCols() == ColReconciledDate)
                PlaceDatePicker();
            else
                dtGridDt->hide();
        });
    // The picker floats over its cell while the grid scrolls.
    auto follow = [this] {
        // A hidden picker needs no moving, as PlaceDatePicker works out its position afresh before
        // showing it.
        if (!dtGridDt->isVisible())
            return;
        const QRect cell = MSHFlexGrid1->CellRect(MSHFlexGrid1->Row(), MSHFlexGrid1->Col());
        dtGridDt->setGeometry(cell);
    };
    Connect(MSHFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    Connect(MSHFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    // The picker's keys arrive at its editor or its tick box, whichever has the focus, so both are
    // watched as well as the grid.
    MSHFlexGrid1->installEventFilter(this);
    dtGridDt->Editor()->installEventFilter(this);
    dtGridDt->CheckBox()->installEventFilter(this);
    Connect(cmdReport, &QPushButton::clicked, this, [this] { PrintStatement(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

// Needs dtGridDt to exist already. It also makes LinesMissing, which ReadView depends on, so no
// view can be read before this has run.
void frmReconcillation::BuildLayout()
{
    FrameView = new QGroupBox(QStringLiteral("Select View Type"), this);
    FrameView->setObjectName(QStringLiteral("FrameView"));
    optReconciled = new QRadioButton(QStringLiteral("R&econciled"), FrameView);
    optReconciled->setObjectName(QStringLiteral("optReconciled"));
    optNotReconciled = new QRadioButton(QStringLiteral("&Not Reconciled"), FrameView);
    optNotReconciled->setObjectName(QStringLiteral("optNotReconciled"));
    optAll = new QRadioButton(QStringLiteral("&All"), FrameView);
    optAll->setObjectName(QStringLiteral("optAll"));
    auto* views = new QVBoxLayout(FrameView);
    views->addWidget(optReconciled);
    views->addWidget(optNotReconciled);
    views->addWidget(optAll);

    auto* totals = new QGroupBox(this);
    totals->setObjectName(QStringLiteral("FrameTotals"));
    txtDebitTot = TotalBox(totals, "txtDebitTot");
    txtCreditTot = TotalBox(totals, "txtCreditTot");
    txtBalBroughtForward = TotalBox(totals, "txtBalBroughtForward");
    txtBalance = TotalBox(totals, "txtBalance");
    txtDebitReconcillation = TotalBox(totals, "txtDebitReconcillation");
    txtCreditReconcillation = TotalBox(totals, "txtCreditReconcillation");
    txtDebitReconcillationBal = TotalBox(totals, "txtDebitReconcillationBal");
    txtCreditReconcillationBal = TotalBox(totals, "txtCreditReconcillationBal");
    txtPenidngBalance = TotalBox(totals, "txtPenidngBalance");
    txtRangeDebitReconcillation = TotalBox(totals, "txtRangeDebitReconcillation");
    txtRangeCreditReconcillation = TotalBox(totals, "txtRangeCreditReconcillation");
    lblPenidngBalance
        = ReconcillationLabel(totals, QStringLiteral("Should Be Balance :"), "lblPenidngBalance");
    // Debit and credit sums on the left, the balances on the right.
    auto* g = new QGridLayout(totals);
    g->setVerticalSpacing(2);
    // Column 3 holds no widget; its minimum width is the gap between the sums and the balances.
    g->setColumnMinimumWidth(3, Twips(200));
    g->addWidget(txtDebitTot, 0, 1);
    g->addWidget(txtCreditTot, 0, 2);
    g->addWidget(ReconcillationLabel(totals, QStringLiteral("Reconciled Amount :")), 1, 0);
    g->addWidget(txtDebitReconcillation, 1, 1);
    g->addWidget(txtCreditReconcillation, 1, 2);
    g->addWidget(ReconcillationLabel(totals, QStringLiteral("Balance Reconcillation :")), 2, 0);
    g->addWidget(txtDebitReconcillationBal, 2, 1);
    g->addWidget(txtCreditReconcillationBal, 2, 2);
    g->addWidget(ReconcillationLabel(totals, QStringLiteral("Out of Date Range Reconcillation :")), 3, 0);
    g->addWidget(txtRangeDebitReconcillation, 3, 1);
    g->addWidget(txtRangeCreditReconcillation, 3, 2);
    g->addWidget(ReconcillationLabel(totals, QStringLiteral("Balance Brought Forward :")), 0, 4);
    g->addWidget(txtBalBroughtForward, 0, 5);
    g->addWidget(ReconcillationLabel(totals, QStringLiteral("Current Balance :")), 1, 4);
    g->addWidget(txtBalance, 1, 5);
    g->addWidget(lblPenidngBalance, 2, 4);
    g->addWidget(txtPenidngBalance, 2, 5);

    cmdReport = new QPushButton(QStringLiteral("&Reports"), this);
    cmdReport->setObjectName(QStringLiteral("cmdReport"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : { cmdReport, cmdExit }) {
        b->setMinimumWidth(Twips(1500));
        b->setAutoDefault(true); // Enter on a focused button presses it
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdReport);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);

    // The grid 15 twips from the top and 45 from the left; the view frame, the totals and the
    // buttons along the bottom.
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(Twips(55), 0, 0, 0);
    bottom->addWidget(FrameView, 0, Qt::AlignTop);
    bottom->addSpacing(Twips(100));
    bottom->addWidget(totals, 0, Qt::AlignTop);
    bottom->addStretch(1);
    bottom->addLayout(buttons);
    bottom->addSpacing(Twips(100));
    // Trying again goes through ReadView, so the rows and the totals are both read anew.
    LinesMissing = new MissingLines(this, [this] { ReadView(); });
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Twips(45), Twips(15), Twips(70), Twips(100));
    page->addWidget(LinesMissing);
    page->addWidget(MSHFlexGrid1, 1);
    page->addLayout(bottom);

    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(1);
    MSHFlexGrid1->SetCols(ColumnCount);
    // Only the title row for now. lines_ is still empty, so the shading loop in GridDimensions
    // finds no row to look up.
    MSHFlexGrid1->SetRows(1);
    for (int c = 0; c < ColumnCount; ++c)
        MSHFlexGrid1->SetTextMatrix(0, c, ReconciliationColumns().Columns()[size_t(c)].Title);
    GridDimensions();
    // Only this one pair is ordered by hand: Tab from the grid leads to the view options.
    setTabOrder(MSHFlexGrid1, FrameView);
}

// Places the window on the first showing only, so a window shown again stays where the user has
// put it. The flag is set before the placing, so a show event arriving meanwhile returns early.
void frmReconcillation::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        if (placed_)
            return;
        placed_ = true;
        PlaceInMainWindow();
        if (!lines_.empty()) {
            // Opens on the first entry's date. This waits for the showing because the cell's
            // rectangle depends on the size the window has just been given.
            MSHFlexGrid1->SetCurrentCell(1, ColReconciledDate);
            PlaceDatePicker();
        }
    });
}

void frmReconcillation::PlaceInMainWindow()
{
    // Without a main area there is nothing to measure against, so a fixed size is used and the
    // position is left alone.
    QMdiArea* area = MainArea();
    if (!area) {
        resize(Twips(14000), Twips(8000));
        return;
    }
    // Sized here, not when loaded, so that showing it keeps this place. Nearly the whole client area: 400
    // twips shorter, 300 narrower, 200 from the top, centred.
    const QSize client = area->viewport()->size();
    // Half of the 300 twips falls on each side. Where they come to 20 pixels, a client area 1020
    // wide gives a window 1000 wide at x = 10.
    const int w = client.width() - Twips(300);
    // The 400 twips cover 200 above the window and the same below it.
    const int h = client.height() - Twips(400);
    FrameOf(this)->setGeometry((client.width() - w) / 2, Twips(200), w, h);
}

// Reads the selection window again on each call, so a listing, a total and a statement follow what
// its boxes hold at that moment. Once that window is gone, the period read last stays in force.
ReconciliationPeriod frmReconcillation::ReadSelection()
{
    QWidget* selection = nullptr;
    // The search does not stop at a match: if several loaded forms bear the name, the last one in
    // the list is used.
    for (QWidget* w : Forms::Loaded())
        if (w && w->objectName().compare(SelectionWindow, Qt::CaseInsensitive) == 0)
            selection = w;
    if (!selection)
        return period_;
    // Starts from an empty period, not from the one before, so a box that is not found leaves its
    // default value.
    ReconciliationPeriod p;
    if (auto* code = selection->findChild<QLineEdit*>(QStringLiteral("txtCode")))
        p.AccCode = CodeNumber(code->text());
    if (auto* name = selection->findChild<QLineEdit*>(QStringLiteral("txtName")))
        p.AccName = name->text();
    if (auto* from = selection->findChild<DatePicker*>(QStringLiteral("dtFrom")))
        p.From = from->Value();
    if (auto* to = selection->findChild<DatePicker*>(QStringLiteral("dtTo")))
        p.To = to->Value();
    // Kept for the shading and the out-of-range sums, which use period_ without reading the
    // selection again.
    period_ = p;
    return p;
}

// With neither of the two named options checked the answer is all entries, so a state with nothing
// checked is covered too.
ReconciliationView frmReconcillation::CurrentView() const
{
    if (optReconciled->isChecked())
        return ReconciliationView::Reconciled;
    if (optNotReconciled->isChecked())
        return ReconciliationView::NotReconciled;
    return ReconciliationView::All;
}

// Fills the rows and the four totals that do not depend on reconciling. Failures are left to
// ReadView, which then empties the grid.
void frmReconcillation::FillGrid()
{
    // Comes first because it also renews period_, by which GridDimensions shades the rows further
    // down.
    const ReconciliationPeriod p = ReadSelection();
    const Reconciliation rec(State().CompanyConnection);
    lines_ = rec.List(p, CurrentView());
    // A view without rows shows an empty grid, not the rows of the view before.
    MSHFlexGrid1->SetRows(1 + int(lines_.size()));
    // Line i goes into row i + 1, below the titles. The other methods turn a row back into its
    // line by subtracting 1.
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QStringList cells = ReconciliationColumns().Cells(lines_[size_t(i)]);
        for (int c = 0; c < ColumnCount; ++c)
            MSHFlexGrid1->SetTextMatrix(i + 1, c, cells[c]);
    }
    GridDimensions();
    // Debit and credit are shown without a sign, as their columns tell the side. The balance
    // brought forward and the current balance keep theirs, and BalReconcillation reads the current
    // balance back from its box.
    const ReconciliationTotals t = rec.Totals(p);
    txtDebitTot->setText(t.Debit.Abs().Format(2));
    txtCreditTot->setText(t.Credit.Abs().Format(2));
    txtBalBroughtForward->setText(t.BroughtForward.Format(2));
    txtBalance->setText(t.Balance.Format(2));
}

// Sets widths, alignment, shades and the out-of-range sums. Callers must have brought lines_ and
// the row count into step before, as each row below the titles is looked up in lines_.
void frmReconcillation::GridDimensions()
{
    FlexGrid* g = MSHFlexGrid1;
    for (int c = 0; c < ColumnCount; ++c)
        g->SetColWidth(c, ReconciliationColumns().Columns()[size_t(c)].WidthTwips);
    // Dates in full, and the date column as wide as the picker that edits it.
    const int dateWidth = ToTwips(g->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 8);
    // The measured text has one digit more than a date such as 00/00/0000, and 8 pixels besides,
    // so a full date fits. 900 is the least width, used when the font needs less.
    g->SetColWidth(ColTrnDate, std::max(900, dateWidth));
    g->SetColWidth(
        ColReconciledDate, std::max({ 1400, dateWidth, ToTwips(dtGridDt->sizeHint().width() + 4) }));
    for (int c : { ColTrnDate, ColChqDdNo, ColParty, ColReconciledDate, ColBillVouNo })
        g->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : { ColDebit, ColCredit })
        g->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Rows are at least as high as the picker wants to be, since it is fitted exactly into the
    // cell it covers.
    g->verticalHeader()->setDefaultSectionSize(std::max(Twips(285), dtGridDt->sizeHint().height()));

    // The current cell is noted before the shading and put back after it, provided its row still
    // exists and is not the title row.
    const int row = g->Row(), col = g->Col();
    for (int r = 1; r < g->Rows(); ++r) {
        const ReconciliationLine& l = lines_[size_t(r - 1)];
        // One shade for the whole row, taken from the reconciled date and the period. The fixed
        // column is left out of it.
        const auto shade = Reconciliation::ShadeOf(l.ReconciledDate, period_.From, period_.To);
        for (int c = 1; c < g->Cols(); ++c)
            g->SetCellBackColor(r, c, ShadeColour(shade));
    }
    // Plain numbers, from "0": a date stored later does not change them until the next listing.
    const auto [debit, credit] = Reconciliation::OutOfRange(lines_, period_.From, period_.To);
    txtRangeDebitReconcillation->setText(debit.ToText());
    txtRangeCreditReconcillation->setText(credit.ToText());
    if (row >= 1 && row < g->Rows())
        g->SetCurrentCell(row, col);
}

// Run after each listing and again after each stored date, so the reconciled sums keep up without
// the rows being listed again.
void frmReconcillation::BalReconcillation()
{
    const ReconciliationPeriod p = ReadSelection();
    const Reconciliation rec(State().CompanyConnection);
    // The balance comes from the box, not from a new query, so FillGrid must have filled it for
    // the same account and period.
    const ReconciledTotals r = rec.Reconciled(p, Money::FromTextOrZero(txtBalance->text()));
    txtDebitReconcillation->setText(r.Debit.Format(2));
    txtCreditReconcillation->setText(r.Credit.Format(2));
    txtDebitReconcillationBal->setText(r.DebitBalance.Format(2));
    txtCreditReconcillationBal->setText(r.CreditBalance.Format(2));
    txtPenidngBalance->setText(r.ShouldBe.Format(2));
}

// The one way to list a view, used on opening, on a change of option and on a new attempt after a
// failure.
void frmReconcillation::ReadView()
{
    // The picker goes first, as the row it lies over is about to be replaced.
    dtGridDt->hide();
    // Both steps run under the one reading: if the totals fail after the rows have arrived, the
    // view still counts as missing and the grid is emptied.
    const bool read = LinesMissing->Read(Reconciliation::Title, [this] {
        FillGrid();
        BalReconcillation();
    });
    if (read)
        return;
    // The rows of the view before are not those of this one.
    lines_.clear();
    // Together with the cleared lines_ this leaves only the title row, the state GridDimensions
    // needs in order to run without lines.
    MSHFlexGrid1->SetRows(1);
    GridDimensions();
}

void frmReconcillation::ViewChanged()
{
    // The options are closed for the length of the reading, so a second choice cannot begin while
    // the first is under way.
    FrameView->setEnabled(false);
    ReadView();
    FrameView->setEnabled(true);
    // A disabled widget loses the focus, so it is handed back to the checked option and the arrow
    // keys go on working there.
    for (QRadioButton* o : { optReconciled, optNotReconciled, optAll })
        if (o->isChecked())
            o->setFocus(Qt::OtherFocusReason);
}

// Lays the picker over the grid's current cell, loads it with that cell's date and gives it the
// keys. The caller sets the current cell beforehand; on the title row, or with no row, nothing
// happens.
void frmReconcillation::PlaceDatePicker()
{
    FlexGrid* g = MSHFlexGrid1;
    const int r = g->Row(), c = g->Col();
    if (r < 1 || r >= g->Rows())
        return;
    // Scrolling comes before the rectangle is taken, because it moves the cell. The fixed row and
    // column are subtracted as the model does not count them: grid row 1 is model row 0.
    g->scrollTo(g->Model()->index(r - g->FixedRows(), c - g->FixedCols()));
    const QRect cell = g->CellRect(r, c);
    // A cell without a width leaves the picker at its own width rather than shrinking it to
    // nothing.
    dtGridDt->setGeometry(
        cell.left(), cell.top(), cell.width() > 0 ? cell.width() : dtGridDt->width(), cell.height());
    // The date comes from the cell's text, which StoreAndMove renews only after a successful
    // store, so the picker starts from the date last listed or stored.
    const QDate shown = Formats::ParseShortDate(g->TextMatrix(r, c));
    if (shown.isValid()) {
        dtGridDt->SetValue(shown);
    } else {
        // An empty cell: today's date, unticked.
        dtGridDt->SetValue(Clock::Today());
        dtGridDt->SetChecked(false);
    }
    dtGridDt->show();
    // Raised so that nothing else in the viewport covers it. With the focus here, the next keys go
    // to the picker's branch of eventFilter.
    dtGridDt->raise();
    if (dtGridDt->isEnabled())
        dtGridDt->setFocus(Qt::OtherFocusReason);
}

// Recolours the one cell after a date is stored. The rest of the row keeps its shade until
// GridDimensions runs again.
void frmReconcillation::ColourCell(int row, int col, const QDate& date)
{
    const auto shade = Reconciliation::ShadeOf(date, period_.From, period_.To);
    MSHFlexGrid1->SetCellBackColor(row, col, ShadeColour(shade));
}

// Stores one row's date and answers true only when it was stored. The row must lie between 1 and
// the number of lines, which StoreAndMove checks; exceptions pass to the guard there.
bool frmReconcillation::Updatetbl_TrnMan(int row, const QDate& date)
{
    // Grid row 3 is lines_[2], since row 0 holds the titles.
    ReconciliationLine& line = lines_[size_t(row - 1)];
    const Reconciliation rec(State().CompanyConnection);
    switch (rec.StoreDate(State().Company, line, date)) {
    case Reconciliation::Store::Stored:
        // An invalid date means none: the entry then counts as not reconciled again. The line is
        // changed here only after the store, so a refusal leaves these two fields alone.
        line.Reconciled = date.isValid();
        line.ReconciledDate = date;
        MSHFlexGrid1->SetTextMatrix(row, ColReconciled, ReconciliationColumns().Cells(line)[ColReconciled]);
        // The reconciled sums depend on the date just stored, so they are worked out again at
        // once.
        BalReconcillation();
        return true;
    case Reconciliation::Store::NotFound:
        // Rewritten or deleted since it was listed: the user lists again and dates it afresh.
        MsgBox(RecordChangedError::Text, MsgButtons::Ok, MsgIcon::Information, Reconciliation::Title);
        return false;
    case Reconciliation::Store::ReadOnly:
        MsgBox(ReadOnlyRefusal, MsgButtons::Ok, MsgIcon::Information, Reconciliation::Title);
        return false;
    }
    return false;
}

// The picker's store key: checks, stores the date, shows it in the cell, then goes one row down or
// up. The order keeps the grid from showing a date that was not stored.
void frmReconcillation::StoreAndMove(int step, bool hideShouldBe)
{
    FlexGrid* g = MSHFlexGrid1;
    // The row is fixed here and used to the end, so the store, the text and the colour all concern
    // the same entry.
    const int r = g->Row();
    if (r < 1 || r > int(lines_.size()))
        return;
    if (!CheckWriteAccess(Reconciliation::Title))
        return;
    if (hideShouldBe) {
        // Hidden for as long as the window stays open.
        lblPenidngBalance->hide();
        txtPenidngBalance->hide();
    }
    const QDate date = dtGridDt->Value();
    bool stored = false;
    // The flag stays false on a refusal as well as on an exception held by the guard. In both
    // cases the cell keeps its old text and the picker stays on its row.
    GuardUi(Reconciliation::Title, [&] { stored = Updatetbl_TrnMan(r, date); });
    if (!stored)
        return;
    g->SetTextMatrix(r, ColReconciledDate, DateText(date));
    ColourCell(r, ColReconciledDate, date);
    // At either end the row stays put: in a grid of 6 rows, Enter on row 5 gives 6, which is too
    // far, and Up on row 1 gives 0, the titles. The picker is then placed on the same row again.
    const int next = r + step;
    g->SetCurrentCell(next >= 1 && next < g->Rows() ? next : r, ColReconciledDate);
    PlaceDatePicker();
}

// Hands the statement to the report runner as a job of two steps, one filling its rows and one
// setting its headings and report file.
void frmReconcillation::PrintStatement()
{
    // LinesMissing is asked first and can stop the printing, so the statement depends on the state
    // of the last reading.
    if (!LinesMissing->Allow(Reconciliation::Title))
        return;
    // Read once and copied into both steps, so the rows and the headings speak of the same account
    // and dates even if the selection changes meanwhile.
    const ReconciliationPeriod p = ReadSelection();
    // The preview gives the keys back to the cell they left (the picker over it, or the grid),
    // not to the Reports button, whose arrow keys would walk on into the view options.
    Runner.Opener = dtGridDt->isVisible() ? static_cast<QWidget*>(dtGridDt) : MSHFlexGrid1;
    ReportJob job;
    job.Caption = windowTitle();
    job.TempTableColumn = QStringLiteral("TempReconcillationInUse");
    // Works on the connection handed to the step, not on the one the window lists with.
    job.Fill = [p](const Database& db) { Reconciliation(db).FillStatement(p); };
    job.Prepare = [p](ReportRunner& r) {
        r.GetSubHeaderMain(Reconciliation::Title);
        r.GetSubHeader(QStringLiteral("(") + p.AccName + QStringLiteral(")  As on ") + DateText(p.To));
        r.SetReportFile(QStringLiteral("95.rpt"));
    };
    Runner.Run(job);
}

// Sorts key presses from the grid and from the picker's two parts. Returning true keeps a key from
// the widget it was meant for; whatever is not handled here goes on to the base class.
bool frmReconcillation::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == MSHFlexGrid1) {
            // Enter on a row takes the date picker to its reconciliation date.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !lines_.empty()) {
                // Only the column changes, so the picker opens on the row the user was on. The key
                // is then used up and the grid does not act on it too.
                MSHFlexGrid1->SetCol(ColReconciledDate);
                PlaceDatePicker();
                return true;
            }
            return QWidget::eventFilter(watched, event);
        }
        if (watched != dtGridDt->Editor() && watched != dtGridDt->CheckBox())
            return QWidget::eventFilter(watched, event);
        // Alt combinations pass through untouched, so shortcuts such as the one for Reports work
        // while the picker has the focus.
        if (key->modifiers() & Qt::AltModifier)
            return QWidget::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // Enter and Down store the date and go to the next entry. They also hide the "Should
            // Be Balance" figure, which Up does not.
            StoreAndMove(1, true);
            return true;
        case Qt::Key_Up:
            // Up stores as well before it goes to the entry above; moving with these keys does not
            // skip the store.
            StoreAndMove(-1, false);
            return true;
        case Qt::Key_Escape:
            // Escape gives the keys back to the grid without storing what the picker holds.
            MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
            return true;
        default:
            return QWidget::eventFilter(watched, event);
        }
    });
}
