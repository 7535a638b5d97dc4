/*
 * Shows the accounts as a tree, with the chosen account's ledger rows in a grid and its figures in
 * the status bar. A change of the current node runs OpenGridRecordSetFillGrid, which clears the
 * right-hand side and fills it again if the node is an account. Enter or a double click goes
 * through the event filter to GetNameFromGrid, which opens the document of the current grid row
 * and refills the grid if something changed. The tree items themselves carry the code and level
 * these steps read.
 */
#include "books/frmAccountTreeView.h"

#include "books/AccountTree.h"
#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/MissingLines.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Tree-View Account ");
const QString BooksClosed = QStringLiteral("BooksClosed");
const QString BooksOpened = QStringLiteral("BooksOpened");
const QString BooksAccount = QStringLiteral("BooksAccount");
// Data kept on column 0 of each tree item. AddNodes writes the code and level that the grid is
// later filled by; SetImage writes the picture's key.
constexpr int CodeRole = Qt::UserRole;
constexpr int LevelRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;

// The three small pictures: a closed book, an open book, a ledger page.
QIcon Image(const QString& key)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 40, 20), 1));
    if (key == BooksAccount) {
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 10, 14);
        // y takes 4, 7 and 10, which rules three lines on the page.
        for (int y = 4; y <= 12; y += 3)
            p.drawLine(5, y, 11, y);
    } else if (key == BooksOpened) {
        p.setBrush(QColor(250, 240, 200));
        p.drawPolygon(QPolygon({ QPoint(1, 4), QPoint(8, 6), QPoint(8, 14), QPoint(1, 12) }));
        p.drawPolygon(QPolygon({ QPoint(15, 4), QPoint(8, 6), QPoint(8, 14), QPoint(15, 12) }));
    } else {
        p.setBrush(QColor(150, 60, 40));
        p.drawRect(3, 2, 10, 12);
        p.setBrush(QColor(250, 240, 200));
        p.drawRect(11, 3, 2, 10);
    }
    return QIcon(pm);
}

void SetImage(QTreeWidgetItem* node, const QString& key)
{
    // Painted once, on the first call, and shared by the nodes after that. That call has to come
    // after the application object exists, as a QPixmap cannot be made before it.
    static const QHash<QString, QIcon> icons { { BooksClosed, Image(BooksClosed) },
        { BooksOpened, Image(BooksOpened) }, { BooksAccount, Image(BooksAccount) } };
    node->setIcon(0, icons.value(key));
    // The key is stored beside the icon because a QIcon cannot tell which picture it was made
    // from; ImageKey reads it back.
    node->setData(0, ImageRole, key);
}

void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<AccountTree::Node>& nodes)
{
    for (const AccountTree::Node& n : nodes) {
        // A null parent puts the item at the top of the tree. The item belongs to its parent or
        // the tree from here on, and a node without children ends the recursion.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.Text);
        item->setData(0, CodeRole, n.Code);
        item->setData(0, LevelRole, int(n.Kind));
        SetImage(item, n.Kind == AccountTree::Node::Level::Account ? BooksAccount : BooksClosed);
        AddNodes(item, tree, n.Children);
    }
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmAccountTreeView::frmAccountTreeView()
{
    setObjectName(QStringLiteral("frmAccountTreeView"));
    setWindowTitle(Title);

    MenuBar = new QMenuBar(this);
    QMenu* file = MenuBar->addMenu(QStringLiteral("&File"));
    mnuExit = file->addAction(QStringLiteral("&Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setExpandsOnDoubleClick(false);
    TreeView1->setFixedWidth(Twips(3000));
    // Long names scroll rather than being cut short.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The tree's one column is also its last, and a stretched last section would override the
    // resize mode just set.
    TreeView1->header()->setStretchLastSection(false);
    LinesMissing = new MissingLines(this, [this] { OpenGridRecordSetFillGrid(); });
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        Panels[i] = new QLabel(StatusBar1);
        Panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        Panels[i]->setFrameShape(QFrame::StyledPanel);
        Panels[i]->setFixedWidth(Twips(i == 0 ? 3000 : 2150));
        StatusBar1->addWidget(Panels[i]);
    }

    auto* panes = new QHBoxLayout;
    panes->setSpacing(Twips(50));
    panes->addWidget(TreeView1);
    auto* lines = new QVBoxLayout;
    lines->addWidget(LinesMissing);
    lines->addWidget(MSHFlexGrid1, 1);
    panes->addLayout(lines, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setMenuBar(MenuBar);
    page->addLayout(panes, 1);
    page->addWidget(StatusBar1);

    Connect(mnuExit, &QAction::triggered, this, [this] { FrameOf(this)->close(); });
    Connect(
        TreeView1, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* n) { SetImage(n, BooksOpened); });
    Connect(
        TreeView1, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* n) { SetImage(n, BooksClosed); });
    Connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { OpenGridRecordSetFillGrid(); });
    // Keys reach the widget that has the focus, but mouse events of an item view reach its
    // viewport, so the grid is watched in both places.
    for (QWidget* w : { static_cast<QWidget*>(TreeView1), static_cast<QWidget*>(MSHFlexGrid1) })
        w->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);

    GuardUi(Title, [this] { BuildTree(); });
    ClearGrid();
    // Back from an opened document: the grid and figures read afresh.
    OnActiveAgain(this, [this] { OpenGridRecordSetFillGrid(); });
    TreeView1->setFocus();
}

QString frmAccountTreeView::ImageKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, ImageRole).toString() : QString();
}

