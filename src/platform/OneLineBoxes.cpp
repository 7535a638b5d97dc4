#include "platform/OneLineBoxes.h"

#include "platform/Dialogs.h"
#include "platform/KeyRefusals.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace OneLineBoxes {
namespace {

bool LineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool Control(QChar c)
{
    return c.category() == QChar::Other_Control || LineBreak(c);
}

// Each control character a blank, a CR LF pair one.
QString Blanked(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        out += Control(text[i]) ? QChar(u' ') : text[i];
    }
    return out;
}

bool HasControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), Control);
}

// Cleans whatever comes into the box (a paste, a drop, an input method, the program's own
// text), then lets the box's own validator, if any, judge the clean text.
class OneLineValidator : public QValidator {
public:
    OneLineValidator(QLineEdit* box, QValidator* inner)
        : QValidator(box)
        , inner_(inner)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        if (HasControl(input)) {
            pos = int(Blanked(input.left(pos)).size());
            input = OneLine(input);
            pos = std::min(pos, int(input.size()));
        }
        return inner_ ? inner_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        if (inner_)
            inner_->fixup(input);
    }

private:
    QPointer<QValidator> inner_;
};

class InputCheck : public QObject {
public:
    InputCheck(QLineEdit* box, std::function<QString(const QString&)> check, MsgIcon icon, QString title)
        : QObject(box)
        , Check(std::move(check))
        , Icon(icon)
        , Title(std::move(title))
    {
    }
    std::function<QString(const QString&)> Check;
    MsgIcon Icon;
    QString Title;
};

InputCheck* CheckOf(const QLineEdit* box)
{
    for (QObject* child : box->children())
        if (auto* check = dynamic_cast<InputCheck*>(child))
            return check;
    return nullptr;
}

QString Refusal(const QLineEdit* box, const QString& inserted)
{
    const InputCheck* check = CheckOf(box);
    return check && check->Check ? check->Check(WouldHold(box, inserted)) : QString();
}

// The line edits of date and number spinners and of combo boxes are their owners' to judge.
bool Guarded(const QLineEdit* box)
{
    const QObject* owner = box->parent();
    return !qobject_cast<const QAbstractSpinBox*>(owner) && !qobject_cast<const QComboBox*>(owner)
        && box->inputMask().isEmpty();
}

void Clean(QLineEdit* box)
{
    const QValidator* now = box->validator();
    if (dynamic_cast<const OneLineValidator*>(now))
        return;
    // A key the box turns away (its own check, or a full box) is signalled, never silent.
    QObject::connect(box, &QLineEdit::inputRejected, &KeyRefusals::Instance(), &KeyRefusals::BoxRefused,
        Qt::UniqueConnection);
    box->setValidator(new OneLineValidator(box, const_cast<QValidator*>(now)));
    if (HasControl(box->text()))
        box->setText(OneLine(box->text()));
}

int Room(const QLineEdit* box)
{
    return box->maxLength() - int(box->text().size()) + box->selectionLength();
}

// The box keeps its text before its refusal takes the focus away; a refusal of the box's own
// check is told as the box asks.
void Tell(QLineEdit* box, const QString& message, const InputCheck* check = nullptr)
{
    KeepTyped(box, box->text());
    MsgBox(message, MsgButtons::Ok, check ? check->Icon : MsgIcon::Information,
        check ? check->Title : QString());
}

// A paste or a drop about to come in: true when it is settled here (refused with its message,
// or put in clean where the box would cut the raw text short), false when the box takes it.
bool Settled(QLineEdit* box, const QString& raw)
{
    const QString text = OneLine(raw);
    const int room = Room(box);
    if (text.size() > room) {
        Tell(box, TooLongMessage(box->maxLength()));
        return true;
    }
    if (const QString refusal = Refusal(box, text); !refusal.isEmpty()) {
        Tell(box, refusal, CheckOf(box));
        return true;
    }
    if (raw.size() > room) {
        box->insert(text);
        return true;
    }
    return false;
}

