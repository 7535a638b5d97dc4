#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a top-level window and waits, a bounded time, until the window system has made it the
// active one: keys typed before that go nowhere on a busy desktop. False when it never became so.
inline bool ShowActive(QWidget* window, int timeoutMs = 3000)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, timeoutMs);
}