void frmAccountTreeView::BuildTree()
{
    // Built once: what is added later shows when the view is opened again.
    AddNodes(nullptr, TreeView1, AccountTree::Build(State().CompanyConnection));
    TreeView1->setRootIsDecorated(TreeView1->topLevelItemCount() > 0);
}

void frmAccountTreeView::ClearGrid()
{
    FlexGrid* g = MSHFlexGrid1;
    // An empty grid has two columns. GetNameFromGrid asks for three, so nothing can be opened from
    // it.
    g->SetFixedCols(1);
    g->SetCols(2);
    g->SetRows(2);
    g->Clear();
}

void frmAccountTreeView::GridDimensions()
{
    const std::vector<int> widths = AccountTree::ColumnWidths();
    for (int c = 0; c < int(widths.size()) && c < MSHFlexGrid1->Cols(); ++c)
        MSHFlexGrid1->SetColWidth(c, widths[size_t(c)]);
}

void frmAccountTreeView::OpenGridRecordSetFillGrid()
{
    // A node with members, or none, shows nothing; any other node is an account, by its code.
    const QTreeWidgetItem* node = TreeView1->currentItem();
    // Having no children is not enough: a group without members has none either, and its code must
    // not be looked up as an account's.
    const bool account = node && node->childCount() == 0
        && node->data(0, LevelRole).toInt() == int(AccountTree::Node::Level::Account);
    // Read before ClearGrid, which cuts the grid to two rows and could lose the place.
    const int row = MSHFlexGrid1->Row();
    ClearGrid();
    // Panels[0] is left as it is; panels 1 to 4 take texts 0 to 3 below.
    for (int i = 1; i < 5; ++i)
        Panels[i]->clear();
    if (!account) {
        LinesMissing->Clear();
        return;
    }
    const qint64 code = node->data(0, CodeRole).toLongLong();
    LinesMissing->Read(Title, [&] {
        const Database& db = State().CompanyConnection;
        // Lives to the end of the lambda, so it spans the reading of both the rows and the
        // figures.
        const ReadSnapshot reads(db);
        Recordset rs = Recordset::Open(db, AccountTree::RowsSql(), { AccountTree::JournalEntry, code });
        // The figures are read before the grid is bound, so if reading them throws, grid and
        // panels both stay empty rather than half filled.
        const QStringList texts = AccountTree::PanelTexts(AccountTree::AccountFigures(db, code));
        if (rs.RecordCount() > 0) {
            MSHFlexGrid1->BindRecordset(std::move(rs), {}, { QStringLiteral("TrnDate") });
            GridDimensions();
            // Goes back to the row that was current, or the nearest one left: row 7 in a grid that
            // now has 5 rows becomes 4. std::clamp needs an upper bound of at least 1, so this is
            // done only when there are records.
            MSHFlexGrid1->SetCurrentCell(std::clamp(row, 1, MSHFlexGrid1->Rows() - 1), 1);
        }
        for (int i = 1; i < 5; ++i)
            Panels[i]->setText(texts[i - 1]);
    });
}

void frmAccountTreeView::GetNameFromGrid()
{
    if (LinesMissing->Missing())
        return;
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    // Passes over the heading rows and a row past the end. The serial is read from column 2, hence
    // the three columns.
    if (row < g->FixedRows() || row >= g->Rows() || g->Cols() < 3)
        return;
    const QString type = g->TextMatrix(row, 1).trimmed();
    const QString serial = g->TextMatrix(row, 2);
    // The row opens its own document: the serial alone may name another one by now.
    DrillDown::Shown shown;
    // The cells and the account code are captured by value, so the check does not depend on the
    // grid or the tree's current node when it is called. Without a bound record `shown` stays
    // empty.
    if (const RecordCells cells = g->BoundRecord(row); !cells.empty()) {
        const QTreeWidgetItem* node = TreeView1->currentItem();
        const qint64 code = node ? node->data(0, CodeRole).toLongLong() : 0;
        shown = [cells, code](const Database& db) {
            return AccountTree::RowsOf(db, code, CellOf(cells, QStringLiteral("Type")).ToText(),
                CellOf(cells, QStringLiteral("SrNo")).ToInt())
                .HoldsRow(cells);
        };
    }
    bool changed = false;
    GuardUi(
        Title, [&] { DrillDown::Open(DrillDown::Opener::TreeView, this, type, serial, shown, &changed); });
    if (changed)
        OpenGridRecordSetFillGrid();
}

bool frmAccountTreeView::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        const bool tree = watched == TreeView1;
        if ((tree || watched == MSHFlexGrid1)
            && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = IsEnter(key->key());
            const bool escape = tree && key->key() == Qt::Key_Escape;
            if (!enter && !escape)
                return QWidget::eventFilter(watched, event);
            // On the key going down here: the release of a key pressed elsewhere (the Enter that
            // answered a box over the view, or that opened it) chooses nothing.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
                // Enter in the tree opens the current grid row's document and then closes the
                // view; in the grid it opens the document and the view stays. Escape gets here
                // from the tree alone and just closes. A key held down acts once, as its repeats
                // are swallowed.
                if (enter)
                    GetNameFromGrid();
                if (tree)
                    FrameOf(this)->close();
            }
            return true;
        }
        if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            // GetNameFromGrid works on the current row, so the cell under the pointer is made
            // current first. The event's position is already in the viewport's coordinates.
            MSHFlexGrid1->SetCurrentCellAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            GetNameFromGrid();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    });
}
