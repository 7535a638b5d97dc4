#include "platform/DatePicker.h"

#include "KeyRefusalSpy.h"
#include "TestFixtures.h"
#include "Waits.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>

namespace {

// Counts the Enter keys that reach a window's own filter, installed after the picker's.
class KeyWatcher : public QObject {
public:
    KeyWatcher(QWidget* w, std::function<void()> onEnter)
        : onEnter_(std::move(onEnter))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
            onEnter_();
        return false;
    }

private:
    std::function<void()> onEnter_;
};

class DatePickerTest : public ProgramFolderTest {
protected:
    // A picker in a shown, active window, with the focus in it.
    // The window's own filters are installed before it is shown, as windows do.
    DatePicker* Shown(bool checkable, const std::function<void(DatePicker*)>& beforeShow = {})
    {
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle(QStringLiteral("Data Entry"));
        auto* picker = new DatePicker(window_.get(), checkable);
        picker->resize(160, 24);
        auto* next = new QLineEdit(window_.get());
        next->move(0, 40);
        if (beforeShow)
            beforeShow(picker);
        window_->show();
        window_->activateWindow();
        EXPECT_TRUE(Wait::Active(window_.get()));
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

// Typed day first, as the short date format asks, with or without separators; Enter takes the
// date as typed. A day the month shown has not got is kept for the month typed after it.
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
        // Separators after a full section are passed over; after a short one they end it.
        { { 2026, 6, 15 }, "07/08/2026", { 2026, 8, 7 } },
        { { 2026, 6, 15 }, "7/8/2026", { 2026, 8, 7 } },
        { { 2026, 6, 15 }, "1/1/2027", { 2027, 1, 1 } },
        { { 2026, 6, 15 }, "07-08-26", { 2026, 8, 7 } },
        { { 2026, 6, 15 }, "07.08", { 2026, 8, 7 } },
        // Sections not typed keep what they showed.
        { { 2026, 6, 15 }, "3", { 2026, 6, 3 } },
    };
    for (const Case& c : cases) {
        DatePicker* p = Shown(false);
        p->SetValue(c.Shown);
        p->setFocus();
        Type(QString::fromLatin1(c.Typed));
        EXPECT_EQ(p->Value(), c.Expected) << c.Typed;
        QTest::keyClick(p->Editor(), Qt::Key_Return);
        EXPECT_EQ(p->Value(), c.Expected) << c.Typed;
        EXPECT_EQ(p->Editor()->text(), c.Expected.toString(QStringLiteral("dd/MM/yyyy"))) << c.Typed;
        EXPECT_TRUE(dialogs->History().empty()) << c.Typed;
    }
}

