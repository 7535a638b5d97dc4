#include "books/frmOnlineReport.h"

#include "books/EditingLedger.h"
#include "books/EditingLedgerPages.h"
#include "common/DrillDown.h"
#include "common/ExportGridToExcel.h"
#include "common/FormHelpers.h"
#include "common/MissingLines.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A database error in a print: in words, in a plain box under the window's title.
void Tell(const DbError& e, const QString& title)
{
    MessageRequest box
        = DatabaseFaults::BoxFor(e, DatabaseFaults::Told(e, DatabaseFaults::ReportNotMade), title);
    box.Icon = MsgIcon::None;
    Dialogs().Message(box);
}

// Columns of short texts of one kind, which widen to their longest rather than cut it: type,
// serial, date, the three amounts and the balance's side.
constexpr int FitColumns[] = { 1, 2, 3, 6, 7, 8, 9 };

} // namespace

frmOnlineReport::frmOnlineReport()
    : kind_(State().Params.ReportKind)
{
    setObjectName(QStringLiteral("frmOnlineReport"));
    setWindowTitle(QStringLiteral("Editing Entry-- Search"));
    BuildLayout();
    Connect(cmdReport, &QPushButton::clicked, this, [this] { Print(); });
    Connect(cmdExportxls, &QPushButton::clicked, this, [this] { Export(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    FillGrid();
}

void frmOnlineReport::BuildLayout()
{
    const auto box = [this](const char* name) {
        auto* b = Named(new QLineEdit(this), name);
        ShowOnly(b);
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(Twips(1600));
        return b;
    };
    const auto side = [this](const char* name) {
        auto* l = Named(new QLabel(this), name);
        l->setMinimumWidth(Twips(700));
        return l;
    };
    lblBalBroughtForward = new QLabel(QStringLiteral("Balance Brought Forward :"), this);
    txtBalBroughtForward = box("txtBalBroughtForward");
    lbDrCr = side("lbDrCr");
    lblDebitTot = new QLabel(QStringLiteral("Debit Total :"), this);
    txtDebitTot = box("txtDebitTot");
    lblCreditTot = new QLabel(QStringLiteral("Credit Total :"), this);
    txtCreditTot = box("txtCreditTot");
    lblBalance = new QLabel(QStringLiteral("Current Balance :"), this);
    txtBalance = box("txtBalance");
    lbBalanceDrCr = side("lbBalanceDrCr");
    Connect(txtBalBroughtForward, &QLineEdit::textChanged, this,
        [this](const QString& t) { lbDrCr->setText(EditingLedger::Side(t)); });
    Connect(txtBalance, &QLineEdit::textChanged, this,
        [this](const QString& t) { lbBalanceDrCr->setText(EditingLedger::Side(t)); });

    LinesMissing = new MissingLines(this, [this] {
        OpenGridRecordSetFillGrid();
        if (!LinesMissing->Missing())
            MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");
    Connect(MSHFlexGrid1->Model(), &FlexGridModel::PageShown, this, [this] {
        if (!fitPending_ || !pages_)
            return;
        const std::vector<int> fit(std::begin(FitColumns), std::end(FitColumns));
        if (MSHFlexGrid1->Model()->WidestRowsThere(fit)) {
            fitPending_ = false;
            GridDimensions();
        }
    });
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(1);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);

    cmdReport = EnterButton(this, QStringLiteral("&Print"), "cmdReport");
    cmdExportxls = EnterButton(this, QStringLiteral("&Export"), "cmdExportxls");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");

    // The brought-forward line above the grid; the totals and the buttons below it.
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(lblBalBroughtForward);
    top->addWidget(txtBalBroughtForward);
    top->addWidget(lbDrCr);
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(lblDebitTot);
    totals->addWidget(txtDebitTot);
    totals->addSpacing(Twips(300));
    totals->addWidget(lblCreditTot);
    totals->addWidget(txtCreditTot);
    totals->addSpacing(Twips(300));
    totals->addWidget(lblBalance);
    totals->addWidget(txtBalance);
    totals->addWidget(lbBalanceDrCr);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdReport);
    buttons->addStretch(1);
    buttons->addWidget(cmdExportxls);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Twips(45), Twips(60), Twips(70), Twips(60));
    page->addLayout(top);
    page->addWidget(LinesMissing);
    page->addWidget(MSHFlexGrid1, 1);
    page->addLayout(totals);
    page->addLayout(buttons);

    setTabOrder(MSHFlexGrid1, cmdReport);
    setTabOrder(cmdReport, cmdExportxls);
    setTabOrder(cmdExportxls, cmdExit);
    ClearGrid();
}

frmOnlineReport* frmOnlineReport::Show(const QString& kind)
{
    if (Forms::IsLoaded<frmOnlineReport>()) {
        frmOnlineReport& open = Forms::Get<frmOnlineReport>();
        if (open.Kind() == kind) {
            const int builds = open.builds_;
            ShowChild(&open);
            // Already the active window: no activation builds it.
            if (open.builds_ == builds)
                open.OpenGridRecordSetFillGrid();
            open.MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
            return &open;
        }
        Forms::Unload(&open);
        if (Forms::IsLoaded<frmOnlineReport>())
            return nullptr;
    }
    State().Params.ReportKind = kind;
    frmOnlineReport& f = Forms::Get<frmOnlineReport>();
    ShowChild(&f);
    f.MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    return &f;
}

void frmOnlineReport::FillGrid()
{
    OpenGridRecordSetFillGrid();
}

void frmOnlineReport::OpenGridRecordSetFillGrid()
{
    ++builds_;
    built_ = false;
    GuardUi(windowTitle(), [this] {
        if (const LedgerGridSource* source = LedgerGridSources::Find(kind_); source && source->Read)
            if (std::optional<LedgerGridAccount> a = source->Read())
                account_ = std::move(a);
    });
    if (!account_) {
        ClearGrid();
        return;
    }
    setWindowTitle(EditingLedger::Caption(kind_, *account_));
    WaitCursor wait;
    FlexGrid* g = MSHFlexGrid1;
    // Where the user stands, or is still to be put by the last build while its lines are counted.
    const FlexGrid::Place place = g->Standing();
    const int row = place.Row;
    const int top = place.Top;
    const bool again = g->Model()->RowsSoFar() > g->FixedRows();
    // The last build's lines and figures go before the new ones are read, and its count stops:
    // none stands under a failure told meanwhile.
    g->SetRows(g->FixedRows());
    pages_.reset();
    ClearBoxes();
    std::shared_ptr<PagedRows> pages;
    std::optional<EditingLedger::Result> built;
    const bool read = LinesMissing->Read(windowTitle(), [&] {
        // The company's own wait for another workstation's lock, on the pages' threads too.
        pages = EditingLedgerPages::Open(State().CompanyConnection.Path(), *account_,
            EditingLedgerPages::DefaultPageRows, State().CompanyConnection.BusyTimeout());
        // A ledger SQLite would sort is read whole.
        if (!pages)
            built = EditingLedger::Build(State().CompanyConnection, *account_);
    });
    if (!read)
        return LinesNotRead();
    if (pages) {
        built_ = true;
        BindPages(pages, row, top, again);
        return;
    }
    built_ = true;
    if (built->Lines.RecordCount() == 0) {
        ClearGrid();
    } else {
        g->BindRecordset(std::move(built->Lines), EditingLedger::MoneyColumns());
        GridDimensions();
        g->SetTopRow(top);
        g->SetCurrentCell(std::clamp(row, 1, g->Rows() - 1), 1);
    }
    ShowFigures(built->Sums);
}

void frmOnlineReport::BindPages(const std::shared_ptr<PagedRows>& pages, int row, int top, bool again)
{
    FlexGrid* g = MSHFlexGrid1;
    pages_ = pages;
    PagedRows* p = pages.get();
    Connect(p, &PagedRows::Grown, this, [this, p] {
        if (p == pages_.get() && p->Counted())
            ShowCounted();
    });
    // Built again on the row it stood on; an export reads them again itself.
    Connect(
        p, &PagedRows::Changed, this,
        [this, p] {
            if (p == pages_.get() && !exporting_)
                OpenGridRecordSetFillGrid();
        },
        Qt::QueuedConnection);
    Connect(
        p, &PagedRows::Failed, this,
        [this, p] {
            if (p != pages_.get() || exporting_)
                return;
            if (const std::optional<DbError> e = p->Failure())
                LinesMissing->Failed(windowTitle(), *e);
            else
                LinesMissing->Tell(QString());
            LinesNotRead();
        },
        Qt::QueuedConnection);
    // Lines waited for under another workstation's lock come once it goes; meanwhile the busy box
    // stands over the window, as over every wait for a lock, and goes with the lock (an export
    // waits under its own). Given up, the lines are missing (Failed).
    Connect(p, &PagedRows::Busy, this, [this, p] {
        if (p != pages_.get() || exporting_)
            return;
        // The rows stay while the box stands, whatever is built meanwhile.
        const std::shared_ptr<PagedRows> waiting = pages_;
        waiting->WaitOutTheLock();
    });
    ClearBoxes();
    txtBalBroughtForward->setText(EditingLedgerPages::Of(*p).BroughtForward().Format());
    if (p->Counted() && p->Count() == 0) {
        ClearGrid();
        ShowCounted();
        return;
    }
    // Built again over lines shown before, the count is given a moment to end first, so that the
    // grid keeps its length rather than growing back to it.
    if (again)
        p->WaitFor(INT_MAX, 250);
    g->BindPages(pages, EditingLedger::MoneyColumns());
    GridDimensions();
    // On the row it stood on, as soon as it is counted.
    g->PlaceWhenThere(row, 1, top);
    if (p->Counted())
        ShowCounted();
}

void frmOnlineReport::ShowCounted()
{
    // Every line in the grid before the widths are fitted to them; the lines of the widest
    // values fit them again once their pages are read.
    MSHFlexGrid1->Rows();
    GridDimensions();
    const std::vector<int> fit(std::begin(FitColumns), std::end(FitColumns));
    fitPending_ = !MSHFlexGrid1->Model()->WidestRowsThere(fit);
    ShowFigures(EditingLedgerPages::Of(*pages_).Sums());
}

void frmOnlineReport::ShowFigures(const EditingLedger::Figures& f)
{
    txtBalBroughtForward->setText(f.BroughtForward.Format());
    txtDebitTot->setText(f.Debit.Format());
    txtCreditTot->setText(f.Credit.Format());
    txtBalance->setText(f.Balance.Format());
}

void frmOnlineReport::LinesNotRead()
{
    built_ = false;
    MSHFlexGrid1->SetRows(MSHFlexGrid1->FixedRows());
    pages_.reset();
    ClearGrid();
    ClearBoxes();
}

void frmOnlineReport::ClearBoxes()
{
    for (QLineEdit* b : { txtBalBroughtForward, txtDebitTot, txtCreditTot, txtBalance })
        b->clear();
}

void frmOnlineReport::GridDimensions()
{
    FlexGrid* g = MSHFlexGrid1;
    const std::vector<int>& widths = EditingLedger::ColumnWidths();
    // The fitted columns measured in one walk down the lines.
    const std::vector<int> fit(std::begin(FitColumns), std::end(FitColumns));
    const std::vector<int> longest = g->ColWidthsForLongest(fit);
    for (int c = 0; c < int(widths.size()) && c < g->Cols(); ++c) {
        int w = widths[size_t(c)];
        if (w < 0)
            continue;
        // The given widths are a floor: an amount or a date is never cut.
        if (const auto at = std::find(fit.begin(), fit.end(), c); at != fit.end())
            w = std::max(w, longest[size_t(at - fit.begin())]);
        g->SetColWidth(c, w);
    }
}

void frmOnlineReport::ClearGrid()
{
    FlexGrid* g = MSHFlexGrid1;
    const QStringList titles = EditingLedger::ColumnTitles();
    g->SetRows(1);
    g->SetCols(int(titles.size()));
    g->Clear();
    for (int c = 0; c < titles.size(); ++c)
        g->SetTextMatrix(0, c, titles[c]);
    GridDimensions();
}

void frmOnlineReport::GetNameFromGrid()
{
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    // The current row is among the lines counted so far: no need to wait for the rest.
    if (row < g->FixedRows() || row >= g->Model()->RowsSoFar())
        return;
    Tag = g->TextMatrix(row, 2);
    const QString type = g->TextMatrix(row, 1);
    // The line opens its own document: the serial alone may name another one by now.
    DrillDown::Shown shown;
    if (const RecordCells cells = g->BoundRecord(row); !cells.empty() && account_)
        shown = [cells, code = account_->Code](const Database& db) {
            return EditingLedger::LinesOf(db, code, CellOf(cells, QStringLiteral("Type")).ToText(),
                CellOf(cells, QStringLiteral("SrNo")).ToInt())
                .HoldsRow(cells, EditingLedger::RunningColumns());
        };
    bool changed = false;
    GuardUi(windowTitle(),
        [&] { DrillDown::Open(DrillDown::Opener::OnLineReport, this, type, Tag, shown, &changed); });
    if (changed)
        OpenGridRecordSetFillGrid();
}

void frmOnlineReport::Print()
{
    if (!account_ || !LinesMissing->Allow(windowTitle()))
        return;
    WaitCursor wait;
    ReportRunner& r = CrystalReport1;
    try {
        {
            // The grid reads its lines from the ledger; the report reads them from the table.
            Transaction tx(State().CompanyConnection);
            EditingLedger::FillTable(State().CompanyConnection, *account_);
            tx.Commit();
        }
        r.SetTitle();
        r.Control.ClearSortFields(0, 1);
        r.GetSubHeaderMain(QStringLiteral("Ledger Reports"));
        r.GetSubHeader(ReportRunner::PeriodText(account_->From, account_->To));
        r.Control.Connect = State().ReportConnectString;
        r.SetReportFile(QStringLiteral("80.rpt"));
        r.PrintDirect(windowTitle(), 1);
    } catch (const DbError& e) {
        Tell(e, windowTitle());
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::None, windowTitle());
    }
}

void frmOnlineReport::Export()
{
    if (!account_ || !LinesMissing->Allow(windowTitle()))
        return;
    exporting_ = true;
    GuardUi(windowTitle(), [this] {
        ExportGridToExcel(*MSHFlexGrid1, State().CompanyName, QStringLiteral("Editing Entry"),
            ReportRunner::PeriodText(account_->From, account_->To), [this] {
                // Lines changed under the export: the grid built again, on the same row.
                OpenGridRecordSetFillGrid();
                return built_ && !MSHFlexGrid1->RowsChanged();
            });
    });
    exporting_ = false;
    // A change met after the last line was read.
    if (MSHFlexGrid1->RowsChanged())
        OpenGridRecordSetFillGrid();
}

void frmOnlineReport::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        event->accept();
        GuardUi(windowTitle(), [this] {
            // The balance-sheet preview goes with the grid; opened from it, the grid brings it back
            // built afresh.
            if (QWidget* preview = DrillDown::LoadedWindow(QStringLiteral("frmBalansheetPreview")))
                Forms::Unload(preview);
            if (const LedgerGridSource* source = LedgerGridSources::Find(kind_); source && source->Closed)
                source->Closed();
        });
    });
}

bool frmOnlineReport::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == MSHFlexGrid1 && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                GetNameFromGrid();
                return true;
            }
            if (key == Qt::Key_Escape) {
                FrameOf(this)->close();
                return true;
            }
        }
        if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            if (MSHFlexGrid1->SetCurrentCellAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                GetNameFromGrid();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmOnlineReport::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        if (placed_)
            return;
        placed_ = true;
        PlaceNearlyFull(this, 200, QSize(Twips(14000), Twips(8000)));
        // Built as it loaded; built again on every return to it.
        OnComingBack(this, [this] { OpenGridRecordSetFillGrid(); });
        MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
}
