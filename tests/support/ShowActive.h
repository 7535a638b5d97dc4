#pragma once

#include "Waits.h"

#include <QApplication>
#include <QWidget>

// Shows a top-level window and waits until the window system has made it the active one: keys
// typed before that go nowhere on a busy desktop. False when it never became so.
inline bool ShowActive(QWidget* window, int ms = Wait::DefaultMs)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return Wait::Active(window, ms);
}
