/*
 * Shows the groups in their stored order and moves the selected one up or down a place. The grid
 * itself holds the working order: filling it writes the groups into rows from 1 on, and a move
 * swaps the texts of two neighbouring rows. SaveGroupSequence then reads the codes back from top
 * to bottom and hands the whole list to GroupSequence::Save. Row 0 is the title row, so the groups
 * stand in rows 1 to GroupRows(). One column table serves the headings, the widths, the reading
 * and the writing.
 */
#include "masters/frmGroupSequenceMaster.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/LineColumns.h"
#include "db/ProgramState.h"
#include "masters/GroupSequence.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Title = GroupSequence::Title;
using SequenceRow = GroupSequence::Row;

// Column 1 numbers the rows: the order that will be stored.
const LineTable<SequenceRow>& SequenceColumns()
{
    // The constructor adds these widths up again for the grid's minimum size (8950 twips), so a
    // width changed here must be changed there too.
    static const LineTable<SequenceRow> table({
        { QString(), 0 },
        { QStringLiteral("Sequence"), 850 },
        { QStringLiteral("Group Name"), 4700, false, &SequenceRow::GroupName },
        { QStringLiteral("Category Name"), 2200, false, &SequenceRow::CategoryName },
        { QStringLiteral("Group Code"), 1200, false, &SequenceRow::Code },
    });
    return table;
}

// The function builds its table on the first call, so the count is ready wherever this constant
// stands in the start-up order.
const int Cols = int(SequenceColumns().Columns().size());
constexpr int ColSequence = 1;
} // namespace

frmGroupSequenceMaster::frmGroupSequenceMaster()
    : FlexGrid1(new FlexGrid(this))
    , cmdUp(new QPushButton(QStringLiteral("&Up"), this))
    , cmdDown(new QPushButton(QStringLiteral("&Down"), this))
    , cmdExit(new QPushButton(QStringLiteral("E&xit"), this))
{
    setObjectName(QStringLiteral("frmGroupSequenceMaster"));
    setWindowTitle(QStringLiteral("Group Sequence Master"));
    FlexGrid1->setObjectName(QStringLiteral("FlexGrid1"));
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : { cmdUp, cmdDown, cmdExit })
        b->setAutoDefault(true);
    // The same 300 goes into the minimum height below, which leaves room for 14 rows of this size.
    FlexGrid1->verticalHeader()->setDefaultSectionSize(Twips(300));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUp);
    buttons->addWidget(cmdDown);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FlexGrid1, 1);
    layout->addLayout(buttons);
    // The child window takes its layout's size: the grid shows every column whole.
    FlexGrid1->setMinimumSize(Twips(850 + 4700 + 2200 + 1200) + 24, Twips(300) * 14);

    Connect(cmdUp, &QPushButton::clicked, this, [this] { GuardUi(Title, [this] { MoveUp(); }); });
    Connect(cmdDown, &QPushButton::clicked, this, [this] { GuardUi(Title, [this] { MoveDown(); }); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });

    SetGroupSequenceGridTitles();
    GuardUi(Title, [this] { FillGroupSequenceGrid(); });
}

