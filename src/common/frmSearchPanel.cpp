/*
 * Turns four filter boxes into a LedgerSearch run and shows its rows in a grid, from which a row
 * leads on to its document. Search is the one way rows get into the grid: the button, the retry of
 * the missing-lines notice, a return to the panel and a changed document end there. The
 * constructor builds the controls first, because filling the names and wiring the signals use
 * them. The first showing places the window and starts to follow the main area's activations, and
 * Activated decides from lastActive_ which of them call for a new search.
 */
#include "common/frmSearchPanel.h"

#include "common/BoxKeys.h"
#include "common/DrillDown.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/MissingLines.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Title = QStringLiteral("Search Panel");

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmSearchPanel::frmSearchPanel()
{
    setObjectName(QStringLiteral("frmSearchPanel"));
    setWindowTitle(Title);
    BuildLayout();
    FillAccountNames();

    Connect(cmdReport, &QPushButton::clicked, this, [this] { Search(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Exit(); });
    Connect(MSHFlexGrid1, &QAbstractItemView::doubleClicked, this, [this] { OpenDocument(); });
    // The filter sees Enter and Esc before the grid does, so the grid's own handling of them does
    // not run.
    MSHFlexGrid1->installEventFilter(this);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dbcAccName, txtNarration, txtChqVouNo, txtTrnAmt });
    // After the amount box the focus goes to the Search button, which Enter then presses.
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdReport); });
}

void frmSearchPanel::BuildLayout()
{
    FrameSelect = Named(new QGroupBox(QStringLiteral("Select Particular"), this), "FrameSelect");
    dbcAccName = Named(new QComboBox(FrameSelect), "dbcAccName");
    dbcAccName->setEditable(true);
    // The box takes any text as a filter; without this, Enter on a name not in the list would add
    // it to the list.
    dbcAccName->setInsertPolicy(QComboBox::NoInsert);
    dbcAccName->setMinimumWidth(Twips(2400));
    txtNarration = Named(new QLineEdit(FrameSelect), "txtNarration");
    txtNarration->setMinimumWidth(Twips(2000));
    txtChqVouNo = Named(new QLineEdit(FrameSelect), "txtChqVouNo");
    txtChqVouNo->setMinimumWidth(Twips(1200));
    txtTrnAmt = Named(new QLineEdit(FrameSelect), "txtTrnAmt");
    txtTrnAmt->setMinimumWidth(Twips(1200));
    MakeAmountKeys(txtTrnAmt, false);
    cmdReport = Named(new QPushButton(QStringLiteral("&Search"), FrameSelect), "cmdReport");
    cmdReport->setAutoDefault(true); // Enter on the focused button presses it

    auto* filters = new QHBoxLayout(FrameSelect);
    const auto add = [&](const QString& caption, QWidget* box, int stretch) {
        auto* label = new QLabel(caption, FrameSelect);
        label->setBuddy(box);
        filters->addWidget(label);
        filters->addWidget(box, stretch);
        filters->addSpacing(Twips(120));
    };
    add(QStringLiteral("Account Name:"), dbcAccName, 3);
    add(QStringLiteral("Narration :"), txtNarration, 3);
    add(QStringLiteral("Chq/Vou No: :"), txtChqVouNo, 1);
    add(QStringLiteral("Amount :"), txtTrnAmt, 1);
    filters->addWidget(cmdReport);

    LinesMissing = new MissingLines(this, [this] { Search(); });
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(1);
    // The columns must exist before SetWidths, which sets no more widths than the grid has
    // columns.
    MSHFlexGrid1->SetCols(int(LedgerSearch::ColumnWidths().size()));
    MSHFlexGrid1->SetRows(2);
    MSHFlexGrid1->setTabKeyNavigation(false); // Tab leaves the grid, as between the other controls
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SetWidths();

    cmdExit = Named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    cmdExit->setAutoDefault(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Twips(45), Twips(45), Twips(45), Twips(45));
    page->addWidget(FrameSelect);
    page->addWidget(LinesMissing);
    page->addWidget(MSHFlexGrid1, 1);
    page->addWidget(cmdExit);

    setTabOrder(dbcAccName, txtNarration);
    setTabOrder(txtNarration, txtChqVouNo);
    setTabOrder(txtChqVouNo, txtTrnAmt);
    setTabOrder(txtTrnAmt, cmdReport);
    setTabOrder(cmdReport, MSHFlexGrid1);
    setTabOrder(MSHFlexGrid1, cmdExit);
}

