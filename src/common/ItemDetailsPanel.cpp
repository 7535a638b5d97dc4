#include "common/ItemDetailsPanel.h"

#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ProposedText.h"
#include "common/ShowingStored.h"
#include "common/TypedChanges.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
#include "platform/Rounding.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Mark = QStringLiteral("***");
const QString ChooseALine = QStringLiteral("Choose The Line To Delete In The Grid First...");
const QString ChooseALineToUpdate = QStringLiteral("Choose The Line To Update In The Grid First...");

QString ItemDetailsPanelTextOf(const QWidget* box)
{
    if (auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(box))
        return p->toPlainText();
    if (auto* d = qobject_cast<const DatePicker*>(box))
        return Formats::FormatShortDate(d->Value());
    if (auto* c = qobject_cast<const QComboBox*>(box))
        return c->currentText();
    return {};
}

void SetPanelText(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        p->setPlainText(text);
    else if (auto* d = qobject_cast<DatePicker*>(box)) {
        // A line without a date (the empty line of a fresh grid) and an emptied panel show today,
        // inside the company's year.
        const QDate date = Formats::ParseShortDate(text);
        d->SetValue(date.isValid() ? date : ProposedDate::Today(State().Company));
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // An editable list shows a line's text as it stands, even one not in its list.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
}

// An emptied list shows its first entry.
void EmptyBox(QWidget* box, const QString& text)
{
    if (auto* c = qobject_cast<QComboBox*>(box))
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    else
        SetPanelText(box, text);
}

bool IsDate(const QWidget* box)
{
    return qobject_cast<const DatePicker*>(box) != nullptr;
}

// A box's text as its line's cell holds it. A figure the program put into the box (a stored
// line's, an item's rate proposed) goes into the line whole; one typed, at the places the box
// keeps.
QString Formatted(const QString& text, int decimals, int maxDecimals, bool asTyped, bool typed)
{
    if (decimals < 0)
        return asTyped ? text : text.trimmed();
    const auto d = Rounding::Decimal::FromText(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
    if (!d)
        return QString();
    if (maxDecimals > decimals)
        return typed ? FormatUpTo(*d, decimals, maxDecimals) : FormatAtLeast(*d, decimals);
    return d->ToFixed(decimals, Rounding::Mode::HalfAwayFromZero);
}
} // namespace

ItemDetailsPanel::ItemDetailsPanel(QWidget* form, FlexGrid* grid, QWidget* buttonParent, Captions captions,
    QString lineTitle, int lineNumberColumn, Hooks hooks)
    : QObject(form)
    , form_(form)
    , grid_(grid)
    , title_(std::move(lineTitle))
    , lineNumberColumn_(lineNumberColumn)
    , hooks_(std::move(hooks))
{
    // Keys the document's own buttons leave free: L is Last, A Search, and the window's tabs and
    // Print take what Update and Delete Item Details could show, so those two show none.
    QStringList texts;
    switch (captions) {
    case Captions::SaleItems:
    case Captions::PurchaseItems:
        texts = { "Ne&w Item Details", "Sa&ve Item Details", "Update Item Details", "Delete Item Details",
            "R&efresh Item Details" };
        break;
    case Captions::Transaction:
        texts = { "Ne&wTransaction", "Sa&ve Transaction", "Update Transa&ction", "Delete Transact&ion",
            "R&efresh Transaction" };
        break;
    }
    const char* names[] = { "cmdTrnNew", "cmdTrnSave", "cmdTrnUpdate", "cmdTrnDelete", "cmdTrnRefresh" };
    QPushButton** buttons[] = { &cmdTrnNew, &cmdTrnSave, &cmdTrnUpdate, &cmdTrnDelete, &cmdTrnRefresh };
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new QPushButton(texts[i], buttonParent);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttons[i])->setAutoDefault(true);
    }
    Connect(cmdTrnNew, &QPushButton::clicked, this, &ItemDetailsPanel::NewLine);
    Connect(cmdTrnSave, &QPushButton::clicked, this, &ItemDetailsPanel::SaveLine);
    Connect(cmdTrnUpdate, &QPushButton::clicked, this, &ItemDetailsPanel::UpdateLine);
    Connect(cmdTrnDelete, &QPushButton::clicked, this, &ItemDetailsPanel::DeleteLine);
    Connect(cmdTrnRefresh, &QPushButton::clicked, this, [this] {
        if (MayDropTyped())
            RefreshLine();
    });
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->installEventFilter(this);
    viewport_ = grid_->viewport();
    viewport_->installEventFilter(this);
    Connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!selecting_)
            SelectRow(grid_->Row());
    });
    // A click on the grid's current row raises no row change: it chooses the line again once
    // the panel has left it (after Save, Update or New).
    Connect(grid_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        const int row = index.row() + grid_->FixedRows();
        if (row == rowBeforePress_ && row != chosen_)
            SelectRow(row);
    });
}