void frmGroupSequenceMaster::SetGroupSequenceGridTitles()
{
    FlexGrid1->SetCols(Cols);
    // The titles go into row 0, so that row must exist first; a grid already filled keeps its
    // rows.
    if (FlexGrid1->Rows() < 1)
        FlexGrid1->SetRows(1);
    const auto& columns = SequenceColumns().Columns();
    for (int c = 0; c < Cols; ++c) {
        FlexGrid1->SetColWidth(c, columns[size_t(c)].WidthTwips);
        FlexGrid1->SetTextMatrix(0, c, columns[size_t(c)].Title);
        FlexGrid1->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void frmGroupSequenceMaster::FillGroupSequenceGrid()
{
    const auto rows = GroupSequence::Read(State().CompanyConnection);
    FlexGrid1->SetRows(1 + int(rows.size()));
    // The order shown is the stored order; the row numbers are what will be stored.
    for (int r = 0; r < int(rows.size()); ++r) {
        WriteGroup(r + 1, rows[size_t(r)]);
        FlexGrid1->SetTextMatrix(r + 1, ColSequence, QString::number(r + 1));
    }
    SetGroupSequenceGridTitles();
    if (!rows.empty())
        SelectAcross(1);
}

int frmGroupSequenceMaster::GroupRows() const
{
    return FlexGrid1->Rows() - 1;
}

void frmGroupSequenceMaster::SelectAcross(int row)
{
    FlexGrid1->SetCurrentCell(row, 1);
    auto* model = FlexGrid1->model();
    // The grid counts its title row and the model does not: grid row 3 is model row 2. Columns
    // have the same number in both.
    const QModelIndex from = model->index(row - 1, 1), to = model->index(row - 1, Cols - 1);
    FlexGrid1->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
    FieldOrder::FocusIfAble(FlexGrid1);
}

void frmGroupSequenceMaster::Exchange(int a, int b)
{
    // The sequence numbers stay with their rows.
    const SequenceRow kept = GroupAt(a);
    // Row `a` is overwritten here, which is why its group was copied first. Selecting the new row
    // is left to the callers.
    WriteGroup(a, GroupAt(b));
    WriteGroup(b, kept);
}

void frmGroupSequenceMaster::MoveUp()
{
    if (!CheckWriteAccess(Title))
        return;
    const int row = GroupRows() > 0 ? FlexGrid1->Row() : 0;
    // Scrolls back when fewer than two rows would show above the new place. Row 5 with top row 4:
    // 4 > 2, so row 2 becomes the top and the group lands in row 4.
    if (row > 2 && FlexGrid1->TopRow() > row - 3)
        FlexGrid1->SetTopRow(row - 3);
    if (row < 2) {
        MsgBox(
            QStringLiteral("You Are Already On The First Row..."), MsgButtons::Ok, MsgIcon::Critical, Title);
        // Row 0 stands for an empty grid, which has nothing to select.
        if (row >= 1)
            SelectAcross(row);
    } else {
        Exchange(row, row - 1);
        SelectAcross(row - 1);
    }
    SaveGroupSequence();
}

void frmGroupSequenceMaster::MoveDown()
{
    if (!CheckWriteAccess(Title))
        return;
    const int row = GroupRows() > 0 ? FlexGrid1->Row() : 0;
    // Row 11 makes row 2 the top one, row 12 makes it row 3, so the moved group stays near the
    // tenth visible line.
    if (row > 10)
        FlexGrid1->SetTopRow(row - 9);
    // There must be a group below: of 5 groups, rows 1 to 4 can move, while row 5 gets the
    // message.
    if (row >= 1 && row < GroupRows()) {
        Exchange(row, row + 1);
        SelectAcross(row + 1);
    } else {
        MsgBox(
            QStringLiteral("You Are Already On The Last Row..."), MsgButtons::Ok, MsgIcon::Critical, Title);
        if (row >= 1)
            SelectAcross(row);
    }
    SaveGroupSequence();
}

void frmGroupSequenceMaster::SaveGroupSequence()
{
    QStringList codes;
    for (int r = 1; r <= GroupRows(); ++r)
        codes << GroupAt(r).Code;
    // Column 1 holds 1..n in row order, so the codes' order is the order stored.
    GroupSequence::Save(State().CompanyConnection, codes);
}

GroupSequence::Row frmGroupSequenceMaster::GroupAt(int row) const
{
    // The cells are the only copy of a group between reading and saving, so the texts shown are
    // what is moved and stored.
    return SequenceColumns().Read([&](int c) { return FlexGrid1->TextMatrix(row, c); });
}

void frmGroupSequenceMaster::WriteGroup(int row, const GroupSequence::Row& group)
{
    const QStringList cells = SequenceColumns().Cells(group);
    // Starts at column 2 so that the row number stays where it is during an exchange.
    for (int c = ColSequence + 1; c < Cols; ++c)
        FlexGrid1->SetTextMatrix(row, c, cells[c]);
}
