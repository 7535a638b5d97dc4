#include "common/GridEntryEditor.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "common/ProposedText.h"
#include "common/ShowingStored.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
#include "platform/KeyRefusals.h"
#include "platform/Money.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace {
// The whole text selected with the cursor at its start: a name longer than the box shows its
// beginning, not its end with the first letters scrolled out.
void SelectFromTheStart(QLineEdit* box)
{
    box->setSelection(int(box->text().size()), -int(box->text().size()));
}
} // namespace

namespace {
const QString ToolTip = QStringLiteral("Press Escape Key To Enter / Exit Focus From A Cell.");

// The box over a figure cell takes no decimal place beyond those its column keeps, as an amount
// box does: the key is refused with the box's signal, never dropped or rounded on Enter. A figure
// the cell shows with more places keeps them.
class CellPlaces : public QValidator {
public:
    CellPlaces(QLineEdit* box, const GridEntryEditor* lines)
        : QValidator(box)
        , lines_(lines)
        , shown_(box->text())
    {
        Connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }
    State validate(QString& input, int&) const override
    {
        // What the user types, not what the editor shows (setText leaves the box unmodified).
        const auto* box = qobject_cast<const QLineEdit*>(parent());
        if (box && box->isModified()
            && AddsAPlaceBeyond(shown_, input, lines_->PlacesKept(lines_->Grid()->Col())))
            return Invalid;
        return Acceptable;
    }

private:
    const GridEntryEditor* lines_;
    QString shown_;
};
} // namespace

GridEntryEditor::GridEntryEditor(
    QWidget* form, FlexGrid* grid, QLineEdit* box, QString title, int firstTypedColumn)
    : QObject(form)
    , form_(form)
    , grid_(grid)
    , box_(box)
    , title_(std::move(title))
    , firstTyped_(firstTypedColumn)
{
    grid_->setToolTip(ToolTip);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1); // column 0: the line's number
    grid_->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the lines for the window's next control (LeaveLines): the cells are walked with
    // Enter and the arrows, and the box is reached through its grid only. The view's own cell
    // move on Tab stays for Qt's use: it carries the box on past a hidden column.
    grid_->setTabKeyNavigation(true);
    box_->setFocusPolicy(Qt::ClickFocus);
    box_->setParent(grid_->viewport());
    box_->setFrame(false);
    box_->hide();
    box_->installEventFilter(this);
    Connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
        typed_ = true;
        emptied_ = text.trimmed().isEmpty();
    });
    box_->setValidator(new CellPlaces(box_, this));
    RefuseDigitsAfterRefusedPoint(box_, [this] { return PlacesKept(grid_->Col()) == 0; });
    ShowsLines(box_);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // With the focus on the grid the box over the cell stays, in the grid's colours of a chosen
    // cell, so the current cell shows where the focus is. Set after the focus colour has let go
    // of the box, which comes with the application's focus change.
    Connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != grid_)
            return;
        QPalette chosen = box_->palette();
        chosen.setColor(QPalette::Base, grid_->palette().color(QPalette::Highlight));
        chosen.setColor(QPalette::Text, grid_->palette().color(QPalette::HighlightedText));
        box_->setPalette(chosen);
    });
    Connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!placing_ && grid_->hasFocus())
            MoveGridTextBox();
    });
    // Every road that puts a text into a cell writes it through the grid's model.
    Connect(grid_->model(), &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& from, const QModelIndex& to) {
            if (from != to || relations_.empty() || ShowingStored::Now(grid_))
                return;
            const int r = from.row() + grid_->FixedRows(), c = from.column() + grid_->FixedCols();
            if (r != committingRow_ || c != committingColumn_)
                FactorChanged(r, c);
        });
}

void GridEntryEditor::Follows(
    std::vector<int> factors, std::vector<int> results, std::function<void(int row, int factor)> work)
{
    relations_.push_back({ std::move(factors), std::move(results), std::move(work) });
    following_.push_back(false);
}

void GridEntryEditor::Follow(int row, int factor)
{
    for (size_t i = 0; i < relations_.size(); ++i) {
        const Relation& relation = relations_[i];
        if (following_[i]
            || std::find(relation.Factors.begin(), relation.Factors.end(), factor) == relation.Factors.end())
            continue;
        following_[i] = true;
        try {
            relation.Work(row, factor);
        } catch (...) {
            following_[i] = false;
            throw;
        }
        following_[i] = false;
    }
}

void GridEntryEditor::FactorChanged(int row, int column)
{
    const bool factor = std::any_of(relations_.begin(), relations_.end(), [column](const Relation& relation) {
        return std::find(relation.Factors.begin(), relation.Factors.end(), column) != relation.Factors.end();
    });
    if (!factor || row < 1 || row >= grid_->Rows())
        return;
    const QString refused = FigureRefusal([&] {
        Follow(row, column);
        GridTotals();
    });
    // A figure the line cannot hold is told once the road that put it there has finished.
    if (!refused.isEmpty())
        QTimer::singleShot(0, this, GuardedCall(this, [this, refused] {
            MsgBox(refused, MsgButtons::Ok, MsgIcon::Critical, title_);
        }));
}

