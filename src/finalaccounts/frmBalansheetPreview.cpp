/*
 * Shows the stored balance sheet in a six-column grid, totals both sides and leads from an account
 * to its ledger. FillGrid reads the table into one flat list of cells, hands it to the grid whole,
 * and GridTotals then adds up the text of the grid. Selecting a cell puts its account name in a
 * hidden box; Enter or a double click turns that name into a code in a second hidden box and opens
 * the ledger. Closing the window also unloads that ledger, with a flag raised meanwhile so that
 * the ledger can tell why it is closing.
 */
#include "finalaccounts/frmBalansheetPreview.h"

#include "books/frmOnlineReport.h"
#include "common/ExportGridToExcel.h"
#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "finalaccounts/BalanceSheet.h"
#include "finalaccounts/frmBalanceSheetReport.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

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

// Columns: group, account, amount on each side.
constexpr int Cols = 6;
// In twips; each side adds up to 2500 + 2900 + 1500 = 6900, and the side headings take their
// widths from the same figures.
constexpr int Widths[Cols] = { 2500, 2900, 1500, 2500, 2900, 1500 };
// One flag for the whole program, raised just around the Unload in closeEvent and read through
// ClosingLedger.
bool closingLedger = false;

// A zero amount shows as a blank cell; GridTotals counts text it can't read as an amount as zero.
QString AmountText(const Money& m)
{
    return m.IsZero() ? QString() : m.Format();
}

} // namespace

frmBalansheetPreview::frmBalansheetPreview()
{
    setObjectName(QStringLiteral("frmBalansheetPreview"));
    setWindowTitle(QStringLiteral("BalanceSheet"));

    lblTitle = TitleLabel(this, QStringLiteral("Balance Sheet"));
    lblLiabilities = Named(new QLabel(QStringLiteral("Libilities"), this), "lblLiabilities");
    lblAssets = Named(new QLabel(QStringLiteral("Assets"), this), "lblAssets");
    for (QLabel* l : { lblLiabilities, lblAssets }) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");
    // Key presses reach the grid itself and mouse events its viewport, so the filter has to sit on
    // both.
    MSHFlexGrid1->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the tooltip would
    // not follow the pointer.
    MSHFlexGrid1->viewport()->setMouseTracking(true);

    lblTotDebit = new QLabel(QStringLiteral("Libilities Totals :"), this);
    lblTotCredit = new QLabel(QStringLiteral("Assets Totals :"), this);
    txtTotDebit = Named(new QLineEdit(this), "txtTotDebit");
    txtTotCredit = Named(new QLineEdit(this), "txtTotCredit");
    for (QLineEdit* b : { txtTotDebit, txtTotCredit }) {
        ShowOnly(b);
        BalanceBox(b);
        b->setAlignment(Qt::AlignRight);
    }
    lbDiffrentAmt = Named(new QLabel(this), "lbDiffrentAmt");
    cmdExportxls = EnterButton(this, QStringLiteral("&Export"), "cmdExportxls");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    txtSearchAccName = Named(new QLineEdit(this), "txtSearchAccName");
    txtSearchAccCode = Named(new QLineEdit(this), "txtSearchAccCode");
    // These two boxes carry the chosen account to the ledger grid and are not meant for typing.
    txtSearchAccName->hide();
    txtSearchAccCode->hide();

    // Each side's heading stands over its own three columns, not over half the window: the grid's
    // columns keep their widths when the window is wider.
    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    // The grid's columns start inside its frame, so the headings are moved in by the same width.
    heads->addSpacing(MSHFlexGrid1->frameWidth());
    heads->addWidget(lblLiabilities);
    heads->addWidget(lblAssets);
    heads->addStretch(1);
    lblLiabilities->setFixedWidth(Twips(Widths[0] + Widths[1] + Widths[2]));
    lblAssets->setFixedWidth(Twips(Widths[3] + Widths[4] + Widths[5]));
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(lblTotDebit);
    totals->addWidget(txtTotDebit);
    totals->addStretch(2);
    totals->addWidget(lblTotCredit);
    totals->addWidget(txtTotCredit);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbDiffrentAmt, 1);
    bottom->addWidget(cmdExportxls);
    bottom->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Twips(45), Twips(60), Twips(70), Twips(60));
    page->addWidget(lblTitle);
    page->addLayout(heads);
    page->addWidget(MSHFlexGrid1, 1);
    page->addLayout(totals);
    page->addLayout(bottom);

    setTabOrder(MSHFlexGrid1, cmdExportxls);
    setTabOrder(cmdExportxls, cmdExit);
    Connect(cmdExportxls, &QPushButton::clicked, this, [this] { Export(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });

    GridDimAndTitle();
    GuardUi(windowTitle(), [this] { FillGrid(); });
    // Connected after the first fill, so that fill does not run SelChange. The connection belongs
    // to the present selection model; setting another model on the grid would replace that object
    // and leave SelChange without its signal.
    Connect(
        MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelChange(); });
}

