#include "books/frmOnLine.h"

#include "common/DrillDown.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "common/MissingLines.h"
#include "db/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString OnLineTitle = QStringLiteral("On-Line Search...");

} // namespace

frmOnLine::frmOnLine()
{
    setObjectName(QStringLiteral("frmOnLine"));
    setWindowTitle(OnLineTitle);
    LinesMissing = new MissingLines(this, [this] { FillGrid(); });
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(45), Twips(15), Twips(45), Twips(45));
    layout->addWidget(LinesMissing);
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addWidget(cmdExit);

    MSHFlexGrid1->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });

    // The key and the calling report's choices are taken once, now.
    mode_ = State().Params.OnLineMode;
    GuardUi(OnLineTitle, [&] {
        if (const OnLineMode* m = OnLineModes::Find(mode_); m && m->Query)
            query_ = m->Query();
    });
    FillGrid();
    // The rows read when the window loaded stand until another window has been active.
    OnActiveAgain(this, [this] { FillGrid(); });
}

frmOnLine* frmOnLine::Open(const QString& mode)
{
    if (Forms::IsLoaded<frmOnLine>())
        Forms::Unload<frmOnLine>();
    State().Params.OnLineMode = mode;
    frmOnLine& f = Forms::Get<frmOnLine>();
    ShowChild(&f);
    f.MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    return &f;
}

void frmOnLine::FillGrid()
{
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    Recordset rs;
    const bool read = LinesMissing->Read(OnLineTitle, [&] {
        if (query_ && !query_->Sql.isEmpty())
            rs = Recordset::Open(State().CompanyConnection, query_->Sql, query_->Params);
    });
    if (!read || rs.RecordCount() == 0) {
        // Unbound and empty, as a grid that never had rows: one empty line below the titles.
        g->SetFixedCols(1);
        g->SetCols(2);
        g->SetRows(2);
        g->Clear();
        g->SetCurrentCell(1, 1);
        return;
    }
    g->SetFixedCols(1);
    g->BindRecordset(rs, query_->MoneyColumns, query_->DateColumns);
    LoadGridDimensions();
    g->SetCurrentCell(std::clamp(row, 1, g->Rows() - 1), 1);
}

void frmOnLine::LoadGridDimensions()
{
    MSHFlexGrid1->SetColWidth(0, 250);
}

void frmOnLine::GetNameFromGrid()
{
    if (LinesMissing->Missing())
        return;
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    const bool onRow = row >= g->FixedRows() && row < g->Rows() && g->Cols() > 1;
    // The row opens its own document: the serial alone may name another one by now. The report's
    // query, read again, still gives the row as it was shown while it stands.
    std::function<bool(const Database&)> shown;
    if (const RecordCells cells = onRow ? g->BoundRecord(row) : RecordCells(); !cells.empty() && query_)
        shown = [cells, query = *query_](const Database& db) {
            return Recordset::Open(db, query.Sql, query.Params).HoldsRow(cells);
        };
    OpenEntry(onRow ? g->TextMatrix(row, 1) : QString(), shown);
}

void frmOnLine::OpenEntry(const QString& serial, const std::function<bool(const Database&)>& shown)
{
    Tag = serial;
    const OnLineMode* m = OnLineModes::Find(mode_);
    if (!m || !Forms::HasFactory(m->EntryWindow))
        return;
    // A window opened for the line shows the line's document or does not stay: one kept out by a
    // lock as it loaded (a blank entry in its place), or whose document was deleted elsewhere,
    // closes again. One the user had open keeps what it showed.
    const bool wasOpen = DrillDown::LoadedWindow(m->EntryWindow) != nullptr;
    QPointer<QWidget> entry;
    bool found = false;
    bool changed = false;
    GuardUi(OnLineTitle, [&] {
        entry = Forms::GetByName(m->EntryWindow);
        if (!entry)
            return;
        const QPointer<MasterFormProtocol> entries = entry->findChild<MasterFormProtocol*>();
        if (!wasOpen && entries && entries->ReadingAgain())
            return;
        ShowChild(entry);
        CentreInMainWindow(entry, m->OffsetTwips);
        if (entries && shown)
            entries->ExpectShown([&shown, &changed](const Database& db) {
                const bool stands = shown(db);
                changed = !stands;
                return stands;
            });
        found = m->Find && m->Find(entry, Tag);
        if (entries)
            entries->ExpectShown({});
    });
    if (entry && !found && !wasOpen)
        Forms::Unload(entry);
    if (changed)
        FillGrid();
}

bool frmOnLine::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == MSHFlexGrid1 && event->type() == QEvent::KeyPress) {
            // On the key going down: a key still held from the report's button is not taken
            // for a choice in the grid.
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
            // The row under the pointer, whatever row was current before.
            MSHFlexGrid1->SetCurrentCellAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            GetNameFromGrid();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmOnLine::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        if (!placed_) {
            placed_ = true;
            Place();
        }
    });
}

void frmOnLine::Place()
{
    QMdiArea* area = MainArea();
    QWidget* frame = FrameOf(this);
    if (!area || frame == this)
        return;
    const QSize client = area->viewport()->size();
    const int height = client.height() < Twips(6500) ? Twips(6500) : client.height() - Twips(400);
    const int width = client.width() < Twips(11500) ? Twips(11500) : client.width() - Twips(300);
    const int left = client.width() < Twips(11500) ? Twips(190) : (client.width() - width) / 2;
    frame->setGeometry(left, Twips(200), width, height);
}