void ItemDetailsPanel::SetColumns(std::vector<GridColumn> columns)
{
    columns_ = std::move(columns);
    GridDimAndTitle();
}

void ItemDetailsPanel::SetDetails(std::vector<Detail> details)
{
    details_ = std::move(details);
    // The boxes make a new line or show a chosen one: a proposal there follows the line.
    for (const Detail& d : details_)
        if (auto* box = qobject_cast<QLineEdit*>(d.Box))
            ShowsLines(box);
    shownTexts_ = BoxTexts();
}

void ItemDetailsPanel::GridDimAndTitle()
{
    grid_->SetCols(int(columns_.size()));
    if (grid_->Rows() < 2)
        grid_->SetRows(2);
    for (int c = 0; c < int(columns_.size()); ++c) {
        grid_->SetTextMatrix(0, c, columns_[size_t(c)].Title);
        grid_->SetColWidth(c, columns_[size_t(c)].WidthTwips);
        grid_->SetColAlignment(
            c, (columns_[size_t(c)].Numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

void ItemDetailsPanel::ClearGrid()
{
    chosen_ = 0;
    while (grid_->Rows() > 2)
        grid_->RemoveItem(grid_->Rows() - 1);
    grid_->Clear();
    GridDimAndTitle();
}

bool ItemDetailsPanel::HasLines() const
{
    return !grid_->TextMatrix(1, hooks_.KeyColumn).trimmed().isEmpty();
}

int ItemDetailsPanel::LineCount() const
{
    return HasLines() ? grid_->Rows() - 1 : 0;
}

QString ItemDetailsPanel::DropTypedQuestion()
{
    return QStringLiteral("The Details Typed Have Not Been Saved. Want To Continue Without Saving...?");
}

void ItemDetailsPanel::Enter(int chosen)
{
    chosen_ = chosen;
    // The chosen line's figures are its own: a proposal passes them by until the user changes
    // them or chooses another item for the line.
    const QLineEdit* key = nullptr;
    for (const Detail& d : details_)
        if (d.Column == hooks_.KeyColumn)
            key = qobject_cast<const QLineEdit*>(d.Box);
    for (const Detail& d : details_)
        if (auto* box = qobject_cast<QLineEdit*>(d.Box); box && box != key)
            ShowsChosenLine(box, chosen >= 1, key);
    for (int r = 1; r < grid_->Rows(); ++r)
        grid_->SetTextMatrix(r, 0, r == chosen ? Mark : QString());
    const bool adding = chosen < 1;
    if (adding) {
        // No line is chosen: a click on the line chosen last chooses it again.
        selecting_ = true;
        grid_->selectionModel()->clearCurrentIndex();
        selecting_ = false;
    }
    auto lit = [adding, this](const QPushButton* b) {
        if (b == cmdTrnRefresh)
            return true;
        return (b == cmdTrnSave) == adding;
    };
    // Enabled first: a focused button being disabled hands the focus on to the next enabled
    // control, which must not be the grid (its focus would choose a line).
    for (QPushButton* b : { cmdTrnNew, cmdTrnSave, cmdTrnUpdate, cmdTrnDelete, cmdTrnRefresh })
        if (lit(b))
            b->setEnabled(true);
    for (QPushButton* b : { cmdTrnNew, cmdTrnSave, cmdTrnUpdate, cmdTrnDelete, cmdTrnRefresh })
        if (!lit(b))
            b->setEnabled(false);
}

QStringList ItemDetailsPanel::BoxTexts() const
{
    QStringList texts;
    for (const Detail& d : details_)
        texts << ItemDetailsPanelTextOf(d.Box);
    return texts;
}

void ItemDetailsPanel::BoxesShown()
{
    shownTexts_ = BoxTexts();
    // What the panel shows in its boxes, and the mark of the chosen line, are no change of the
    // document: leaving it without saving asks only about what the user typed.
    if (auto* changes = form_->findChild<TypedChanges*>(QString(), Qt::FindDirectChildrenOnly)) {
        changes->LeaveOutColumn(grid_, 0);
        for (const Detail& d : details_)
            changes->Reshown(d.Box);
    }
}

bool ItemDetailsPanel::BoxesTyped() const
{
    const QStringList now = BoxTexts();
    if (now.size() != shownTexts_.size())
        return true;
    for (int i = 0; i < now.size(); ++i) {
        if (now[i] == shownTexts_[i])
            continue;
        // A figure only formatted as its box was left ("0" shown as "0.000") is the same figure.
        const auto a = Rounding::Decimal::FromText(now[i].trimmed().isEmpty() ? QStringLiteral("0") : now[i]);
        const auto b = Rounding::Decimal::FromText(
            shownTexts_[i].trimmed().isEmpty() ? QStringLiteral("0") : shownTexts_[i]);
        if (details_[size_t(i)].Decimals < 0 || !a || !b || !a->Minus(*b).IsZero())
            return true;
    }
    return false;
}

bool ItemDetailsPanel::MayDropTyped()
{
    return !BoxesTyped()
        || MsgBox(DropTypedQuestion(), MsgButtons::YesNo, MsgIcon::Question, title_, 2) == MsgResult::Yes;
}

void ItemDetailsPanel::BlankGridTextBoxes()
{
    EmptyBoxes(false);
    BoxesShown();
}

void ItemDetailsPanel::EmptyBoxes(bool all)
{
    const ShowingStored emptied(form_);
    for (const Detail& d : details_)
        if (all || !d.KeptOnBlank)
            EmptyBox(d.Box, QString());
}

void ItemDetailsPanel::EmptyForNewLine(bool keepKept)
{
    {
        const ShowingStored emptied(form_);
        // A date picker keeps its date: lines are often entered for one day after another.
        for (const Detail& d : details_)
            if (!IsDate(d.Box) && !(keepKept && d.KeptOnBlank))
                EmptyBox(d.Box,
                    !d.NewText.isEmpty()  ? d.NewText
                        : d.Decimals >= 0 ? QStringLiteral("0")
                                          : QString());
    }
    BoxesShown();
}

void ItemDetailsPanel::NewLine()
{
    if (!MayDropTyped())
        return;
    Enter(0);
    EmptyForNewLine(false);
    newLinePending_ = true;
    FieldOrder::FocusIfAble(hooks_.ItemLookupButton);
}

void ItemDetailsPanel::RefreshLine()
{
    Enter(0);
    {
        const ShowingStored emptied(form_);
        for (const Detail& d : details_)
            EmptyBox(d.Box, d.Decimals >= 0 ? QStringLiteral("0") : QString());
    }
    BoxesShown();
    newLinePending_ = true;
}

QString ItemDetailsPanel::GridRefusal()
{
    QStringList failed;
    if (hooks_.LineRules)
        hooks_.LineRules(failed);
    // A figure below 0 left in a detail box that takes none, and a date its box refuses, as
    // leaving the box refuses them.
    for (const Detail& d : details_)
        if (auto* date = qobject_cast<DatePicker*>(d.Box))
            if (const QString refusal = date->HeldRefusal(); !refusal.isEmpty() && !failed.contains(refusal))
                failed.prepend(refusal);
    for (const Detail& d : details_)
        if (auto* box = qobject_cast<QLineEdit*>(d.Box))
            if (const QString refusal = HeldNegativeRefusal(box);
                !refusal.isEmpty() && !failed.contains(refusal))
                failed << refusal;
    QString message;
    for (const QString& m : failed)
        message += m + State().MessageSeparator;
    return message;
}

void ItemDetailsPanel::GridTotals()
{
    if (hooks_.Totals)
        hooks_.Totals();
}

bool ItemDetailsPanel::TotalsTaken(const std::function<void()>& undo)
{
    const QString refused = FigureRefusal([this] { GridTotals(); });
    if (refused.isEmpty())
        return true;
    undo();
    if (HasLines())
        GridTotals();
    else if (hooks_.ZeroTotals)
        hooks_.ZeroTotals();
    MsgBox(refused, MsgButtons::Ok, MsgIcon::Critical, title_);
    return false;
}

QStringList ItemDetailsPanel::RowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < grid_->Cols(); ++c)
        cells << grid_->TextMatrix(row, c);
    return cells;
}

void ItemDetailsPanel::SetRowCells(int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        grid_->SetTextMatrix(row, c, cells[c]);
}

void ItemDetailsPanel::WriteRow(int row)
{
    for (const Detail& d : details_) {
        const auto* line = qobject_cast<const QLineEdit*>(d.Box);
        grid_->SetTextMatrix(row, d.Column,
            Formatted(ItemDetailsPanelTextOf(d.Box), d.Decimals, d.MaxDecimals, d.AsTyped,
                !line || line->isModified()));
    }
}

void ItemDetailsPanel::SaveLine()
{
    if (const QString refused = GridRefusal(); !refused.isEmpty()) {
        MsgBox(refused, MsgButtons::Ok, MsgIcon::Critical, title_);
        return;
    }
    const bool first = !HasLines();
    if (!first)
        grid_->SetRows(grid_->Rows() + 1);
    const int row = grid_->Rows() - 1;
    const QStringList before = RowCells(row);
    WriteRow(row);
    grid_->SetTextMatrix(row, lineNumberColumn_, QString::number(row));
    // A line whose figures cannot be held is not taken; the boxes keep it for correcting.
    if (!TotalsTaken([&] {
            if (first)
                SetRowCells(row, before);
            else
                grid_->SetRows(grid_->Rows() - 1);
        }))
        return;
    AfterTaken();
    if (MsgBox(hooks_.AskText, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Save Transaction"),
            hooks_.AskDefault)
        == MsgResult::Yes) {
        FieldOrder::FocusIfAble(hooks_.ItemLookupButton);
        return;
    }
    if (hooks_.AfterNo)
        hooks_.AfterNo();
}

void ItemDetailsPanel::UpdateLine()
{
    // Only the line the user chose is replaced.
    const int row = chosen_ >= 1 && chosen_ < grid_->Rows() ? chosen_ : 0;
    if (row < 1) {
        MsgBox(ChooseALineToUpdate, MsgButtons::Ok, MsgIcon::Information, title_);
        return;
    }
    if (const QString refused = GridRefusal(); !refused.isEmpty()) {
        MsgBox(refused, MsgButtons::Ok, MsgIcon::Critical, title_);
        return;
    }
    const QStringList before = RowCells(row);
    WriteRow(row);
    if (!hooks_.KeepNumberOnUpdate)
        grid_->SetTextMatrix(row, lineNumberColumn_, QString::number(row));
    if (!TotalsTaken([&] { SetRowCells(row, before); }))
        return;
    AfterTaken();
    if (hooks_.AfterUpdate)
        hooks_.AfterUpdate();
}

// A line taken (added or replaced): no line is chosen, and the boxes are emptied for the next.
void ItemDetailsPanel::AfterTaken()
{
    Enter(0);
    EmptyForNewLine(true);
}

void ItemDetailsPanel::Renumber()
{
    for (int r = 1; r < grid_->Rows(); ++r)
        grid_->SetTextMatrix(r, lineNumberColumn_,
            grid_->TextMatrix(r, hooks_.KeyColumn).trimmed().isEmpty() ? QString() : QString::number(r));
}

void ItemDetailsPanel::DeleteLine()
{
    // Only the line the user chose is removed.
    const int row = chosen_ >= 1 && chosen_ < grid_->Rows() ? chosen_ : 0;
    if (row < 1) {
        MsgBox(ChooseALine, MsgButtons::Ok, MsgIcon::Information, title_);
        return;
    }
    Enter(0);
    selecting_ = true;
    if (grid_->Rows() <= 2)
        ClearGrid();
    else
        grid_->RemoveItem(row);
    selecting_ = false;
    Renumber();
    EmptyBoxes(true);
    BoxesShown();
    if (HasLines())
        GridTotals();
    else if (hooks_.ZeroTotals)
        hooks_.ZeroTotals();
}

bool ItemDetailsPanel::SelectRow(int row)
{
    if (row < 1 || row >= grid_->Rows() || grid_->TextMatrix(row, hooks_.KeyColumn).trimmed().isEmpty())
        return false;
    if (!MayDropTyped()) {
        // The boxes keep what was typed; the grid's cursor goes back to the line they belong to.
        selecting_ = true;
        if (chosen_ >= 1)
            grid_->SetCurrentCell(chosen_, grid_->Col());
        else
            grid_->selectionModel()->clearCurrentIndex();
        selecting_ = false;
        return false;
    }
    newLinePending_ = false;
    {
        // The line's own figures, its amount among them, as the grid holds them.
        const ShowingStored shown(form_);
        for (const Detail& d : details_)
            SetPanelText(d.Box, grid_->TextMatrix(row, d.Column));
    }
    Enter(row);
    BoxesShown();
    Q_EMIT LineShown(row);
    return true;
}

void ItemDetailsPanel::ShowLines(const std::vector<QStringList>& lines, int firstColumn)
{
    ClearGrid();
    if (!lines.empty())
        grid_->SetRows(int(lines.size()) + 1);
    int r = 0;
    for (const QStringList& cells : lines) {
        ++r;
        for (int c = 0; c < int(cells.size()); ++c)
            grid_->SetTextMatrix(r, firstColumn + c, cells[c]);
    }
}

void ItemDetailsPanel::FocusSaveOrUpdateLine()
{
    if (!FieldOrder::FocusIfAble(cmdTrnSave))
        FieldOrder::FocusIfAble(cmdTrnUpdate);
}

QGroupBox* ItemDetailsPanel::TransactionFrame(QLayout* boxes, QWidget* buttons)
{
    auto* frame = new QGroupBox(QStringLiteral("Transaction Details"), form_);
    frame->setObjectName(QStringLiteral("fraTransaction"));
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : { cmdTrnNew, cmdTrnSave, cmdTrnUpdate, cmdTrnDelete, cmdTrnRefresh })
        column->addWidget(b);
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(grid_, 1);
    row->addWidget(buttons);
    auto* page = new QVBoxLayout(frame);
    page->addLayout(boxes);
    page->addLayout(row);
    return frame;
}

void ItemDetailsPanel::DocumentNew()
{
    ClearGrid();
    Enter(0);
    BoxesShown();
    newLinePending_ = false;
}

void ItemDetailsPanel::DocumentLoaded()
{
    GridDimAndTitle();
    Enter(0);
    BoxesShown();
    newLinePending_ = false;
    GridTotals();
}

bool ItemDetailsPanel::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // The viewport as it was made: while the grid is being destroyed its children still send
        // events, and the grid is asked nothing then.
        if (watched == viewport_ && event->type() == QEvent::MouseButtonPress)
            rowBeforePress_ = grid_->currentIndex().isValid() ? grid_->Row() : -1;
        if (watched == grid_ && event->type() == QEvent::FocusIn) {
            // A grid of one line raises no row change: its focus chooses the line, unless New has
            // just emptied the boxes for a new one or figures are typed in them.
            if (!newLinePending_ && LineCount() == 1 && chosen_ != 1 && !BoxesTyped())
                SelectRow(1);
            newLinePending_ = false;
            // The grid's own focus handling makes its first cell current when none is; that is no
            // choice of the user's (a click chooses by its own row change).
            if (!grid_->currentIndex().isValid()
                && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
                selecting_ = true;
                static_cast<QObject*>(grid_)->event(event);
                selecting_ = false;
                return true;
            }
        }
        return false;
    });
}
