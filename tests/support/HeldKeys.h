#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// A key held down, as a desktop delivers it: pressed, then after a while repeated, each repeat a
// release and a press at one moment (the first repeat not told from the user's own release, as a
// busy program reading the desktop's events can miss it), then let go. Each event goes to the
// control that has the keys at that moment, as the desktop's do. The moments run on from one held
// key to the next.
class HeldKeys {
public:
    void Hold(Qt::Key key, int repeats, const QString& text = QString())
    {
        Send(QEvent::KeyPress, key, text, false, moment_ += 100);
        moment_ += 600;
        for (int i = 0; i < repeats; ++i) {
            Send(QEvent::KeyRelease, key, text, i > 0, moment_);
            Send(QEvent::KeyPress, key, text, i > 0, moment_);
            moment_ += 40;
        }
        Send(QEvent::KeyRelease, key, text, false, moment_);
    }
    // Pressed and let go at once.
    void Tap(Qt::Key key, const QString& text = QString()) { Hold(key, 0, text); }

private:
    static void Send(QEvent::Type type, Qt::Key key, const QString& text, bool repeat, quint64 at)
    {
        QWidget* keys = QApplication::focusWidget();
        if (!keys)
            return;
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        event.setTimestamp(at);
        QApplication::sendEvent(keys, &event);
    }

    quint64 moment_ = 1000;
};
