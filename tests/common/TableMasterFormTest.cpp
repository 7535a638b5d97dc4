/*
 * Drives a master form through button clicks, key presses and changes of focus, then checks its
 * widgets, the dialogs it raised and the rows in tbl_GroupMaster. The form declared here gives the
 * shared form code a text key, a name box and three option buttons, and opens itself at the end of
 * its constructor. The tests reach its buttons through Protocol() and rely on rows the table
 * already holds, such as SALE and CLST. Expected dialogs are compared as whole lists, so an extra
 * message fails a test as surely as a missing one.
 */
#include "common/TableMasterForm.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/TypedChanges.h"
#include "db/ProgramState.h"
#include "platform/ButtonKeys.h"
#include "platform/Forms.h"

#include "ShownWindowTest.h"
#include "TestFixtures.h"
#include "Waits.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

using P = MasterFormProtocol;

// A master with typed codes and option buttons, as the group master is built.
class frmTypedMaster : public TableMasterForm {
public:
    QLineEdit* txtCode = new QLineEdit(this);
    QLineEdit* txtName = new QLineEdit(this);
    QGroupBox* fra = new QGroupBox(this);
    // Members are initialised in the order they are declared, so fra has to stay above the buttons
    // that take it as parent. Sharing that parent also makes the three exclude one another.
    QRadioButton* opt[3] = { new QRadioButton(QStringLiteral("A"), fra),
        new QRadioButton(QStringLiteral("B"), fra), new QRadioButton(QStringLiteral("C"), fra) };
    QPushButton* after = new QPushButton(QStringLiteral("..."), this);
    frmTypedMaster()
    {
        txtCode->setObjectName(QStringLiteral("txtCode"));
        txtName->setObjectName(QStringLiteral("txtName"));
        opt[0]->setChecked(true);
        FieldBinding category { QStringLiteral("Category"), fra, FieldBinding::Kind::Option };
        // Pairs A, B and C with 1001, 1002 and 1003, the values kept in Category.
        for (int i = 0; i < 3; ++i)
            category.Options.emplace_back(opt[i], Value(1001 + i));
        P::Options o;
        o.Title = QStringLiteral("Group Master");
        MasterTable::TableDef def;
        def.Table = QStringLiteral("tbl_GroupMaster");
        def.TextKey = true;
        Init(def, txtCode, { { QStringLiteral("Name"), txtName }, category }, P::Variant::HeldRows, o);
        SetRequired({ { txtCode, QStringLiteral("Code Not Entered...") } });
        SetUniqueKey(QStringLiteral("Code Already Exists..."));
        // The code's check is given a text alone, so its dialog has no icon or title; the name's
        // check is given all three. The tests below tell the two dialogs apart by this.
        CheckOnLeave(txtCode, { QStringLiteral("Code Already Exists...") });
        CheckOnLeave(txtName,
            { QStringLiteral("Group Name Already Exists..."), QStringLiteral("Group Master"),
                MsgIcon::Critical });
        auto* buttons = new QWidget(this);
        protocol_->CreateButtons(buttons);
        auto* v = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*> { txtCode, txtName, fra, after, buttons })
            v->addWidget(w);
        (new QVBoxLayout(fra))->addWidget(opt[0]);
        protocol_->Keyboard().SetOrder({ txtCode, txtName, opt[0] });
        // Only A has a place in the order above, but each option gets the step, because Enter can
        // be pressed on whichever one has the focus.
        for (QRadioButton* r : opt)
            protocol_->Keyboard().SetEnterStep(r, [this] { FieldOrder::FocusIfAble(after); });
        // Opening comes last, when the fields, checks, buttons and key order are all set up.
        protocol_->Open();
    }
    // New puts the focus here.
    QWidget* FirstField() override { return txtCode; }
};

class TableMasterFormTest : public ShownWindowTest<frmTypedMaster> { };

TEST_F(TableMasterFormTest, OptionButtonsStoreTheirValueAndShowAnyOtherAsTheLast)
{
    // Changed before the form is shown, so that the form cannot have read the old category.
    Db().Execute(QStringLiteral("UPDATE tbl_GroupMaster SET Category = 1234 WHERE Code = 'CLST'"));
    auto* f = Show();
    P& p = f->Protocol();
    EXPECT_EQ(f->txtCode->text(), QStringLiteral("2500")); // the first group, its own category
    EXPECT_TRUE(f->opt[2]->isChecked());
    p.FindRecord(QStringLiteral("SALE"));
    EXPECT_TRUE(f->opt[0]->isChecked());
    p.FindRecord(QStringLiteral("CLST")); // 1234: none of the options
    EXPECT_TRUE(f->opt[2]->isChecked());

    // New keeps the choice; Save stores the chosen value.
    f->opt[1]->setChecked(true);
    QTest::mouseClick(p.cmd[P::New], Qt::LeftButton);
    EXPECT_TRUE(f->opt[1]->isChecked());
    f->txtCode->setText(QStringLiteral("RENT"));
    f->txtName->setText(QStringLiteral("RENT PAID"));
    QTest::mouseClick(p.cmd[P::Save], Qt::LeftButton);
    // B is at index 1, so 1001 + 1 = 1002 is what reaches the table.
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Category FROM tbl_GroupMaster WHERE Code = 'RENT'")).ToInt(),
        1002);
}

