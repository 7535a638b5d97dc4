// On X, the program's active window follows the window the X server holds the keys on.
#include "ShowActive.h"
#include "Waits.h"

#include "platform/DesktopFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#ifdef TB_WITH_XCB
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace {

#ifdef TB_WITH_XCB

xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// What Qt hears when the keys leave `window`, while the X server keeps them there: as after a box
// answered before the window manager moved the keys to it, whose going takes them from the window
// in Qt's eyes only.
void FocusOutHeardOnly(xcb_connection_t* x, QWindow* window)
{
    xcb_focus_out_event_t out {};
    out.response_type = XCB_FOCUS_OUT;
    out.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    out.event = xcb_window_t(window->winId());
    out.mode = XCB_NOTIFY_MODE_NORMAL;
    std::array<char, 32> event {};
    std::memcpy(event.data(), &out, sizeof out);
    xcb_send_event(x, 0, out.event, XCB_EVENT_MASK_FOCUS_CHANGE, event.data());
    xcb_flush(x);
}

xcb_window_t InputFocus(xcb_connection_t* x)
{
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
}

// A window of another program taking the keys: Qt knows nothing of it.
class OtherProgramsWindow {
public:
    explicit OtherProgramsWindow(xcb_connection_t* x)
        : x_(x)
        , id_(xcb_generate_id(x))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        xcb_create_window(x, XCB_COPY_FROM_PARENT, id_, screen->root, 0, 0, 200, 100, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(x, id_);
        xcb_flush(x);
    }
    ~OtherProgramsWindow()
    {
        xcb_destroy_window(x_, id_);
        xcb_flush(x_);
    }
    OtherProgramsWindow(const OtherProgramsWindow&) = delete;
    OtherProgramsWindow& operator=(const OtherProgramsWindow&) = delete;

    // Gives it the keys once it is on the screen; false when it never was.
    bool TakeTheKeys()
    {
        const bool viewable = Wait::Until([this] {
            xcb_get_window_attributes_reply_t* a
                = xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, id_), nullptr);
            const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            return shown;
        });
        if (!viewable)
            return false;
        xcb_set_input_focus(x_, XCB_INPUT_FOCUS_POINTER_ROOT, id_, XCB_CURRENT_TIME);
        xcb_flush(x_);
        return Wait::Until([this] { return InputFocus(x_) == id_; });
    }

private:
    xcb_connection_t* x_;
    xcb_window_t id_;
};

#endif

struct Window {
    QWidget Top;
    QLineEdit* Box = new QLineEdit(&Top);
    QPushButton* Exit = new QPushButton(QStringLiteral("E&xit"), &Top);
    Window()
    {
        auto* page = new QVBoxLayout(&Top);
        page->addWidget(Box);
        page->addWidget(Exit);
        Top.resize(300, 120);
    }
};

bool LostInQtsEyes(const QSignalSpy& changes)
{
    for (const QList<QVariant>& change : changes)
        if (!change.at(0).value<QWindow*>())
            return true;
    return false;
}

// Qt gives its active window up a moment after a focus-out whose focus-in it never hears, while
// the X server holds the keys on the window still: the window is active again at once, the keys
// in its box, and its access key acts.
TEST(DesktopFocusTest, TheWindowHoldingTheKeysStaysActiveAfterAFocusOutOnlyQtHeard)
{
#ifdef TB_WITH_XCB
    xcb_connection_t* x = XConnection();
    if (!x)
        GTEST_SKIP() << "not on an X server";
    Window w;
    ASSERT_TRUE(ShowActive(&w.Top));
    w.Box->setFocus();
    ASSERT_EQ(InputFocus(x), xcb_window_t(w.Top.winId()));
    QSignalSpy changes(qGuiApp, &QGuiApplication::focusWindowChanged);
    FocusOutHeardOnly(x, w.Top.windowHandle());
    ASSERT_TRUE(Wait::Until([&] { return LostInQtsEyes(changes); }));
    EXPECT_TRUE(Wait::Active(&w.Top));
    EXPECT_EQ(QApplication::focusWidget(), w.Box);
    QSignalSpy exits(w.Exit, &QPushButton::clicked);
    QTest::keyClick(w.Box, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(Wait::Until([&] { return exits.count() == 1; }));
#else
    GTEST_SKIP() << "built without the X library";
#endif
}

// Keys given to another program's window are not taken back.
TEST(DesktopFocusTest, KeysGivenToAnotherProgramStayThere)
{
#ifdef TB_WITH_XCB
    xcb_connection_t* x = XConnection();
    if (!x)
        GTEST_SKIP() << "not on an X server";
    Window w;
    ASSERT_TRUE(ShowActive(&w.Top));
    QSignalSpy changes(qGuiApp, &QGuiApplication::focusWindowChanged);
    OtherProgramsWindow other(x);
    ASSERT_TRUE(other.TakeTheKeys());
    ASSERT_TRUE(Wait::Until([&] { return LostInQtsEyes(changes); }));
    EXPECT_EQ(DesktopFocus::Follow(), nullptr);
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
#else
    GTEST_SKIP() << "built without the X library";
#endif
}

} // namespace