// Reloads the names without losing what is typed in the box. The names are read before the list is
// cleared, so a read that throws leaves the old list in place.
void frmSearchPanel::FillAccountNames()
{
    GuardUi(Title, [this] {
        const QString typed = dbcAccName->currentText();
        const QStringList names = LedgerSearch(State().CompanyConnection).AccountNames();
        dbcAccName->clear();
        dbcAccName->addItems(names);
        // Filling an empty combo box selects its first name, which would become a filter nobody
        // typed; the selection is dropped before the typed text goes back.
        dbcAccName->setCurrentIndex(-1);
        dbcAccName->setEditText(typed);
    });
}

void frmSearchPanel::SetWidths()
{
    const std::vector<int>& widths = LedgerSearch::ColumnWidths();
    // Bounded by both counts, because a search result may bring more or fewer columns than there
    // are widths.
    for (int c = 0; c < MSHFlexGrid1->Cols() && size_t(c) < widths.size(); ++c)
        MSHFlexGrid1->SetColWidth(c, widths[size_t(c)]);
}

LedgerSearchFilters frmSearchPanel::Filters() const
{
    return { dbcAccName->currentText(), txtNarration->text(), txtChqVouNo->text(), txtTrnAmt->text() };
}

// Runs in three stages: a negative amount is refused and the grid stays as it was; a successful
// read replaces the rows and restores the place; a failed read empties the grid but keeps its
// titles.
void frmSearchPanel::Search()
{
    // An amount below 0 matches no entry: it is refused, not searched for.
    if (const QString refusal = HeldNegativeRefusal(txtTrnAmt); !refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, Title);
        txtTrnAmt->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool read = LinesMissing->Read(Title, [this] {
        // The query runs before the grid is touched, so when it throws the old titles are still
        // there for the code below to keep.
        Recordset rows = LedgerSearch(State().CompanyConnection).Run(Filters());
        // Coming back from a document keeps the place in the list.
        const int row = MSHFlexGrid1->Row(), col = MSHFlexGrid1->Col(), top = MSHFlexGrid1->TopRow();
        FlexGrid* g = MSHFlexGrid1;
        if (rows.RecordCount() == 0) {
            // Titles and one blank row.
            g->SetRows(2);
            // Column 0 is the fixed one at the left, so the result's column c goes to grid column
            // c + 1 and the grid has one column more than the result.
            g->SetCols(1 + rows.ColumnCount());
            g->Clear();
            for (int c = 0; c < rows.ColumnCount(); ++c)
                g->SetTextMatrix(0, c + 1, rows.ColumnNames()[c]);
        } else {
            g->BindRecordset(std::move(rows), LedgerSearch::MoneyColumns());
        }
        // Comes after both branches, since either may have changed the columns.
        SetWidths();
        g->SetTopRow(top);
        // The new result may be shorter than the old one: row 40 in a grid that now has 12 rows
        // becomes row 11. The lower bound 1 keeps the current cell off the title row and the fixed
        // column.
        g->SetCurrentCell(std::clamp(row, 1, g->Rows() - 1), std::clamp(col, 1, g->Cols() - 1));
    });
    if (read)
        return;
    // The rows found before are not those of these filters: the titles and one blank row.
    FlexGrid* g = MSHFlexGrid1;
    // Read out before Clear, which wipes the title row with the rest.
    QStringList titles;
    for (int c = 0; c < g->Cols(); ++c)
        titles << g->TextMatrix(0, c);
    g->SetRows(2);
    g->Clear();
    for (int c = 0; c < titles.size(); ++c)
        g->SetTextMatrix(0, c, titles[c]);
}

