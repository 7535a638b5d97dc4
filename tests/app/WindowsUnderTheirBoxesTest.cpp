// A window stands while a box it asked stands: the keys pressed just before the box (Exit, a
// window's close) do not take it from under its box, the steps after the box act on the window
// still there, and another window's typed entry is never lost with the program.
#include "AppTestSupport.h"
#include "Waits.h"

#include "app/RegisterWindows.h"
#include "app/frmcompanysetting.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "masters/frmItemGroupMaster.h"
#include "payroll/frmAttenEntryNew.h"
#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <ostream>

namespace {

using P = MasterFormProtocol;

class WindowsUnderTheirBoxesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        Main();
        SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
        Main().ApplyCompanyMenus();
    }
    // The clerk reads every box for longer than a key's click takes to come, so a click pressed
    // just before the box comes while it stands. Each box notes whether the window it was asked
    // over was still there when it was answered.
    void ReadEachBoxLong()
    {
        dialogs->WhileAsking([this](const MessageRequest& box) {
            QPointer<QWidget> over = MainArea()->currentSubWindow();
            WaitForAccessKeyClicks();
            if (!over)
                closedUnderABox << box.Text;
        });
    }
    // An entry typed into another window, behind the one the keys go to.
    QPointer<frmItemGroupMaster> TypedBehind()
    {
        EXPECT_TRUE(ShowNamed("frmItemGroupMaster"));
        QPointer<frmItemGroupMaster> behind = &Forms::Get<frmItemGroupMaster>();
        behind->txtName->setFocus();
        QTest::keyClicks(behind->txtName, QStringLiteral("KEPT BEHIND"));
        return behind;
    }
    static bool ShowNamed(const char* name)
    {
        QWidget* w = Forms::GetByName(QString::fromLatin1(name));
        ShowChild(w);
        return w != nullptr;
    }

    QStringList closedUnderABox;
};

// The roads by keys that ended the program: a box asked by a step of the window (a refusal of
// Save, Delete's question, a refusal told once the keys had left a box or a cell) while a way out
// was pressed within its click's delay.
struct Road {
    const char* Name;
    const char* Opener; // a menu item, else the window's name
    // What the clerk did before the keys that race: the window's own entry.
    std::function<void(QWidget*)> Typing;
    // The keys pressed together: the step that asks a box, then the way out.
    std::function<void()> Race;
    QStringList Told; // every box asked, in order
    std::vector<MsgResult> Answers = {}; // to the boxes, in order; else each its default
    std::function<QWidget*(QWidget*)> KeysIn = {}; // where the keys are after, where the box names it
    std::function<void(QWidget*)> After = {}; // what stands after
};

void PrintTo(const Road& road, std::ostream* out)
{
    *out << road.Name;
}

void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void TypeANewCode(QWidget*)
{
    Keys(Qt::Key_N, Qt::AltModifier);
    WaitForAccessKeyClicks();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
}

void SaveAndExit()
{
    Keys(Qt::Key_S, Qt::AltModifier);
    Keys(Qt::Key_X, Qt::AltModifier);
}

QLineEdit* NameBox(QWidget* w)
{
    return w->findChild<QLineEdit*>(QStringLiteral("txtName"));
}

