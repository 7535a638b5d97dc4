#include "platform/OneLineBoxes.h"

#include "KeyRefusalSpy.h"
#include "ScriptedDialogs.h"
#include "Waits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>
#include <gtest/gtest.h>

namespace {

class OneLineBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = &ScriptedDialogs::Install();
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
    }
    void TearDown() override { SetDialogs(nullptr); }
    void Paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }
    ScriptedDialogs* dialogs = nullptr;
    QLineEdit box;
};

TEST_F(OneLineBoxesTest, PastedTabsAndLineBreaksComeInAsTheBlanksTheBoxShows)
{
    struct Case {
        const char* Pasted;
        const char* Held;
    };
    const Case cases[] = {
        { "L1\nL2", "L1 L2" },
        { "a\tb", "a b" },
        { "x\r\ny", "x y" }, // one line break, one blank
        { "cell\r\n", "cell" }, // a copied cell's line break ends nothing
        { "p\x0bq\x1fr", "p q r" },
        { "two\n\nlines\n", "two  lines" },
    };
    for (const Case& c : cases) {
        box.clear();
        Paste(QString::fromLatin1(c.Pasted));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.Held)) << c.Pasted;
    }
    // Pasted in the middle, over a selection, the cursor after what came in.
    box.setText(QStringLiteral("AB-CD"));
    box.setSelection(2, 1);
    Paste(QStringLiteral("\t1\n"));
    EXPECT_EQ(box.text(), QStringLiteral("AB 1 CD"));
    EXPECT_EQ(box.cursorPosition(), 5);
    // Text the program puts in is held as shown too; nothing of it was a message.
    box.setText(QStringLiteral("L1\nL2"));
    EXPECT_EQ(box.text(), QStringLiteral("L1 L2"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(OneLineBoxesTest, APasteLongerThanTheBoxIsRefusedWithAMessageNeverCutShort)
{
    box.setMaxLength(5);
    box.setText(QStringLiteral("abc"));
    box.end(false);
    Paste(QStringLiteral("123"));
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Pasted Text Is Too Long. This Box Takes At Most 5 Characters...") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    // What fits comes in whole; over a selection the selection makes room.
    dialogs->Clear();
    Paste(QStringLiteral("12"));
    EXPECT_EQ(box.text(), QStringLiteral("abc12"));
    box.selectAll();
    Paste(QStringLiteral("vwxyz"));
    EXPECT_EQ(box.text(), QStringLiteral("vwxyz"));
    // Line breaks counted as the box holds them: "a\r\nb" is three characters.
    box.setText(QStringLiteral("12"));
    box.end(false);
    Paste(QStringLiteral("a\r\nb"));
    EXPECT_EQ(box.text(), QStringLiteral("12a b"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    // A key typed into the full box is not taken, as ever, and brings no box over the typing.
    QTest::keyClick(&box, Qt::Key_Z);
    EXPECT_EQ(box.text(), QStringLiteral("12a b"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(OneLineBoxesTest, TheMenusPasteIsGuardedAlike)
{
    box.setMaxLength(6);
    QGuiApplication::clipboard()->setText(QStringLiteral("L1\nL2"));
    auto pasteFromTheMenu = [&] {
        QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &asked);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("&Paste")))
                paste = a;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
    };
    pasteFromTheMenu();
    EXPECT_EQ(box.text(), QStringLiteral("L1 L2"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    pasteFromTheMenu();
    EXPECT_EQ(box.text(), QStringLiteral("L1 L2"));
    EXPECT_EQ(dialogs->Texts(),
        QStringList { QStringLiteral("Pasted Text Is Too Long. This Box Takes At Most 6 Characters...") });
}

TEST_F(OneLineBoxesTest, ABoxsOwnCheckRefusesAKeyOrAPasteWithItsMessage)
{
    // The box's own validator still judges the clean text.
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), &box));
    OneLineBoxes::SetInputCheck(&box, [](const QString& wouldHold) {
        return wouldHold.size() > 3 ? QStringLiteral("Too Many...") : QString();
    });
    QTest::keyClicks(&box, QStringLiteral("12"));
    Paste(QStringLiteral("3\n"));
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    QTest::keyClick(&box, Qt::Key_4);
    Paste(QStringLiteral("45"));
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    EXPECT_EQ(
        dialogs->Texts(), (QStringList { QStringLiteral("Too Many..."), QStringLiteral("Too Many...") }));
    box.clear();
    Paste(QStringLiteral("a"));
    EXPECT_EQ(box.text(), QString());

    // A check's own icon and title; a text the program put there and the box's keys took stays,
    // not selected, the cursor at its end, so the next key runs on after it once the focus is back.
    OneLineBoxes::SetInputCheck(
        &box,
        [](const QString& wouldHold) {
            return wouldHold.contains(u'x') ? QStringLiteral("No x...") : QString();
        },
        MsgIcon::Critical, QStringLiteral("Box"));
    box.setText(QStringLiteral("12"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Box"));
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&box, &back);
    QTest::keyClick(&box, Qt::Key_3);
    EXPECT_EQ(box.text(), QStringLiteral("123"));
}

// A key the box turns away, as full or by its own validator, is signalled once where it was typed,
// and the text and the cursor stay; so is a paste the validator turns away. A paste too long is
// told in words instead.
TEST_F(OneLineBoxesTest, AKeyTheBoxTurnsAwayIsSignalledOnce)
{
    KeyRefusalSpy refusals;
    box.setMaxLength(4);
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box));
    struct Case {
        const char* Text;
        int Cursor;
        const char* Key;
    } cases[] = { { "12", 1, "x" }, { "12", 0, "-" }, { "1234", 2, "5" } };
    for (const Case& c : cases) {
        box.setText(QString::fromLatin1(c.Text));
        box.setCursorPosition(c.Cursor);
        refusals.Clear();
        QTest::keyClicks(&box, QString::fromLatin1(c.Key));
        EXPECT_EQ(refusals.Count(), 1) << c.Text << c.Key;
        EXPECT_EQ(refusals.Last(), &box) << c.Text << c.Key;
        EXPECT_TRUE(refusals.AllMarked()) << c.Text << c.Key;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.Text)) << c.Key;
        EXPECT_EQ(box.cursorPosition(), c.Cursor) << c.Text << c.Key;
    }
    box.setText(QStringLiteral("12"));
    refusals.Clear();
    Paste(QStringLiteral("ab"));
    EXPECT_EQ(refusals.Count(), 1);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    box.setText(QStringLiteral("1234"));
    refusals.Clear();
    Paste(QStringLiteral("56"));
    EXPECT_EQ(refusals.Count(), 0);
    EXPECT_EQ(dialogs->Texts(), QStringList { OneLineBoxes::TooLongMessage(4) });
}

