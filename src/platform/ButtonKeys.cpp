#include "platform/ButtonKeys.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// How long a button pressed by its key shows pressed before its click, as Qt's animateClick.
constexpr int ClickAfterMs = 100;

int& ClicksToCome()
{
    static int toCome = 0;
    return toCome;
}

// The click a button's access key pressed, to come once its moment has passed.
class ClickToCome : public QObject {
public:
    ~ClickToCome() override
    {
        if (!come_)
            --ClicksToCome();
    }

    // Counted from the first press: a box asked since drops the click.
    static void Start(QAbstractButton* button)
    {
        ClickToCome* click = Of(button);
        if (!click)
            click = new ClickToCome(button);
        click->timer_.start(ClickAfterMs, click);
    }
    // The button's click still to come, if any.
    static ClickToCome* Of(const QAbstractButton* button)
    {
        for (QObject* child : button->children())
            if (auto* c = dynamic_cast<ClickToCome*>(child))
                return c;
        return nullptr;
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != timer_.timerId()) {
            QObject::timerEvent(event);
            return;
        }
        timer_.stop();
        come_ = true;
        --ClicksToCome();
        const QPointer<QAbstractButton> button = button_;
        // Done with: a key pressed from now on starts afresh.
        setParent(nullptr);
        deleteLater();
        QWidget* modal = QApplication::activeModalWidget();
        if (BoxesAsked() != asked_ || (modal && modal != button->window()) || !button->isVisible()
            || !button->isEnabled()) {
            button->setDown(false);
            return;
        }
        button->click();
    }

private:
    explicit ClickToCome(QAbstractButton* button)
        : QObject(button)
        , button_(button)
        , asked_(BoxesAsked())
    {
        ++ClicksToCome();
    }

    QAbstractButton* button_;
    uint64_t asked_;
    QBasicTimer timer_;
    bool come_ = false;
};

// A box's own buttons (the dialog service's boxes) keep Qt's pressing.
bool InABox(const QWidget* w)
{
    const QWidget* window = w->window();
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QInputDialog*>(window)
        || qobject_cast<const QFileDialog*>(window);
}

// Qt's access keys of the program's buttons pressed as PressByAccessKey presses them.
class PressedByTheirKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Several of one key: Qt moves the keys between them.
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous() || InABox(button))
            return false;
        PressByAccessKey(button, false);
        return true;
    }
};

// A key held down repeats. Where the desktop's repeats reach the program as a release and a
// press at one moment that it cannot always tell from the user's own, the first repeat's release
// clicks the button Space pressed, and the rest would type into the box its click gave the keys
// to (Change Password's new password) or click it again and again. The repeats of the key that
// clicked a button are the button's: what the key repeats after the click goes nowhere, until
// the key is let go and pressed again. Events without a moment (made by the program) pass.
class HeldKeyClicksOnce : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* keys = QApplication::focusWidget();
        // Once, as it reaches the control with the keys, not again on its way up.
        if (key->timestamp() == 0 || !watched->isWidgetType() || (keys && watched != keys))
            return false;
        const int code = key->key();
        const quint64 at = key->timestamp();
        if (event->type() == QEvent::KeyRelease) {
            if (held_ && code == heldKey_) {
                lastRelease_ = at;
                return true;
            }
            auto* button = qobject_cast<QAbstractButton*>(watched);
            // This release clicks the button.
            if (button && button->isDown() && !key->isAutoRepeat()
                && (code == Qt::Key_Space || code == Qt::Key_Select)) {
                clicked_ = true;
                heldKey_ = code;
                lastRelease_ = at;
            }
            return false;
        }
        if ((clicked_ || held_) && code == heldKey_ && (at == lastRelease_ || key->isAutoRepeat())) {
            clicked_ = false;
            held_ = true;
            return true;
        }
        clicked_ = held_ = false;
        return false;
    }

private:
    bool clicked_ = false; // the key's release just clicked a button
    bool held_ = false; // its repeats are going nowhere
    int heldKey_ = 0;
    quint64 lastRelease_ = 0;
};

} // namespace

QString WithoutAccessKey(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    bool removed = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            if (caption[i + 1] == u'&') {
                text += QStringLiteral("&&");
                ++i;
                continue;
            }
            if (!removed) {
                removed = true;
                continue;
            }
        }
        text += caption[i];
    }
    return text;
}

void PressByAccessKey(QAbstractButton* button, bool takeKeys)
{
    if (!button || !button->isEnabled())
        return;
    const QPointer<QAbstractButton> pressed = button;
    // Before the keys move: a box their leaving a box raises drops the click too.
    ClickToCome::Start(button);
    if (takeKeys && (button->focusPolicy() & Qt::TabFocus))
        button->setFocus(Qt::ShortcutFocusReason);
    else if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
        button->setFocus();
    // A box the keys' leaving raised may have stood past the moment: the click has gone already.
    if (!pressed || !ClickToCome::Of(button))
        return;
    button->setDown(true);
    button->repaint();
}

void ButtonsKeepTheirKeys(QWidget* root)
{
    if (!root)
        return;
    static QPointer<QObject> pressing;
    if (!pressing && qApp) {
        pressing = new PressedByTheirKeys(qApp);
        qApp->installEventFilter(pressing);
        qApp->installEventFilter(new HeldKeyClicksOnce(pressing));
    }
    std::vector<QKeySequence> buttonKeys;
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (!b->isCheckable() && !b->shortcut().isEmpty())
            buttonKeys.push_back(b->shortcut());
    if (auto* b = qobject_cast<QPushButton*>(root); b && !b->shortcut().isEmpty())
        buttonKeys.push_back(b->shortcut());
    for (QAbstractButton* o : root->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QRadioButton*>(o) && !qobject_cast<QCheckBox*>(o))
            continue;
        const QKeySequence key = o->shortcut();
        if (!key.isEmpty() && std::find(buttonKeys.begin(), buttonKeys.end(), key) != buttonKeys.end()) {
            o->setProperty("GaveUpKey", key.toString());
            o->setText(WithoutAccessKey(o->text()));
            o->setShortcut(QKeySequence());
        }
    }
}

int AccessKeyClicksToCome()
{
    return ClicksToCome();
}
