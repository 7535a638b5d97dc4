#include "AppTestSupport.h"

#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "platform/OptionStops.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

class ChildWindowAccessKeysTest : public AppTest { };

// "&Reports" and "&All" of a child window against the menus "&Reports" and "&Analysis". The
// options are one Tab stop, as in every window: the key of one not chosen still brings the focus.
TEST_F(ChildWindowAccessKeysTest, TheActiveChildsButtonsTakeTheirAltKeysBeforeTheMenus)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    auto* cmdReport = new QPushButton(QStringLiteral("&Reports"), child);
    auto* optAll = new QRadioButton(QStringLiteral("&All"), child);
    auto* optNone = new QRadioButton(QStringLiteral("&None"), child);
    optNone->setChecked(true);
    auto* layout = new QVBoxLayout(child);
    for (QWidget* w : { static_cast<QWidget*>(box), static_cast<QWidget*>(cmdReport),
             static_cast<QWidget*>(optAll), static_cast<QWidget*>(optNone) })
        layout->addWidget(w);
    int reports = 0;
    QObject::connect(cmdReport, &QPushButton::clicked, [&] { ++reports; });
    OneStopOptions(child);
    ShowChild(child);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);

    QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_EQ(reports, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_TRUE(optAll->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), optAll);

    // A disabled button gives its key back.
    cmdReport->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_EQ(reports, 1);
    delete child->parentWidget();
}

// An option whose caption shows a button's key but that gave the key up leaves it to the button.
TEST_F(ChildWindowAccessKeysTest, AnOptionThatGaveUpItsKeyLeavesItToTheButton)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    auto* optRecdDate = new QRadioButton(QStringLiteral("&Received Date"), child);
    optRecdDate->setShortcut(QKeySequence());
    auto* cmdReport = new QPushButton(QStringLiteral("&Reports"), child);
    auto* layout = new QVBoxLayout(child);
    for (QWidget* w :
        { static_cast<QWidget*>(box), static_cast<QWidget*>(optRecdDate), static_cast<QWidget*>(cmdReport) })
        layout->addWidget(w);
    int reports = 0;
    QObject::connect(cmdReport, &QPushButton::clicked, [&] { ++reports; });
    ShowChild(child);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
    WaitForAccessKeyClicks();
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(optRecdDate->isChecked());
    delete child->parentWidget();
}

// A tab's access key shows the tab, before the menus ("&Transporter Details" against
// "&Transactions"); shared with a button ("Nex&t"), each press takes the focus in turn and nothing
// is pressed.
TEST_F(ChildWindowAccessKeysTest, TabsTakeTheirAltKeysAndShareThemWithButtons)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    auto* child = new QWidget;
    auto* tabs = new QTabWidget(child);
    auto* box = new QLineEdit;
    tabs->addTab(box, QStringLiteral("&Item Details"));
    tabs->addTab(new QWidget, QStringLiteral("&Other Tax Details"));
    tabs->addTab(new QWidget, QStringLiteral("&Transporter Details"));
    auto* next = new QPushButton(QStringLiteral("Nex&t"), child);
    auto* layout = new QVBoxLayout(child);
    layout->addWidget(tabs);
    layout->addWidget(next);
    int pressed = 0;
    QObject::connect(next, &QPushButton::clicked, [&] { ++pressed; });
    next->setEnabled(false);
    ShowChild(child);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);

    auto altT = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        WaitForAccessKeyClicks();
    };
    altT();
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), tabs->tabBar());
    EXPECT_EQ(main.menuBar()->activeAction(), nullptr);

    tabs->setCurrentIndex(0);
    box->setFocus();
    next->setEnabled(true);
    altT();
    EXPECT_EQ(tabs->currentIndex(), 2);
    altT();
    EXPECT_EQ(QApplication::focusWidget(), next);
    altT();
    EXPECT_EQ(QApplication::focusWidget(), tabs->tabBar());
    EXPECT_EQ(pressed, 0);
    delete child->parentWidget();
}

// Alt with the letter of a disabled button, or of nothing at all, presses nothing and types
// nothing into the box that has the focus.
TEST_F(ChildWindowAccessKeysTest, AKeyThatPressesNothingTypesNothing)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    auto* cmdLoad = new QPushButton(QStringLiteral("&Load"), child);
    auto* cmdPrint = new QPushButton(QStringLiteral("&Print"), child);
    auto* layout = new QVBoxLayout(child);
    layout->addWidget(box);
    layout->addWidget(cmdLoad);
    layout->addWidget(cmdPrint);
    int pressed = 0;
    for (QPushButton* b : { cmdLoad, cmdPrint }) {
        QObject::connect(b, &QPushButton::clicked, [&] { ++pressed; });
        b->setEnabled(false);
    }
    ShowChild(child);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    for (Qt::Key k : { Qt::Key_L, Qt::Key_P, Qt::Key_P, Qt::Key_Q, Qt::Key_7 }) {
        QTest::keyClick(box, k, Qt::AltModifier);
        WaitForAccessKeyClicks();
    }
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(main.menuBar()->activeAction(), nullptr);
    // Typed without Alt the letters go in as ever.
    QTest::keyClicks(box, QStringLiteral("lp"));
    EXPECT_EQ(box->text(), QStringLiteral("lp"));
    delete child->parentWidget();
}

// F10, and Alt pressed and let go alone, open the first menu while a child window's box has the
// focus; Alt let go after another key does not.
TEST_F(ChildWindowAccessKeysTest, F10AndALoneAltOpenTheMenuBar)
{
    mdimain& main = Main();
    main.ApplyCompanyMenus();
    auto* child = new QWidget;
    auto* box = new QLineEdit(child);
    (new QVBoxLayout(child))->addWidget(box);
    ShowChild(child);
    QAction* first = nullptr;
    for (QAction* a : main.menuBar()->actions())
        if (a->menu() && a->isVisible() && a->isEnabled()) {
            first = a;
            break;
        }
    ASSERT_NE(first, nullptr);
    auto closeMenu = [&] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        main.menuBar()->setActiveAction(nullptr);
        QApplication::processEvents();
        QApplication::setActiveWindow(&main);
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
    };
    closeMenu();

    QTest::keyClick(box, Qt::Key_F10);
    EXPECT_EQ(main.menuBar()->activeAction(), first);
    closeMenu();

    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(box, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(main.menuBar()->activeAction(), first);
    closeMenu();

    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
    QTest::keyRelease(box, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(main.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(box->text(), QString());
    delete child->parentWidget();
}

} // namespace
