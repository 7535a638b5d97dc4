#include "platform/DatePicker.h"

#include "TestFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTest>

namespace {

class DatePickerTest : public ProgramFolderTest {
protected:
    // A picker in a shown, active window, with the focus in it.
    DatePicker* Shown(bool checkable)
    {
        window_ = std::make_unique<QWidget>();
        auto* picker = new DatePicker(window_.get(), checkable);
        picker->resize(160, 24);
        window_->show();
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        picker->setFocus();
        return picker;
    }
    static void Type(const QString& keys)
    {
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> window_;
};

// Typed day first, as the short date format asks: a day the month shown has not got is kept for
// the month typed after it.
TEST_F(DatePickerTest, TypedDatesComeOutAsTyped)
{
    struct Case {
        QDate Shown;
        const char* Typed;
        QDate Expected;
    } cases[] = {
        { { 2026, 6, 15 }, "31072026", { 2026, 7, 31 } },
        { { 2026, 6, 15 }, "30062026", { 2026, 6, 30 } },
        { { 2026, 2, 10 }, "29022028", { 2028, 2, 29 } },
        { { 2026, 7, 10 }, "05082026", { 2026, 8, 5 } },
        // The month typed cannot hold it: the box's own nearest day.
        { { 2026, 6, 15 }, "31062026", { 2026, 6, 30 } },
    };
    for (const Case& c : cases) {
        DatePicker* p = Shown(false);
        p->SetValue(c.Shown);
        p->setFocus();
        Type(QString::fromLatin1(c.Typed));
        EXPECT_EQ(p->Value(), c.Expected) << c.Typed;
    }
}

TEST_F(DatePickerTest, SpaceTicksAndUnticksAndTheFocusFollows)
{
    DatePicker* p = Shown(true);
    EXPECT_FALSE(p->Checked());
    EXPECT_EQ(QApplication::focusWidget(), p->CheckBox());
    QTest::keyClick(p->CheckBox(), Qt::Key_Space);
    EXPECT_TRUE(p->Checked());
    EXPECT_EQ(QApplication::focusWidget(), p->Editor());
    EXPECT_EQ(p->Value(), QDate(2026, 6, 15));
    QTest::keyClick(p->Editor(), Qt::Key_Space);
    EXPECT_FALSE(p->Checked());
    EXPECT_FALSE(p->Value().isValid());
    EXPECT_EQ(QApplication::focusWidget(), p->CheckBox());
    // Set from outside, the focus goes along too.
    p->SetValue(QDate(2026, 5, 1));
    EXPECT_EQ(QApplication::focusWidget(), p->Editor());
}

} // namespace