// A box that takes the keys with a text the program put there (a proposed challan number, a
// month shown) has it selected, so typing replaces it: whether the keys come by Tab, by Enter's
// or the program's move, or with the window's activation. A click places the cursor; a text typed
// and left is gone back to with its cursor.
TEST(OneLineBoxesFocus, AProposedTextStandsSelectedAsItsBoxTakesTheKeys)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* number = new QLineEdit(&window);
    auto* month = new QComboBox(&window);
    month->setEditable(true);
    month->setInsertPolicy(QComboBox::NoInsert);
    for (const char* m : { "03", "06" })
        month->addItem(QString::fromLatin1(m));
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w :
        { static_cast<QWidget*>(other), static_cast<QWidget*>(number), static_cast<QWidget*>(month) })
        layout->addWidget(w);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(Wait::Active(&window));

    struct Case {
        const char* Way;
        std::function<void()> Take;
        const char* Holds; // after "JS-2" typed over the proposed "1"
    };
    const Case cases[] = {
        { "the program's move", [&] { number->setFocus(Qt::OtherFocusReason); }, "JS-2" },
        { "Tab", [&] { QTest::keyClick(other, Qt::Key_Tab); }, "JS-2" },
        { "the window's activation",
            [&] {
                // The keys the box had when its window was left come back with the window.
                number->setFocus(Qt::OtherFocusReason);
                number->deselect();
                QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
                QApplication::sendEvent(number, &in);
            },
            "JS-2" },
        { "a click", [&] { QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(number->width() - 4, 5)); },
            "1JS-2" },
    };
    for (const Case& c : cases) {
        other->setFocus();
        number->setText(QStringLiteral("1"));
        c.Take();
        ASSERT_TRUE(number->hasFocus()) << c.Way;
        QTest::keyClicks(number, QStringLiteral("JS-2"));
        EXPECT_EQ(number->text(), QString::fromLatin1(c.Holds)) << c.Way;
    }

    // Typed, left and come back to: the cursor stays where the typing was, after it.
    other->setFocus(Qt::OtherFocusReason);
    number->setText(QStringLiteral("1"));
    number->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(number, QStringLiteral("JS-"));
    other->setFocus(Qt::OtherFocusReason);
    number->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(number->hasSelectedText());
    QTest::keyClicks(number, QStringLiteral("2"));
    EXPECT_EQ(number->text(), QStringLiteral("JS-2"));

    // The month the list shows is replaced by the one typed.
    month->setCurrentIndex(0);
    month->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(month, QStringLiteral("06"));
    EXPECT_EQ(month->currentText(), QStringLiteral("06"));
}

} // namespace