void GridEntryEditor::FitHeadings(int giver)
{
    auto need = [&](int c) { return grid_->ColWidthNeeded(c); };
    int added = 0;
    for (int c = 0; c < int(columns_.size()); ++c) {
        Column& col = columns_[size_t(c)];
        if (col.WidthTwips > 0 && col.WidthTwips < need(c)) {
            added += need(c) - col.WidthTwips;
            col.WidthTwips = need(c);
        }
    }
    if (giver >= 0 && giver < int(columns_.size()) && columns_[size_t(giver)].WidthTwips > 0) {
        Column& g = columns_[size_t(giver)];
        g.WidthTwips = std::max(g.WidthTwips - added, std::min(g.WidthTwips, need(giver)));
    }
    GridDimAndTitle();
}

void GridEntryEditor::SetColumns(std::vector<Column> columns)
{
    columns_ = std::move(columns);
    const bool dates = std::any_of(
        columns_.begin(), columns_.end(), [](const Column& c) { return c.Type == Column::Kind::Date; });
    if (dates && !picker_) {
        picker_ = new DatePicker(grid_->viewport(), true);
        picker_->setObjectName(QStringLiteral("dtGridDt"));
        AnyDate(picker_, QStringLiteral("Date")); // named by the column it stands on when placed
        picker_->hide();
        picker_->Editor()->installEventFilter(this);
        picker_->CheckBox()->installEventFilter(this);
    }
    // A date column is as wide as the picker that floats over it, so that its date is not cut.
    if (picker_)
        for (Column& c : columns_)
            if (c.Type == Column::Kind::Date && c.WidthTwips > 0)
                c.WidthTwips = std::max(c.WidthTwips, ToTwips(picker_->sizeHint().width() + 4));
    GridDimAndTitle();
}

GridEntryEditor::Column::Kind GridEntryEditor::KindOf(int col) const
{
    return col >= 0 && size_t(col) < columns_.size() ? columns_[size_t(col)].Type : Column::Kind::Text;
}

bool GridEntryEditor::IsLastColumn(int col) const
{
    return col + 1 >= grid_->Cols();
}

void GridEntryEditor::ShowLines(const std::vector<QStringList>& lines, int firstColumn, int column)
{
    const ShowingStored shown(form_);
    ClearGrid();
    grid_->SetRows(std::max<int>(2, int(lines.size()) + 1));
    int r = 0;
    for (const QStringList& cells : lines) {
        ++r;
        for (int c = 0; c < int(cells.size()); ++c)
            grid_->SetTextMatrix(r, firstColumn + c, cells[c]);
    }
    FillTheRowNo();
    grid_->SetCurrentCell(1, column);
}

size_t GridEntryEditor::CurrentLine() const
{
    return size_t(std::max(grid_->Row(), 1) - 1);
}

void GridEntryEditor::HideOnButtons(const MasterFormProtocol& protocol, int except)
{
    for (int i = 0; i < MasterFormProtocol::Extra; ++i)
        if (QPushButton* b = protocol.cmd[size_t(i)]; b && i != except) {
            // A message of the step runs the event loop: what the step placed is told by count.
            Connect(b, &QPushButton::pressed, this, [this] { placedAtPress_ = placements_; });
            Connect(b, &QPushButton::clicked, this, [this] {
                if (placements_ == placedAtPress_ || !box_->hasFocus())
                    HideBox();
            });
        }
}

int GridEntryEditor::LineCount() const
{
    return std::max(grid_->Rows() - 1, 0);
}

bool GridEntryEditor::RowHasText(int row, int fromColumn, int proposedColumn) const
{
    for (int c = fromColumn; c < grid_->Cols(); ++c)
        if (c != proposedColumn && !grid_->TextMatrix(row, c).trimmed().isEmpty())
            return true;
    return false;
}

bool GridEntryEditor::HasTypedCells(int fromColumn, int proposedColumn) const
{
    for (int r = 1; r < grid_->Rows(); ++r)
        if (RowHasText(r, fromColumn, proposedColumn))
            return true;
    return false;
}

int GridEntryEditor::EnteredLineCount(int fromColumn, int proposedColumn) const
{
    const int last = LineCount();
    return last > 1 && !RowHasText(last, fromColumn, proposedColumn) ? last - 1 : last;
}

void GridEntryEditor::GridDimAndTitle()
{
    grid_->SetCols(int(columns_.size()));
    if (grid_->Rows() < 2)
        grid_->SetRows(2);
    for (int c = 0; c < int(columns_.size()); ++c) {
        const Column& col = columns_[size_t(c)];
        grid_->SetTextMatrix(0, c, col.Title);
        grid_->SetColWidth(c, col.WidthTwips);
        const bool numeric = col.Type == Column::Kind::Numeric || col.Type == Column::Kind::Computed;
        const Qt::Alignment side = col.Align ? col.Align : (numeric ? Qt::AlignRight : Qt::AlignLeft);
        grid_->SetColAlignment(c, side | Qt::AlignVCenter);
    }
    // Rows as high as the box, or the date picker when it floats over them too.
    const int height = std::max(box_->sizeHint().height(), picker_ ? picker_->sizeHint().height() : 0);
    grid_->verticalHeader()->setMinimumSectionSize(height);
    grid_->verticalHeader()->setDefaultSectionSize(
        std::max(grid_->verticalHeader()->defaultSectionSize(), height));
}

