#include "common/BoxKeys.h"

#include "BoxFormTest.h"
#include "KeyRefusalSpy.h"
#include "Waits.h"
#include "common/FieldBinding.h"
#include "common/NumberText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class NumericBoxTest : public BoxFormTest { };

// A figure below 0 is refused when the box is left, never at a key: a message at the minus took
// the keys typed after it. The box keeps what was typed, for correcting.
TEST_F(NumericBoxTest, AFigureBelowZeroIsRefusedWhenTheBoxIsLeftNotAtAKey)
{
    QLineEdit* amount = Add();
    MakeNumericBox(amount, 2);
    QLineEdit* signedAmount = Add();
    MakeNumericBox(signedAmount, 2, true);
    QLineEdit* asTyped = Add();
    MakeNumericBox(asTyped, -1);
    auto* save = new QPushButton(QStringLiteral("&Save"), &form);
    form.layout()->addWidget(save);
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, [&saved] { ++saved; });
    Show();

    struct Road {
        const char* Name;
        std::function<void()> Leave;
        bool Told; // the refusal shown, the focus back in the box
    };
    const Road roads[] = {
        { "Tab", [&] { QTest::keyClick(amount, Qt::Key_Tab); }, true },
        { "a click on another box", [&] { QTest::mouseClick(other, Qt::LeftButton); }, true },
        { "another box given the focus", [&] { other->setFocus(); }, true },
        // A button pressed acts on what the box holds itself (Save and Update by their rules):
        // a message at the press would come before it.
        { "a click on a button", [&] { QTest::mouseClick(save, Qt::LeftButton); }, false },
        { "a button's access key",
            [&] {
                QTest::keyClick(amount, Qt::Key_S, Qt::AltModifier);
                WaitForAccessKeyClicks();
            },
            false },
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        dialogs->Clear();
        saved = 0;
        amount->setFocus();
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("-12.5"));
        EXPECT_EQ(amount->text(), QStringLiteral("-12.5")); // every key typed taken
        EXPECT_TRUE(dialogs->History().empty());
        road.Leave();
        if (road.Told) {
            EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Negative Value Not Allowed...") });
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
            EXPECT_TRUE(amount->hasFocus());
            EXPECT_EQ(amount->text(), QStringLiteral("-12.50"));
        } else {
            EXPECT_TRUE(dialogs->History().empty());
            EXPECT_EQ(saved, 1);
            EXPECT_TRUE(amount->text().startsWith(QStringLiteral("-12.5")));
        }
    }
    // A pasted figure below 0 is read the same way.
    dialogs->Clear();
    amount->setFocus();
    amount->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-25"));
    QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount->text(), QStringLiteral("-25"));
    EXPECT_TRUE(dialogs->History().empty());
    other->setFocus();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Negative Value Not Allowed...") });
    // 0 and more pass; a box that keeps a sign keeps it.
    dialogs->Clear();
    amount->clear();
    EXPECT_EQ(TypeAndLeave(amount, QStringLiteral("-0")), QStringLiteral("0.00"));
    EXPECT_EQ(TypeAndLeave(signedAmount, QStringLiteral("-0.5")), QStringLiteral("-0.50"));
    EXPECT_EQ(TypeAndLeave(asTyped, QStringLiteral("2.125")), QStringLiteral("2.125"));
    EXPECT_TRUE(dialogs->History().empty()) << dialogs->Texts().join(u'|').toStdString();
    // A letter is refused as it is typed; an empty box becomes 0 when left; a zero is emptied
    // for typing.
    asTyped->setFocus();
    asTyped->clear();
    QTest::keyClicks(asTyped, QStringLiteral("x"));
    EXPECT_EQ(asTyped->text(), QString());
    other->setFocus();
    EXPECT_EQ(asTyped->text(), QStringLiteral("0"));
    asTyped->setFocus();
    EXPECT_EQ(asTyped->text(), QString());
}

