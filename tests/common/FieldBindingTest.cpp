#include "common/FieldBinding.h"
#include "common/NumberText.h"

#include "TestFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

// A binding of the window's own: a signed amount from a box and a side, and a column left
// unwritten while its box is empty.
TEST(FieldBindingTest, CustomBindingsConvertBothWaysOrLeaveTheColumn)
{
    QLineEdit amount;
    bool credit = false;
    FieldBinding b { QStringLiteral("OpBal"), &amount, FieldBinding::Kind::Custom };
    b.Reader = [&]() -> std::optional<Value> {
        if (amount.text().isEmpty())
            return std::nullopt;
        const Money m = Money::FromTextOrZero(amount.text());
        return Value(credit ? -m : m);
    };
    b.Writer = [&](const Value& v) {
        amount.setText(v.ToMoney().Abs().Format(2));
        credit = v.ToMoney().IsNegative();
    };
    b.Clearer = [&] { amount.setText(QStringLiteral("0")); };

    b.Write(Value(Money::Rupees(-250)));
    EXPECT_EQ(amount.text(), QStringLiteral("250.00"));
    EXPECT_TRUE(credit);
    ASSERT_TRUE(b.Stored().has_value());
    EXPECT_EQ(b.Stored()->ToMoney(), Money::Rupees(-250));
    EXPECT_EQ(b.Read().ToMoney(), Money::Rupees(-250));
    b.Clear();
    EXPECT_EQ(amount.text(), QStringLiteral("0"));
    amount.clear();
    EXPECT_FALSE(b.Stored().has_value());
    EXPECT_TRUE(b.Read().IsNull());
    // The other kinds are always written.
    FieldBinding text { QStringLiteral("Name"), &amount };
    EXPECT_EQ(text.Stored()->ToText(), QString());
}

class NumericBoxTest : public ProgramFolderTest {
protected:
    QWidget form;
    QLineEdit* other = new QLineEdit(&form);
    QLineEdit* Add()
    {
        auto* b = new QLineEdit(&form);
        form.layout()->addWidget(b);
        return b;
    }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        new QVBoxLayout(&form);
        form.layout()->addWidget(other);
    }
    void Show()
    {
        form.show();
        QApplication::setActiveWindow(&form);
    }
    // Focus into the box, type, and leave it.
    QString TypeAndLeave(QLineEdit* box, const QString& keys)
    {
        box->setFocus();
        QTest::keyClicks(box, keys);
        other->setFocus();
        return box->text();
    }
};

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

    // A whole-number box (a trip number): "#0" when left.
    QLineEdit* whole = Add();
    MakeKeyFilteredBox(whole, true);
    whole->show();
    whole->setText(QStringLiteral("0"));
    whole->setFocus();
    EXPECT_EQ(whole->text(), QString());
    QTest::keyClicks(whole, QStringLiteral("7x.6"));
    other->setFocus();
    EXPECT_EQ(whole->text(), QStringLiteral("8"));

    // A quantity box: "#0.000"; a sign alone is no number and is emptied.
    QLineEdit* quantity = Add();
    MakeKeyFilteredBox(quantity, 3);
    quantity->show();
    for (auto [typed, left] :
        { std::pair { "2.5", "2.500" }, std::pair { "1.23456", "1.235" }, std::pair { "-", "" } }) {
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
    // Typed over, the box takes its format when left.
    QLineEdit* rate = Add();
    rate->show();
    MakeNumericBox(rate, 2);
    const FieldBinding b { QStringLiteral("Rate"), rate, K::Number, 2 };
    b.Write(Value(12.345));
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("7.125"));
    other->setFocus();
    EXPECT_EQ(rate->text(), QStringLiteral("7.13"));
}

