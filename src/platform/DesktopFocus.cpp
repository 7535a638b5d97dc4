#include "platform/DesktopFocus.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#if defined(TB_WITH_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#define TB_FOLLOWS_X 1
#endif

namespace {

#ifdef TB_FOLLOWS_X

xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The program's shown top-level window that holds the X server's input focus, if any.
QWindow* HoldingTheKeys(xcb_connection_t* x)
{
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    if (!reply)
        return nullptr;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->handle() && xcb_window_t(w->winId()) == focus)
            return w;
    return nullptr;
}

// Tells Qt the focus-in it missed, as the X server tells it: it sets the window active and drops
// the delayed focus-out still waiting to clear it.
void SayFocusIn(xcb_connection_t* x, xcb_window_t window)
{
    xcb_focus_in_event_t in {};
    in.response_type = XCB_FOCUS_IN;
    in.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    in.event = window;
    in.mode = XCB_NOTIFY_MODE_NORMAL;
    // An event sent is always 32 bytes.
    std::array<char, 32> event {};
    std::memcpy(event.data(), &in, sizeof in);
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_FOCUS_CHANGE, event.data());
    xcb_flush(x);
}

#endif

} // namespace

namespace DesktopFocus {

QWindow* Follow()
{
#ifdef TB_FOLLOWS_X
    if (QGuiApplication::focusWindow())
        return nullptr;
    xcb_connection_t* x = XConnection();
    if (!x)
        return nullptr;
    QWindow* window = HoldingTheKeys(x);
    if (window)
        SayFocusIn(x, xcb_window_t(window->winId()));
    return window;
#else
    return nullptr;
#endif
}

void Install()
{
#ifdef TB_FOLLOWS_X
    static bool installed = false;
    if (installed || !XConnection())
        return;
    installed = true;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* now) {
        // Once the events that came with the loss are handled: the keys may be on their way to
        // another window of the program, or to another program.
        if (!now)
            QTimer::singleShot(0, qGuiApp, [] { Follow(); });
    });
#endif
}

} // namespace DesktopFocus
