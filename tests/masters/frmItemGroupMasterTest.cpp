/*
 * Checks the item group window through its buttons and boxes: names stay unique, a group used by
 * an item cannot be deleted, and a search choice loads its record. Names() sums up the table as
 * one string, so a single comparison shows both that a wanted change was stored and that a refused
 * one was not. Rows a test needs are inserted before Open(), since the window loads the first
 * group when it opens.
 */
#include "masters/frmItemGroupMaster.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"

#include "ShownWindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

class ItemGroupMasterTest : public ShownWindowTest<frmItemGroupMaster> {
protected:
    void SetUp() override { ShownWindowTest::SetUp(); }
    frmItemGroupMaster* Open()
    {
        form_ = ShownWindowTest::Show();
        return form_;
    }
    QString Names() const
    {
        // The inner SELECT puts the rows in order of Code before group_concat joins them, so the
        // expected text lists the names by code.
        return Db()
            .Scalar(
                QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM tbl_ItemGroupMaster "
                               "ORDER BY Code)"))
            .ToText();
    }
    // Null until Open() has run.
    frmItemGroupMaster* form_ = nullptr;
};

TEST_F(ItemGroupMasterTest, NamesAreUniqueButAGroupKeepsItsOwn)
{
    auto* f = Open();
    P& p = f->Protocol();
    EXPECT_TRUE(p.IsAddState());
    f->txtName->setFocus();
    QTest::keyClicks(f->txtName, QStringLiteral("GREY"));
    QTest::keyClick(f->txtName, Qt::Key_Return); // on to Save
    ASSERT_TRUE(p.cmd[P::Save]->hasFocus());
    QTest::keyClick(p.cmd[P::Save], Qt::Key_Return);
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("1"));

    Click(p.cmd[P::New]);
    // Spaces at the ends and the case of the letters do not make a new name: " grey " still
    // clashes with GREY.
    f->txtName->setText(QStringLiteral(" grey "));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Name Already Exists...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item Group Master"));
    // The refused entry is still open as a new one, so another name can be saved without New. The
    // apostrophe shows that a quote in a name reaches the table unharmed.
    f->txtName->setText(QStringLiteral("YARN'S"));
    Click(p.cmd[P::Save]);
    EXPECT_EQ(Names(), QStringLiteral("GREY,YARN'S"));

    // Renaming to its own name passes; to another group's fails.
    f->txtName->setText(QStringLiteral("YARN'S"));
    dialogs->Clear();
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Update]);
    // The only text is the question: the group is left out when its own name is looked for.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are you sure..?") });
    f->txtName->setText(QStringLiteral("Grey"));
    Click(p.cmd[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("This Name Already Exists...\r\n\n"));
    // The refused rename has changed nothing in the table.
    EXPECT_EQ(Names(), QStringLiteral("GREY,YARN'S"));
}

TEST_F(ItemGroupMasterTest, AGroupOfAnItemStaysAndNoSaysNothingToDelete)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY'), (2, 'YARN')"));
    Db().Execute(QStringLiteral("INSERT INTO tbl_ItemMaster (Code, Name, ItemGroupCode) VALUES (1, 'A', 1)"));
    auto* f = Open();
    P& p = f->Protocol();
    // No answer is queued, so the question counts as No and the second box follows.
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(dialogs->Texts(),
        (QStringList { QStringLiteral("Are you sure..?"), QStringLiteral("Nothing To Delete..") }));
    // With Yes the delete goes further and meets the item that names group 1.
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Deletion Denied...\r\nExists In Item Master...\r\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Item Group Master"));
    EXPECT_EQ(Names(), QStringLiteral("GREY,YARN"));
    // YARN has no item, so the same steps now succeed, and the window goes back to the group
    // before it.
    Click(p.cmd[P::Next]);
    dialogs->Answer(MsgResult::Yes);
    Click(p.cmd[P::Delete]);
    EXPECT_EQ(Names(), QStringLiteral("GREY"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("GREY"));
}

TEST_F(ItemGroupMasterTest, SearchFindsTheChosenGroup)
{
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_ItemGroupMaster (Code, Name) VALUES (1, 'GREY'), (2, 'YARN')"));
    auto* f = Open();
    State().Params.LookupKind = QStringLiteral("ItemGroupMaster");
    // The choice carries the code alone. The window has to read the name itself and clear the
    // lookup kind afterwards.
    Lookup::Deliver(QStringLiteral("ItemGroupMaster"), Lookup::Choice { QStringLiteral("2"), {}, {} });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("YARN"));
    EXPECT_EQ(State().Params.LookupKind, QString());
}

} // namespace