void frmBalansheetPreview::Export()
{
    const QString asOn = Forms::IsLoaded<frmBalanceSheetReport>()
        ? BalanceSheet::SubHeader(Forms::Get<frmBalanceSheetReport>().dtTo->Value())
        : QString();
    GuardUi(windowTitle(), [&] {
        ExportGridToExcel(*MSHFlexGrid1, State().CompanyName, QStringLiteral("Balance Sheet"), asOn);
    });
}

void frmBalansheetPreview::GridDimAndTitle()
{
    FlexGrid* g = MSHFlexGrid1;
    g->SetCols(Cols);
    // Just the heading row for now; FillGrid replaces the whole content, heading row included.
    g->SetRows(1);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    for (int c = 0; c < Cols; ++c) {
        g->SetColWidth(c, Widths[c]);
        g->SetColAlignment(
            c, (c == 2 || c == 5) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void frmBalansheetPreview::FillGrid()
{
    FlexGrid* g = MSHFlexGrid1;
    const Database& db = State().CompanyConnection;
    // The list starts with six empty cells for the heading row, which is why the row count starts
    // at 1. Each record adds three cells for each side, so the list stays at rows times Cols.
    std::vector<QString> cells(Cols, QString());
    // Positions are gathered here and applied after Assign, when those rows exist in the grid.
    std::vector<std::pair<int, int>> bold;
    int rows = 1;
    Statement st
        = db.Query(QStringLiteral("SELECT DebitGroupName, DebitGroupTotal, DebitAccName, DebitAmount, "
                                  "CreditGroupName, CreditGroupTotal, CreditAccName, CreditAmount FROM ")
            + BalanceSheet::Table + QStringLiteral(" ORDER BY RowNo"));
    while (st.Step()) {
        // The order matters: Debit fills columns 0 to 2 and Credit columns 3 to 5.
        for (const char* side : { "Debit", "Credit" }) {
            const QString s = QString::fromLatin1(side);
            const QString group = st.GetText(s + QStringLiteral("GroupName"));
            // Gives the side's first column as first % Cols. In the first record Debit starts at
            // cell 6, so column 0, and Credit at cell 9, so column 3; the bold cells are then 0
            // and 2, or 3 and 5.
            const int first = int(cells.size());
            cells.push_back(group);
            cells.push_back(st.GetText(s + QStringLiteral("AccName")));
            // A group name makes this side of the row a heading, which shows the group's total
            // instead of an account's amount. Each side is judged by itself, so a heading on the
            // left can stand beside an account on the right.
            cells.push_back(AmountText(group.isEmpty() ? st.GetMoney(s + QStringLiteral("Amount"))
                                                       : st.GetMoney(s + QStringLiteral("GroupTotal"))));
            if (!group.isEmpty()) {
                bold.push_back({ rows, first % Cols });
                bold.push_back({ rows, first % Cols + 2 });
            }
        }
        ++rows;
    }
    g->Model()->Assign(rows, Cols, std::move(cells));
    for (const auto& [r, c] : bold)
        g->SetCellBold(r, c, true);
    if (rows > 1)
        GridTotals();
}

// Sums what the grid displays, not the table. A heading of 500 over accounts of 300 and 200 gives
// 500; counting the heading too would give 1000.
void frmBalansheetPreview::GridTotals()
{
    FlexGrid* g = MSHFlexGrid1;
    Money left, right;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        // Account lines only: a heading's amount is its group's total.
        if (g->TextMatrix(r, 0).isEmpty())
            left += Money::FromText(g->TextMatrix(r, 2)).value_or(Money());
        if (g->TextMatrix(r, 3).isEmpty())
            right += Money::FromText(g->TextMatrix(r, 5)).value_or(Money());
    }
    txtTotDebit->setText(left.Format());
    txtTotCredit->setText(right.Format());
    // Assets of 1000 against liabilities of 900 give 100, and the reverse gives -100; when both
    // sides agree the label is cleared.
    const Money difference = right - left;
    lbDiffrentAmt->setText(
        difference.IsZero() ? QString() : QStringLiteral(" Difftent Amount: ") + difference.ToText());
}

// An amount cell stands for the account to its left, so column 2 reads column 1 and column 5 reads
// column 4. Group columns and the heading row clear the name, and OpenLedger then does nothing.
void frmBalansheetPreview::SelChange()
{
    FlexGrid* g = MSHFlexGrid1;
    const int r = g->Row();
    const int c = g->Col();
    QString name;
    if (r >= g->FixedRows() && r < g->Rows()) {
        if (c == 1 || c == 4)
            name = g->TextMatrix(r, c);
        else if (c == 2 || c == 5)
            name = g->TextMatrix(r, c - 1);
    }
    txtSearchAccName->setText(name);
}

void frmBalansheetPreview::OpenLedger()
{
    const QString name = txtSearchAccName->text();
    if (name.isEmpty())
        return;
    // The name is bound as a parameter, so a quote inside an account name does not break the
    // statement.
    const Value code = State().CompanyConnection.Scalar(
        QStringLiteral("SELECT Code FROM tbl_AccountMaster WHERE Name = ?"), name);
    if (code.IsNull())
        return;
    // Has to be written before the ledger grid is shown, because that grid reads the chosen
    // account from these boxes.
    txtSearchAccCode->setText(QString::number(code.ToInt()));
    frmOnlineReport::Show(LedgerGridSources::BalanceToLedger);
}

bool frmBalansheetPreview::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        FlexGrid* g = MSHFlexGrid1;
        if (watched == g && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                GuardUi(windowTitle(), [this] { OpenLedger(); });
                return true;
            }
            if (key == Qt::Key_Escape) {
                FrameOf(this)->close();
                return true;
            }
        }
        if (watched == g->viewport() && event->type() == QEvent::MouseMove) {
            const QModelIndex at = g->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The index counts body rows and TextMatrix counts the heading row as well, so index
            // row 0 is text row 1.
            g->setToolTip(at.isValid() ? g->TextMatrix(at.row() + g->FixedRows(), at.column()) : QString());
        }
        if (watched == g->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            if (g->SetCurrentCellAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                // A double click on the cell that is already current raises no currentChanged, so
                // the name is refreshed here before the ledger opens.
                SelChange();
                GuardUi(windowTitle(), [this] { OpenLedger(); });
            }
            return true;
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmBalansheetPreview::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        event->accept();
        // The ledger opened from here goes with it.
        if (Forms::IsLoaded<frmOnlineReport>()) {
            frmOnlineReport& grid = Forms::Get<frmOnlineReport>();
            // A ledger grid opened for another purpose stays open. The flag also keeps a second
            // close event, arriving during the Unload, from unloading the same ledger again.
            if (grid.Kind() == LedgerGridSources::BalanceToLedger && !closingLedger) {
                closingLedger = true;
                Forms::Unload(&grid);
                closingLedger = false;
            }
        }
    });
}

bool frmBalansheetPreview::ClosingLedger()
{
    return closingLedger;
}

void frmBalansheetPreview::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        // Qt sends a show event each time the window is shown again; placing it once keeps the
        // size and position the user has given it since.
        if (placed_)
            return;
        placed_ = true;
        PlaceNearlyFull(this, 200, QSize(Twips(14000), Twips(8000)));
        MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
}
