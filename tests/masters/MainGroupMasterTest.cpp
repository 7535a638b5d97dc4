/*
 * Drives the main group window with clicks, keys and direct calls to the rebuild, then reads the
 * tables back as one line of text and compares it with the expected line. The fixture cuts the
 * groups down to two and points SALE at main group 6500, which gives the rebuild a small, known
 * result. Answers to message boxes are queued before the action that asks, in the order of the
 * questions. Whether the window is still visible tells a finished rebuild from a refused or failed
 * one.
 */
#include "masters/MainGroupMaster.h"
#include "common/Lookup.h"
#include "db/ProgramState.h"
#include "masters/frmMainGroupMaster.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"
#include "TestFixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using P = MasterFormProtocol;

// Counts the calls in place of the copy, so a save can be checked for having started it without
// other companies being involved.
class frmMainGroupMasterCounted : public frmMainGroupMaster {
public:
    int copies = 0;
    void CopyGroupNameToAllCompany() override { ++copies; }
};

class MainGroupMasterTest : public ShownWindowTest<frmMainGroupMasterCounted> {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // A company with the groups "SALE" and "2500" only.
        Db().ExecScript(
            QStringLiteral("DELETE FROM tbl_GroupMaster WHERE Code NOT IN ('SALE', '2500');"
                           "UPDATE tbl_GroupMaster SET MainGroupCode = '6500' WHERE Code = 'SALE';"));
    }
    // The inner query sorts by code because group_concat promises no order of its own. Codes
    // compare as text, so 2500 comes before SALE.
    QString MainGroups()
    {
        return Db()
            .Scalar(QStringLiteral("SELECT group_concat(Code || '=' || Name, ',') FROM "
                                   "(SELECT Code, Name FROM tbl_MainGroupMaster ORDER BY Code)"))
            .ToText();
    }
    // Without coalesce a group with no main group would vanish from the line: joining text with
    // NULL gives NULL, and group_concat skips it.
    QString GroupsMainGroups()
    {
        return Db()
            .Scalar(
                QStringLiteral("SELECT group_concat(Code || '>' || coalesce(MainGroupCode, ''), ',') FROM "
                               "(SELECT Code, MainGroupCode FROM tbl_GroupMaster ORDER BY Code)"))
            .ToText();
    }
};

TEST_F(MainGroupMasterTest, TheCodeWordInCapitalsAloneTurnsTheFrameRed)
{
    auto* f = Show();
    const QColor normal = f->fraRepair->palette().color(QPalette::Window);
    // Small letters, a trailing space and a shortened word each miss, so the comparison is exact
    // and untrimmed.
    for (const char* typed : { "qudl", "QUDL ", "QUD" }) {
        f->txtName->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(f->RepairArmed()) << typed;
        EXPECT_EQ(f->fraRepair->palette().color(QPalette::Window), normal) << typed;
    }
    f->txtName->setText(QStringLiteral("QUDL"));
    EXPECT_EQ(f->fraRepair->palette().color(QPalette::Window), QColor(Qt::red));
    f->txtName->setText(QStringLiteral("OTHER"));
    EXPECT_EQ(f->fraRepair->palette().color(QPalette::Window), QColor(Qt::red)); // it stays red
}

TEST_F(MainGroupMasterTest, TheRepairMakesEveryGroupItsOwnMainGroup)
{
    auto* f = Show();
    dialogs->Answer(MsgResult::Yes); // rebuild
    dialogs->Answer(MsgResult::No); // no backup
    QTest::mouseClick(f->fraRepair, Qt::LeftButton);
    EXPECT_EQ(dialogs->History().size(), 2u);
    EXPECT_EQ(dialogs->History()[0].Message.DefaultButton, 2); // the question defaults to No
    // The former main groups, 6500 among them, are gone. SALE's link has moved from 6500 to its
    // own code.
    EXPECT_EQ(MainGroups(), QStringLiteral("2500=BANK ACCOUNTS,SALE=SALES ACCOUNTS"));
    EXPECT_EQ(GroupsMainGroups(), QStringLiteral("2500>2500,SALE>SALE"));
    EXPECT_FALSE(f->isVisible()); // closed as by Exit
}

