/*
 * Shows a trial balance in a grid and opens an account's ledger from the current row. FillGrid
 * runs the calculation up to asOn_ and binds its rows; it is called on construction, from the
 * missing-lines bar and on each return to the window. The event filter turns a double click or a
 * completed Enter into GetNameFromGrid, and a completed Escape into closing. GetNameFromGrid fills
 * the selection window's boxes before it shows the ledger, which reads the account there.
 */
#include "finalaccounts/frmOnLineTrialBalance.h"

#include "books/LedgerGridSources.h"
#include "books/frmOnLineEdit.h"
#include "books/frmOnlineReport.h"
#include "common/FormHelpers.h"
#include "common/MissingLines.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "finalaccounts/EditingTrialBalance.h"
#include "finalaccounts/TrialBalance.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString OnLineTrialBalanceTitle = QStringLiteral("On-Line Search (Trial Balance)");

// Qt reports the number pad's Enter as a key of its own, apart from Return, so both are accepted.
bool OnLineTrialBalanceIsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmOnLineTrialBalance::frmOnLineTrialBalance()
{
    setObjectName(QStringLiteral("frmOnLineTrialBalance"));
    setWindowTitle(OnLineTrialBalanceTitle);
    LinesMissing = new MissingLines(this, [this] { FillGrid(); });
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(1);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Both objects are watched because keys and focus changes arrive at the grid itself, while
    // mouse events arrive at its viewport.
    MSHFlexGrid1->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });

    // The grid 15 twips from the top and 45 from the left, the Exit button below it as wide.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Twips(45), Twips(15), Twips(70), Twips(45));
    page->addWidget(LinesMissing);
    page->addWidget(MSHFlexGrid1, 1);
    page->addWidget(cmdExit);

    // The date to use while no selection window is loaded; it has to be set before FillGrid, which
    // replaces it with that window's date when there is one.
    asOn_ = State().Company.CompanyToDate;
    FillGrid();
}

void frmOnLineTrialBalance::FillGrid()
{
    // Tested first so that a refresh does not bring back a closed selection window; the date last
    // used then stays.
    if (Forms::IsLoaded<frmOnLineEdit>())
        asOn_ = Forms::Get<frmOnLineEdit>().dtTo->Value();
    FlexGrid* g = MSHFlexGrid1;
    // The place is noted before the refill, to be put back afterwards.
    const int row = g->Row();
    const int top = g->TopRow();
    const bool read = LinesMissing->Read(OnLineTrialBalanceTitle, [&] {
        const Database& db = State().CompanyConnection;
        if (TrialBalance::CallQryTrialBalanceUpto(db, asOn_) == TrialBalance::Outcome::InUse)
            return;
        const Recordset rows = EditingTrialBalance::Rows(db);
        // Without rows the title row is built by hand, with column 0 kept as the fixed one: 6
        // result columns make 7 grid columns, titled from 1 to 6.
        if (rows.RecordCount() == 0) {
            g->SetRows(1);
            g->SetCols(1 + rows.ColumnCount());
            g->Clear();
            for (int c = 0; c < rows.ColumnCount(); ++c)
                g->SetTextMatrix(0, c + 1, rows.ColumnNames()[c]);
        } else {
            g->BindRecordset(rows);
        }
        GridDimensions();
        g->SetTopRow(top);
        // The old row is held to the rows there are now: with 5 rows, titles included, row 9
        // becomes 4. With the titles alone the inner max gives 1, since clamp needs an upper bound
        // no lower than its lower one.
        g->SetCurrentCell(std::clamp(row, 1, std::max(1, g->Rows() - 1)), 1);
    });
    // The figures of the last run are not those of now: the titles alone.
    if (!read)
        g->SetRows(std::min(g->Rows(), 1));
}

void frmOnLineTrialBalance::GridDimensions()
{
    const std::vector<int>& widths = EditingTrialBalance::ColumnWidths();
    // Stops at the shorter of the width list and the grid, so it never sets a column that is not
    // there.
    for (int c = 0; c < int(widths.size()) && c < MSHFlexGrid1->Cols(); ++c)
        MSHFlexGrid1->SetColWidth(c, widths[size_t(c)]);
}

void frmOnLineTrialBalance::GetNameFromGrid()
{
    if (LinesMissing->Missing())
        return;
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    // Turns away the title row, a row outside the grid and a row without a code; the range is
    // tested before the cell is read.
    if (row < g->FixedRows() || row >= g->Rows() || g->TextMatrix(row, 1).isEmpty())
        return;
    // The selection window holds the account the ledger reads at every build; one closed
    // meanwhile comes back with this as-on date.
    const bool loaded = Forms::IsLoaded<frmOnLineEdit>();
    frmOnLineEdit& dialog = Forms::Get<frmOnLineEdit>();
    // A selection window that was already open keeps the date set in it.
    if (!loaded)
        dialog.dtTo->SetValue(asOn_);
    dialog.txtCode->setText(g->TextMatrix(row, 1));
    dialog.txtName->setText(g->TextMatrix(row, 2));
    frmOnlineReport::Show(LedgerGridSources::OnLineLedger);
}

bool frmOnLineTrialBalance::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            // GetNameFromGrid works on the current row, so the cell under the pointer is made
            // current first. When that fails no ledger opens, and the double click is consumed all
            // the same.
            if (MSHFlexGrid1->SetCurrentCellAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                GetNameFromGrid();
            return true;
        }
        // Losing the focus between press and release forgets the key, so a later release is not
        // paired with an old press.
        if (watched == MSHFlexGrid1 && event->type() == QEvent::FocusOut)
            pressedInGrid_ = 0;
        if (watched != MSHFlexGrid1
            || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return QWidget::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!OnLineTrialBalanceIsEnter(key->key()) && key->key() != Qt::Key_Escape)
            return QWidget::eventFilter(watched, event);
        // On the key coming up, and only for a key that went down here: the Enter that opened this
        // window from the selection window's button opens no ledger.
        if (event->type() == QEvent::KeyPress) {
            // A key already held down when the grid got the focus arrives only as repeats, and
            // those do not count as pressed here.
            if (!key->isAutoRepeat())
                pressedInGrid_ = key->key();
            return true;
        }
        // The exchange reads and clears the remembered key together, so one press is answered once
        // at most. A release that differs from it, say Escape after a remembered Enter, does
        // nothing and clears it too; a repeat is stopped before the exchange and leaves it in
        // place.
        if (key->isAutoRepeat() || std::exchange(pressedInGrid_, 0) != key->key())
            return true;
        if (OnLineTrialBalanceIsEnter(key->key()))
            GetNameFromGrid();
        else
            FrameOf(this)->close();
        return true;
    });
}

void frmOnLineTrialBalance::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        if (placed_)
            return;
        placed_ = true;
        PlaceNearlyFull(this, 200, QSize(Twips(11000), Twips(7000)));
        // Built as it loaded; built again on every return to it.
        OnComingBack(this, [this] { FillGrid(); });
        MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
}