TEST_F(TableMasterFormTest, EnterOnAnOptionButtonRunsItsStep)
{
    auto* f = Show();
    QTest::mouseClick(f->Protocol().cmd[P::New], Qt::LeftButton);
    ASSERT_TRUE(f->txtCode->hasFocus());
    // Enter follows the order set in the constructor: from code to name, then from name to option
    // A.
    QTest::keyClick(f->txtCode, Qt::Key_Return);
    QTest::keyClick(f->txtName, Qt::Key_Return);
    ASSERT_TRUE(f->opt[0]->hasFocus());
    QTest::keyClick(f->opt[0], Qt::Key_Return);
    EXPECT_TRUE(f->after->hasFocus());
}

TEST_F(TableMasterFormTest, TypedCodeAndNameAreCheckedAsTheyAreLeft)
{
    auto* f = Show();
    P& p = f->Protocol();
    QTest::mouseClick(p.cmd[P::New], Qt::LeftButton);
    QTest::keyClicks(f->txtCode, QStringLiteral("sale")); // codes compare without regard to case
    QTest::keyClick(f->txtCode, Qt::Key_Return);
    ASSERT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Code Already Exists...") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::None);
    EXPECT_EQ(dialogs->LastMessage().Title, QString());
    // A refused box keeps the focus, so the entry can be corrected before going on.
    EXPECT_TRUE(f->txtCode->hasFocus());

    dialogs->Clear();
    // setText replaces the refused code as a whole. The new one is free, so Enter now moves on to
    // the name.
    f->txtCode->setText(QStringLiteral("NEW"));
    QTest::keyClick(f->txtCode, Qt::Key_Return);
    QTest::keyClicks(f->txtName, QStringLiteral("Sales Accounts"));
    QTest::keyClick(f->txtName, Qt::Key_Return);
    ASSERT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Group Name Already Exists...") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Group Master"));
    EXPECT_TRUE(f->txtName->hasFocus());

    // Browsing a row is not typing one: no check.
    dialogs->Clear();
    p.FindRecord(QStringLiteral("SALE"));
    f->txtName->setFocus();
    f->after->setFocus();
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// Exit pressed from a box its leaving would refuse (a code taken) asks only whether to leave
// unsaved: the refusal told on the way would drop Exit's click, and Exit pressed again from the
// box would only tell it again, so the window could not be left by its keys. No keeps the entry.
TEST_F(TableMasterFormTest, ExitFromABoxItsLeavingRefusesAsksOnlyWhetherToLeave)
{
    auto* f = Show();
    P& p = f->Protocol();
    // Both ways run on the same form, one after the other, so the second starts from whatever the
    // first has left.
    const struct {
        const char* Name;
        std::function<void()> Press;
    } ways[] = {
        { "by its key", [&] { PressByAccessKey(p.cmdExit, true); } },
        { "by a click", [&] { QTest::mouseClick(p.cmdExit, Qt::LeftButton); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        // Answering No keeps the new entry open, so the second pass is normally still in the add
        // state and must not press New again.
        if (!p.IsAddState())
            QTest::mouseClick(p.cmd[P::New], Qt::LeftButton);
        ASSERT_TRUE(p.IsAddState());
        f->txtCode->setFocus();
        // The text of the first pass is still in the box; without clearing it the keys would make
        // "salesale", which is not the taken code.
        f->txtCode->clear();
        QTest::keyClicks(f->txtCode, QStringLiteral("sale"));
        ASSERT_EQ(f->txtCode->text(), QStringLiteral("sale"));
        dialogs->Clear();
        // The answer is set before the press, because the question comes up while Exit is being
        // handled.
        dialogs->Answer(MsgResult::No);
        way.Press();
        // The click of an access key can come after the key press itself, so it is waited for and
        // pending events are run before the dialogs are read.
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        EXPECT_EQ(dialogs->Texts(), QStringList { TypedChanges::Question() })
            << dialogs->Texts().join(u'|').toStdString();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->txtCode->text(), QStringLiteral("sale"));
    }
}

TEST_F(TableMasterFormTest, ACodeTakenMeanwhileRefusesTheSave)
{
    auto* f = Show();
    P& p = f->Protocol();
    QTest::mouseClick(p.cmd[P::New], Qt::LeftButton);
    f->txtCode->setText(QStringLiteral("RENT"));
    f->txtName->setText(QStringLiteral("RENT PAID"));
    f->after->setFocus(); // the code was left while still free
    // Written straight to the database after the box was left, so only the work done at Save can
    // find the clash. The lower case shows that codes match without regard to case here too.
    Db().Execute(QStringLiteral("INSERT INTO tbl_GroupMaster (Code, Name) VALUES ('rent', 'ELSEWHERE')"));
    QTest::mouseClick(p.cmd[P::Save], Qt::LeftButton);
    // At Save the same words end in \r\n\n and come with an icon and a title, unlike the bare
    // message given on leaving the box.
    EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Code Already Exists...\r\n\n") });
    EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Group Master"));
    EXPECT_TRUE(p.IsAddState());
    // group_concat joins the names of all matching rows, so a second row written by Save would
    // show up as RENT PAID beside ELSEWHERE.
    EXPECT_EQ(
        Db().Scalar(QStringLiteral("SELECT group_concat(Name) FROM tbl_GroupMaster WHERE Code = 'RENT'"))
            .ToText(),
        QStringLiteral("ELSEWHERE"));
}

} // namespace
