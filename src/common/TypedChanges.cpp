#include "common/TypedChanges.h"

#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/ProposedText.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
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
    form_->installEventFilter(this);
    Connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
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

bool TypedChanges::Ask()
{
    const BoxState before = KeysBeforeLeaving();
    if (Confirm(question_, QuestionTitle()))
        return true;
    GiveKeysBack(before);
    return false;
}

void TypedChanges::AnswerUnload(QEvent* query)
{
    if (!HasChanges())
        return;
    // Asked with every other window: this one comes to the front, so that the user sees which
    // entry the question is about.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(form_)); sub && sub->mdiArea() && sub->isVisible())
        sub->mdiArea()->setActiveSubWindow(sub);
    if (!Ask())
        query->ignore();
}

void TypedChanges::WatchKeys()
{
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        if (keysWatched_.contains(w))
            continue;
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QPlainTextEdit*>(w)) {
            keysWatched_.insert(w);
            w->installEventFilter(this);
        }
    }
}

TypedChanges::BoxState TypedChanges::StateOf(QWidget* box)
{
    BoxState s;
    s.Box = box;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        s.Text = line->text();
        s.Position = line->cursorPosition();
        s.Anchor = !line->hasSelectedText()        ? s.Position
            : line->selectionStart() == s.Position ? line->selectionEnd()
                                                   : line->selectionStart();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        s.Text = plain->toPlainText();
        s.Position = plain->textCursor().position();
        s.Anchor = plain->textCursor().anchor();
    }
    return s;
}

void TypedChanges::Restore(const BoxState& state)
{
    // A text the box put in its own form as it was left (a figure's places) goes back to what the
    // user left there, as the user's: the keys come back as if they had never gone.
    if (auto* line = qobject_cast<QLineEdit*>(state.Box.data()); line && state.Position >= 0) {
        if (line->text() != state.Text)
            ReformText(line, state.Text);
        line->setSelection(state.Anchor, state.Position - state.Anchor);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(state.Box.data()); plain && state.Position >= 0) {
        QTextCursor cursor(plain->document());
        if (plain->toPlainText() != state.Text) {
            cursor.movePosition(QTextCursor::End);
        } else {
            cursor.setPosition(state.Anchor);
            cursor.setPosition(state.Position, QTextCursor::KeepAnchor);
        }
        plain->setTextCursor(cursor);
    }
}

TypedChanges::BoxState TypedChanges::KeysBeforeLeaving() const
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* back = focus && form_->isAncestorOf(focus) ? focus : keys_.data();
    // A button pressed by its key or a click took the keys on its way out.
    if (back && back == pressed_ && pressedFrom_)
        back = pressedFrom_;
    if (!back)
        return {};
    if (back == focus)
        return StateOf(back);
    if (left_.Box == back)
        return left_;
    BoxState s;
    s.Box = back;
    return s;
}

void TypedChanges::GiveKeysBack(const BoxState& state)
{
    // A cell's box put away gives them to its grid.
    QWidget* to = state.Box;
    while (to && to != form_ && !(to->isVisible() && to->isEnabled() && to->focusPolicy() != Qt::NoFocus))
        to = to->parentWidget();
    if (!to || to == form_)
        return;
    restore_ = to == state.Box ? state : BoxState {};
    restore_.Box = to;
    if (!keysWatched_.contains(to)) {
        keysWatched_.insert(to);
        to->installEventFilter(this);
    }
    // They come back as after any message: a box keeps its cursor. While the question's box
    // still holds the window back, they arrive with the window.
    if (to->hasFocus()) {
        Restore(restore_);
        restore_ = {};
    } else {
        to->setFocus(Qt::ActiveWindowFocusReason);
    }
}

TypedChanges::KeysInFront::KeysInFront()
{
    QMdiArea* area = MainArea();
    QMdiSubWindow* window = area ? area->activeSubWindow() : nullptr;
    if (!window)
        return;
    window_ = window;
    // Just after a box over the main window the desktop may not have given the keys back yet: the
    // window's own last control stands for them.
    QWidget* keys = QApplication::focusWidget();
    if (!keys || !window->isAncestorOf(keys))
        keys = window->focusWidget();
    if (keys && window->isAncestorOf(keys))
        state_ = StateOf(keys);
}

