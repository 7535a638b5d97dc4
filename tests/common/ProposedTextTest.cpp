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

} // namespace
