/*
 * Drives a real group master window by clicks, keys and direct calls, then checks its controls,
 * the messages it raised and the rows in tbl_GroupMaster. Buttons are reached through cmd() with
 * the indexes in MasterFormProtocol. A question is answered through dialogs, which must be given
 * the answer before the click that asks. The form shares State().Params with other windows, and
 * its LookupKind and ReportKind say who asked for what, so several tests set or read them around a
 * step.
 */
#include "masters/GroupMaster.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "masters/frmGroupMaster.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"
#include "TabWalk.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// The group master with its copy into the other companies counted.
class frmGroupMasterCounted : public frmGroupMaster {
public:
    // Raised by the override, which does not call the base, so a save in a test leaves the other
    // companies alone and still shows whether the copy was asked for.
    int copies = 0;
    void CopyGroupNameToAllCompany() override { ++copies; }
};

class GroupMasterTest : public ShownWindowTest<frmGroupMasterCounted> {
protected:
    // New, the code and name typed, Save.
    void Add(frmGroupMasterCounted* f, const QString& code, const QString& name)
    {
        // New has to come first: the code box is disabled while a stored group is shown.
        Click(f->cmd()[P::New]);
        QTest::keyClicks(f->txtCode, code);
        QTest::keyClick(f->txtCode, Qt::Key_Return);
        QTest::keyClicks(f->txtName, name);
        QTest::keyClick(f->txtName, Qt::Key_Return);
        Click(f->cmd()[P::Save]);
    }
    Value Column(const QString& column, const QString& code)
    {
        // The column name is joined into the SQL because a placeholder can only stand for a value;
        // the code is bound. A code with no row gives a null Value, which the delete test relies
        // on.
        return Db().Scalar(
            QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tbl_GroupMaster WHERE Code = ?"),
            code);
    }
};

