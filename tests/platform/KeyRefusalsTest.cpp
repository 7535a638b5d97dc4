#include "platform/KeyRefusals.h"

#include "KeyRefusalSpy.h"
#include "ShowActive.h"
#include "Waits.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A refusal is heard once for each key, names its box, and marks it for a moment: the mark
// stands over the area given (a cell), one mark however many keys, and then goes by itself.
TEST(KeyRefusalsTest, ARefusalMarksItsBoxForAMoment)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(0, 0, 200, 30);
    ASSERT_TRUE(ShowActive(&window));
    KeyRefusalSpy refusals;
    KeyRefusals::Signal(box, QRect(10, 5, 40, 20));
    const auto marks = box->findChildren<QWidget*>(QStringLiteral("KeyRefusalMark"));
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.first()->geometry(), QRect(10, 5, 40, 20));
    EXPECT_TRUE(marks.first()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(marks.first()->focusPolicy(), Qt::NoFocus);
    KeyRefusals::Signal(box);
    EXPECT_EQ(box->findChildren<QWidget*>(QStringLiteral("KeyRefusalMark")), marks);
    EXPECT_EQ(marks.first()->geometry(), box->rect());
    EXPECT_EQ(refusals.Count(), 2);
    EXPECT_EQ(refusals.Last(), box);
    EXPECT_TRUE(refusals.AllMarked());
    EXPECT_TRUE(Wait::Until([box] { return !KeyRefusals::Marked(box); }));
}

// A key that types a character and that no control takes goes up to its window unused: it is
// signalled on the control holding the keys (a figure on a button or a check box, a letter on a
// show-only box). A key a control takes (typing in a box, Space pressing a button) is not.
TEST(KeyRefusalsTest, AKeyNoControlTakesIsSignalledWhereTheKeysAre)
{
    KeyRefusals::WatchStrayKeys();
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("..."), &window);
    auto* check = new QCheckBox(QStringLiteral("Cleared"), &window);
    auto* shown = new QLineEdit(QStringLiteral("SHAH"), &window);
    shown->setReadOnly(true);
    auto* box = new QLineEdit(&window);
    button->setGeometry(0, 0, 60, 30);
    check->setGeometry(0, 30, 100, 30);
    shown->setGeometry(0, 60, 200, 30);
    box->setGeometry(0, 90, 200, 30);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
    ASSERT_TRUE(ShowActive(&window));
    const struct {
        const char* Name;
        QWidget* Keys;
        Qt::Key Key;
        const char* Text;
        bool Signalled;
    } cases[] = {
        { "a figure on a button", button, Qt::Key_5, "5", true },
        { "Space on a button", button, Qt::Key_Space, " ", false },
        { "a figure on a check box", check, Qt::Key_1, "1", true },
        { "a letter on a show-only box", shown, Qt::Key_A, "a", true },
        { "a letter in a box", box, Qt::Key_A, "a", false },
        { "Esc on a button", button, Qt::Key_Escape, "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Keys->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Wait::KeysIn(c.Keys));
        const KeyRefusalSpy refusals;
        QTest::keyClick(c.Keys, c.Key, Qt::NoModifier);
        EXPECT_EQ(refusals.Count(), c.Signalled ? 1 : 0);
        if (c.Signalled) {
            EXPECT_EQ(refusals.Last(), c.Keys);
            EXPECT_TRUE(refusals.AllMarked());
        }
        EXPECT_EQ(QApplication::focusWidget(), c.Keys);
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(shown->text(), QStringLiteral("SHAH"));
    EXPECT_EQ(box->text(), QStringLiteral("a"));
}

} // namespace
