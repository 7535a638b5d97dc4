#include "common/ProposedText.h"

#include "common/BoxKeys.h"

#include "ShowActive.h"
#include "TestFixtures.h"

#include <QLineEdit>
#include <QTest>

namespace {

class ProposedTextTest : public ProgramFolderTest { };

// A proposal goes into a box the program wrote or the user emptied, and never over a text the user
// typed or edited there; a box whose letters turn into capitals keeps what was typed as typed.
TEST_F(ProposedTextTest, AProposalTakesOnlyABoxTheUserHasNotTypedIn)
{
    QLineEdit box;
    ASSERT_TRUE(ShowActive(&box));
    EXPECT_TRUE(Propose(&box, QStringLiteral("SP/41")));
    EXPECT_FALSE(HoldsTypedText(&box));
    EXPECT_TRUE(Propose(&box, QStringLiteral("SP/42")));
    EXPECT_EQ(box.text(), QStringLiteral("SP/42"));

    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, QStringLiteral("A"));
    EXPECT_TRUE(HoldsTypedText(&box));
    EXPECT_FALSE(Propose(&box, QStringLiteral("SP/43")));
    EXPECT_EQ(box.text(), QStringLiteral("SP/42A"));

    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_FALSE(HoldsTypedText(&box));
    EXPECT_TRUE(Propose(&box, QStringLiteral("SP/43")));
    EXPECT_EQ(box.text(), QStringLiteral("SP/43"));

    QLineEdit upper;
    MakeUpperCaseBox(&upper);
    ASSERT_TRUE(ShowActive(&upper));
    QTest::keyClicks(&upper, QStringLiteral("ch-7"));
    EXPECT_EQ(upper.text(), QStringLiteral("CH-7"));
    EXPECT_TRUE(HoldsTypedText(&upper));
    EXPECT_FALSE(Propose(&upper, QStringLiteral("CH-8")));
    EXPECT_EQ(upper.text(), QStringLiteral("CH-7"));
}

// A text filled from the store with a stored entry is the user's: no proposal replaces it, also
// once shown in the program's own form, until the user empties the box or a new entry is shown.
TEST_F(ProposedTextTest, AStoredTextIsTheUsersUntilTheBoxIsEmptiedOrANewEntryShown)
{
    QWidget form;
    auto* number = new QLineEdit(&form);
    auto* upper = new QLineEdit(&form);
    ASSERT_TRUE(ShowActive(&form));
    number->setText(QStringLiteral("S-77A"));
    upper->setText(QStringLiteral("ch-7"));
    ShownAsStored(&form, true);
    EXPECT_TRUE(HoldsTypedText(number));
    EXPECT_FALSE(Propose(number, QStringLiteral("1")));
    EXPECT_EQ(number->text(), QStringLiteral("S-77A"));
    ReformText(upper, QStringLiteral("CH-7"));
    EXPECT_FALSE(Propose(upper, QStringLiteral("CH-8")));
    EXPECT_EQ(upper->text(), QStringLiteral("CH-7"));

    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Delete);
    EXPECT_TRUE(Propose(number, QStringLiteral("1")));
    EXPECT_TRUE(Propose(number, QStringLiteral("2")));
    EXPECT_EQ(number->text(), QStringLiteral("2"));

    // A stored zero in an amount box is an empty figure; a stored amount is the user's.
    auto* slot = new QLineEdit(&form);
    auto* amount = new QLineEdit(&form);
    MakeNumericBox(slot, 2);
    MakeNumericBox(amount, 2);
    slot->setText(QStringLiteral("0.00"));
    amount->setText(QStringLiteral("50.00"));
    ShownAsStored(&form, true);
    EXPECT_TRUE(Propose(slot, QStringLiteral("12.50")));
    EXPECT_FALSE(Propose(amount, QStringLiteral("12.50")));
    EXPECT_EQ(amount->text(), QStringLiteral("50.00"));
    // A box of the lines holds a line's text, never the entry's.
    auto* rate = new QLineEdit(&form);
    ShowsLines(rate);
    rate->setText(QStringLiteral("7.5"));
    ShownAsStored(&form, true);
    EXPECT_TRUE(Propose(rate, QStringLiteral("12.5")));

    // A new entry: its boxes hold nothing of the store, even a text equal to a stored one.
    upper->setText(QStringLiteral("CH-7"));
    ShownAsStored(&form, false);
    EXPECT_TRUE(Propose(upper, QStringLiteral("CH-8")));
    EXPECT_EQ(upper->text(), QStringLiteral("CH-8"));
}

} // namespace