TEST_F(GroupMasterTest, ANewGroupComesLastAndTheFirstKeepsTheDefault)
{
    // With no group to show, the form opens ready for a new entry, so the first group is saved
    // without pressing New.
    Db().ExecScript(QStringLiteral("DELETE FROM tbl_GroupMaster; DELETE FROM tbl_AccountMaster;"));
    auto* f = Show();
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_TRUE(f->txtCode->isEnabled());
    EXPECT_TRUE(f->optCategory[0]->isChecked());
    f->txtCode->setText(QStringLiteral("FIRST"));
    f->txtName->setText(QStringLiteral("  FIRST GROUP "));
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(Column(QStringLiteral("Sequence"), QStringLiteral("FIRST")).ToInt(), 0); // the column's default
    EXPECT_EQ(
        Column(QStringLiteral("Name"), QStringLiteral("FIRST")).ToText(), QStringLiteral("FIRST GROUP"));
    EXPECT_FALSE(f->txtCode->isEnabled());
    // Moving the only row to 41 tells the rule apart from a row count: the next group must get 41
    // + 1 = 42, where counting rows would give 1 or 2.
    Db().Execute(QStringLiteral("UPDATE tbl_GroupMaster SET Sequence = 41"));
    Add(f, QStringLiteral("SECOND"), QStringLiteral("SECOND GROUP"));
    EXPECT_EQ(Column(QStringLiteral("Sequence"), QStringLiteral("SECOND")).ToInt(), 42);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(GroupMasterTest, CategoriesAreStoredAndShownBack)
{
    auto* f = Show();
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2500")); // the first group, with its own category
    EXPECT_TRUE(f->optCategory[2]->isChecked());
    // Button index and stored category run in step: 0, 1 and 2 are saved as 1001, 1002 and 1003.
    for (int option = 0; option < 3; ++option) {
        const QString code = QStringLiteral("G%1").arg(option);
        Click(f->cmd()[P::New]);
        f->optCategory[size_t(option)]->setChecked(true);
        f->txtCode->setText(code);
        f->txtName->setText(code + QStringLiteral(" NAME"));
        Click(f->cmd()[P::Save]);
        EXPECT_EQ(Column(QStringLiteral("Category"), code).ToInt(), 1001 + option);
    }
    Db().Execute(QStringLiteral("UPDATE tbl_GroupMaster SET Category = 1234 WHERE Code = 'G0'"));
    // G0 now holds 1234, which matches none of the three values saved above, and is shown on
    // button 2. Neighbours in the list expect different buttons, so from G1 on a button left
    // checked by the previous group would fail.
    const std::pair<const char*, int> shown[] = { { "G0", 2 }, { "G1", 1 }, { "G2", 2 }, { "SALE", 0 } };
    for (const auto& [code, option] : shown) {
        f->FindRecord(QString::fromLatin1(code));
        EXPECT_TRUE(f->optCategory[size_t(option)]->isChecked()) << code;
    }
}

TEST_F(GroupMasterTest, TheMainGroupComesFromTheLookupAndStaysTextOnUpdate)
{
    auto* f = Show();
    f->FindRecord(QStringLiteral("SALE"));
    EXPECT_EQ(f->txtMainGroupCode->text(), QString());
    EXPECT_EQ(f->txtMainGroupName->text(), QString());
    // An empty main group stays empty on update.
    f->txtName->setText(QStringLiteral("SALES"));
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Are You Sure..?"));
    EXPECT_EQ(Column(QStringLiteral("MainGroupCode"), QStringLiteral("SALE")), Value(QString()));
    EXPECT_EQ(Column(QStringLiteral("Name"), QStringLiteral("SALE")).ToText(), QStringLiteral("SALES"));

    // A main group with a text code, chosen through "...".
    Db().Execute(
        QStringLiteral("INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES ('SALE', 'SALES SIDE')"));
    Click(f->cmdMainGroup);
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("GroupMasterMainGroup"));
    // The test hands the choice over itself, under the kind the button has just set.
    Lookup::Deliver(QStringLiteral("GroupMasterMainGroup"),
        Lookup::Choice { QStringLiteral("SALE"), QStringLiteral("SALES SIDE"), {} });
    EXPECT_EQ(f->txtMainGroupName->text(), QStringLiteral("SALES SIDE"));
    EXPECT_TRUE(f->cmd()[P::Update]->hasFocus()); // Save is off while a group is shown
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Update]);
    EXPECT_EQ(Column(QStringLiteral("MainGroupCode"), QStringLiteral("SALE")), Value(QStringLiteral("SALE")));
    // Going to 2500 and back makes the form fill in the main group again; without it the name
    // could simply be left over from the delivery.
    f->FindRecord(QStringLiteral("2500"));
    f->FindRecord(QStringLiteral("SALE"));
    EXPECT_EQ(f->txtMainGroupName->text(), QStringLiteral("SALES SIDE"));

    // In a new entry the choice moves on to Save.
    Click(f->cmd()[P::New]);
    EXPECT_EQ(f->txtMainGroupName->text(), QString());
    Lookup::Deliver(QStringLiteral("GroupMasterMainGroup"),
        Lookup::Choice { QStringLiteral("6500"), QStringLiteral("SUNDRY DEBTORS"), {} });
    EXPECT_TRUE(f->cmd()[P::Save]->hasFocus());
}

TEST_F(GroupMasterTest, AGroupIsDeletedOnlyWithoutAccounts)
{
    auto* f = Show();
    f->FindRecord(QStringLiteral("SALE")); // the sales book's group
    // With Yes given, the refusal can only come from the accounts that still use the group.
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Deletion Denied...\r\nExists In Account Master...\r\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Group Master"));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_FALSE(Column(QStringLiteral("Name"), QStringLiteral("SALE")).IsNull());

    // No to the question: nothing, and no message.
    Db().Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE GrpCode = 'SALE'"));
    // Clearing drops the earlier messages, so the list compared below holds just what this click
    // raises. With no answer queued the question counts as No.
    dialogs->Clear();
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Are You Sure..?") });
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_TRUE(Column(QStringLiteral("Name"), QStringLiteral("SALE")).IsNull());
}