void TypedChanges::KeysInFront::GiveBack() const
{
    QMdiArea* area = MainArea();
    auto* window = qobject_cast<QMdiSubWindow*>(window_.data());
    if (!area || !window || !window->isVisible() || !state_.Box)
        return;
    area->setActiveSubWindow(window);
    // The window's own record of its keys takes them back, so that nothing it still means to give
    // back comes after.
    for (TypedChanges* changes : window->findChildren<TypedChanges*>())
        if (changes->form_->isAncestorOf(state_.Box)) {
            changes->GiveKeysBack(state_);
            return;
        }
    QWidget* box = state_.Box;
    if (!box->isVisible() || !box->isEnabled())
        return;
    box->setFocus(Qt::ActiveWindowFocusReason);
    Restore(state_);
}

void TypedChanges::FocusChanged(QWidget* now)
{
    if (!now || !form_->isAncestorOf(now))
        return;
    if (now == pressing_) {
        pressed_ = pressing_;
        pressedFrom_ = pressingFrom_;
    } else {
        pressed_ = nullptr;
        pressedFrom_ = nullptr;
    }
    pressing_ = nullptr;
    pressingFrom_ = nullptr;
    if (now != restore_.Box)
        restore_ = {};
    keys_ = now;
}

void TypedChanges::MarkShown()
{
    shown_ = FieldTexts(form_, leftOutColumns_);
    typed_ = false;
    WatchTyping();
    WatchKeys();
}

void TypedChanges::WatchTyping()
{
    auto typed = [this] { typed_ = true; };
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        if (watched_.contains(w))
            continue;
        watched_.insert(w);
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            Connect(box, &QLineEdit::textEdited, this, typed);
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            Connect(list, &QComboBox::activated, this, typed);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!qobject_cast<QPushButton*>(w))
                Connect(button, &QAbstractButton::clicked, this, typed);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            // A date typed or stepped by the user, not one the window sets.
            Connect(spin, &QAbstractSpinBox::editingFinished, this, [this, spin] {
                if (shown_.value(spin) != spin->text())
                    typed_ = true;
            });
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            Connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] {
                if (plain->hasFocus())
                    typed_ = true;
            });
        } else if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model()) {
            Connect(grid->model(), &QAbstractItemModel::dataChanged, this, [this, grid] {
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
    return GuardedResult(this, true, [&] {
        if (watched == form_ && event->type() == QEvent::Show) {
            // What the window shows as it first appears is the entry shown: what it set after
            // its entry was shown (the options of its print) is no change of the user's.
            if (!firstShown_) {
                firstShown_ = true;
                if (!typed_)
                    MarkShown();
            }
            WatchKeys();
        }
        if (watched != form_ && keysWatched_.contains(watched)) {
            auto* widget = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::FocusOut && widget == keys_) {
                left_ = StateOf(widget);
            } else if (event->type() == QEvent::FocusIn) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (widget == restore_.Box) {
                    // After the program's choice of what a box taking the keys shows selected.
                    Restore(restore_);
                    restore_ = {};
                } else if (qobject_cast<QPushButton*>(widget)
                    && (reason == Qt::ShortcutFocusReason || reason == Qt::MouseFocusReason)) {
                    pressing_ = widget;
                    pressingFrom_ = keys_;
                }
            }
            return false;
        }
        if (watched == form_ && escCloses_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                FrameOf(form_)->close();
                return true;
            }
        }
        if (watched == form_ && event->type() == QueryUnloadEvent::Kind() && askBeforeClosing_
            && !(goesAnyway_ && goesAnyway_())) {
            AnswerUnload(event);
            return !event->isAccepted();
        }
        if (watched == form_ && event->type() == QEvent::Close && askBeforeClosing_
            && !(goesAnyway_ && goesAnyway_()) && !Forms::AgreedToUnload(form_) && !MayLeave()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    });
}