// A typed date that is none is refused with a message naming the box on Enter, which then does
// nothing else; the box keeps the text as typed for correcting, with the keys, while its date
// stays the one before the typing; a digit types a date afresh. Nothing is cut to fit.
TEST_F(DatePickerTest, ADateThatIsNoneIsRefusedNotCut)
{
    struct Case {
        const char* Typed;
        const char* Told; // as typed, the sections not typed as before
        const char* Kept; // the box's text
    } cases[] = {
        { "3102", "31/02/2026", "31/02/" },
        { "31062026", "31/06/2026", "31/06/2026" },
        { "29022027", "29/02/2027", "29/02/2027" },
        { "07/13/2026", "07/13/2026", "07/13/2026" },
        { "07/08/202", "07/08/202", "07/08/202" },
        { "00", "00/06/2026", "00/" },
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        int enters = 0;
        std::unique_ptr<KeyWatcher> watcher;
        DatePicker* p = Shown(false,
            [&](DatePicker* d) { watcher = std::make_unique<KeyWatcher>(d->Editor(), [&] { ++enters; }); });
        p->SetRule({ QStringLiteral("Bill Date"), {}, {} });
        p->SetValue(QDate(2026, 6, 15));
        p->setFocus();
        Type(QString::fromLatin1(c.Typed));
        QTest::keyClick(p->Editor(), Qt::Key_Return);
        const QString told
            = QStringLiteral("Invalid Bill Date (") + QString::fromLatin1(c.Told) + QStringLiteral(")...");
        ASSERT_EQ(dialogs->History().size(), 1u) << c.Typed;
        EXPECT_EQ(dialogs->LastMessage().Text, told);
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Data Entry"));
        EXPECT_EQ(enters, 0) << c.Typed;
        EXPECT_EQ(p->Value(), QDate(2026, 6, 15)) << c.Typed;
        EXPECT_EQ(p->Editor()->text(), QString::fromLatin1(c.Kept)) << c.Typed;
        EXPECT_EQ(p->TypedRefusal(), told) << c.Typed;
        EXPECT_EQ(QApplication::focusWidget(), p->Editor()) << c.Typed;
        // Typed again, it is taken.
        Type(QStringLiteral("01072026"));
        QTest::keyClick(p->Editor(), Qt::Key_Return);
        EXPECT_EQ(p->Value(), QDate(2026, 7, 1));
        EXPECT_EQ(p->TypedRefusal(), QString());
        EXPECT_EQ(enters, 1);
    }
    // Leaving the box refuses it too, Tab or a click on another box, and the keys come back with
    // the text; Esc drops the typing without a word. A box without a rule is named "Date".
    dialogs->Clear();
    DatePicker* p = Shown(false);
    auto* next = window_->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    p->SetValue(QDate(2026, 6, 15));
    p->setFocus();
    Type(QStringLiteral("3102"));
    QTest::keyClick(p->Editor(), Qt::Key_Tab);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Invalid Date (31/02/2026)..."));
    EXPECT_EQ(p->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(QApplication::focusWidget(), p->Editor());
    // The message's window took the focus and gave it back: the text typed still shows.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(p->Editor(), &away);
    EXPECT_EQ(p->Editor()->text(), QStringLiteral("31/02/"));
    dialogs->Clear();
    next->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Invalid Date (31/02/2026)...") });
    EXPECT_EQ(QApplication::focusWidget(), p->Editor());
    EXPECT_EQ(p->Editor()->text(), QStringLiteral("31/02/"));
    dialogs->Clear();
    QTest::keyClick(p->Editor(), Qt::Key_Escape);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(p->Value(), QDate(2026, 6, 15));
    EXPECT_EQ(p->Editor()->text(), QStringLiteral("15/06/2026"));
    EXPECT_EQ(p->HeldRefusal(), QString());
}

// A box held to a range refuses a date typed outside it as Enter, Tab or a click on another box
// leaves it, in its own words, the date and the keys staying; a date the program put there and
// one passed through unchanged go without a word, and a button clicked acts (its rules refuse
// what the box holds: HeldRefusal).
TEST_F(DatePickerTest, ADateOutsideItsRangeIsRefusedWhenLeft)
{
    DatePicker* p = Shown(false);
    auto* next = window_->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    auto* button = new QPushButton(QStringLiteral("&Save"), window_.get());
    button->move(0, 80);
    button->show();
    p->SetRule({ QStringLiteral("Bill Date"),
        [] {
            return std::pair { QDate(2026, 4, 1), QDate(2027, 3, 31) };
        },
        QStringLiteral("Date (Bill) Out Of Range...") });
    p->SetValue(QDate(2027, 5, 1)); // put there by the program: passed through, not told
    next->setFocus();
    p->setFocus();
    QTest::keyClick(p->Editor(), Qt::Key_Tab);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(p->HeldRefusal(), QStringLiteral("Date (Bill) Out Of Range..."));

    p->SetValue(QDate(2026, 6, 15));
    for (const auto key : { Qt::Key_Return, Qt::Key_Tab }) {
        dialogs->Clear();
        p->setFocus();
        Type(QStringLiteral("01042027"));
        QTest::keyClick(p->Editor(), key);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Date (Bill) Out Of Range...") });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Data Entry"));
        EXPECT_EQ(QApplication::focusWidget(), p->Editor());
        EXPECT_EQ(p->Value(), QDate(2027, 4, 1));
        p->SetValue(QDate(2026, 6, 15));
    }
    dialogs->Clear();
    p->setFocus();
    Type(QStringLiteral("31032026"));
    next->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Date (Bill) Out Of Range...") });
    EXPECT_EQ(QApplication::focusWidget(), p->Editor());
    // Inside the range it goes on.
    dialogs->Clear();
    Type(QStringLiteral("31032027"));
    QTest::keyClick(p->Editor(), Qt::Key_Tab);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(p->Value(), QDate(2027, 3, 31));
    // A button clicked: no word, the button acts on what the box holds.
    p->setFocus();
    Type(QStringLiteral("01042027"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(dialogs->History().empty());
    EXPECT_EQ(p->HeldRefusal(), QStringLiteral("Date (Bill) Out Of Range..."));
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

TEST_F(DatePickerTest, TabLeavesTheDateFromAnySection)
{
    struct Case {
        const char* Typed; // before Tab, from the day
        QDate Value;
    };
    const Case cases[] = {
        { "", QDate(2026, 6, 15) }, { "01", QDate(2026, 6, 1) }, // the day full, the month's section chosen
        { "0107", QDate(2026, 7, 1) }, // and the year's
    };
    for (const Case& c : cases) {
        DatePicker* p = Shown(false);
        p->SetValue(QDate(2026, 6, 15));
        auto* next = window_->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        Type(QString::fromLatin1(c.Typed));
        QTest::keyClick(p->Editor(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << c.Typed;
        EXPECT_EQ(p->Value(), c.Value) << c.Typed;
        // Shift+Tab comes back to the date, and from its year leaves it again.
        QTest::keyClick(next, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), p->Editor()) << c.Typed;
        p->Editor()->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClick(p->Editor(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), next) << c.Typed;
    }
}

// However the date is reached from the keyboard, typed digits fill the day, the month and the
// year in that order: Shift+Tab used to start at the year ("30112025" gave 15/12/3011).
TEST_F(DatePickerTest, TypingStartsAtTheDayWhicheverWayTheDateIsEntered)
{
    struct Case {
        const char* How;
        std::function<void(DatePicker*, QLineEdit*)> Enter;
    };
    const Case cases[] = {
        { "Tab", [](DatePicker*, QLineEdit* before) { QTest::keyClick(before, Qt::Key_Tab); } },
        { "Shift+Tab", [](DatePicker*, QLineEdit* after) { QTest::keyClick(after, Qt::Key_Backtab); } },
        { "setFocus", [](DatePicker* p, QLineEdit*) { p->setFocus(Qt::OtherFocusReason); } },
    };
    for (const Case& c : cases) {
        DatePicker* p = Shown(false);
        p->SetValue(QDate(2025, 12, 15));
        auto* other = window_->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        // The box stands before the date for Tab and after it for Shift+Tab: the chain is a ring.
        other->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), other) << c.How;
        c.Enter(p, other);
        ASSERT_EQ(QApplication::focusWidget(), p->Editor()) << c.How;
        Type(QStringLiteral("30112025"));
        QTest::keyClick(p->Editor(), Qt::Key_Return);
        EXPECT_EQ(p->Value(), QDate(2025, 11, 30)) << c.How;
    }
}

// A key the date refuses is signalled once, where it was typed, and changes nothing: the text
// and the cursor stay, and the digits after it go on in the section being typed. A letter
// typed for a digit ("3l/12/2026") no longer leaves a day of 3 without a sign.
TEST_F(DatePickerTest, AKeyTheDateRefusesIsSignalledAndChangesNothing)
{
    struct Case {
        const char* Before;
        const char* Refused; // the keys typed next, each refused
        const char* After;
        QDate Expected;
    } cases[] = {
        { "3", "l", "1/12/2026", { 2026, 12, 31 } },
        { "2", "O", "0/12/2026", { 2026, 12, 20 } },
        { "1", " +", "5", { 2026, 6, 15 } },
        // A separator with nothing to end: before any digit, a second one, after the year.
        { "", "/", "01122026", { 2026, 12, 1 } },
        { "3/", "/", "12/2026", { 2026, 12, 3 } },
        { "01/12/2026", "/", "", { 2026, 12, 1 } },
        // A digit after a full year.
        { "01122026", "7", "", { 2026, 12, 1 } },
    };
    KeyRefusalSpy refusals;
    for (const Case& c : cases) {
        const QString where = QString::fromLatin1(c.Before) + u'|' + QString::fromLatin1(c.Refused);
        DatePicker* p = Shown(false);
        p->SetValue(QDate(2026, 6, 15));
        p->setFocus();
        Type(QString::fromLatin1(c.Before));
        QLineEdit* line = p->Editor()->findChild<QLineEdit*>();
        const QString text = line->text();
        const int cursor = line->cursorPosition();
        refusals.Clear();
        Type(QString::fromLatin1(c.Refused));
        EXPECT_EQ(refusals.Count(), int(strlen(c.Refused))) << where.toStdString();
        EXPECT_EQ(refusals.Last(), p->Editor()) << where.toStdString();
        EXPECT_TRUE(refusals.AllMarked()) << where.toStdString();
        EXPECT_EQ(line->text(), text) << where.toStdString();
        EXPECT_EQ(line->cursorPosition(), cursor) << where.toStdString();
        Type(QString::fromLatin1(c.After));
        QTest::keyClick(p->Editor(), Qt::Key_Return);
        EXPECT_EQ(p->Value(), c.Expected) << where.toStdString();
        EXPECT_EQ(refusals.Count(), int(strlen(c.Refused))) << where.toStdString();
        EXPECT_TRUE(dialogs->History().empty()) << where.toStdString();
    }
    // A separator after a section that moved on by itself is passed over without a sign.
    DatePicker* p = Shown(false);
    refusals.Clear();
    Type(QStringLiteral("01/12/2026"));
    EXPECT_EQ(refusals.Count(), 0);
    // A sign typed on the unticked box of a checkable date is refused as well.
    p = Shown(true);
    Type(QStringLiteral("x"));
    EXPECT_EQ(refusals.Count(), 1);
    EXPECT_EQ(refusals.Last(), p->CheckBox());
    EXPECT_FALSE(p->Checked());
    // A format with names is typed as the date box itself takes it: what it turns away is
    // signalled alike.
    ASSERT_TRUE(IniFile::WriteIniValue(
        Settings::Section, QStringLiteral("SHORT_DATE"), QStringLiteral("dd-MMM-yyyy"), Paths::ConfigFile()));
    Settings::Reload();
    p = Shown(false);
    refusals.Clear();
    Type(QStringLiteral("#"));
    EXPECT_EQ(refusals.Count(), 1);
    EXPECT_EQ(refusals.Last(), p->Editor());
}

// The unticked box of a checkable date takes a typed date: the first digit ticks it.
TEST_F(DatePickerTest, ADigitOnTheUntickedBoxTicksItAndTypesTheDate)
{
    DatePicker* p = Shown(true);
    ASSERT_EQ(QApplication::focusWidget(), p->CheckBox());
    Type(QStringLiteral("03022026"));
    EXPECT_TRUE(p->Checked());
    EXPECT_EQ(QApplication::focusWidget(), p->Editor());
    QTest::keyClick(p->Editor(), Qt::Key_Return);
    EXPECT_EQ(p->Value(), QDate(2026, 2, 3));
    // A letter there is no date and leaves the box as it is.
    QTest::keyClick(p->Editor(), Qt::Key_Space);
    ASSERT_FALSE(p->Checked());
    Type(QStringLiteral("x"));
    EXPECT_FALSE(p->Checked());
}

} // namespace
