#include "common/AmountRelation.h"

#include "BoxFormTest.h"
#include "common/BoxKeys.h"
#include "common/NumberText.h"
#include "common/ShowingStored.h"

#include <QLineEdit>

namespace {

class AmountRelationTest : public BoxFormTest { };

// An amount worked out from two boxes follows each on every road: typed, put there by the program,
// changed after stored figures were shown (which show as stored). A figure the work refuses
// leaves no amount, and is told once the box's editing is finished; work giving nothing leaves
// a typed amount standing.
TEST_F(AmountRelationTest, AnAmountFollowsItsFactorsOnEveryRoad)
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
        const ShowingStored shown(&form);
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

// The figures shown as stored are the form's own: while another window is filled from the store,
// this one's amount follows its factors; while a form this one stands in is, it does not.
TEST_F(AmountRelationTest, AnotherWindowShowingStoredFiguresLeavesThisOneFollowing)
{
    QLineEdit* quantity = Add();
    QLineEdit* rate = Add();
    QLineEdit* amount = Add();
    rate->setText(QStringLiteral("3"));
    AmountFollows(
        amount, { quantity, rate },
        [&]() -> std::optional<QString> {
            return QString::number(StrictReal(quantity->text()) * StrictReal(rate->text()), 'f', 2);
        },
        QStringLiteral("Entry"));
    QWidget otherWindow;
    QWidget outer;
    form.setParent(&outer);
    {
        const ShowingStored shown(&otherWindow);
        quantity->setText(QStringLiteral("7"));
        EXPECT_EQ(amount->text(), QStringLiteral("21.00"));
    }
    {
        const ShowingStored shown(&outer);
        quantity->setText(QStringLiteral("8"));
        EXPECT_EQ(amount->text(), QStringLiteral("21.00"));
    }
    EXPECT_FALSE(ShowingStored::Now(amount));
    form.setParent(nullptr);
}

// An amount typed over what its factors work out stands while the user passes through them and
// until one of them changes. A tax's amount typed over its percent's stands while its base changes
// too, and when the box shows it in its own form; a change of the percent itself works it out
// again, and so does a change of the base once the program wrote the amount.
TEST_F(AmountRelationTest, AnAmountTypedOverStandsUntilItsOwnFactorChanges)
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
