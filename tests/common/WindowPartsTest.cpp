/*
 * Checks the parts windows are built from: button rows, titled frames, groups of options, the grid
 * of entry buttons and the step run by Enter. The builders return a layout or frame and hand the
 * buttons back through pointers that the caller declares. Tests of structure read names, layout
 * positions and the focus chain from a form that is never shown. Tests that send keys first make
 * their window active with ShowActive, since the focus they check depends on it.
 */
#include "common/WindowParts.h"

#include "ShowActive.h"
#include "TabWalk.h"
#include "common/MasterFormProtocol.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

TEST(WindowPartsTest, TheReportButtonsStandRightInTheirRowAndEnterPressesThem)
{
    QWidget form;
    // Filled in by ReportButtons. The form owns the buttons as their ancestor, so nothing is
    // deleted here.
    QPushButton *report = nullptr, *exit = nullptr;
    QHBoxLayout* row = ReportButtons(&form, report, exit);
    form.setLayout(row);
    EXPECT_EQ(report, form.findChild<QPushButton*>("cmdReport"));
    EXPECT_EQ(exit, form.findChild<QPushButton*>("cmdExit"));
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit->text(), "E&xit");
    // Enter presses a push button that has the focus only if autoDefault is on.
    EXPECT_TRUE(report->autoDefault() && exit->autoDefault());
    ASSERT_EQ(row->count(), 3);
    // The spacer at the front takes the spare width and so pushes both buttons to the right.
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), report);
    EXPECT_EQ(row->itemAt(2)->widget(), exit);
}

TEST(WindowPartsTest, TheLeftButtonOfAReportRowComesFirstInItsRowAndInTheTabOrder)
{
    QWidget form;
    // A control made before the row, so that the chain can show the left button following it
    // directly.
    auto* before = new QPushButton(&form);
    QPushButton *online = nullptr, *report = nullptr, *exit = nullptr;
    QHBoxLayout* row = ReportButtons(&form, QStringLiteral("&Editing Entry"), online, report, exit);
    form.setLayout(row);
    EXPECT_EQ(online, form.findChild<QPushButton*>("cmdOnline"));
    EXPECT_EQ(online->text(), "&Editing Entry");
    EXPECT_TRUE(online->autoDefault());
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit->text(), "E&xit");
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(row->itemAt(0)->widget(), online);
    // Here the spacer stands between the left button and the other two, keeping them at opposite
    // ends.
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(2)->widget(), report);
    EXPECT_EQ(row->itemAt(3)->widget(), exit);
    EXPECT_EQ(before->nextInFocusChain(), online);
    EXPECT_EQ(online->nextInFocusChain(), report);
}

TEST(WindowPartsTest, AFrameAtTheLeftOfAReportRowHasTheButtonsAtItsFoot)
{
    QWidget form;
    QPushButton *online = nullptr, *report = nullptr, *exit = nullptr;
    // The frame is built first and handed to the row; its button then has to come directly before
    // Reports in the tab order.
    QGroupBox* frame = OnlineFrame(&form, online);
    QHBoxLayout* row = ReportButtons(&form, frame, report, exit);
    form.setLayout(row);
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit->text(), "E&xit");
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(row->itemAt(0)->widget(), frame);
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(2)->widget(), report);
    EXPECT_EQ(row->itemAt(3)->widget(), exit);
    // The frame makes the row taller than a button, and without this alignment the buttons would
    // stand halfway up.
    EXPECT_EQ(row->itemAt(2)->alignment(), Qt::AlignBottom);
    EXPECT_EQ(row->itemAt(3)->alignment(), Qt::AlignBottom);
    EXPECT_EQ(online->nextInFocusChain(), report);
}

TEST(WindowPartsTest, FramedButtonsStandRightInTheirRowInTheOrderGiven)
{
    QWidget form;
    QPushButton *report = nullptr, *exit = nullptr;
    QGroupBox* reports = ButtonFrame(
        &form, QStringLiteral("Reports"), "FrameReports", report, QStringLiteral("&Reports"), "cmdReport");
    QGroupBox* exits
        = ButtonFrame(&form, QStringLiteral("Exit"), "FrameExit", exit, QStringLiteral("E&xit"), "cmdExit");
    // RightRow adds the spacer itself, so two frames make three items.
    QHBoxLayout* row = RightRow({ reports, exits });
    form.setLayout(row);
    EXPECT_EQ(reports, form.findChild<QGroupBox*>("FrameReports"));
    EXPECT_EQ(reports->title(), "Reports");
    // Searched from the frame and not from the form, so the button must really lie inside its own
    // frame.
    EXPECT_EQ(report, reports->findChild<QPushButton*>("cmdReport"));
    EXPECT_EQ(report->text(), "&Reports");
    EXPECT_EQ(exit, exits->findChild<QPushButton*>("cmdExit"));
    EXPECT_TRUE(report->autoDefault() && exit->autoDefault());
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), reports);
    EXPECT_EQ(row->itemAt(2)->widget(), exits);
}