// The rules of Save and Update refuse what leaving the box refuses, for a box that takes no
// figure below 0 only.
TEST_F(NumericBoxTest, TheRulesReadTheRefusalOfABoxHoldingAFigureBelowZero)
{
    QLineEdit* rate = Add();
    rate->setAccessibleName(QStringLiteral("Jobwork Rate :"));
    MakeNumericBox(rate, 2);
    QLineEdit* unnamed = Add();
    MakeExactNumericBox(unnamed, 2);
    QLineEdit* signedAmount = Add();
    MakeNumericBox(signedAmount, 2, true);
    QLineEdit* filtered = Add();
    MakeKeyFilteredBox(filtered);
    QLineEdit* signedFiltered = Add();
    MakeKeyFilteredBox(signedFiltered, 2, true);
    QLineEdit* plain = Add();
    struct Case {
        QLineEdit* Box;
        const char* Text;
        const char* Refusal;
    } cases[] = {
        { rate, "-5", "Jobwork Rate Cannot Be Negative..." },
        { rate, "-0.01 kg", "Jobwork Rate Cannot Be Negative..." },
        { rate, "5", "" },
        { rate, "-0", "" },
        { rate, "", "" },
        { unnamed, "-5", "Negative Value Not Allowed..." },
        { signedAmount, "-5", "" },
        { filtered, "-5", "Negative Value Not Allowed..." },
        { signedFiltered, "-5", "" },
        { plain, "-5", "" },
    };
    for (const Case& c : cases) {
        c.Box->setText(QString::fromLatin1(c.Text));
        EXPECT_EQ(HeldNegativeRefusal(c.Box), QString::fromLatin1(c.Refusal)) << c.Text;
    }
}

// Every kind of amount box refuses, key by key, what would not be a number: a letter, a second
// point, a sign after the first character or where no sign is allowed. What was typed before
// stays; nothing is emptied.
TEST_F(NumericBoxTest, AmountBoxesRefuseWhatIsNoNumberAsItIsTyped)
{
    QLineEdit* numeric = Add();
    MakeNumericBox(numeric, 2);
    QLineEdit* signedNumeric = Add();
    MakeNumericBox(signedNumeric, 2, true);
    QLineEdit* filtered = Add();
    MakeKeyFilteredBox(filtered);
    QLineEdit* plain = Add();
    MakeAmountKeys(plain, true);
    Show();
    struct Case {
        QLineEdit* Box;
        const char* Typed;
        const char* Shown; // while typed
        const char* Left; // when left
    } cases[] = {
        { numeric, "12a", "12", "12.00" },
        { numeric, "1.2.5", "1.25", "1.25" },
        { numeric, "-3-0", "-30", "-30.00" }, // refused once left
        { signedNumeric, "-3-0", "-30", "-30.00" },
        { signedNumeric, "3x000", "3000", "3000.00" },
        { filtered, "3x000", "3000", "3000.00" },
        { filtered, "1+2", "12", "12.00" },
        { filtered, "+7.5.1", "+7.51", "7.51" },
        { plain, "x-12.5", "-12.5", "-12.5" },
    };
    for (const Case& c : cases) {
        c.Box->setFocus();
        c.Box->clear();
        QTest::keyClicks(c.Box, QString::fromLatin1(c.Typed));
        EXPECT_EQ(c.Box->text(), QString::fromLatin1(c.Shown)) << c.Typed;
        other->setFocus();
        EXPECT_EQ(c.Box->text(), QString::fromLatin1(c.Left)) << c.Typed;
        c.Box->clear(); // a figure refused keeps the focus in its box until corrected
    }
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Negative Value Not Allowed...") });
    // A paste that is no number is refused whole; a copied cell's line break left out.
    dialogs->Clear();
    numeric->setFocus();
    auto paste = [&](const QString& text) {
        numeric->setText(QStringLiteral("45"));
        numeric->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(numeric, Qt::Key_V, Qt::ControlModifier);
        return numeric->text();
    };
    EXPECT_EQ(paste(QStringLiteral("4a5")), QStringLiteral("45"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(paste(QStringLiteral("1-2")), QStringLiteral("45"));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    EXPECT_EQ(paste(QStringLiteral("12.5\r\n")), QStringLiteral("12.5"));
}

// A box keeps the places its figure is shown with: a key or a paste that would make one more is
// refused with the key's signal and changes nothing, where the box would drop or round it once
// left; a box that keeps every place typed takes them all. A stored figure shown with more places
// keeps them: a digit is taken away from it, none added.
TEST_F(NumericBoxTest, AnAmountBoxRefusesAPlaceBeyondThoseItKeeps)
{
    const struct {
        const char* Name;
        std::function<void(QLineEdit*)> Make;
        int Places;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        { "amount", [](QLineEdit* b) { MakeNumericBox(b, 2); }, 2, "55.005", "55.00" },
        { "signed amount", [](QLineEdit* b) { MakeAmountKeys(b, true, 2); }, 2, "-55.005", "-55.00" },
        { "older amount", [](QLineEdit* b) { MakeKeyFilteredBox(b); }, 2, "55.005", "55.00" },
        { "whole", [](QLineEdit* b) { MakeKeyFilteredBox(b, true); }, 0, "12.", "12" },
        { "quantity", [](QLineEdit* b) { MakeKeyFilteredBox(b, 3); }, 3, "1.2345", "1.234" },
        { "rate", [](QLineEdit* b) { MakeRateBox(b, 2); }, RatePlaces, "0.8755", "0.875" },
        { "as typed", [](QLineEdit* b) { MakeExactNumericBox(b, 2); }, -1, "1.23456", "1.23456" },
    };
    KeyRefusalSpy refusals;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QLineEdit* box = Add();
        c.Make(box);
        Show();
        EXPECT_EQ(PlacesKept(box), c.Places);
        box->setFocus();
        refusals.Clear();
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(refusals.Count(), c.Places < 0 ? 0 : 1);
        EXPECT_EQ(refusals.Last(), c.Places < 0 ? nullptr : box);
    }

    QLineEdit* stored = Add();
    MakeNumericBox(stored, 2);
    stored->setText(QStringLiteral("500.1250"));
    stored->setFocus();
    stored->end(false);
    refusals.Clear();
    QTest::keyClicks(stored, QStringLiteral("1"));
    EXPECT_EQ(stored->text(), QStringLiteral("500.1250"));
    EXPECT_EQ(refusals.Count(), 1);
    QTest::keyClick(stored, Qt::Key_Backspace);
    EXPECT_EQ(stored->text(), QStringLiteral("500.125"));
    stored->home(false);
    QTest::keyClicks(stored, QStringLiteral("7"));
    EXPECT_EQ(stored->text(), QStringLiteral("7500.125"));

    // A paste with a place too many is refused whole.
    refusals.Clear();
    stored->setText(QStringLiteral("45"));
    stored->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("9.999"));
    QTest::keyClick(stored, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(stored->text(), QStringLiteral("45"));
    EXPECT_EQ(refusals.Count(), 1);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// A box of whole numbers refuses the digits typed on after a point it refused, each with the
// signal: they are the fraction the point began, not more of the whole number ("12.5" was 125).
// Another key ends it: a digit typed after a move, a Backspace or a click joins the number again.
TEST_F(NumericBoxTest, AWholeNumberBoxRefusesTheDigitsAfterARefusedPoint)
{
    const struct {
        const char* Name;
        std::function<void(QLineEdit*)> Make;
    } boxes[] = {
        { "whole amount", [](QLineEdit* b) { MakeNumericBox(b, 0); } },
        { "older whole", [](QLineEdit* b) { MakeKeyFilteredBox(b, true); } },
        { "whole field", [](QLineEdit* b) { RefuseDecimalPoint(b); } },
    };
    KeyRefusalSpy refusals;
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.Name);
        QLineEdit* box = Add();
        c.Make(box);
        Show();
        box->setFocus();
        box->clear();
        refusals.Clear();
        QTest::keyClicks(box, QStringLiteral("12.55"));
        EXPECT_EQ(box->text(), QStringLiteral("12"));
        EXPECT_EQ(refusals.Count(), 3);
        EXPECT_EQ(refusals.Last(), box);
        // Over a selection the point and what follows leave the selected text as it was.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral(".8"));
        EXPECT_EQ(box->text(), QStringLiteral("12"));
        // A move ends it: the digit typed then is the user's next.
        refusals.Clear();
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("."));
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClicks(box, QStringLiteral("3"));
        EXPECT_EQ(box->text(), QStringLiteral("132"));
        EXPECT_EQ(refusals.Count(), 1);
        QTest::keyClicks(box, QStringLiteral("."));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("4"));
        EXPECT_EQ(box->text(), QStringLiteral("142"));
    }
}

