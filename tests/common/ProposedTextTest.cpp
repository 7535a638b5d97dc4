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

// The one rule of proposals, read by the boxes and the grid cells alike: a proposal goes over an
// empty text or the program's own, never over a typed one or a stored one whose line keeps its
// facts (a stored zero of a line's fact too), and a proposal of nothing never writes. A stored
// text whose line went to other facts takes a proposal with a figure, and comes back with them.
TEST(ProposalRule, OneRuleForBoxesAndCells)
{
    struct Case {
        const char* Name;
        const char* Text;
        bool Typed;
        const char* Stored; // nullptr: nothing stored
        bool ReadsFacts, OwnFacts, Figure;
        const char* Proposal; // nullptr: nothing to propose
        const char* Shown; // nullptr: it stays as it is
    };
    const Case cases[] = {
        { "empty takes a proposal", "", false, nullptr, false, true, true, "5.00", "5.00" },
        { "empty, nothing proposed", "", false, nullptr, false, true, true, nullptr, nullptr },
        { "the program's own takes another", "5.00", false, nullptr, true, true, true, "7.00", "7.00" },
        { "the program's own, nothing proposed", "5.00", false, nullptr, true, true, true, nullptr, nullptr },
        { "typed stays", "8.00", true, nullptr, true, true, true, "7.00", nullptr },
        { "typed stays over its stored text", "8.00", true, "10.00", true, false, true, "7.00", nullptr },
        { "stored on its facts stays", "10.00", false, "10.00", true, true, true, "7.00", nullptr },
        { "stored on its facts, nothing proposed", "10.00", false, "10.00", true, true, true, nullptr, nullptr },
        { "stored zero of a fact stays", "0.00", false, "0.00", true, true, true, "7.00", nullptr },
        { "stored, another fact, a figure proposed", "10.00", false, "10.00", true, false, true, "7.00",
            "7.00" },
        { "stored, another fact, nothing proposed", "10.00", false, "10.00", true, false, true, nullptr,
            nullptr },
        { "back on its facts, the stored text again", "7.00", false, "10.00", true, true, true, "12.50",
            "10.00" },
        { "back on its facts with nothing proposed", "7.00", false, "10.00", true, true, true, nullptr,
            "10.00" },
        { "stored without facts stays", "L15", false, "L15", false, true, false, "1", nullptr },
        { "stored zero of no fact is an empty figure", "0.00", false, "0.00", false, true, true, "12.50",
            "12.50" },
    };
    for (const Case& c : cases) {
        ProposalTarget t;
        t.Text = QString::fromLatin1(c.Text);
        t.Typed = c.Typed;
        if (c.Stored)
            t.Stored = QString::fromLatin1(c.Stored);
        t.ReadsFacts = c.ReadsFacts;
        t.OwnFacts = c.OwnFacts;
        t.Figure = c.Figure;
        const std::optional<QString> proposal
            = c.Proposal ? std::optional(QString::fromLatin1(c.Proposal)) : std::nullopt;
        const std::optional<QString> shown = ProposalOutcome(t, proposal);
        EXPECT_EQ(shown.value_or(QStringLiteral("(stays)")),
            c.Shown ? QString::fromLatin1(c.Shown) : QStringLiteral("(stays)"))
            << c.Name;
    }
}

// A box of a chosen line reads the same rule: its line's zero stays while the line keeps its
// item, another item's rate takes its place, the line's own item chosen again brings its own
// figure back, and an empty proposal never empties it. Once the user has emptied it, the stored
// text is gone.
TEST_F(ProposedTextTest, AChosenLinesBoxReadsTheOneRule)
{
    QWidget form;
    auto* item = new QLineEdit(&form);
    auto* rate = new QLineEdit(&form);
    MakeNumericBox(rate, 2);
    ASSERT_TRUE(ShowActive(&form));
    item->setText(QStringLiteral("5"));
    rate->setText(QStringLiteral("0.00"));
    ShowsChosenLine(rate, true, item);
    EXPECT_FALSE(Propose(rate, QStringLiteral("12.50")));
    EXPECT_EQ(rate->text(), QStringLiteral("0.00"));
    item->setText(QStringLiteral("6"));
    EXPECT_FALSE(Propose(rate, QString()));
    EXPECT_EQ(rate->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(Propose(rate, QStringLiteral("14.00")));
    EXPECT_EQ(rate->text(), QStringLiteral("14.00"));
    EXPECT_FALSE(Propose(rate, QString()));
    EXPECT_EQ(rate->text(), QStringLiteral("14.00"));
    item->setText(QStringLiteral("5"));
    EXPECT_FALSE(Propose(rate, QStringLiteral("12.50")));
    EXPECT_EQ(rate->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(HoldsTypedText(rate));

    // Emptied by the user, it takes a proposal, and the stored text is not brought back.
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("3"));
    QTest::keyClick(rate, Qt::Key_Backspace);
    ASSERT_EQ(rate->text(), QString());
    EXPECT_TRUE(Propose(rate, QStringLiteral("12.50")));
    item->setText(QStringLiteral("6"));
    item->setText(QStringLiteral("5"));
    EXPECT_TRUE(Propose(rate, QStringLiteral("12.75")));
    EXPECT_EQ(rate->text(), QStringLiteral("12.75"));
}

} // namespace
