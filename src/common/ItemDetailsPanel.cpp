#include "common/ItemDetailsPanel.h"

#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ShowingStored.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
#include "platform/Rounding.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Mark = QStringLiteral("***");
const QString ChooseALine = QStringLiteral("Choose The Line To Delete In The Grid First...");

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

QString Formatted(const QString& text, int decimals, bool asTyped)
{
    if (decimals < 0)
        return asTyped ? text : text.trimmed();
    const auto d = Rounding::Decimal::FromText(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
    return d ? d->ToFixed(decimals, Rounding::Mode::HalfAwayFromZero) : QString();
}
} // namespace

ItemDetailsPanel::ItemDetailsPanel(QWidget* form, FlexGrid* grid, QWidget* buttonParent, Captions captions,
    QString lineTitle, int lineNumberColumn)
    : QObject(form)
    , form_(form)
    , grid_(grid)
    , title_(std::move(lineTitle))
    , lineNumberColumn_(lineNumberColumn)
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
    connect(cmdTrnNew, &QPushButton::clicked, this, [this] {
        if (!MayDropLine())
            return;
        NewLine();
        if (UnmarkAfterEdit)
            ClearMarks();
    });
    connect(cmdTrnSave, &QPushButton::clicked, this, &ItemDetailsPanel::SaveLine);
    connect(cmdTrnUpdate, &QPushButton::clicked, this, &ItemDetailsPanel::UpdateLine);
    connect(cmdTrnDelete, &QPushButton::clicked, this, &ItemDetailsPanel::DeleteLine);
    connect(cmdTrnRefresh, &QPushButton::clicked, this, [this] {
        if (MayDropLine())
            RefreshLine();
    });
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(0);
    grid_->installEventFilter(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!selecting_)
            SelectRow(grid_->Row());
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
    // Only what the user does counts as typed: a box the window fills changes nothing.
    for (const Detail& d : details_) {
        if (auto* e = qobject_cast<QLineEdit*>(d.Box))
            connect(e, &QLineEdit::textEdited, this, [this] { lineTyped_ = true; });
        else if (auto* p = qobject_cast<QPlainTextEdit*>(d.Box))
            connect(p, &QPlainTextEdit::textChanged, this, [this, p] {
                if (p->hasFocus())
                    lineTyped_ = true;
            });
    }
    MarkLineShown();
}

void ItemDetailsPanel::MarkLineShown()
{
    lineShown_.clear();
    for (const Detail& d : details_)
        lineShown_ << ItemDetailsPanelTextOf(d.Box);
    lineTyped_ = false;
}

bool ItemDetailsPanel::LineTyped() const
{
    if (!lineTyped_)
        return false;
    for (size_t i = 0; i < details_.size(); ++i)
        if (ItemDetailsPanelTextOf(details_[i].Box) != lineShown_.value(int(i)))
            return true;
    return false;
}

bool ItemDetailsPanel::MayDropLine()
{
    return !LineTyped()
        || MsgBox(QStringLiteral("Want To Continue Without Saving...?"), MsgButtons::YesNo, MsgIcon::Question,
               title_, 2)
        == MsgResult::Yes;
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
    return !grid_->TextMatrix(1, KeyColumn).trimmed().isEmpty();
}

int ItemDetailsPanel::LineCount() const
{
    return HasLines() ? grid_->Rows() - 1 : 0;
}

void ItemDetailsPanel::SetStates(bool entering)
{
    // Enabled first: a focused button being disabled hands the focus on to the next enabled
    // control, which must not be the grid (its focus would select a line).
    for (QPushButton* b : { cmdTrnNew, cmdTrnSave, cmdTrnUpdate, cmdTrnDelete, cmdTrnRefresh }) {
        const bool on = (b == cmdTrnSave || b == cmdTrnRefresh) == entering;
        if (on)
            b->setEnabled(true);
    }
    for (QPushButton* b : { cmdTrnNew, cmdTrnSave, cmdTrnUpdate, cmdTrnDelete, cmdTrnRefresh }) {
        const bool on = (b == cmdTrnSave || b == cmdTrnRefresh) == entering;
        if (!on)
            b->setEnabled(false);
    }
}

void ItemDetailsPanel::BlankGridTextBoxes()
{
    EmptyBoxes(false);
}

void ItemDetailsPanel::EmptyBoxes(bool all)
{
    const ShowingStored emptied(form_);
    for (const Detail& d : details_)
        if (all || !d.KeptOnBlank)
            EmptyBox(d.Box, QString());
    MarkLineShown();
}

void ItemDetailsPanel::NewLine()
{
    Unchoose();
    const ShowingStored emptied(form_);
    // A date picker keeps its date: lines are often entered for one day after another.
    for (const Detail& d : details_)
        if (!IsDate(d.Box))
            EmptyBox(d.Box,
                !d.NewText.isEmpty()  ? d.NewText
                    : d.Decimals >= 0 ? QStringLiteral("0")
                                      : QString());
    MarkLineShown();
    SetStates(true);
    DetailEntryInProgress = QStringLiteral("YES");
    FieldOrder::FocusIfAble(ItemLookupButton);
}

