#include "platform/KeyRefusals.h"

#include <QApplication>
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

} // namespace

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