// A box given its caption names itself in the refusal.
TEST_F(NumericBoxTest, ACaptionedBoxNamesItselfWhenItRefusesAFigureBelowZero)
{
    QLineEdit* stitches = Add();
    stitches->setAccessibleName(QStringLiteral("Total Stitches :"));
    MakeNumericBox(stitches, -1);
    Show();
    EXPECT_EQ(TypeAndLeave(stitches, QStringLiteral("-25")), QStringLiteral("-25"));
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Total Stitches Cannot Be Negative...") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Information);
    EXPECT_TRUE(stitches->hasFocus());
}

TEST_F(NumericBoxTest, KeyFilteredBoxesAdmitOnlyNumberKeys)
{
    QLineEdit* box = Add();
    MakeKeyFilteredBox(box);
    Show();
    box->setText(QStringLiteral("0.00"));
    box->setFocus();
    EXPECT_EQ(box->text(), QString()); // a zero is emptied for typing
    QTest::keyClicks(box, QStringLiteral("1a2b.5"));
    EXPECT_EQ(box->text(), QStringLiteral("12.5"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("12."));
    other->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("12.00"));

    // A whole-number box (a trip number): "#0" when left, the point refused.
    QLineEdit* whole = Add();
    MakeKeyFilteredBox(whole, true);
    whole->show();
    whole->setText(QStringLiteral("0"));
    whole->setFocus();
    EXPECT_EQ(whole->text(), QString());
    QTest::keyClicks(whole, QStringLiteral("7x."));
    other->setFocus();
    EXPECT_EQ(whole->text(), QStringLiteral("7"));

    // A quantity box: "#0.000", a fourth place refused; a sign alone is no number and is emptied.
    QLineEdit* quantity = Add();
    MakeKeyFilteredBox(quantity, 3);
    quantity->show();
    for (auto [typed, left] :
        { std::pair { "2.5", "2.500" }, std::pair { "1.23456", "1.234" }, std::pair { "-", "" } }) {
        quantity->setFocus();
        quantity->clear();
        QTest::keyClicks(quantity, QString::fromLatin1(typed));
        other->setFocus();
        EXPECT_EQ(quantity->text(), QString::fromLatin1(left)) << typed;
    }
}

