#include "platform/KeyRefusals.h"

#include "KeyRefusalSpy.h"
#include "ShowActive.h"
#include "Waits.h"

#include <QLineEdit>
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

} // namespace