void ItemDetailsPanel::RefreshLine()
{
    Unchoose();
    const ShowingStored emptied(form_);
    SetStates(false);
    for (const Detail& d : details_)
        EmptyBox(d.Box, d.Decimals >= 0 ? QStringLiteral("0") : QString());
    MarkLineShown();
    DetailEntryInProgress = QStringLiteral("YES");
}

bool ItemDetailsPanel::ValidateGrid()
{
    ValidationMessage.clear();
    QStringList failed;
    if (LineRules)
        LineRules(failed);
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
    for (const QString& m : failed)
        ValidationMessage += m + State().MessageSeparator;
    return failed.isEmpty();
}

void ItemDetailsPanel::GridTotals()
{
    if (Totals)
        Totals();
}

bool ItemDetailsPanel::TotalsTaken(const std::function<void()>& undo)
{
    const QString refused = FigureRefusal([this] { GridTotals(); });
    if (refused.isEmpty())
        return true;
    undo();
    if (HasLines())
        GridTotals();
    else if (ZeroTotals)
        ZeroTotals();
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
    for (const Detail& d : details_)
        grid_->SetTextMatrix(row, d.Column, Formatted(ItemDetailsPanelTextOf(d.Box), d.Decimals, d.AsTyped));
}

void ItemDetailsPanel::SaveLine()
{
    if (!ValidateGrid()) {
        MsgBox(ValidationMessage, MsgButtons::Ok, MsgIcon::Critical, title_);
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
    // The boxes hold a line of their own now: none of the grid's is being edited.
    MarkLineShown();
    Unchoose();
    SetStates(false);
    if (MsgBox(AskText, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Save Transaction"), AskDefault)
        == MsgResult::Yes) {
        FieldOrder::FocusIfAble(cmdTrnNew);
        return;
    }
    if (AfterNo)
        AfterNo();
}

void ItemDetailsPanel::UpdateLine()
{
    // Only a line the user chose is replaced; with none, the boxes' figures are a line of their
    // own and go in as one.
    const int row = EditedRow();
    if (row < 1) {
        SaveLine();
        return;
    }
    if (!ValidateGrid()) {
        MsgBox(ValidationMessage, MsgButtons::Ok, MsgIcon::Critical, title_);
        return;
    }
    const QStringList before = RowCells(row);
    WriteRow(row);
    if (!KeepNumberOnUpdate)
        grid_->SetTextMatrix(row, lineNumberColumn_, QString::number(row));
    if (!TotalsTaken([&] { SetRowCells(row, before); }))
        return;
    MarkLineShown();
    if (UnmarkAfterEdit)
        grid_->SetTextMatrix(row, 0, QString());
    if (AfterUpdate)
        AfterUpdate();
}

void ItemDetailsPanel::Renumber()
{
    for (int r = 1; r < grid_->Rows(); ++r)
        grid_->SetTextMatrix(r, lineNumberColumn_,
            grid_->TextMatrix(r, KeyColumn).trimmed().isEmpty() ? QString() : QString::number(r));
}

void ItemDetailsPanel::DeleteLine()
{
    // Only a line the user chose is removed.
    const int row = chosen_ >= 1 && chosen_ < grid_->Rows() ? chosen_ : 0;
    if (row < 1) {
        MsgBox(ChooseALine, MsgButtons::Ok, MsgIcon::Information, title_);
        return;
    }
    Unchoose();
    selecting_ = true;
    if (grid_->Rows() <= 2)
        ClearGrid();
    else
        grid_->RemoveItem(row);
    selecting_ = false;
    Renumber();
    EmptyBoxes(true);
    if (HasLines())
        GridTotals();
    else if (ZeroTotals)
        ZeroTotals();
}

void ItemDetailsPanel::SelectRow(int row)
{
    if (row < 1 || row >= grid_->Rows())
        return;
    chosen_ = row;
    // The line's own figures, its amount among them, as the grid holds them.
    const ShowingStored shown(form_);
    for (const Detail& d : details_)
        SetPanelText(d.Box, grid_->TextMatrix(row, d.Column));
    MarkLineShown();
    for (int r = 1; r < grid_->Rows(); ++r)
        grid_->SetTextMatrix(r, 0, r == row ? Mark : QString());
    if (UnmarkAfterEdit && !cmdTrnNew->isEnabled())
        ClearMarks();
    if (LineShown)
        LineShown(row);
}

void ItemDetailsPanel::ClearMarks()
{
    for (int r = 1; r < grid_->Rows(); ++r)
        grid_->SetTextMatrix(r, 0, QString());
}

void ItemDetailsPanel::Unchoose()
{
    chosen_ = 0;
    ClearMarks();
}

int ItemDetailsPanel::EditedRow() const
{
    if (cmdTrnSave->isEnabled() || chosen_ < 1 || chosen_ >= grid_->Rows())
        return 0;
    return chosen_;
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
    SetStates(true);
    MarkLineShown();
}

void ItemDetailsPanel::DocumentLoaded()
{
    chosen_ = 0;
    GridDimAndTitle();
    SetStates(false);
    GridTotals();
    MarkLineShown();
}

bool ItemDetailsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        // The first focus after New leaves the boxes being typed alone.
        if (DetailEntryInProgress != QStringLiteral("YES") && LineCount() == 1)
            SelectRow(1);
        DetailEntryInProgress.clear();
    }
    return false;
}
