// A window stands while a box it asked stands: the keys pressed just before the box (Exit, a
// window's close) do not take it from under its box, the steps after the box act on the window
// still there, and another window's typed entry is never lost with the program.
#include "AppTestSupport.h"
#include "MainWindowArea.h"
#include "Waits.h"

#include "app/MenuDispatch.h"
#include "app/MenuTable.h"
#include "app/RegisterWindows.h"
#include "app/frmcompanysetting.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/MasterFormProtocol.h"
#include "common/TypedChanges.h"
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
#include <cstdio>
#include <functional>
#include <ostream>
#include <set>

namespace {
namespace WindowsUnderTheirBoxesCases {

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

// Company Setting's read-only password changed: "one", retyped "two", the keys in the retype.
void TypeARetypeThatDiffers(QWidget* w)
{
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
    { "CompanySettingRetypeToldAsTheKeysLeftIt", "frmcompanysetting", TypeARetypeThatDiffers,
        // Leaving for another frame's Change button tells the mismatch; Close pressed with it
        // (leaving for Close alone asks only whether to leave unsaved).
        [] {
            Keys(Qt::Key_W, Qt::AltModifier);
            Keys(Qt::Key_C, Qt::AltModifier);
        },
        { QStringLiteral("Password (Read Only) Mismatched...") },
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

// Close pressed from a retype that differs asks only whether to leave unsaved: a mismatch told as
// the keys left for Close would drop its click, and Close pressed again from the retype box would
// only tell it again, so the window could not be left by its keys. No keeps the window with the
// retype as typed; Yes closes it.
TEST_F(WindowsUnderTheirBoxesTest, CloseFromARetypeThatDiffersAsksOnlyWhetherToLeave)
{
    const struct {
        const char* Name;
        std::function<void(frmcompanysetting*)> Close;
        MsgResult Answer;
        bool Stays;
    } cases[] = {
        { "Alt+C, No", [](frmcompanysetting*) { Keys(Qt::Key_C, Qt::AltModifier); }, MsgResult::No, true },
        { "Alt+C, Yes", [](frmcompanysetting*) { Keys(Qt::Key_C, Qt::AltModifier); }, MsgResult::Yes, false },
        { "a click on Close, Yes",
            [](frmcompanysetting* f) { QTest::mouseClick(f->cmdClose, Qt::LeftButton); }, MsgResult::Yes,
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QPointer<frmcompanysetting> f = &Forms::Get<frmcompanysetting>();
        f->FindRecord(QString::fromLatin1(Folder));
        ShowChild(f);
        TypeARetypeThatDiffers(f);
        dialogs->Clear();
        dialogs->Answer(c.Answer);
        c.Close(f);
        WaitForAccessKeyClicks();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs->Texts(), QStringList { TypedChanges::Question() })
            << dialogs->Texts().join(u'|').toStdString();
        EXPECT_EQ(f && f->isVisible(), c.Stays);
        if (c.Stays) {
            ASSERT_TRUE(f);
            EXPECT_EQ(f->Passwords[0].Retype->text(), QStringLiteral("two"));
            EXPECT_EQ(QApplication::focusWidget(), f->Passwords[0].Retype);
        }
    }
}

// A way out of a window, pressed as the clerk presses it; false where the window has none.
struct WayOut {
    const char* Name;
    std::function<bool(QWidget* form)> Press;
};

QString CaptionOf(const QAbstractButton* b)
{
    return b->text().remove(u'&').trimmed();
}

// The window's own button that leaves it (Exit, Close, Cancel, Quit).
QPushButton* LeavingButton(QWidget* form)
{
    for (QPushButton* b : form->findChildren<QPushButton*>())
        for (const char* way : { "Exit", "Close", "Cancel", "Quit" })
            if (b->window() == form->window() && b->isVisible() && b->isEnabled()
                && CaptionOf(b).compare(QLatin1String(way), Qt::CaseInsensitive) == 0)
                return b;
    return nullptr;
}

void PressItsKey(const QAbstractButton* b)
{
    Keys(Qt::Key(b->shortcut()[0].key()), Qt::AltModifier);
}

void PrintTo(const WayOut& way, std::ostream* out)
{
    *out << way.Name;
}

const WayOut WaysOut[] = {
    { "Exit",
        [](QWidget* form) {
            QPushButton* exit = LeavingButton(form);
            if (!exit || exit->shortcut().isEmpty())
                return false;
            PressItsKey(exit);
            return true;
        } },
    { "CtrlF4",
        [](QWidget*) {
            Keys(Qt::Key_F4, Qt::ControlModifier);
            return true;
        } },
    { "CtrlW",
        [](QWidget*) {
            Keys(Qt::Key_W, Qt::ControlModifier);
            return true;
        } },
    { "CloseButton",
        [](QWidget* form) {
            ClickCloseButton(form);
            return true;
        } },
};

// What a window does that may ask a box, found on the window as it opens: each button of its own
// that saves, updates or deletes (pressed by its access key, on a new entry typed into and on a
// stored one where the window has them), each line grid's first figure (an amount beyond the
// books typed into it) and each box that refuses what it holds as the keys leave it (a figure
// beyond the books, or a letter after a digit).
struct Step {
    QString Name;
    std::function<bool(QWidget* form)> Take; // false: the window opened again does not have it
};

QPushButton* ButtonNamed(QWidget* form, const QString& name, const QString& caption)
{
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->objectName() == name && CaptionOf(b) == caption && b->window() == form->window()
            && b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty())
            return b;
    return nullptr;
}

// The one-line boxes of a window the clerk types into, in a fixed order.
QList<QLineEdit*> TypingBoxes(QWidget* form)
{
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (!box->isReadOnly() && box->window() == form->window()
            && !box->parent()->inherits("QAbstractSpinBox") && !box->parent()->inherits("QComboBox"))
            boxes << box;
    return boxes;
}

// The keys put into the box, its page shown; false where it takes none.
bool KeysInto(QLineEdit* box)
{
    ShowPagesOf(box);
    if (!box->isVisible() || !box->isEnabled())
        return false;
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return QApplication::focusWidget() == box;
}

// A figure typed into the window's first box that takes the keys, as the clerk types.
void TypeIntoFirstBox(QWidget* form)
{
    for (QLineEdit* box : TypingBoxes(form)) {
        if (!KeysInto(box))
            continue;
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("5"));
        QApplication::processEvents();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        return;
    }
}

// The window's entry as the step needs it: a new one (after New, where the window has it) or the
// last stored one.
bool EntryShown(QWidget* form, bool stored)
{
    auto* protocol = form->findChild<P*>();
    QPushButton* b = protocol ? protocol->cmd[stored ? P::Last : P::New] : nullptr;
    if (!b || !b->isVisible() || !b->isEnabled())
        return !stored;
    b->click();
    QApplication::processEvents();
    return true;
}

const char* const Refused[] = { "99999999999999999999", "1x" };

std::vector<Step> StepsOf(QWidget* form)
{
    std::vector<Step> steps;
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
        const QString caption = CaptionOf(b);
        if (b->window() != form->window() || b->shortcut().isEmpty())
            continue;
        bool writes = false;
        for (const char* word : { "Save", "Update", "Delete", "Apply" })
            writes = writes || caption.startsWith(QLatin1String(word), Qt::CaseInsensitive);
        if (!writes)
            continue;
        const QString name = b->objectName();
        for (const bool stored : { false, true })
            steps.push_back({ caption
                    + (stored ? QStringLiteral(" on a stored entry") : QStringLiteral(" on a new entry")),
                [name, caption, stored](QWidget* f) {
                    if (!EntryShown(f, stored))
                        return false;
                    TypeIntoFirstBox(f);
                    QPushButton* b = ButtonNamed(f, name, caption);
                    if (!b)
                        return false;
                    PressItsKey(b);
                    return true;
                } });
    }
    const QList<GridEntryEditor*> grids = form->findChildren<GridEntryEditor*>();
    for (int g = 0; g < grids.size(); ++g) {
        const auto& columns = grids[g]->Columns();
        for (int c = grids[g]->FirstTypedColumn(); c < int(columns.size()); ++c) {
            if (columns[size_t(c)].Type != GridEntryEditor::Column::Kind::Numeric
                || grids[g]->Grid()->ColWidth(c) <= 0)
                continue;
            steps.push_back({ grids[g]->Grid()->objectName() + u'/' + columns[size_t(c)].Title.trimmed(),
                [g, c](QWidget* f) {
                    const QList<GridEntryEditor*> grids = f->findChildren<GridEntryEditor*>();
                    if (g >= grids.size())
                        return false;
                    GridEntryEditor* lines = grids[g];
                    ShowPagesOf(lines->Grid());
                    lines->BeginAt(1, c);
                    QApplication::processEvents();
                    if (!lines->Box()->hasFocus() || lines->Grid()->Col() != c)
                        return false;
                    QTest::keyClicks(lines->Box(), QString::fromLatin1(Refused[0]));
                    return true;
                } });
            break;
        }
    }
    // The boxes that refuse a text as the keys leave them for a button (as an access key takes
    // them), tried on this opening, which they leave spoiled.
    QPushButton* leaving = LeavingButton(form);
    const QList<QLineEdit*> boxes = TypingBoxes(form);
    for (int i = 0; leaving && i < boxes.size(); ++i)
        for (const char* text : Refused) {
            QLineEdit* box = boxes[i];
            if (!box || !KeysInto(box))
                continue;
            const uint64_t asked = BoxesAsked();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
            leaving->setFocus(Qt::ShortcutFocusReason);
            QApplication::processEvents();
            QApplication::processEvents();
            if (BoxesAsked() == asked)
                continue;
            steps.push_back({ QStringLiteral("box ") + box->objectName() + QStringLiteral(" \"")
                    + QString::fromLatin1(text) + u'"',
                [i, text](QWidget* f) {
                    const QList<QLineEdit*> boxes = TypingBoxes(f);
                    if (i >= boxes.size() || !KeysInto(boxes[i]))
                        return false;
                    boxes[i]->selectAll();
                    QTest::keyClicks(boxes[i], QString::fromLatin1(text));
                    return true;
                } });
        }
    return steps;
}

class EveryWindowUnderItsBoxes : public WindowsUnderTheirBoxesTest,
                                 public ::testing::WithParamInterface<WayOut> {
protected:
    // Every window of the program once, as the first menu item that opens it opens it, then each
    // registered window no menu item opened; `open` opens it again the same way.
    void ForEachWindow(const std::function<void(const QString&, const std::function<QWidget*()>&)>& visit)
    {
        std::set<QString> seen;
        auto once = [&](const QString& opener, const std::function<QWidget*()>& open) {
            QPointer<QWidget> form = open();
            QApplication::processEvents();
            const QString window = form ? QString::fromLatin1(form->metaObject()->className()) : QString();
            const bool fresh = form && form->isVisible() && !form->inherits("frmCompanyMaster")
                && seen.insert(window).second;
            if (form)
                Forms::Unload(form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (fresh) {
                SCOPED_TRACE(opener.toStdString());
                visit(opener, open);
            }
        };
        for (const MenuItemDef& item : MenuTable()) {
            if (item.Action != MenuActionKind::OpenWindow || item.StoredUnavailable)
                continue;
            once(item.Control, [item] {
                QWidget* form = nullptr;
                GuardUi(item.Control, [&] { form = MenuDispatch::Run(item, DispatchOrigin::Menu); });
                return form;
            });
        }
        for (const QString& name : Forms::FactoryNames())
            once(name, [name] {
                QWidget* form = nullptr;
                GuardUi(name, [&] {
                    form = Forms::GetByName(name);
                    if (form && !form->isVisible())
                        ShowChild(form);
                });
                return form;
            });
    }
    // Windows opened over the walked one (a list, a preview) closed, as the clerk closes them.
    static void CloseWhatOpened()
    {
        for (int round = 0; round < 8; ++round) {
            QWidget* opened = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !w->inherits("mdimain"))
                    opened = w;
            if (!opened)
                return;
            opened->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// Every registered window, every box its Save, Update, Delete or a line's figure can ask, and the
// way out pressed within the click's delay: no window closes under its box, so the program lives
// and the entry typed into another window stands.
TEST_P(EveryWindowUnderItsBoxes, AWayOutPressedAsAStepAsksABoxLeavesEveryEntryStanding)
{
    const WayOut& way = GetParam();
    FillWithEveryKind();
    SetCompany(QStringLiteral("LOTREGISTER"), CompanyRights::Level::Administrator);
    Main().ApplyCompanyMenus();
    ReadEachBoxLong();
    dialogs->AgreeToEverything(true);
    const ModalsCancelled cancelled;
    QStringList faults;
    int steps = 0, boxes = 0, pressed = 0;
    ForEachWindow([&](const QString& opener, const std::function<QWidget*()>& open) {
        std::vector<Step> found;
        {
            QPointer<QWidget> form = open();
            if (!form)
                return;
            found = StepsOf(form);
            Forms::Unload(form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const Step& step : found) {
            const QString at = opener + QStringLiteral(" > ") + step.Name + QStringLiteral(": ");
            // The entry behind, of another window than the one walked.
            const bool itemGroups = opener.contains(QStringLiteral("ItemGroup"), Qt::CaseInsensitive);
            QPointer<QWidget> behind = Forms::GetByName(
                itemGroups ? QStringLiteral("frmMainGroupMaster") : QStringLiteral("frmItemGroupMaster"));
            ShowChild(behind);
            QPointer<QLineEdit> kept = NameBox(behind);
            kept->setFocus();
            kept->setText(QStringLiteral("KEPT BEHIND"));
            kept->setModified(true);
            QPointer<QWidget> form = open();
            if (!form || form == behind) {
                faults << at + QStringLiteral("the window did not open again");
                continue;
            }
            ++steps;
            const uint64_t asked = BoxesAsked();
            dialogs->Clear();
            closedUnderABox.clear();
            if (step.Take(form) && way.Press(form)) {
                ++pressed;
                WaitForAccessKeyClicks();
                QApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (BoxesAsked() != asked)
                ++boxes;
            for (const QString& text : closedUnderABox)
                faults << at + QStringLiteral("the window closed under \"") + text + u'"';
            if (!behind || !kept)
                faults << at + QStringLiteral("the window behind was closed");
            else if (kept->text() != QStringLiteral("KEPT BEHIND"))
                faults << at + QStringLiteral("the entry behind became \"") + kept->text() + u'"';
            CloseWhatOpened();
            Forms::UnloadAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    std::printf("%s: %d steps, %d asked a box, %d ways out pressed\n", way.Name, steps, boxes, pressed);
    EXPECT_GT(boxes, 80);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Exit, EveryWindowUnderItsBoxes, ::testing::Values(WaysOut[0]),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(CtrlF4, EveryWindowUnderItsBoxes, ::testing::Values(WaysOut[1]),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(CtrlW, EveryWindowUnderItsBoxes, ::testing::Values(WaysOut[2]),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(CloseButton, EveryWindowUnderItsBoxes, ::testing::Values(WaysOut[3]),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.Name); });

} // namespace WindowsUnderTheirBoxesCases
} // namespace