TEST_F(MainGroupMasterTest, TheRepairOffersABackupFirst)
{
    auto* f = Show();
    const QString folder = TempPath(QStringLiteral("backups"));
    QDir().mkpath(folder);
    // The first Yes starts the rebuild, the second asks for the backup, and the folder is answered
    // through its own queue.
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    dialogs->AnswerFile(folder);
    f->RebuildMainGroups();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/TEST.1.Zip")));
    EXPECT_EQ(MainGroups(), QStringLiteral("2500=BANK ACCOUNTS,SALE=SALES ACCOUNTS"));

    // No folder chosen: nothing is changed.
    auto* g = Show();
    // No group has the code 6000, so a rebuild would remove this row. Finding it afterwards proves
    // that the rebuild stopped.
    Db().Execute(QStringLiteral("INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES ('6000', 'CREDITORS')"));
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::Yes);
    // No folder is queued this time, so the folder question comes back without a choice.
    g->RebuildMainGroups();
    EXPECT_TRUE(MainGroups().contains(QStringLiteral("6000=CREDITORS")));
    EXPECT_TRUE(g->isVisible());
}

TEST_F(MainGroupMasterTest, ARepairThatFailsPartWayChangesNothing)
{
    const QString mainBefore = MainGroups(), groupsBefore = GroupsMainGroups();
    // ABORT undoes just the failing insert and leaves the transaction open, so the tables match
    // their earlier state only if the rebuild rolls back its earlier steps itself.
    Db().ExecScript(QStringLiteral("CREATE TEMP TRIGGER fail_insert BEFORE INSERT ON tbl_MainGroupMaster "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    auto* f = Show();
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::No);
    f->RebuildMainGroups();
    EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
        QStringLiteral("The Work Was Not Done: The Company Database Reported An Error...")))
        << dialogs->LastMessage().Text.toStdString();
    EXPECT_EQ(MainGroups(), mainBefore);
    EXPECT_EQ(GroupsMainGroups(), groupsBefore);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(MainGroupMasterTest, TheRepairIsAskedAndRefusedWithReadAccess)
{
    const QString before = MainGroups();
    auto* f = Show();
    f->RebuildMainGroups(); // default No
    EXPECT_EQ(dialogs->Texts().size(), 1);
    EXPECT_EQ(MainGroups(), before);
    State().Company.AccessRight = CompanyRights::Level::Read;
    dialogs->Clear();
    // These answers would carry a rebuild through if it asked. The single text below shows that
    // the access right is checked before the first question.
    dialogs->Answer(MsgResult::Yes);
    dialogs->Answer(MsgResult::No);
    f->RebuildMainGroups();
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    EXPECT_EQ(MainGroups(), before);
}

TEST_F(MainGroupMasterTest, SaveGuardsAndInertButtons)
{
    auto* f = Show();
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("6000"));
    EXPECT_FALSE(f->txtCode->isEnabled());
    EXPECT_FALSE(f->cmd()[P::Reports]->isEnabled());
    EXPECT_FALSE(f->cmd()[P::Search]->isEnabled());

    // A main group named by a group stays.
    f->FindRecord(QStringLiteral("6500"));
    // SetUp made SALE name 6500, which is what blocks this deletion after the Yes.
    dialogs->Answer(MsgResult::Yes);
    Click(f->cmd()[P::Delete]);
    EXPECT_EQ(
        dialogs->LastMessage().Text, QStringLiteral("Deletion Denied...\r\nExists In Group Master...\r\n"));
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Main Group Master"));

    Click(f->cmd()[P::New]);
    EXPECT_TRUE(f->txtCode->hasFocus());
    QTest::keyClicks(f->txtCode, QStringLiteral("7000"));
    QTest::keyClick(f->txtCode, Qt::Key_Return);
    // Main group 6500 is already SUNDRY DEBTORS, so typing the name in small letters does not get
    // round the duplicate check.
    QTest::keyClicks(f->txtName, QStringLiteral("sundry debtors"));
    QTest::keyClick(f->txtName, Qt::Key_Return);
    EXPECT_EQ(dialogs->LastMessage().Text, QStringLiteral("Main Group Name Already Exists..."));
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_TRUE(f->txtName->hasFocus());
    // The outer spaces are cut before storing: the row below reads 7000=JOB WORKERS.
    f->txtName->setText(QStringLiteral(" JOB WORKERS "));
    QTest::keyClick(f->txtName, Qt::Key_Return);
    ASSERT_TRUE(f->cmd()[P::Save]->hasFocus());
    QTest::keyClick(f->cmd()[P::Save], Qt::Key_Return);
    EXPECT_EQ(MainGroups(), QStringLiteral("6000=SUNDRY CREDITORS,6500=SUNDRY DEBTORS,7000=JOB WORKERS"));
    // One copy for the one completed save; the denied deletion and the refused name added none.
    EXPECT_EQ(f->copies, 1);
}

} // namespace
