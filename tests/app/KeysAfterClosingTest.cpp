// Where the keys go when a child window closes: to the window that opened it, else to the window
// below, and into the shortcut list only when no other window is left, standing on no entry.
#include "AppTestSupport.h"

#include "app/CompanyClosing.h"
#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/frmLogo.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <set>

namespace {

class KeysAfterClosingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
        Main().ApplyCompanyMenus();
        Main().ShowShortcutList();
        dialogs->AgreeToEverything(true);
    }
    void TearDown() override
    {
        Forms::UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }
    // The window a menu item opens, shown in its own frame of the client area; nullptr for an
    // item that opens none (a dialog of its own, a window refused).
    static QWidget* Open(const MenuItemDef& item)
    {
        QPointer<QWidget> form;
        GuardUi(item.Control, [&] { form = MenuDispatch::Run(item, DispatchOrigin::Menu); });
        QApplication::processEvents();
        if (!form || !qobject_cast<QMdiSubWindow*>(form->parentWidget()) || !form->isVisible())
            return nullptr;
        return form;
    }
    static QWidget* Open(const char* control)
    {
        const MenuItemDef* item = FindMenuItem(QString::fromLatin1(control));
        return item ? Open(*item) : nullptr;
    }
    static void Close(QWidget* form)
    {
        FrameOf(form)->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    QMdiArea* Area() { return Main().Area(); }
    // The keys are in that window, and it is the active one.
    bool KeysIn(QWidget* form)
    {
        QWidget* keys = QApplication::focusWidget();
        return Area()->activeSubWindow() == FrameOf(form) && keys && FrameOf(form)->isAncestorOf(keys);
    }
};

// Every window the menus open, opened over another one: closed, it gives the keys back to that
// window, never to the shortcut list behind both.
TEST_F(KeysAfterClosingTest, EveryWindowGivesTheKeysBackToTheWindowItWasOpenedFrom)
{
    QWidget* opener = Open("mnuUparEntry");
    ASSERT_NE(opener, nullptr);
    QStringList elsewhere;
    std::set<QString> tried;
    int walked = 0;
    for (const MenuItemDef& item : MenuTable()) {
        if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable
            || !tried.insert(item.Target).second)
            continue;
        FrameOf(opener)->raise();
        Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(opener)));
        QWidget* form = Open(item);
        if (!form || form == opener)
            continue;
        ++walked;
        // A step that greys the control holding the keys (Update leaving Outstanding greyed)
        // moves them on along the main window's chain, out of this window.
        if (QWidget* keys = QApplication::focusWidget(); keys && form->isAncestorOf(keys))
            keys->setEnabled(false);
        Close(form);
        const auto loaded = Forms::Loaded();
        if (std::find(loaded.begin(), loaded.end(), form) != loaded.end()) // refused to close
            continue;
        if (!KeysIn(opener)) {
            QWidget* keys = QApplication::focusWidget();
            elsewhere << item.Control + QStringLiteral(" -> ")
                    + (keys ? keys->window()->objectName() + u'/' + keys->objectName()
                            : QStringLiteral("none"));
        }
    }
    EXPECT_GT(walked, 20);
    EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.join(u'\n').toStdString();
}

// The opener gone first, the window below that was active last takes the keys; the last window
// closed leaves them in the shortcut list on no entry, where Enter opens nothing.
TEST_F(KeysAfterClosingTest, WithoutItsOpenerTheWindowBelowAndLastTheShortcutListOnNoEntry)
{
    QWidget* below = Open("mnuUparEntry");
    QWidget* opener = Open("mnuCreditSalesEntry");
    QWidget* top = Open("mnuJobworkSendEntry");
    ASSERT_TRUE(below && opener && top);
    // The bill is closed from behind, by a click on its frame's close.
    Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(opener)));
    Close(opener);
    Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(top)));
    ASSERT_TRUE(KeysIn(top));
    Close(top);
    EXPECT_TRUE(KeysIn(below));

    frmLogo& list = Forms::Get<frmLogo>();
    list.Lvproduct->setCurrentRow(0); // an entry chosen earlier
    Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FrameOf(below)));
    Close(below);
    ASSERT_TRUE(KeysIn(&list));
    const size_t loaded = Forms::Loaded().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Forms::Loaded().size(), loaded);
    EXPECT_EQ(Area()->activeSubWindow(), FrameOf(&list));
}

// Ctrl+F4 and Ctrl+W close the window that holds the keys, but never the shortcut list behind
// every window: there they do nothing, the list keeps the keys and its entries still open their
// windows. Only the company's closing takes it away.
TEST_F(KeysAfterClosingTest, TheShortcutListStaysWhenTheKeysThatCloseAWindowArePressedOnIt)
{
    frmLogo& list = Forms::Get<frmLogo>();
    QWidget* top = Open("mnuUparEntry");
    ASSERT_TRUE(top);
    for (const QKeyCombination key : { QKeyCombination(Qt::ControlModifier, Qt::Key_F4),
             QKeyCombination(Qt::ControlModifier, Qt::Key_W) }) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // The window over the list goes, the list takes the keys; the same key again on the list.
        if (!top)
            top = Open("mnuUparEntry");
        ASSERT_TRUE(top && KeysIn(top));
        QPointer<QWidget> window = top;
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_FALSE(window && window->isVisible());
        top = nullptr;
        ASSERT_TRUE(KeysIn(&list));
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            ASSERT_TRUE(Forms::IsLoaded<frmLogo>());
            EXPECT_TRUE(list.isVisible() && FrameOf(&list)->isVisible());
            EXPECT_TRUE(KeysIn(&list));
        }
    }
    // The keys still act there: an entry chosen and Enter open its window.
    list.Lvproduct->setCurrentRow(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(Area()->activeSubWindow(), FrameOf(&list));

    // The change of company still closes it with every other window.
    EXPECT_TRUE(CompanyClosing::CloseOpenWindows());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::IsLoaded<frmLogo>());
}

} // namespace