TEST(WindowPartsTest, AChoiceFrameInColumnsFillsItsRowsInTheOrderGivenAndTabFollowsTheChain)
{
    QWidget form;
    QRadioButton *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    // The closing 2 is the number of columns. Option i goes to row i / 2 and column i % 2, so the
    // fifth, at index 4, stands alone in row 2, column 0.
    QGroupBox* frame = ChoiceFrame(&form, QStringLiteral("Sorting On"), "FrameSort",
        { { a, QStringLiteral("&Party"), "optA" }, { b, QStringLiteral("&Date"), "optB" },
            { c, QStringLiteral("&Challan"), "optC" }, { d, QStringLiteral("&Lot"), "optD" },
            { e, QStringLiteral("&Item"), "optE" } },
        2);
    EXPECT_EQ(frame->objectName(), "FrameSort");
    EXPECT_EQ(frame->title(), "Sorting On");
    auto* grid = qobject_cast<QGridLayout*>(frame->layout());
    ASSERT_NE(grid, nullptr);
    struct Place {
        QRadioButton* Button;
        const char* Name;
        int Row, Column;
    } places[] = { { a, "optA", 0, 0 }, { b, "optB", 0, 1 }, { c, "optC", 1, 0 }, { d, "optD", 1, 1 },
        { e, "optE", 2, 0 } };
    for (const Place& p : places) {
        ASSERT_NE(p.Button, nullptr);
        EXPECT_EQ(p.Button->objectName(), p.Name);
        // For a button missing from the grid indexOf gives -1, and getItemPosition then leaves
        // these values as they are, so the -1 makes the comparisons fail.
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(p.Button), &row, &column, &rows, &columns);
        EXPECT_EQ(row, p.Row) << p.Name;
        EXPECT_EQ(column, p.Column) << p.Name;
    }
    // One choice at a time.
    b->setChecked(true);
    d->setChecked(true);
    EXPECT_FALSE(b->isChecked());

    // Set against the order in which the options were made, so that order alone could not pass the
    // next two checks.
    SetTabChain({ d, a, c });
    EXPECT_EQ(d->nextInFocusChain(), a);
    EXPECT_EQ(a->nextInFocusChain(), c);
}

// A form of a box, two frames of options (the second one's middle option chosen, the first's
// none) and a box after them, chained in that order.
struct OptionFrames {
    QWidget form;
    QLineEdit* before = Named(new QLineEdit(&form), "txtBefore");
    // These must stay declared above the two frames, whose initialisers fill them. Declared below,
    // they would be set back to null after the frames were built.
    QRadioButton *a = nullptr, *b = nullptr, *c = nullptr, *x = nullptr, *y = nullptr;
    QGroupBox* sort = ChoiceFrame(&form, QStringLiteral("Sorting"), "FrameSort",
        { { x, QStringLiteral("&Date"), "optX" }, { y, QStringLiteral("&Party"), "optY" } });
    QGroupBox* outstanding = ChoiceFrame(&form, QStringLiteral("Outstanding"), "FrameOutStanding",
        { { a, QStringLiteral("P&ending"), "optA" }, { b, QStringLiteral("&Cleared"), "optB" },
            { c, QStringLiteral("&Both"), "optC" } });
    QLineEdit* after = Named(new QLineEdit(&form), "txtAfter");

    OptionFrames()
    {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*> { before, sort, outstanding, after })
            layout->addWidget(w);
        b->setChecked(true);
        SetTabChain({ before, x, y, a, b, c, after });
        // An ASSERT cannot be used in a constructor, because it returns from the function with a
        // value, so a failure here is reported and the test goes on.
        EXPECT_TRUE(ShowActive(&form));
    }
};

// A frame of options is one stop: Tab lands on its chosen option (the first when none is) and
// goes on to the next control; Shift+Tab comes back to the chosen one.
TEST(WindowPartsTest, AFrameOfOptionsIsOneTabStopAtItsChosenOption)
{
    OptionFrames f;
    f.before->setFocus();
    // Five options lie between the two boxes in the chain, yet each frame is met just once.
    EXPECT_EQ(TabWalk(QStringLiteral("txtAfter")), "txtBefore FrameSort FrameOutStanding txtAfter");

    // The first frame never gets a choice, so it is entered at its first option, x. Tab from b
    // lands on the box after, although c follows b in the chain, and Shift+Tab from a goes back to
    // the frame before. The cases share one form, and each sets its own choice first.
    struct Case {
        QRadioButton* Chosen;
        QWidget* From;
        Qt::KeyboardModifiers Keys;
        QWidget* Lands;
    } cases[] = {
        { f.c, f.before, Qt::NoModifier, f.x },
        { f.c, f.x, Qt::NoModifier, f.c },
        { f.c, f.after, Qt::ShiftModifier, f.c },
        { f.a, f.after, Qt::ShiftModifier, f.a },
        { f.a, f.a, Qt::ShiftModifier, f.x },
        { f.b, f.b, Qt::NoModifier, f.after },
    };
    for (const Case& t : cases) {
        t.Chosen->setChecked(true);
        t.From->setFocus();
        QTest::keyClick(t.From, Qt::Key_Tab, t.Keys);
        EXPECT_EQ(QApplication::focusWidget(), t.Lands)
            << t.Chosen->objectName().toStdString() << " from " << t.From->objectName().toStdString();
    }
}

