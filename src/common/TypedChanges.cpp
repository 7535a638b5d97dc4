#include "common/TypedChanges.h"

#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>
#include <optional>

namespace {

using LeftOutColumns = QHash<const QObject*, QSet<int>>;

// One field's value as text: a box, list, date, option, check box or the cells of a line grid
// (without the columns left out); nullopt for any other widget.
std::optional<QString> FieldText(const QWidget* w, const LeftOutColumns& leftOut)
{
    const QWidget* parent = w->parentWidget();
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
        // The box inside a date or list is told by its owner.
        if (!qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent))
            return box->text();
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
        return spin->text();
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
        return list->currentText();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->isCheckable())
            return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        return plain->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
        return rich->toPlainText();
    } else if (const auto* grid = qobject_cast<const QTableView*>(w)) {
        const QAbstractItemModel* m = grid->model();
        if (!m)
            return std::nullopt;
        const QSet<int> skipped = leftOut.value(w);
        QStringList cells { QString::number(m->rowCount()), QString::number(m->columnCount()) };
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                cells << (skipped.contains(c) ? QString() : m->data(m->index(r, c)).toString());
        return cells.join(QChar(0x1f));
    }
    return std::nullopt;
}

// A grid's text as FieldText gives it, the cells of `column` blanked.
QString WithoutColumn(const QString& text, int column)
{
    QStringList cells = text.split(QChar(0x1f));
    if (cells.size() < 2)
        return text;
    const int cols = cells[1].toInt();
    for (int i = 2 + column; cols > column && i < cells.size(); i += cols)
        cells[i].clear();
    return cells.join(QChar(0x1f));
}

// What the user can type or choose in a window, each field's value as text: boxes, lists,
// dates, options, check boxes and the cells of line grids.
QHash<const QObject*, QString> FieldTexts(const QWidget* form, const LeftOutColumns& leftOut)
{
    QHash<const QObject*, QString> values;
    for (const QWidget* w : form->findChildren<QWidget*>())
        if (auto text = FieldText(w, leftOut))
            values.insert(w, *text);
    return values;
}

} // namespace

QString TypedChanges::Question()
{
    return QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?");
}

QString TypedChanges::QuestionTitle()
{
    return QStringLiteral("Save Current Record");
}

TypedChanges::TypedChanges(QWidget* form, QString question)
    : QObject(form)
    , form_(form)
    , question_(std::move(question))
{
    // A choice from a lookup list into the window counts as typed.
    Lookup::WatchChoices(form_, [this] { typed_ = true; });
}

void TypedChanges::LeaveOut(QWidget* box)
{
    leftOut_.insert(box);
}

void TypedChanges::LeaveOutColumn(const QTableView* grid, int column)
{
    if (leftOutColumns_.value(grid).contains(column))
        return;
    leftOutColumns_[grid].insert(column);
    // The grid as last shown is compared without the column from now on.
    if (const auto was = shown_.find(grid); was != shown_.end())
        *was = WithoutColumn(*was, column);
}

void TypedChanges::Reshown(const QWidget* field)
{
    QList<const QWidget*> fields { field };
    for (const QWidget* inside : field->findChildren<QWidget*>())
        fields << inside;
    for (const QWidget* w : fields)
        if (shown_.contains(w))
            if (auto text = FieldText(w, leftOutColumns_))
                shown_.insert(w, *text);
}

bool TypedChanges::HasChanges() const
{
    // A date still being typed into has told nothing yet: it counts as it stands.
    const QWidget* focused = QApplication::focusWidget();
    const auto* date = focused ? qobject_cast<const QAbstractSpinBox*>(focused) : nullptr;
    if (!date && focused)
        date = qobject_cast<const QAbstractSpinBox*>(focused->parentWidget());
    const bool dateTyped
        = date && form_->isAncestorOf(date) && shown_.contains(date) && shown_.value(date) != date->text();
    if (!typed_ && !dateTyped)
        return false;
    const QHash<const QObject*, QString> now = FieldTexts(form_, leftOutColumns_);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (leftOut_.contains(it.key()))
            continue;
        const auto was = shown_.constFind(it.key());
        if (was != shown_.cend() && *was != it.value())
            return true;
    }
    return false;
}

bool TypedChanges::Ask() const
{
    return Confirm(question_, QuestionTitle());
}

void TypedChanges::MarkShown()
{
    shown_ = FieldTexts(form_, leftOutColumns_);
    typed_ = false;
    WatchTyping();
}

void TypedChanges::WatchTyping()
{
    auto typed = [this] { typed_ = true; };
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        if (watched_.contains(w))
            continue;
        watched_.insert(w);
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            connect(box, &QLineEdit::textEdited, this, typed);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            connect(list, &QComboBox::activated, this, typed);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!qobject_cast<QPushButton*>(w))
                connect(button, &QAbstractButton::clicked, this, typed);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            // A date typed or stepped by the user, not one the window sets.
            connect(spin, &QAbstractSpinBox::editingFinished, this, [this, spin] {
                if (shown_.value(spin) != spin->text())
                    typed_ = true;
            });
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] {
                if (plain->hasFocus())
                    typed_ = true;
            });
        } else if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model()) {
            connect(grid->model(), &QAbstractItemModel::dataChanged, this, [this, grid] {
                if (grid->hasFocus())
                    typed_ = true;
            });
        }
    }
}

void TypedChanges::CloseOnEsc()
{
    escCloses_ = true;
    form_->installEventFilter(this);
}

void TypedChanges::AskBeforeClosing(std::function<bool()> goesAnyway)
{
    askBeforeClosing_ = true;
    goesAnyway_ = std::move(goesAnyway);
    form_->installEventFilter(this);
}

bool TypedChanges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_ && escCloses_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            FrameOf(form_)->close();
            return true;
        }
    }
    if (watched == form_ && event->type() == QEvent::Close && askBeforeClosing_
        && !(goesAnyway_ && goesAnyway_()) && !MayLeave()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