// An amount worked out from two boxes follows each on every road: typed, put there by the program,
// changed after stored figures were shown (which show as stored). A figure the work refuses
// leaves no amount, and is told once the box's editing is finished; work giving nothing leaves
// a typed amount standing.
TEST_F(NumericBoxTest, AnAmountFollowsItsFactorsOnEveryRoad)
{
    QLineEdit* quantity = Add();
    QLineEdit* rate = Add();
    QLineEdit* amount = Add();
    Show();
    MakeNumericBox(quantity, 2);
    MakeNumericBox(rate, 2);
    bool works = true;
    AmountRelation* relation = AmountFollows(
        amount, { quantity, rate },
        [&]() -> std::optional<QString> {
            if (!works)
                return std::nullopt;
            return QString::number(StrictReal(quantity->text()) * StrictReal(rate->text()), 'f', 2);
        },
        QStringLiteral("Entry"));
    EXPECT_EQ(amount->findChildren<AmountRelation*>(), QList<AmountRelation*> { relation });
    TypeAndLeave(quantity, QStringLiteral("5"));
    TypeAndLeave(rate, QStringLiteral("10"));
    EXPECT_EQ(amount->text(), QStringLiteral("50.00"));
    rate->setText(QStringLiteral("20"));
    EXPECT_EQ(amount->text(), QStringLiteral("100.00"));
    {
        const ShowingStored shown;
        quantity->setText(QStringLiteral("4"));
        rate->setText(QStringLiteral("3"));
        amount->setText(QStringLiteral("12.50"));
    }
    EXPECT_EQ(amount->text(), QStringLiteral("12.50"));
    quantity->setText(QStringLiteral("6"));
    EXPECT_EQ(amount->text(), QStringLiteral("18.00"));

    dialogs->Clear();
    quantity->setText(QStringLiteral("1+2"));
    EXPECT_EQ(amount->text(), QString());
    EXPECT_TRUE(dialogs->Texts().isEmpty());
    Q_EMIT quantity->editingFinished();
    EXPECT_EQ(dialogs->Texts(), QStringList { NumberTextError(QStringLiteral("1+2")).Message() });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Entry"));

    works = false;
    amount->setText(QStringLiteral("7.00"));
    rate->setText(QStringLiteral("9"));
    EXPECT_EQ(amount->text(), QStringLiteral("7.00"));
}

// An amount typed over what its factors work out stands while the user passes through them and
// until one of them changes. A tax's amount typed over its percent's stands while its base changes
// too, and when the box shows it in its own form; a change of the percent itself works it out
// again, and so does a change of the base once the program wrote the amount.
TEST_F(NumericBoxTest, AnAmountTypedOverStandsUntilItsOwnFactorChanges)
{
    QLineEdit* percent = Add();
    QLineEdit* base = Add();
    QLineEdit* amount = Add();
    Show();
    MakeKeyFilteredBox(amount, 2);
    percent->setText(QStringLiteral("2"));
    base->setText(QStringLiteral("1000"));
    AmountRelation* relation = AmountFollows(
        amount, { percent, base },
        [&]() -> std::optional<QString> {
            return QString::number(StrictReal(percent->text()) * StrictReal(base->text()) / 100, 'f', 2);
        },
        QStringLiteral("Entry"));
    relation->Follow();
    ASSERT_EQ(amount->text(), QStringLiteral("20.00"));
    amount->selectAll();
    EXPECT_EQ(TypeAndLeave(amount, QStringLiteral("26")), QStringLiteral("26.00"));
    Q_EMIT base->editingFinished(); // passed through
    EXPECT_EQ(amount->text(), QStringLiteral("26.00"));
    base->setText(QStringLiteral("1500"));
    EXPECT_EQ(amount->text(), QStringLiteral("30.00"));

    relation->KeepTypedUntil({ percent });
    amount->setFocus();
    amount->selectAll();
    TypeAndLeave(amount, QStringLiteral("26"));
    EXPECT_TRUE(relation->TypedStands());
    base->setText(QStringLiteral("1000"));
    Q_EMIT base->editingFinished();
    EXPECT_EQ(amount->text(), QStringLiteral("26.00"));
    percent->setText(QStringLiteral("2.00")); // the same percent in another form
    EXPECT_EQ(amount->text(), QStringLiteral("26.00"));
    percent->setText(QStringLiteral("3"));
    EXPECT_EQ(amount->text(), QStringLiteral("30.00"));
    EXPECT_FALSE(relation->TypedStands());
    base->setText(QStringLiteral("2000"));
    EXPECT_EQ(amount->text(), QStringLiteral("60.00"));

    amount->setFocus();
    amount->selectAll();
    TypeAndLeave(amount, QStringLiteral("7"));
    amount->setText(QStringLiteral("9.00")); // the program's own figure
    base->setText(QStringLiteral("1000"));
    EXPECT_EQ(amount->text(), QStringLiteral("30.00"));
}

} // namespace