void GridEntryEditor::MoveGridTextBox()
{
    const int r = grid_->Row(), c = grid_->Col();
    const QRect cell = grid_->CellRect(r, c);
    // The hidden code column has no place to show the box (a click there hides it too).
    if (!cell.isValid() || cell.width() <= 0) {
        box_->hide();
        HidePicker();
        return;
    }
    // A column closed to the lines: the keys stay on the grid, which refuses what is typed there.
    if (Closed(c)) {
        HideBox();
        return;
    }
    box_->setGeometry(cell.left(), cell.top(), cell.width(), cell.height());
    box_->setText(grid_->TextMatrix(r, c));
    typed_ = false;
    // The window works a computed cell out: the box shows it and takes no typing.
    box_->setReadOnly(KindOf(c) == Column::Kind::Computed);
    // Typing replaces what the cell held (a carried lot number, a proposed rate) rather than
    // running on after it.
    SelectFromTheStart(box_);
    box_->show();
    box_->raise();
    HidePicker();
}

void GridEntryEditor::HidePicker()
{
    if (!picker_ || !picker_->isVisible())
        return;
    // The box takes the focus from the picker, so that it never falls to the grid on the way.
    if (picker_->isAncestorOf(QApplication::focusWidget()) && box_->isVisible())
        box_->setFocus(Qt::OtherFocusReason);
    picker_->hide();
}

bool GridEntryEditor::Walkable(int column) const
{
    return column == 1 || grid_->ColWidth(column) > 0;
}

bool GridEntryEditor::Passed(int column) const
{
    return column >= 0 && size_t(column) < columns_.size() && columns_[size_t(column)].ArrowsPass;
}

bool GridEntryEditor::Closed(int column) const
{
    return ColumnClosed && ColumnClosed(column);
}

bool GridEntryEditor::ArrowToCell(const QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)
        || (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool right = key->key() == Qt::Key_Right;
    const int length = int(box_->text().size());
    const bool whole = box_->hasSelectedText() && box_->selectionStart() == 0
        && int(box_->selectedText().size()) == length;
    const bool atEdge = !box_->hasSelectedText() && box_->cursorPosition() == (right ? length : 0);
    if (!whole && !atEdge)
        return false;
    // The next cell a line's typing stops at: shown, not worked out, open to the lines.
    const int r = grid_->Row(), c = grid_->Col();
    int to = -1;
    for (int n = right ? c + 1 : c - 1; n >= firstTyped_ && n < grid_->Cols(); n += right ? 1 : -1)
        if (grid_->ColWidth(n) > 0 && !Passed(n) && !Closed(n) && KindOf(n) != Column::Kind::Computed
            && KindOf(n) != Column::Kind::RowNo && KindOf(n) != Column::Kind::Code) {
            to = n;
            break;
        }
    if (to < 0)
        return false;
    // What was typed goes into its cell first, as when the cell is left by Up or Down.
    if (!Take(false))
        return true;
    box_->clear();
    BeginAt(r, to);
    if (KindOf(to) == Column::Kind::Date)
        MoveDatePickerToCell();
    return true;
}

void GridEntryEditor::BeginAt(int row, int column)
{
    if (leaving_)
        return;
    placing_ = true;
    grid_->SetCurrentCell(row, column);
    placing_ = false;
    MoveGridTextBox();
    if (box_->isVisible() && !box_->hasFocus())
        box_->setFocus(Qt::OtherFocusReason);
    ++placements_;
}

bool GridEntryEditor::LeaveLines(const QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    // What was typed goes into its cell first; a text the cell refuses keeps the focus.
    if (!Take(false))
        return true;
    for (QWidget* w = forward ? grid_->nextInFocusChain() : grid_->previousInFocusChain(); w && w != grid_;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain())
        if (form_->isAncestorOf(w) && !grid_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy() && w->isVisible() && w->isEnabled()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    return true;
}

bool GridEntryEditor::KeyInGrid(QKeyEvent* key)
{
    if (LeaveLines(key))
        return true;
    const int r = grid_->Row(), c = grid_->Col();
    switch (key->key()) {
    case Qt::Key_Delete:
        if (c != 1)
            return false;
        {
            // As the right click's Yes, without the question: the line's guard still holds.
            QString message;
            if (!VerifyGridTable(r, message)) {
                MsgBox(GuardMessageAlone
                        ? message
                        : QStringLiteral("Deletion Denied...") + State().MessageSeparator + message,
                    MsgButtons::Ok, MsgIcon::Critical, title_);
                return true;
            }
            box_->hide();
            DeleteRow(r);
            grid_->SetCurrentCell(std::min(r, grid_->Rows() - 1), 1);
        }
        return true;
    case Qt::Key_Escape:
        if (box_->isVisible() && box_->isEnabled())
            box_->setFocus(Qt::OtherFocusReason);
        return true;
    // The arrows walk every shown column and the hidden code column (where Delete removes the
    // line), never the row number; other hidden columns are passed over, as the view would, and
    // so are the columns the window has them pass.
    case Qt::Key_Left:
        for (int n = c - 1; n >= 1; --n)
            if (Walkable(n) && !Passed(n)) {
                grid_->SetCurrentCell(r, n);
                break;
            }
        return true;
    case Qt::Key_Right:
        for (int n = c + 1; n < grid_->Cols(); ++n)
            if (Walkable(n) && !Passed(n)) {
                grid_->SetCurrentCell(r, n);
                break;
            }
        return true;
    case Qt::Key_Up:
        if (r > 1)
            grid_->SetCurrentCell(r - 1, c);
        return true;
    case Qt::Key_Down:
        if (r + 1 < grid_->Rows())
            grid_->SetCurrentCell(r + 1, c);
        return true;
    default:
        break;
    }
    if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // Enter, Backspace and Ctrl+A act on the cell as in its box (a lookup cell opens its list
    // on Enter), so that a stored line's cell is reached from the grid as from the box.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool boxKey = (enter || key->key() == Qt::Key_Backspace
                            || (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier))
        && !(key->modifiers() & Qt::AltModifier);
    if (!boxKey
        && (!key->text().at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))
        return true;
    // Typing goes into the box over the cell, replacing its text, as after Esc: never into the
    // view's search, which would move the cell, nor lost.
    const Column::Kind kind = KindOf(c);
    if (box_->isVisible() && box_->isEnabled() && kind != Column::Kind::Computed
        && kind != Column::Kind::RowNo) {
        box_->setFocus(Qt::OtherFocusReason);
        if (!enter)
            box_->selectAll();
        QKeyEvent typed(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
            ushort(key->count()));
        typed.setTimestamp(key->timestamp());
        QApplication::sendEvent(box_, &typed);
    } else {
        // A cell that takes no typing (worked out, or the lines closed) refuses the key.
        KeyRefusals::Signal(grid_->viewport(), grid_->CellRect(r, c));
    }
    return true;
}