TEST_F(GroupMasterTest, SavedFromTheAccountMastersListItClosesWithoutCopying)
{
    auto* f = Show();
    Add(f, QStringLiteral("RENT"), QStringLiteral("RENT ACCOUNTS"));
    EXPECT_EQ(f->copies, 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmd()[P::New]->hasFocus());

    // This kind marks the form as opened from the account master's list. Save then still stores
    // the group but closes the window and skips the copy, so copies stays at the 1 from RENT.
    State().Params.LookupKind = QStringLiteral("AccountMasterGroup");
    Add(f, QStringLiteral("WAGE"), QStringLiteral("WAGES"));
    EXPECT_FALSE(Column(QStringLiteral("Name"), QStringLiteral("WAGE")).IsNull());
    EXPECT_EQ(f->copies, 1);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(GroupMasterTest, KeyboardOrderAndValidation)
{
    auto* f = Show();
    Click(f->cmd()[P::New]);
    ASSERT_TRUE(f->txtCode->hasFocus());
    QTest::keyClick(f->txtCode, Qt::Key_Return);
    ASSERT_TRUE(f->txtName->hasFocus());
    QTest::keyClick(f->txtName, Qt::Key_Return);
    ASSERT_TRUE(f->optCategory[0]->hasFocus());
    QTest::keyClick(f->optCategory[0], Qt::Key_Return);
    ASSERT_TRUE(f->cmdMainGroup->hasFocus());
    // Both empty fields are reported in one message, code before name, and the form stays in the
    // new entry so that typing can go on.
    Click(f->cmd()[P::Save]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Code Not Entered...\r\n\nName Not Entered...\r\n\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Group Master"));
    EXPECT_TRUE(f->Protocol().IsAddState());
    EXPECT_TRUE(f->txtCode->isEnabled());
}

// Tab goes as the window stands: code, name, the category frame under them, then the main group.
TEST_F(GroupMasterTest, TabFollowsTheScreen)
{
    auto* f = Show();
    Click(f->cmd()[P::New]);
    QTest::keyClicks(f->txtCode, QStringLiteral("NEW1"));
    EXPECT_EQ(TabWalk(QStringLiteral("cmdMainGroup")), "txtCode txtName fraCategory cmdMainGroup");
}

TEST_F(GroupMasterTest, OnlineEditShowsTheGroupAskedFor)
{
    auto* f = Show();
    // An unrelated kind is put in first to show that OnlineEdit leaves LookupKind as it was,
    // unlike the choice delivered in the search test, which empties it.
    State().Params.LookupKind = QStringLiteral("Something");
    f->OnlineEdit(QStringLiteral("CASH"));
    EXPECT_EQ(f->txtName->text(), QStringLiteral("CASH-IN-HAND"));
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("Something"));
}

TEST_F(GroupMasterTest, SearchAndReportsUseTheirKinds)
{
    auto* f = Show();
    Click(f->cmd()[P::Search]);
    EXPECT_EQ(State().Params.LookupKind, QStringLiteral("GroupMaster"));
    Lookup::Deliver(QStringLiteral("GroupMaster"),
        Lookup::Choice { QStringLiteral("PURC"), QStringLiteral("PURCHASE"), {} });
    EXPECT_EQ(f->txtName->text(), QStringLiteral("PURCHASE ACCOUNTS"));
    EXPECT_EQ(State().Params.LookupKind, QString());

    // The form opens the window by name, so a bare widget is enough to see that it was shown.
    struct frmMasterReports : QWidget {
        frmMasterReports() { setObjectName(QStringLiteral("frmMasterReports")); }
    };
    Click(f->cmd()[P::Reports]); // the list window is not there yet: nothing happens
    // The factory returns the same instance that Forms::Get gives the test, so the visibility
    // checked below is that of the window the click opened.
    Forms::RegisterFactory(
        QStringLiteral("frmMasterReports"), [] { return &Forms::Get<frmMasterReports>(); });
    Click(f->cmd()[P::Reports]);
    EXPECT_EQ(State().Params.ReportKind, QStringLiteral("GroupMaster"));
    EXPECT_TRUE(Forms::Get<frmMasterReports>().isVisible());
}

} // namespace