// Arrows move among the options of a frame in their Tab order, round from the last to the first,
// and choose the one they reach; Tab then leaves.
TEST(WindowPartsTest, ArrowsChooseAmongAFramesOptions)
{
    OptionFrames f;
    // The constructor has already chosen b, so the first arrow starts from the chosen option.
    f.b->setFocus();
    QTest::keyClick(f.b, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), f.c);
    EXPECT_TRUE(f.c->isChecked());
    // Left and Up both go one back: from c to b, then from b to a.
    QTest::keyClick(f.c, Qt::Key_Left);
    QTest::keyClick(f.b, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_TRUE(f.a->isChecked());
    EXPECT_FALSE(f.b->isChecked());
    // From the first option, back goes round to the last; Down then goes forward from the last to
    // the first.
    QTest::keyClick(f.a, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), f.c);
    QTest::keyClick(f.c, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_TRUE(f.a->isChecked());
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.after);
    // Coming back lands on a, the choice made by the arrows, and no longer on b.
    QTest::keyClick(f.after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
}

// A host that is never asked anything: only the buttons are laid out.
class NoRows : public MasterFormHost {
public:
    std::vector<Value> ReadKeys() override { return {}; }
    void ClearForNew() override { }
    void ShowRecord(const Value&) override { }
    QString KeyBoxText() const override { return {}; }
    void SetKeyBox(const Value&) override { }
    QStringList CheckRules() override { return {}; }
    Value WriteNew(const Database&) override { return {}; }
    void WriteUpdate(const Database&, const Value&) override { }
    void WriteDelete(const Database&, const Value&) override { }
    QWidget* FirstField() override { return nullptr; }
};

TEST(WindowPartsTest, EntryButtonsFillTheirRowsAndTheMovesStandInPreview)
{
    using P = MasterFormProtocol;
    // Two row lengths are tried, so a grid with a fixed number of columns would fail one of them.
    for (int perRow : { 4, 5 }) {
        QWidget form;
        // Declared before the protocol, which is given the addresses of form and host, so that
        // both are destroyed after it.
        NoRows host;
        P protocol(&form, &host, P::Variant::KeyList, {});
        auto* buttons = new QWidget(&form);
        // The buttons have to exist before EntryButtonGrid can place them.
        protocol.CreateButtons(buttons);
        QGridLayout* actions = EntryButtonGrid(buttons, protocol, perRow);
        // Counts the buttons in the order listed, not by their index in cmd. Refresh is fifth, so
        // at is 4: with four to a row it opens row 1, with five it ends row 0.
        int at = 0;
        for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh, P::Reports, P::Search }) {
            int row = -1, col = -1, rows = 0, cols = 0;
            actions->getItemPosition(actions->indexOf(protocol.cmd[size_t(i)]), &row, &col, &rows, &cols);
            EXPECT_EQ(std::pair(row, col), std::pair(at / perRow, at % perRow)) << perRow << " " << i;
            ++at;
        }
        auto* preview = buttons->findChild<QGroupBox*>(QStringLiteral("fraPreview"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->title(), QStringLiteral("Preview"));
        // The move buttons must be children of the frame itself, not merely placed over it.
        for (int i : { P::First, P::Previous, P::Next, P::Last })
            EXPECT_EQ(protocol.cmd[size_t(i)]->parentWidget(), preview) << i;
    }
}

TEST(WindowPartsTest, EnterRunsTheControlsStepAndGoesNoFurther)
{
    QLineEdit box;
    int steps = 0, returns = 0;
    OnEnter(&box, [&] { ++steps; });
    // QLineEdit emits this signal when it handles Enter itself, so a count of 0 shows that the key
    // never got that far.
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++returns; });
    ASSERT_TRUE(ShowActive(&box));
    // Return, Enter on the keypad and Return with Shift each run the step, which makes 3. The
    // letter runs no step and is typed into the box as usual.
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(box.text(), QStringLiteral("a"));
}

} // namespace
