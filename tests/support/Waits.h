#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Every wait on what the machine's speed decides (a window made active, the keys given back, a
// thread's pages, a program started) goes through here. A limit is written for an ordinary build
// on a quiet machine and stretched by Wait::Scale(): the sanitizers run each step several times
// slower, a loaded machine gives each process a share of a processor, and TB_WAIT_SCALE (a whole
// number) stretches every limit further on a slow machine.
// A wait ends the moment its condition holds, so a long limit costs time only when a test fails.

// Defined by the sanitizers' run-time libraries in a program built with them; asked at run time,
// as code built without them (the test support) is linked into such programs too.
extern "C" {
__attribute__((weak)) void __asan_init();
__attribute__((weak)) void __tsan_init();
}

namespace Wait {

// The sanitizers' slowdown, ThreadSanitizer's the larger.
inline int SanitizerScale()
{
    if (__tsan_init)
        return 8;
    if (__asan_init)
        return 4;
    return 1;
}

// How many processes want each processor online, rounded up, at least 1: the most of the last
// minute's average and of those running or waiting to run now (the average trails a load that
// has just come). Read afresh for every limit, as the load changes during a run.
inline int LoadScale()
{
    double wanting = 0;
    double average[1];
    if (getloadavg(average, 1) == 1)
        wanting = average[0];
    // "0.50 0.40 0.30 3/250 1234": the fourth field's first number is those runnable now, this
    // process among them.
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        double a = 0, b = 0, c = 0;
        int runnable = 0;
        if (std::fscanf(file, "%lf %lf %lf %d/", &a, &b, &c, &runnable) == 4)
            wanting = std::max(wanting, double(runnable - 1));
        std::fclose(file);
    }
    const long processors = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    return std::max(1, int(std::ceil(wanting / double(processors))));
}

// TB_WAIT_SCALE, 1 unless set to a whole number above it.
inline int AskedScale()
{
    static const int asked = [] {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("TB_WAIT_SCALE", &ok);
        return ok && value > 0 ? value : 1;
    }();
    return asked;
}

// What every limit is multiplied by, as the machine stands now.
inline int Scale()
{
    return SanitizerScale() * LoadScale() * AskedScale();
}

// A limit in milliseconds as this run allows it.
inline int Ms(int ms)
{
    return ms * Scale();
}

// Enough, on a quiet machine, for anything a window test waits for.
inline constexpr int DefaultMs = 5000;

// Runs the event loop until `condition` holds; false when it never did within the limit.
template <typename Condition> bool Until(Condition condition, int ms = DefaultMs)
{
    return QTest::qWaitFor(condition, Ms(ms));
}

// The window holding `widget` is the one the window system made active, and the application's
// active window too: keys typed before that go nowhere on a desktop.
inline bool Active(QWidget* widget, int ms = DefaultMs)
{
    QWidget* window = widget->window();
    return Until(
        [window] {
            const QWindow* handle = window->windowHandle();
            return handle && handle->isActive() && window->isActiveWindow();
        },
        ms);
}

// The user is back at the window holding `widget` after a window over it (a list, a preview)
// closed: a desktop's window manager gives it the keys back a moment later, and where nothing
// does (no window manager, or none active) the user clicks it. True once it is active.
inline bool ActiveAgain(QWidget* widget, int ms = DefaultMs)
{
    QWidget* window = widget->window();
    if (Active(window, 0))
        return true;
    window->activateWindow();
    // Where the window system holds it active already, no word of it comes again.
    if (window->windowHandle() && window->windowHandle()->isActive())
        QApplication::setActiveWindow(window);
    return Active(window, ms);
}

// The window holding `widget` is on the screen, whether or not it has the keys.
inline bool Exposed(QWidget* widget, int ms = DefaultMs)
{
    return QTest::qWaitForWindowExposed(widget->window(), Ms(ms));
}

// The keys are back somewhere: a window is active and a control of it has the focus. On a
// desktop they come back a moment after a box, a popup or another window closes.
inline bool KeysSomewhere(int ms = DefaultMs)
{
    return Until([] { return QApplication::activeWindow() && QApplication::focusWidget(); }, ms);
}

// The keys are in `widget` or a control inside it, its window active.
inline bool KeysIn(const QWidget* widget, int ms = DefaultMs)
{
    return Until(
        [widget] {
            QWidget* focus = QApplication::focusWidget();
            return focus && widget->window()->isActiveWindow()
                && (focus == widget || widget->isAncestorOf(focus));
        },
        ms);
}

} // namespace Wait