const Road Roads[] = {
    { "MainGroupMasterSaveRefused", "mnuMainGroupMaster", TypeANewCode, SaveAndExit,
        { QStringLiteral("Name Not Entered...\r\n\n") }, {}, NameBox },
    { "GroupMasterSaveRefused", "mnuGroupMaster", TypeANewCode, SaveAndExit,
        { QStringLiteral("Name Not Entered...\r\n\n") }, {}, NameBox },
    { "MainGroupMasterDeleteAsked", "mnuMainGroupMaster",
        [](QWidget* w) {
            w->findChild<P*>()->cmd[P::Last]->click();
            ASSERT_EQ(NameBox(w)->text(), QStringLiteral("SPARE"));
        },
        [] {
            Keys(Qt::Key_D, Qt::AltModifier);
            Keys(Qt::Key_X, Qt::AltModifier);
        },
        { QStringLiteral("Are You Sure..?") }, { MsgResult::Yes }, {},
        [](QWidget*) {
            // Yes deleted it, as asked; the Exit pressed with it did nothing.
            EXPECT_EQ(State()
                          .CompanyConnection
                          .Scalar(QStringLiteral("SELECT count(*) FROM tbl_MainGroupMaster WHERE Code = 99"))
                          .ToInt(),
                0);
        } },
    { "AttendanceDayRefusedAsTheKeysLeftIt", "mnuAttendanceEntry",
        [](QWidget* w) {
            auto* f = static_cast<frmAttenEntryNew*>(w);
            ASSERT_EQ(f->MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("RAMU"));
            f->MSHFlexGrid1->setFocus();
            f->MSHFlexGrid1->SetCurrentCell(1, frmAttenEntryNew::FirstDayColumn);
            QTest::keyClicks(f->MSHFlexGrid1, QStringLiteral("1"));
            ASSERT_TRUE(f->txtDay->hasFocus());
            QTest::keyClicks(f->txtDay, QStringLiteral("x"));
            ASSERT_EQ(f->txtDay->text(), QStringLiteral("1x"));
        },
        [] { Keys(Qt::Key_X, Qt::AltModifier); }, { QStringLiteral("Please Enter A Numeric Value...") }, {},
        {},
        [](QWidget* w) {
            EXPECT_EQ(static_cast<frmAttenEntryNew*>(w)->MSHFlexGrid1->TextMatrix(
                          1, frmAttenEntryNew::FirstDayColumn),
                QString());
        } },
    { "JournalLineAmountRefusedAsTheKeysLeftIt", "mnuJournalEntry",
        [](QWidget* w) {
            GridEntryEditor* lines = w->findChild<GridEntryEditor*>();
            int debit = -1;
            for (int c = 0; c < int(lines->Columns().size()); ++c)
                if (lines->Columns()[size_t(c)].Title.trimmed() == QStringLiteral("Debit Amt"))
                    debit = c;
            ASSERT_GT(debit, 0);
            lines->BeginAt(1, debit);
            ASSERT_TRUE(lines->Box()->hasFocus());
            QTest::keyClicks(lines->Box(), QStringLiteral("99999999999999999999"));
        },
        [] { Keys(Qt::Key_X, Qt::AltModifier); }, { MoneyRangeError().Message() } },
    { "CompanySettingRetypeToldAsTheKeysLeftIt", "frmcompanysetting",
        [](QWidget* w) {
            auto* f = static_cast<frmcompanysetting*>(w);
            f->SSTab1->setCurrentIndex(2);
            auto& read = f->Passwords[0];
            read.Password->setFocus();
            Keys(Qt::Key_P, Qt::AltModifier);
            WaitForAccessKeyClicks();
            ASSERT_TRUE(read.Password->hasFocus());
            QTest::keyClicks(read.Password, QStringLiteral("one"));
            Keys(Qt::Key_Tab);
            ASSERT_TRUE(read.Retype->hasFocus());
            QTest::keyClicks(read.Retype, QStringLiteral("two"));
        },
        [] { Keys(Qt::Key_C, Qt::AltModifier); }, { QStringLiteral("Password (Read Only) Mismatched...") },
        {},
        [](QWidget* w) {
            return static_cast<QWidget*>(static_cast<frmcompanysetting*>(w)->Passwords[0].Retype);
        } },
};

class ARoadThatEndedTheProgram : public WindowsUnderTheirBoxesTest,
                                 public ::testing::WithParamInterface<Road> { };

// The box is answered, the way out pressed before it does nothing, and the window stands with
// what was typed; the window behind keeps its entry.
TEST_P(ARoadThatEndedTheProgram, LeavesTheWindowStandingUnderItsBox)
{
    const Road& road = GetParam();
    ReadEachBoxLong();
    Db().ExecScript(QStringLiteral(
        "INSERT INTO tbl_MainGroupMaster (Code, Name) VALUES (99, 'SPARE');"
        "INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER');"
        "INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, EmployeeTypeCode, SalaryPerDay, JoiningDate) "
        "VALUES (1, 'RAMU', 1, 300, '2025-01-01');"));
    const QPointer<frmItemGroupMaster> behind = TypedBehind();
    const QString opener = QString::fromLatin1(road.Opener);
    if (opener.startsWith(QStringLiteral("mnu")))
        ASSERT_TRUE(Main().Choose(opener));
    else {
        auto& f = Forms::Get<frmcompanysetting>();
        f.FindRecord(QString::fromLatin1(Folder));
        ShowChild(&f);
    }
    QPointer<QWidget> form = MainArea()->activeSubWindow()->widget();
    ASSERT_TRUE(form);
    ASSERT_NE(form.data(), behind.data());
    road.Typing(form);
    dialogs->Clear();
    // Every other question agreed to, as by the clerk who meant to leave.
    dialogs->AgreeToEverything(true);
    for (const MsgResult a : road.Answers)
        dialogs->Answer(a);
    road.Race();
    WaitForAccessKeyClicks();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closedUnderABox, QStringList()) << closedUnderABox.join(u'|').toStdString();
    EXPECT_EQ(dialogs->Texts(), road.Told) << dialogs->Texts().join(u'|').toStdString();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    if (road.KeysIn) {
        EXPECT_EQ(QApplication::focusWidget(), road.KeysIn(form));
    }
    if (road.After)
        road.After(form);
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->txtName->text(), QStringLiteral("KEPT BEHIND"));
}

INSTANTIATE_TEST_SUITE_P(Roads, ARoadThatEndedTheProgram, ::testing::ValuesIn(Roads),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.Name); });

} // namespace
