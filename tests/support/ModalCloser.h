#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

// While it lives (or until Stop), a modal dialog a window opens is closed at once, as if cancelled,
// so that a walk over every window goes on past the ones that ask something on opening.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start(50);
    }
    void Stop() { timer_.stop(); }

private:
    QTimer timer_;
};