// Column 1 holds the serial and column 2 the type. Nothing opens while the lines are missing, as
// the grid then has only its blank row.
void frmSearchPanel::OpenDocument()
{
    if (LinesMissing->Missing())
        return;
    const int row = MSHFlexGrid1->Row();
    // Set before DrillDown::Open, because the window being opened reads it while it loads.
    Tag = MSHFlexGrid1->TextMatrix(row, 1);
    const QString type = MSHFlexGrid1->TextMatrix(row, 2).trimmed();
    // The row opens its own document: the serial alone may name another one by now.
    DrillDown::Shown shown;
    // The cells are copied into the check, so it compares with the row as it was listed even if
    // the grid is filled again meanwhile. A row with no bound record, such as the blank one,
    // leaves the check empty.
    if (const RecordCells cells = MSHFlexGrid1->BoundRecord(row); !cells.empty())
        shown = [cells](const Database& db) {
            // Reads the document's rows afresh by type and serial and asks whether the listed row
            // is still one of them.
            return LedgerSearch(db)
                .RowsOf(CellOf(cells, QStringLiteral("Type")).ToText(),
                    CellOf(cells, QStringLiteral("SrNo")).ToInt())
                .HoldsRow(cells);
        };
    bool changed = false;
    GuardUi(
        Title, [&] { DrillDown::Open(DrillDown::Opener::SearchPanel, this, type, Tag, shown, &changed); });
    // Only a reported change costs a new search; otherwise the list stays as it was.
    if (changed)
        Search();
}

void frmSearchPanel::Exit()
{
    State().Params.OpenedFromSearchPanel.clear();
    Forms::Unload(this);
}

void frmSearchPanel::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        // However the panel closes, no window opened later takes its last serial.
        State().Params.OpenedFromSearchPanel.clear();
        event->accept();
    });
}

// Presses of Enter and Esc are swallowed and only remembered; the action comes with the release of
// the same key. Other keys and events go on to the grid.
bool frmSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // Once the focus has left, a release that arrives later has no press to match.
        if (watched == MSHFlexGrid1 && event->type() == QEvent::FocusOut)
            pressedInGrid_ = 0;
        if (watched != MSHFlexGrid1
            || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return QWidget::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = IsEnter(key->key());
        if (!enter && key->key() != Qt::Key_Escape)
            return QWidget::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) {
            if (!key->isAutoRepeat())
                pressedInGrid_ = key->key();
            return true;
        }
        // A held key sends repeated releases too; only the final one counts. A release of Esc
        // after a press of Enter does nothing either.
        if (key->isAutoRepeat() || pressedInGrid_ != key->key())
            return true;
        // Cleared before the action, which may open another window or close this one.
        pressedInGrid_ = 0;
        if (enter)
            OpenDocument();
        else
            Exit();
        return true;
    });
}

void frmSearchPanel::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        // Later showings, such as after being minimised, keep the position the user gave the
        // window.
        if (placed_)
            return;
        placed_ = true;
        PlaceInMainWindow();
        FieldOrder::FocusIfAble(dbcAccName);
        if (QMdiArea* area = MainArea())
            Connect(area, &QMdiArea::subWindowActivated, this, &frmSearchPanel::Activated);
        // The window may have become active before the signal was connected, so the present state
        // is passed on by hand. If the panel is not active yet, the signal brings the first search
        // later.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(this)); sub && MainArea())
            Activated(MainArea()->activeSubWindow());
        else
            Search(); // shown on its own: the first showing is its activation
    });
}

// Searches only when the panel takes over from another window. Going from the panel to a voucher
// and back searches again; the area reporting no active window and then the panel does not,
// because a null leaves lastActive_ alone.
void frmSearchPanel::Activated(QMdiSubWindow* window)
{
    if (!window)
        return;
    // lastActive_ turns null when its window is destroyed, so a return after a voucher was closed
    // counts as coming back too.
    const bool comingBack = window == FrameOf(this) && lastActive_ != window;
    // Noted before the search, so a second activation of the panel while it runs does not start
    // another.
    lastActive_ = window;
    if (comingBack) {
        FillAccountNames();
        Search();
    }
}

void frmSearchPanel::PlaceInMainWindow()
{
    QMdiArea* area = MainArea();
    if (!area) {
        resize(Twips(14000), Twips(8000));
        return;
    }
    // Nearly the whole client area: 400 twips shorter and 300 narrower; the menu centres it. A
    // small client area does not squeeze the filters over one another.
    const QSize client = area->viewport()->size();
    // In the main area the frame around the panel is what has a position, so the geometry goes to
    // it and not to the panel.
    QWidget* frame = FrameOf(this);
    const QSize size = QSize(client.width() - Twips(300), client.height() - Twips(400))
                           .expandedTo(frame->minimumSizeHint());
    frame->setGeometry(Twips(10), Twips(10), size.width(), size.height());
}