void PasteChecked(QLineEdit* box)
{
    if (!Settled(box, QGuiApplication::clipboard()->text()))
        box->paste();
}

bool Typed(QLineEdit* box, const QKeyEvent* key)
{
    if (key->matches(QKeySequence::Paste))
        return Settled(box, QGuiApplication::clipboard()->text());
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (const QString refusal = Refusal(box, text); !refusal.isEmpty()) {
        Tell(box, refusal, CheckOf(box));
        return true;
    }
    // A full box takes no more, as ever, but not without a sign: the box tells it as it turns
    // the key away (Clean).
    return false;
}

bool ContextMenu(QLineEdit* box, const QContextMenuEvent* event)
{
    QMenu* menu = box->createStandardContextMenu();
    for (QAction* a : menu->actions())
        if (QObject::disconnect(a, SIGNAL(triggered()), box, SLOT(paste())))
            QObject::connect(a, &QAction::triggered, box, [box] { PasteChecked(box); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    return true;
}

// A box takes the keys: a text the program put there (a proposed number, a month, a value shown)
// stands selected, so what is typed replaces it. A click places the cursor where it lands; a box
// typed into and left keeps its cursor when the keys come back to it.
void TakingTheKeys(QObject* watched, const QFocusEvent* focus)
{
    switch (focus->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        break;
    }
    QLineEdit* box = qobject_cast<QLineEdit*>(watched);
    if (box && qobject_cast<QComboBox*>(box->parent()))
        box = nullptr; // its list takes the keys, and says so below
    if (auto* list = qobject_cast<QComboBox*>(watched); list && list->isEditable())
        box = list->lineEdit();
    if (!box || !box->isEnabled() || box->isReadOnly() || !box->inputMask().isEmpty()
        || qobject_cast<QAbstractSpinBox*>(box->parent()) || box->isModified() || box->text().isEmpty())
        return;
    box->selectAll();
}

class Guard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn) {
            TakingTheKeys(watched, static_cast<QFocusEvent*>(event));
            return false;
        }
        if (type != QEvent::Polish && type != QEvent::KeyPress && type != QEvent::ContextMenu
            && type != QEvent::MouseButtonRelease && type != QEvent::Drop && type != QEvent::InputMethod)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || !Guarded(box))
            return false;
        Clean(box);
        if (box->isReadOnly() || !box->isEnabled())
            return false;
        switch (type) {
        case QEvent::KeyPress:
            return Typed(box, static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            return box->contextMenuPolicy() == Qt::DefaultContextMenu
                && ContextMenu(box, static_cast<QContextMenuEvent*>(event));
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            return Settled(box, QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Text moved or copied inside the box is the box's own already.
            if (drop->source() == box || !drop->mimeData()->hasText())
                return false;
            box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
            box->deselect();
            if (!Settled(box, drop->mimeData()->text()))
                return false;
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void Install()
{
    static QPointer<Guard> guard;
    if (guard)
        return;
    guard = new Guard(qApp);
    qApp->installEventFilter(guard);
}

QString OneLine(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && LineBreak(text[end - 1]))
        --end;
    return Blanked(text.left(end));
}

QString WouldHold(const QLineEdit* box, const QString& inserted)
{
    const QString now = box->text();
    if (box->hasSelectedText())
        return now.left(box->selectionStart()) + inserted + now.mid(box->selectionEnd());
    return now.left(box->cursorPosition()) + inserted + now.mid(box->cursorPosition());
}

QString TooLongMessage(int maxLength)
{
    return QStringLiteral("Pasted Text Is Too Long. This Box Takes At Most %1 Characters...").arg(maxLength);
}

void SetInputCheck(QLineEdit* box, std::function<QString(const QString& wouldHold)> check, MsgIcon icon,
    const QString& title)
{
    delete CheckOf(box);
    new InputCheck(box, std::move(check), icon, title);
}

void KeepTyped(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
    box->setModified(true);
    box->deselect();
    box->end(false);
}

} // namespace OneLineBoxes
