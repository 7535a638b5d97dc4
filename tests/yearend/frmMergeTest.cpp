/*
 * Drives the merge window for items, accounts and beam numbers. The kind is put into the program
 * state before the window opens and decides its caption and whether the two sides are picked from
 * a lookup or typed. For a picked side, the button notes which side is meant and the delivered
 * choice then fills it. Merge becomes available once both sides are filled, and its checks,
 * questions and effect on the database are read afterwards.
 */
#include "yearend/frmMerge.h"

#include "YearEndWindowTest.h"
#include "db/ProgramState.h"

#include <QLineEdit>

namespace {

class MergeWindowTest : public YearEndWindowTest {
protected:
    frmMerge* Open(const char* kind)
    {
        // Has to be set before the window is made, since the caption and the controls already
        // follow the kind when Open returns.
        State().Params.MergeKind = QString::fromLatin1(kind);
        return YearEndWindowTest::Open<frmMerge>("frmMerge");
    }
    static void Choose(frmMerge* f, QPushButton* side, const char* code, const char* name)
    {
        // The click must come first: it sets MergeSide, and the choice itself carries no side.
        // Both sides share one lookup kind, so without the click the choice could land on the
        // wrong one.
        Click(side);
        Lookup::Choice c;
        c.Code = QString::fromLatin1(code);
        c.Name = QString::fromLatin1(name);
        Lookup::Deliver(MergeMasters::LookupKind(f->Kind()), c);
    }
    int64_t Items() const
    {
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM tbl_ItemMaster")).ToInt();
    }
};

// Takes one window through a refusal, a No, read access and a Yes. The stages build on each other:
// the boxes filled for the No are still filled for the two clicks after it.
TEST_F(MergeWindowTest, TwoItemsBecomeOneAfterTheQuestion)
{
    Db().ExecScript(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name) VALUES (5, 'OLD'), (6, 'NEW');"));
    frmMerge* f = Open("Items");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Merge Items"));
    // Merge is off with both sides empty and still off with one side filled.
    EXPECT_FALSE(f->cmdMerge->isEnabled());
    Choose(f, f->cmdExisting, "5", "OLD");
    EXPECT_EQ(opened, QStringList { "MergeItems" });
    EXPECT_EQ(State().Params.MergeSide, QStringLiteral("Existing"));
    EXPECT_FALSE(f->cmdMerge->isEnabled());
    // The same item on both sides is refused, and Merge stays off until a name changes.
    Choose(f, f->cmdReplace, "5", "OLD");
    EXPECT_EQ(f->txtReplaceCode->text(), QStringLiteral("5"));
    // Equal sides do not keep the button off; the comparison is made at the click, which then
    // turns it off.
    ASSERT_TRUE(f->cmdMerge->isEnabled());
    Click(f->cmdMerge);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Existing Item cannot be same as the Replace Item...\r\n\n" });
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Merge"));
    EXPECT_FALSE(f->cmdMerge->isEnabled());

    // No to the question keeps the boxes and the items.
    Choose(f, f->cmdReplace, "6", "NEW");
    // Picking NEW changes a name, and that turns Merge on again after the refusal.
    ASSERT_TRUE(f->cmdMerge->isEnabled());
    dialogs->Clear();
    dialogs->Answer(MsgResult::No); // no backup
    dialogs->Answer(MsgResult::No);
    Click(f->cmdMerge);
    EXPECT_EQ(dialogs->LastMessage().Text,
        QStringLiteral(
            "Please note that all the DATAS of OLD will be MERGED into NEW.\r\n\nAre you sure..?"));
    EXPECT_EQ(dialogs->LastMessage().DefaultButton, 2);
    EXPECT_EQ(f->txtExistingName->text(), QStringLiteral("OLD"));
    EXPECT_EQ(Items(), 2);

    // Read access refuses; Yes merges, empties the boxes and keeps the window.
    State().Company.AccessRight = CompanyRights::Level::Read;
    dialogs->Clear();
    Click(f->cmdMerge);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Not Allowed With Read Only Access..." });
    State().Company.AccessRight = CompanyRights::Level::Write;
    // The two answers are for the backup question and the merge question, in that order, as in the
    // No stage above.
    dialogs->Answer(MsgResult::No);
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmdMerge);
    // Two items before, one after: the merge takes the existing item's row away.
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(f->txtExistingName->text(), QString());
    EXPECT_EQ(f->txtReplaceName->text(), QString());
    EXPECT_FALSE(f->cmdMerge->isEnabled());
    EXPECT_TRUE(f->isVisible());
}

// The existing side is the one that would vanish, so CLOSING STOCK is refused there.
TEST_F(MergeWindowTest, ASystemAccountCannotBeMergedAway)
{
    frmMerge* f = Open("Accounts");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Merge Accounts"));
    Choose(f, f->cmdExisting, "4", "CLOSING STOCK");
    Choose(f, f->cmdReplace, "1", "CASH");
    Click(f->cmdMerge);
    EXPECT_EQ(dialogs->Texts(), QStringList { "Cannot select this Account...  CLOSING STOCK\r\n\n" });
    // The refused side is emptied and CASH stays on the other, so one new pick is enough to try
    // again.
    EXPECT_EQ(f->txtExistingCode->text(), QString());
    EXPECT_EQ(f->txtExistingName->text(), QString());
    EXPECT_EQ(f->txtReplaceName->text(), QStringLiteral("CASH"));
}

// Beam numbers have no lookup for the replacement: its button is hidden and its box takes typing.
TEST_F(MergeWindowTest, BeamNumbersAreTyped)
{
    frmMerge* f = Open("LoomsBeamNo");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Merge Beam No."));
    EXPECT_FALSE(f->cmdReplace->isVisible());
    EXPECT_FALSE(f->txtReplaceName->isReadOnly());
    EXPECT_TRUE(f->txtExistingName->hasFocus());
    QTest::keyClicks(f->txtExistingName, QStringLiteral("B-1"));
    QTest::keyClick(f->txtExistingName, Qt::Key_Return);
    EXPECT_TRUE(f->txtReplaceName->hasFocus());
    QTest::keyClicks(f->txtReplaceName, QStringLiteral("B-2"));
    // No Return follows the second number, so Merge has to come on from the typing itself.
    EXPECT_TRUE(f->cmdMerge->isEnabled());
}

} // namespace
