#include "platform/ButtonKeys.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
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
        ClickToCome* click = nullptr;
        for (QObject* child : button->children())
            if (auto* c = dynamic_cast<ClickToCome*>(child))
                click = c;
        if (!click)
            click = new ClickToCome(button);
        click->timer_.start(ClickAfterMs, click);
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
    if (!pressed)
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