void GridEntryEditor::HideBox()
{
    box_->hide();
    HidePicker();
    // Keys the box still holds once the step that put it away is over (no step of the window
    // took them elsewhere) stay in the lines, on the grid, rather than in a box no one sees.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QWidget* keys = QApplication::focusWidget();
            if (keys && (keys == box_ || (picker_ && picker_->isAncestorOf(keys))) && !keys->isVisible()
                && grid_->isVisible() && grid_->isEnabled())
                grid_->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void GridEntryEditor::MoveDatePickerToCell()
{
    if (!picker_)
        return;
    const int r = grid_->Row(), c = grid_->Col();
    const QRect cell = grid_->CellRect(r, c);
    picker_->setGeometry(
        cell.left(), cell.top(), cell.width() > 0 ? cell.width() : picker_->width(), cell.height());
    // One picker stands over every date column: its refusals name the column it stands on.
    if (size_t(c) < columns_.size())
        AnyDate(picker_, QString(columns_[size_t(c)].Title).remove(u'.').trimmed());
    const QDate shown = Formats::ParseShortDate(grid_->TextMatrix(r, c).trimmed());
    if (shown.isValid()) {
        picker_->SetValue(shown);
        picker_->SetChecked(true);
    } else {
        picker_->SetValue(Clock::Today());
        picker_->SetChecked(false);
    }
    pickerShown_ = PickerText();
    // The picker takes the focus before the box goes, so that the focus never falls to the grid.
    picker_->show();
    picker_->raise();
    picker_->setFocus(Qt::OtherFocusReason);
    box_->hide();
}

QString GridEntryEditor::PickerText() const
{
    const QDate date = picker_->Value();
    return date.isValid() ? Formats::FormatShortDate(date) : QString();
}

void GridEntryEditor::EnterInPicker()
{
    box_->setText(PickerText());
    const int c = grid_->Col();
    if (IsLastColumn(c)) {
        grid_->SetTextMatrix(grid_->Row(), c, box_->text());
        FinishLine();
        return;
    }
    MoveTextBoxToNextCol();
}

bool GridEntryEditor::KeyInPicker(QKeyEvent* key)
{
    if (key->modifiers() & Qt::AltModifier)
        return false;
    // A date typed and not confirmed settles as the focus leaves, as on a click away.
    if (LeaveLines(key))
        return true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterInPicker();
        return true;
    case Qt::Key_Escape:
        // The date chosen and not confirmed is dropped.
        pickerShown_ = PickerText();
        grid_->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

void GridEntryEditor::MoveTextBoxToNextCol()
{
    const int r = grid_->Row(), c = grid_->Col();
    NoteTyped(r, c);
    grid_->SetTextMatrix(r, c, box_->text());
    if (leaving_)
        return;
    int next = c + 1;
    // Columns the window works out are passed over.
    while (next < grid_->Cols() - 1 && KindOf(next) == Column::Kind::Computed)
        ++next;
    box_->clear();
    BeginAt(r, std::min(next, grid_->Cols() - 1));
    if (KindOf(grid_->Col()) == Column::Kind::Date)
        MoveDatePickerToCell();
}

void GridEntryEditor::FillTheRowNo()
{
    for (int r = 1; r < grid_->Rows(); ++r)
        grid_->SetTextMatrix(r, 0, QString::number(r));
}

void GridEntryEditor::ClearGrid()
{
    proposals_.clear();
    stored_.clear();
    while (grid_->Rows() > 2)
        grid_->RemoveItem(grid_->Rows() - 1);
    grid_->SetRows(2);
    grid_->Clear();
    GridDimAndTitle();
}

void GridEntryEditor::NewDocument()
{
    ClearGrid();
    grid_->SetTextMatrix(1, 0, QStringLiteral("1"));
    placing_ = true;
    grid_->SetCurrentCell(1, firstTyped_);
    placing_ = false;
    box_->hide();
}

int GridEntryEditor::PlacesKept(int column) const
{
    if (column < 0 || size_t(column) >= columns_.size())
        return -1;
    const Column& c = columns_[size_t(column)];
    if (c.Type != Column::Kind::Numeric)
        return -1;
    if (c.Decimals < 0)
        return c.MaxDecimals;
    return std::max(c.Decimals, c.MaxDecimals);
}

void GridEntryEditor::Proposes(int column, std::vector<int> facts)
{
    proposed_[column] = std::move(facts);
}

ProposalTarget GridEntryEditor::TargetOf(int row, int column) const
{
    ProposalTarget t;
    t.Text = grid_->TextMatrix(row, column);
    const auto p = proposals_.find({ row, column });
    const bool released = p != proposals_.end() && p->second.Released;
    t.Typed = p != proposals_.end() && p->second.Typed;
    t.Figure = KindOf(column) == Column::Kind::Numeric;
    const auto line = stored_.find(row);
    if (line == stored_.end() || released)
        return t;
    t.Stored = line->second.value(column);
    const auto facts = proposed_.find(column);
    t.ReadsFacts = facts != proposed_.end() && !facts->second.empty();
    if (t.ReadsFacts)
        for (const int f : facts->second)
            t.OwnFacts = t.OwnFacts && grid_->TextMatrix(row, f) == line->second.value(f);
    return t;
}

bool GridEntryEditor::Propose(int row, int column, int source, const std::optional<QString>& text)
{
    if (row < 1 || row >= grid_->Rows())
        return false;
    Proposal& p = proposals_[{ row, column }];
    if (text && !text->trimmed().isEmpty())
        p.Sources[source] = *text;
    else
        p.Sources.erase(source);
    const std::optional<QString> proposed
        = p.Sources.empty() ? std::nullopt : std::optional(p.Sources.rbegin()->second);
    const ProposalTarget target = TargetOf(row, column);
    const std::optional<QString> shown = ProposalOutcome(target, proposed);
    if (!shown)
        return false;
    if (*shown == grid_->TextMatrix(row, column))
        return shown == proposed;
    if (shown != proposed && shown == target.Stored)
        ShowStoredAgain(row, column);
    else
        grid_->SetTextMatrix(row, column, *shown);
    return shown == proposed;
}

void GridEntryEditor::ShowStoredAgain(int row, int column)
{
    // Back on its own facts, the line shows its stored figure, and what the figure worked out
    // as it was stored where the other factors stand as stored too.
    const QStringList& stored = stored_.at(row);
    const auto asStored = [&](int c) { return grid_->TextMatrix(row, c) == stored.value(c); };
    {
        const ShowingStored showing(form_);
        grid_->SetTextMatrix(row, column, stored.value(column));
    }
    const QString refused = FigureRefusal([&] {
        for (size_t i = 0; i < relations_.size(); ++i) {
            const Relation& relation = relations_[i];
            if (following_[i]
                || std::find(relation.Factors.begin(), relation.Factors.end(), column)
                    == relation.Factors.end())
                continue;
            if (std::all_of(relation.Factors.begin(), relation.Factors.end(), asStored)) {
                const ShowingStored showing(form_);
                for (const int result : relation.Results)
                    grid_->SetTextMatrix(row, result, stored.value(result));
                continue;
            }
            following_[i] = true;
            const auto done = qScopeGuard([&] { following_[i] = false; });
            relation.Work(row, column);
        }
        GridTotals();
    });
    if (!refused.isEmpty())
        QTimer::singleShot(0, this, GuardedCall(this, [this, refused] {
            MsgBox(refused, MsgButtons::Ok, MsgIcon::Critical, title_);
        }));
}

void GridEntryEditor::NoteTyped(int row, int column)
{
    // A text typed over a proposal or a stored one is the user's; a cell the user emptied lets go
    // of what it held, and a proposal may fill it.
    if (typed_ && box_->isVisible() && row == grid_->Row() && column == grid_->Col()) {
        Proposal& p = proposals_[{ row, column }];
        p.Typed = !emptied_;
        p.Released = true;
    }
}

void GridEntryEditor::ShownAsStored(bool stored)
{
    // What was typed or proposed is stored now: the user's, as every stored text is.
    for (auto& [cell, p] : proposals_)
        p.Typed = p.Released = false;
    stored_.clear();
    if (!stored)
        return;
    for (int r = 1; r < grid_->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid_->Cols(); ++c)
            cells << grid_->TextMatrix(r, c);
        stored_[r] = cells;
    }
}

void GridEntryEditor::GridTotals()
{
    if (Totals)
        Totals();
}

bool GridEntryEditor::CommitCell(int row, int col, const QString& text)
{
    const QString before = grid_->TextMatrix(row, col);
    NoteTyped(row, col);
    // Confirmed by Enter, a factor works its line out even when it holds what it held.
    const auto apply = [&] {
        Follow(row, col);
        if (Recompute)
            Recompute(row);
        GridTotals();
    };
    const auto put = [&](const QString& cell) {
        committingRow_ = row;
        committingColumn_ = col;
        grid_->SetTextMatrix(row, col, cell);
        committingRow_ = committingColumn_ = -1;
    };
    put(text);
    const QString refused = FigureRefusal(apply);
    if (refused.isEmpty())
        return true;
    put(before);
    apply();
    Refuse(refused, MsgIcon::Critical);
    return false;
}

void GridEntryEditor::Refuse(const QString& text, MsgIcon icon, const QString& title, bool keepTyped)
{
    refused_ = true;
    if (quiet_) {
        // The focus is on its way elsewhere: the box is told once it has settled there.
        untold_ = MessageRequest { text, title, icon, MsgButtons::Ok, 1 };
        QTimer::singleShot(0, this, GuardedCall(this, [this] {
            if (untold_ && !telling_)
                TellRefusal();
        }));
    } else {
        MsgBox(text, MsgButtons::Ok, icon, title);
    }
    if (keepTyped) {
        // The text stays for correcting, the cursor at its end.
        box_->deselect();
        box_->end(false);
        return;
    }
    // The box shows what its cell holds, which is what Save stores: an empty box over a cell
    // that keeps its figure reads as a cleared one. Selected, the next key types over it.
    box_->setText(grid_->TextMatrix(grid_->Row(), grid_->Col()));
    SelectFromTheStart(box_);
}

void GridEntryEditor::TellRefusal()
{
    telling_ = true;
    const MessageRequest m = *untold_;
    MsgBox(m.Text, m.Buttons, m.Icon, m.Title, m.DefaultButton);
    untold_.reset();
    telling_ = false;
}

bool GridEntryEditor::TakeBox()
{
    // A refusal not yet told (the focus went to the button that asks for this) stops it too.
    if (untold_) {
        if (!telling_)
            TellRefusal();
        if (box_->isVisible())
            box_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return Take(false);
}

bool GridEntryEditor::Take(bool quiet)
{
    if (leaving_ || telling_)
        return true;
    const int r = grid_->Row(), c = grid_->Col();
    if (r < 1 || r >= grid_->Rows() || c < 1 || c >= grid_->Cols())
        return true;
    if (picker_ && picker_->isVisible()) {
        if (PickerText() == pickerShown_)
            return true;
        pickerShown_ = PickerText();
        leaving_ = true;
        EnterInPicker();
        leaving_ = false;
        return true;
    }
    if (!box_->isVisible())
        return true;
    const QString before = grid_->TextMatrix(r, c);
    const QString typed = box_->text();
    const Column::Kind kind = KindOf(c);
    if (!typed_ || typed == before || kind == Column::Kind::Lookup || kind == Column::Kind::Computed
        || kind == Column::Kind::Code || kind == Column::Kind::RowNo) {
        // Nothing typed: a text the window proposed, or the box emptied by a refusal, gives way
        // to the cell's own.
        if (typed != before) {
            box_->setText(before);
            SelectFromTheStart(box_);
        }
        typed_ = false;
        return true;
    }
    // The cell's own Enter step, its moves held back; the focus stays where it went.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    leaving_ = true;
    quiet_ = quiet;
    refused_ = false;
    EnterInBox();
    leaving_ = false;
    quiet_ = false;
    typed_ = false;
    if (focus && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    const QString now = grid_->TextMatrix(r, c);
    // A step that wrote nothing and left the typed text standing has not taken it: shown
    // with the step's message for typing over, or, once the focus has gone, the cell's text.
    const bool standing = !refused_ && now == before && box_->text() == typed;
    if (standing && !quiet) {
        box_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (box_->text() != now) {
        box_->setText(now);
        SelectFromTheStart(box_);
    }
    GridTotals();
    if (refused_ || standing) {
        if (!quiet)
            box_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool GridEntryEditor::ByTheUser(Qt::FocusReason reason)
{
    // The focus going to another window (a message, a list) comes back, and a window hiding or
    // closing its controls leaves nothing to take.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

bool GridEntryEditor::LeavesTheLines() const
{
    QWidget* now = QApplication::focusWidget();
    return now && now != grid_ && !grid_->isAncestorOf(now) && !(picker_ && picker_->isAncestorOf(now));
}

bool GridEntryEditor::ValidateGrid()
{
    GridValidationMessage.clear();
    if (UpdateInProgress == QStringLiteral("YES"))
        return true;
    const QString& sep = State().MessageSeparator;
    bool ok = true;
    for (int r = 1; r < grid_->Rows(); ++r) {
        QStringList messages;
        if (RowRules)
            RowRules(r, messages);
        for (const QString& m : messages) {
            GridValidationMessage += m + QStringLiteral("  Row No. = ") + QString::number(r) + sep;
            ok = false;
        }
    }
    QStringList across;
    if (GridRules)
        GridRules(across);
    for (const QString& m : across) {
        GridValidationMessage += m + sep;
        ok = false;
    }
    return ok;
}

bool GridEntryEditor::VerifyGridTable(int row, QString& message)
{
    message.clear();
    return RowDeleteGuard ? RowDeleteGuard(row, message) : true;
}

void GridEntryEditor::DeleteRow(int row)
{
    // The proposals and stored texts of the lines below move up with them.
    std::map<std::pair<int, int>, Proposal> kept;
    for (auto& [cell, proposal] : proposals_)
        if (cell.first != row)
            kept[{ cell.first > row ? cell.first - 1 : cell.first, cell.second }] = std::move(proposal);
    proposals_ = std::move(kept);
    std::map<int, QStringList> stored;
    for (auto& [r, cells] : stored_)
        if (r != row)
            stored[r > row ? r - 1 : r] = std::move(cells);
    stored_ = std::move(stored);
    if (grid_->Rows() <= 2 && row == 1) {
        ClearGrid();
    } else {
        grid_->RemoveItem(row);
    }
    FillTheRowNo();
    GridTotals();
}

void GridEntryEditor::AskDeleteRow()
{
    const int row = grid_->Row();
    if (row < 1)
        return;
    if (MsgBox(QStringLiteral("Delete Entire Row No. = ") + QString::number(row) + QStringLiteral(" ?"),
            MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Delete Current Row"), 2)
        != MsgResult::Yes)
        return;
    QString message;
    if (!VerifyGridTable(row, message)) {
        MsgBox(GuardMessageAlone ? message
                                 : QStringLiteral("Deletion Denied...") + State().MessageSeparator + message,
            MsgButtons::Ok, MsgIcon::Critical, title_);
        return;
    }
    box_->hide();
    DeleteRow(row);
}

void GridEntryEditor::TakeLookup(const QString& code, const QString& name)
{
    const int r = grid_->Row();
    int codeCol = -1, nameCol = grid_->Col();
    for (int c = 0; c < int(columns_.size()); ++c)
        if (columns_[size_t(c)].Type == Column::Kind::Code && c < nameCol)
            codeCol = c;
    if (codeCol >= 0)
        grid_->SetTextMatrix(r, codeCol, code);
    box_->setText(name);
    MoveTextBoxToNextCol();
}

void GridEntryEditor::FinishLine()
{
    const int r = grid_->Row();
    GridTotals();
    if (leaving_)
        return;
    if (!ValidateGrid()) {
        MsgBox(GridValidationMessage, MsgButtons::Ok, MsgIcon::Critical, title_);
        return;
    }
    if (r + 1 < grid_->Rows()) {
        grid_->SetTextMatrix(r + 1, 0, QString::number(r + 1));
        box_->clear();
        BeginAt(r + 1, firstTyped_);
        return;
    }
    if (MsgBox(AddAnotherText, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Add Record"), 1)
        == MsgResult::Yes) {
        grid_->SetRows(grid_->Rows() + 1);
        const int added = grid_->Rows() - 1;
        if (CarryOver) {
            CarryOver(added - 1, added);
        } else {
            for (int c = 0; c < int(columns_.size()); ++c)
                if (columns_[size_t(c)].Carried)
                    grid_->SetTextMatrix(added, c, grid_->TextMatrix(added - 1, c));
        }
        grid_->SetTextMatrix(added, 0, QString::number(added));
        box_->clear();
        BeginAt(added, firstTyped_);
        return;
    }
    box_->hide();
    if (AfterLastLine)
        AfterLastLine();
}

void GridEntryEditor::EnterInBox()
{
    const int r = grid_->Row(), c = grid_->Col();
    // A box the program emptied and nobody typed into stands for its cell, as when the cell is
    // left: Enter keeps what the cell holds, never a 0 or an empty text nobody typed.
    if (!typed_ && box_->text().isEmpty())
        box_->setText(grid_->TextMatrix(r, c));
    if (size_t(c) < columns_.size() && columns_[size_t(c)].Number) {
        const QString refusal = NumberRefusal(box_->text());
        if (!refusal.isEmpty()) {
            Refuse(refusal, MsgIcon::Critical);
            return;
        }
    }
    if (size_t(c) < columns_.size() && columns_[size_t(c)].DateText) {
        const QString refusal = LineColumns::DateTextRefusal(
            QString(columns_[size_t(c)].Title).remove(u'.').trimmed(), box_->text());
        if (!refusal.isEmpty()) {
            Refuse(refusal, MsgIcon::Information, {}, true);
            return;
        }
    }
    if (EnterStep && EnterStep(c))
        return;
    const Column::Kind kind = KindOf(c);
    if (kind == Column::Kind::Lookup) {
        // What was typed is where the list starts: it opens on the rows that begin with it, and
        // only the list's choice goes into the cell, which shows its own text meanwhile.
        const QString filter = typed_ ? box_->text().trimmed() : QString();
        if (typed_) {
            box_->setText(grid_->TextMatrix(r, c));
            SelectFromTheStart(box_);
            typed_ = false;
        }
        Lookup::Show(columns_[size_t(c)].LookupKind, filter);
        return;
    }
    if (kind == Column::Kind::Numeric) {
        QString text = box_->text().trimmed();
        if (text.isEmpty())
            text = QStringLiteral("0");
        const auto d = Rounding::Decimal::FromText(text);
        if (!d) {
            Refuse(QStringLiteral("Please Enter A Numeric Value..."));
            return;
        }
        if (columns_[size_t(c)].ZeroIsEmpty && d->IsZero()) {
            box_->clear();
            return;
        }
        const int decimals = columns_[size_t(c)].Decimals;
        const int most = columns_[size_t(c)].MaxDecimals;
        box_->setText(decimals < 0 ? text
                : most > decimals  ? FormatUpTo(*d, decimals, most)
                                   : d->ToFixed(decimals, Rounding::Mode::HalfAwayFromZero));
        if (!CommitCell(r, c, box_->text()))
            return;
        if (IsLastColumn(c)) {
            FinishLine();
            return;
        }
        MoveTextBoxToNextCol();
        if (columns_[size_t(c)].EmptiesNextBox)
            box_->clear();
        return;
    }
    if (kind == Column::Kind::YesNo) {
        const QString t = box_->text().trimmed();
        if (t.isEmpty()) {
            // Enter stays on the N it proposes; a cell left empty holds it.
            box_->setText(QStringLiteral("N"));
            if (!leaving_)
                return;
        } else if (t.compare(QStringLiteral("Y"), Qt::CaseInsensitive)
            && t.compare(QStringLiteral("N"), Qt::CaseInsensitive)) {
            Refuse(QStringLiteral("Please Enter 'Y' or 'N' Only..."));
            return;
        } else {
            box_->setText(t.toUpper());
        }
    }
    if (IsLastColumn(c)) {
        grid_->SetTextMatrix(r, c, box_->text());
        FinishLine();
        return;
    }
    MoveTextBoxToNextCol();
    if (size_t(c) < columns_.size() && columns_[size_t(c)].EmptiesNextBox)
        box_->clear();
}

bool GridEntryEditor::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // Only these are handled. The others come too while the grid is being destroyed, when none
        // of its members (viewport(), the picker's) may be called any more.
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress
            && type != QEvent::MouseButtonPress)
            return false;
        if (type == QEvent::FocusOut) {
            // Leaving the box or the picker for another control takes what it shows into its cell.
            // The reason first: a grid being destroyed sends its focus away for none of these.
            const auto* focus = static_cast<QFocusEvent*>(event);
            if (ByTheUser(focus->reason())
                && (watched == box_
                    || (picker_ && (watched == picker_->Editor() || watched == picker_->CheckBox())))
                && LeavesTheLines())
                Take(true);
            return false;
        }
        if (picker_ && (watched == picker_->Editor() || watched == picker_->CheckBox())) {
            return event->type() == QEvent::KeyPress && picker_->isVisible()
                && KeyInPicker(static_cast<QKeyEvent*>(event));
        }
        if (watched == box_) {
            if (event->type() == QEvent::FocusIn) {
                box_->setPalette(QPalette());
                return false;
            }
            if (event->type() != QEvent::KeyPress)
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (LeaveLines(key))
                return true;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                const int r = grid_->Row(), c = grid_->Col();
                const QString typed = box_->text();
                EnterInBox();
                // What the box holds now was put there, not typed (a refusal emptied it, a step
                // proposed it).
                typed_ = false;
                // A text the box proposes (N for an empty Y/N, the amount a window proposes in the
                // next cell) stands selected, so that the next key replaces it rather than running on
                // after it: "0.00" and "10000" typed are never "0.0010000".
                const bool moved = grid_->Row() != r || grid_->Col() != c;
                if (box_->isVisible() && (moved || box_->text() != typed))
                    SelectFromTheStart(box_);
                return true;
            }
            if (ArrowToCell(key))
                return true;
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
                    || key->key() == Qt::Key_PageDown)
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // The box has no use for them and the grid would move its cell from under the box:
                // Up and Down take the box's text and go with it to the line above or below.
                if (!Take(false) || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
                    return true;
                const int r = grid_->Row() + (key->key() == Qt::Key_Up ? -1 : 1);
                if (r >= 1 && r < grid_->Rows())
                    BeginAt(r, grid_->Col());
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // The grid takes the focus and the box shows the cell's own text again: what was
                // typed and not confirmed is dropped. Esc in the grid comes back into the box.
                MoveGridTextBox();
                grid_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            // A lookup cell takes typing as any other: what it holds is the start the list opens
            // on at Enter, and a key that only edits it raises nothing.
            return false;
        }
        if (watched == grid_) {
            if (event->type() == QEvent::FocusIn) {
                // From the box by a click on another cell: what was typed goes into its cell first.
                Take(true);
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                    // Tab brings the keys into the lines: the box over the current cell takes them
                    // (a line's first typed cell where the current one takes no typing), where
                    // Enter and typing act and the focus colour shows it.
                    const int r = std::max(grid_->Row(), 1), c = grid_->Col();
                    if (r < grid_->Rows())
                        BeginAt(r, c >= firstTyped_ && grid_->ColWidth(c) > 0 ? c : firstTyped_);
                } else
                    MoveGridTextBox();
            } else if (event->type() == QEvent::KeyPress)
                return KeyInGrid(static_cast<QKeyEvent*>(event));
            return false;
        }
        if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
            // A click leaves the cell: what was typed goes into it first.
            if (!Take(false))
                return true;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                placing_ = true;
                grid_->SetCurrentCell(index.row() + grid_->FixedRows(), index.column() + grid_->FixedCols());
                placing_ = false;
            }
            if (mouse->button() == Qt::RightButton) {
                AskDeleteRow();
                return true;
            }
            const int c = grid_->Col();
            if ((c == 1 && FirstColumnClickHidesBox)
                || std::find(HideBoxOnClickColumns.begin(), HideBoxOnClickColumns.end(), c)
                    != HideBoxOnClickColumns.end()) {
                box_->hide();
                return true;
            }
            MoveGridTextBox();
            box_->setFocus(Qt::MouseFocusReason);
            return true;
        }
        return false;
    });
}
