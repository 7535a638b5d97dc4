#pragma once

#include "Waits.h"
#include "common/FormHelpers.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Shows a window as the program does (ShowChild: in the main window's area, or alone without
// one) and waits until the window system has made its window active, as a user waits before
// typing. True too when the window closed itself as it opened (a window with nothing to show).
inline bool ShowChildActive(QWidget* form)
{
    const QPointer<QWidget> shown(form);
    ShowChild(form);
    QApplication::processEvents();
    return !shown || !shown->isVisible() || Wait::Active(shown);
}
