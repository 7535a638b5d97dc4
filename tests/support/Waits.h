#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Every wait on what the machine's speed decides (a window made active, the keys given back, a
// thread's pages, a program started) goes through here. A limit is written for an ordinary build
// on a quiet machine and stretched by Wait::Scale(): the sanitizers run each step several times
// slower, and TB_WAIT_SCALE (a whole number) stretches every limit on a slow or loaded machine.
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

// What every limit is multiplied by.
inline int Scale()
{
    static const int scale = [] {
        bool ok = false;
        const int asked = qEnvironmentVariableIntValue("TB_WAIT_SCALE", &ok);
        return SanitizerScale() * (ok && asked > 0 ? asked : 1);
    }();
    return scale;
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