// A stored figure with more places than its box's format shows as stored, passing through the box
// keeps it, and the binding reads back what was stored; a figure typed over is formatted as ever.
TEST_F(NumericBoxTest, AStoredFigureShowsAsStoredAndPassingThroughItsBoxKeepsIt)
{
    using K = FieldBinding::Kind;
    enum class Box { Numeric, KeyFiltered };
    struct Case {
        K Type;
        int Decimals;
        Box Made;
        Value Stored;
        const char* Shown;
    };
    const Case cases[] = {
        { K::Number, 2, Box::Numeric, Value(12.345), "12.345" },
        { K::Number, 2, Box::Numeric, Value(12.5), "12.50" },
        { K::Number, 3, Box::Numeric, Value(1.2345), "1.2345" },
        { K::Number, 0, Box::Numeric, Value(2.5), "2.5" },
        { K::Number, 2, Box::KeyFiltered, Value(0.125), "0.125" },
        { K::Money, 2, Box::KeyFiltered, Value(Money::FromUnits(5001250)), "500.125" },
        { K::Money, 2, Box::Numeric, Value(Money::FromUnits(-10)), "-0.001" },
        { K::Money, 2, Box::KeyFiltered, Value(Money::Rupees(100)), "100.00" },
    };
    Show();
    for (const Case& c : cases) {
        QLineEdit* box = Add();
        box->show();
        if (c.Made == Box::Numeric)
            MakeNumericBox(box, c.Decimals, true);
        else
            MakeKeyFilteredBox(box, c.Decimals);
        const FieldBinding b { QStringLiteral("Figure"), box, c.Type, c.Decimals };
        b.Write(c.Stored);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.Shown)) << c.Shown;
        box->setFocus();
        other->setFocus();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.Shown)) << c.Shown;
        EXPECT_EQ(b.Read().ToText(), c.Stored.ToText()) << c.Shown;
    }
    // Typed over, the box takes its format when left; a third place typed is refused.
    QLineEdit* rate = Add();
    rate->show();
    MakeNumericBox(rate, 2);
    const FieldBinding b { QStringLiteral("Rate"), rate, K::Number, 2 };
    b.Write(Value(12.345));
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("7.1"));
    other->setFocus();
    EXPECT_EQ(rate->text(), QStringLiteral("7.10"));
}

// A box destroyed while it has the keys loses them on its way out, no longer a line edit: its key
// rule writes nothing into it then, whatever it holds typed.
TEST_F(NumericBoxTest, ABoxDestroyedWithTheKeysIsWrittenNothing)
{
    struct Maker {
        const char* Name;
        std::function<void(QLineEdit*)> Make;
    };
    const Maker makers[] = {
        { "numeric", [](QLineEdit* b) { MakeNumericBox(b, 2); } },
        { "numeric as typed", [](QLineEdit* b) { MakeNumericBox(b, -1); } },
        { "exact numeric", [](QLineEdit* b) { MakeExactNumericBox(b, 2); } },
        { "rate", [](QLineEdit* b) { MakeRateBox(b, 2); } },
        { "key filtered", [](QLineEdit* b) { MakeKeyFilteredBox(b, 2); } },
        { "key filtered whole", [](QLineEdit* b) { MakeKeyFilteredBox(b, true); } },
        { "key filtered rate", [](QLineEdit* b) { MakeKeyFilteredRateBox(b); } },
    };
    Show();
    ASSERT_TRUE(Wait::Active(&form));
    for (const Maker& maker : makers) {
        SCOPED_TRACE(maker.Name);
        QLineEdit* box = Add();
        maker.Make(box);
        box->show();
        box->setFocus();
        ASSERT_TRUE(Wait::KeysIn(box));
        QTest::keyClicks(box, QStringLiteral("5"));
        int written = 0;
        QObject::connect(box, &QLineEdit::textChanged, [&written] { ++written; });
        delete box;
        EXPECT_EQ(written, 0);
        EXPECT_TRUE(dialogs->History().empty());
    }
}

} // namespace
