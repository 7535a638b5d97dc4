#include "platform/KeyRefusals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// A red frame over the box (or the cell) that refused the key, gone after a moment. It takes no
// click and no focus, and paints over the box without touching its colours (the focus colour
// stays the box's own).
class KeyRefusalMark : public QWidget {
public:
    explicit KeyRefusalMark(QWidget* box)
        : QWidget(box)
    {
        setObjectName(QStringLiteral("KeyRefusalMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &QObject::deleteLater);
    }
    void Show(const QRect& area)
    {
        setGeometry(area);
        raise();
        show();
        update();
        timer_.start(KeyRefusals::MarkMilliseconds);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }

private:
    QTimer timer_;
};

KeyRefusalMark* MarkOf(const QWidget* box)
{
    if (box)
        for (QObject* child : box->children())
            if (auto* mark = dynamic_cast<KeyRefusalMark*>(child))
                return mark;
    return nullptr;
}

// Sees each key on its way up to the window: there, the window's own handling is run first, and
// what it leaves unused is the stray key.
class StrayKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || delivering_ || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!window->isWindow() || key->text().isEmpty() || !key->text().at(0).isPrint()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        QKeyEvent own(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
            key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
            ushort(key->count()));
        own.setTimestamp(key->timestamp()); // when it was typed
        const QPointer<QWidget> target(window);
        delivering_ = true;
        QApplication::sendEvent(window, &own);
        delivering_ = false;
        if (!own.isAccepted() && target) {
            QWidget* keys = QApplication::focusWidget();
            KeyRefusals::Signal(keys && keys->window() == target ? keys : target.data());
        }
        key->accept();
        return true;
    }

private:
    bool delivering_ = false;
};

} // namespace

void KeyRefusals::WatchStrayKeys()
{
    static QPointer<StrayKeys> watch;
    if (watch)
        return;
    watch = new StrayKeys(qApp);
    qApp->installEventFilter(watch);
}

KeyRefusals& KeyRefusals::Instance()
{
    static QPointer<KeyRefusals> instance;
    if (!instance)
        instance = new KeyRefusals(qApp);
    return *instance;
}

void KeyRefusals::Signal(QWidget* box, const QRect& area)
{
    QApplication::beep();
    if (box) {
        KeyRefusalMark* mark = MarkOf(box);
        if (!mark)
            mark = new KeyRefusalMark(box);
        mark->Show(area.isEmpty() ? box->rect() : area);
    }
    Q_EMIT Instance().Refused(box);
}

void KeyRefusals::BoxRefused()
{
    if (auto* box = qobject_cast<QWidget*>(sender()))
        Signal(box);
}

bool KeyRefusals::Marked(const QWidget* box)
{
    const KeyRefusalMark* mark = MarkOf(box);
    return mark && mark->isVisible();
}
