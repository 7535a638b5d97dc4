#include "common/FormHelpers.h"
#include "common/FieldOrder.h"
#include "platform/DatePicker.h"

#include "MainWindowArea.h"
#include "TestFixtures.h"
#include "Waits.h"
#include "report/ReportValue.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <sqlite3.h>

namespace {

class FormHelpersTest : public ProgramFolderTest { };

// One green, following the application's focus from control to control of any window, with
// no window painting its own: what loses the focus gets its own colours back.
TEST_F(FormHelpersTest, GreenFollowsTheFocusThroughTheButtonArray)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* txtName = new QLineEdit(&form);
    QPalette own = txtName->palette();
    own.setColor(QPalette::Base, Qt::yellow); // a box with colours of its own keeps them
    txtName->setPalette(own);
    layout->addWidget(txtName);
    QPushButton* cmd[5];
    for (int i = 0; i < 5; ++i) {
        cmd[i] = new QPushButton(&form);
        SetControlIndex(cmd[i], QStringLiteral("cmd"), i);
        layout->addWidget(cmd[i]);
    }
    auto* opt = new QRadioButton(&form);
    auto* dtDate = new QDateEdit(&form);
    auto* dt = new DatePicker(&form);
    auto* grid = new QTableView(&form);
    for (QWidget* w : std::initializer_list<QWidget*> { opt, dtDate, dt, grid })
        layout->addWidget(w);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(Wait::Active(&form));

    txtName->setFocus();
    EXPECT_TRUE(IsHighlighted(txtName));
    EXPECT_EQ(txtName->palette().color(QPalette::Base), FocusColour);
    cmd[2]->setFocus();
    EXPECT_FALSE(IsHighlighted(txtName));
    EXPECT_EQ(txtName->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(IsHighlighted(cmd[2]));
    EXPECT_FALSE(IsHighlighted(cmd[3]));
    QTest::keyClick(cmd[2], Qt::Key_Tab);
    EXPECT_FALSE(IsHighlighted(cmd[2]));
    EXPECT_TRUE(IsHighlighted(cmd[3]));
    EXPECT_EQ(cmd[2]->palette().color(QPalette::Button), form.palette().color(QPalette::Button));
    opt->setFocus();
    EXPECT_TRUE(IsHighlighted(opt));
    // Date boxes turn green too; a date picker in its date box.
    dtDate->setFocus();
    EXPECT_TRUE(IsHighlighted(dtDate));
    dt->setFocus();
    EXPECT_TRUE(IsHighlighted(dt->Editor()));
    EXPECT_FALSE(IsHighlighted(dtDate));
    EXPECT_FALSE(IsHighlighted(opt));
    // A grid takes no green (its current cell shows the focus), but the green leaves the date.
    grid->setFocus();
    EXPECT_FALSE(IsHighlighted(dt->Editor()));
    // A window made without the colour paints nothing.
    FocusHighlight::SetNone(&form);
    txtName->setFocus();
    EXPECT_FALSE(IsHighlighted(txtName));
}

TEST_F(FormHelpersTest, GreenGoesIntoADatePickersBoxWhicheverOfItsPartsHasTheFocus)
{
    QWidget form;
    auto* cmdSelect = new QPushButton(&form);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    auto* dtFrom = new DatePicker(&form, true);
    dtFrom->setObjectName(QStringLiteral("dtFrom"));
    FieldOrder order(&form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(Wait::Active(&form));
    cmdSelect->setFocus();
    EXPECT_TRUE(IsHighlighted(cmdSelect));
    // Unticked, the focus is on its check box.
    dtFrom->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), dtFrom->CheckBox());
    EXPECT_FALSE(IsHighlighted(cmdSelect));
    EXPECT_TRUE(IsHighlighted(dtFrom->Editor()));
    EXPECT_EQ(dtFrom->Editor()->palette().color(QPalette::Base), FocusColour);
}

TEST_F(FormHelpersTest, EnterMovesOnFromAnUntickedDatePickersCheckBox)
{
    QWidget form;
    auto* txtNo = new QLineEdit(&form);
    auto* dtDate = new DatePicker(&form, true);
    auto* txtNext = new QLineEdit(&form);
    dtDate->SetValue(QDate(2026, 4, 1));
    FieldOrder order(&form);
    order.SetOrder({ txtNo, dtDate->Editor(), txtNext });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(Wait::Active(&form));
    dtDate->Editor()->setFocus();
    // Space unticks the date and leaves the focus on its check box; Enter goes on from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), dtDate->CheckBox());
    QTest::keyClick(dtDate->CheckBox(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtNext);
}

TEST_F(FormHelpersTest, AFocusedCheckBoxColoursOnlyItsOwnDatePicker)
{
    QWidget form;
    auto* dtTin = new DatePicker(&form, true);
    dtTin->setObjectName(QStringLiteral("dtTin"));
    auto* dtCst = new DatePicker(&form, true);
    dtCst->setObjectName(QStringLiteral("dtCst"));
    auto* txtName = new QLineEdit(&form);
    FieldOrder order(&form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(Wait::Active(&form));
    dtTin->CheckBox()->setFocus();
    EXPECT_TRUE(IsHighlighted(dtTin->Editor()));
    EXPECT_FALSE(IsHighlighted(dtCst->CheckBox()));
    EXPECT_FALSE(IsHighlighted(txtName));
}

TEST_F(FormHelpersTest, CentresInTheClientAreaEvenWhenTooLarge)
{
    MainWindowArea main(QSize(800, 600), MainWindowArea::Shortcuts::None);
    QMdiArea* area = main.Area();
    auto* child = new QWidget;
    child->resize(200, 100);
    QMdiSubWindow* sub = area->addSubWindow(child);
    sub->show();
    child->resize(200, 100);
    CentreInMainWindow(child);
    const QSize client = area->viewport()->size();
    EXPECT_EQ(sub->pos(), QPoint(client.width() / 2 - 100, client.height() / 2 - 50));
    CentreInMainWindow(child, 150);
    EXPECT_EQ(sub->pos(), QPoint(client.width() / 2 - 100 - 10, client.height() / 2 - 50 - 10));
    child->resize(2000, 2000);
    CentreInMainWindow(child);
    EXPECT_LT(sub->pos().x(), 0);
    EXPECT_LT(sub->pos().y(), 0);
}

TEST_F(FormHelpersTest, AWindowActiveAgainAfterAnotherOrNoneWasCallsItsStepOnce)
{
    auto main = std::make_unique<MainWindowArea>(QSize(1100, 800), MainWindowArea::Shortcuts::None);
    QMdiArea* area = main->Area();
    auto* form = new QWidget;
    auto* other = new QWidget;
    QMdiSubWindow* formFrame = area->addSubWindow(form);
    QMdiSubWindow* otherFrame = area->addSubWindow(other);
    formFrame->show();
    otherFrame->show();
    area->setActiveSubWindow(formFrame);
    int back = 0;
    OnActiveAgain(form, [&back] { ++back; });
    area->setActiveSubWindow(formFrame);
    EXPECT_EQ(back, 0);
    area->setActiveSubWindow(otherFrame);
    EXPECT_EQ(back, 0);
    area->setActiveSubWindow(formFrame);
    EXPECT_EQ(back, 1);
    // None active (a box over the main window) counts as away too.
    Q_EMIT area->subWindowActivated(nullptr);
    Q_EMIT area->subWindowActivated(formFrame);
    EXPECT_EQ(back, 2);
    main.reset();

    // Shown on its own, the window's own activation counts.
    QWidget alone;
    int aloneBack = 0;
    OnActiveAgain(&alone, [&aloneBack] { ++aloneBack; });
    QEvent activate(QEvent::WindowActivate), deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&alone, &activate);
    EXPECT_EQ(aloneBack, 0);
    QApplication::sendEvent(&alone, &deactivate);
    QApplication::sendEvent(&alone, &activate);
    EXPECT_EQ(aloneBack, 1);
}

TEST_F(FormHelpersTest, AWindowShownTakesTheKeysOnItsFirstControlThatCan)
{
    MainWindowArea main(QSize(1100, 800), MainWindowArea::Shortcuts::None);
    // A locked code box first: the name takes the keys.
    auto* form = new QWidget;
    auto* txtCode = new QLineEdit(form);
    txtCode->setEnabled(false);
    auto* txtName = new QLineEdit(form);
    auto* cmdSave = new QPushButton(form);
    ShowChild(form);
    EXPECT_EQ(form->focusWidget(), txtName);
    // Shown again after another control had the keys: they stay there.
    cmdSave->setFocus();
    ShowChild(form);
    EXPECT_EQ(form->focusWidget(), cmdSave);
}

// A click on a child window's title bar brings the window forward with the keys where its user
// left them; on the active window's it leaves them in the box being typed in, which is not left.
TEST_F(FormHelpersTest, AClickOnAWindowsTitleBarLeavesTheKeysInItsBox)
{
    MainWindowArea main(QSize(1100, 800), MainWindowArea::Shortcuts::None);
    main.Main()->activateWindow();
    ASSERT_TRUE(Wait::Active(main.Main()));
    QLineEdit* boxes[2];
    for (QLineEdit*& box : boxes) {
        auto* form = new QWidget;
        form->resize(300, 120);
        box = new QLineEdit(form);
        ShowChild(form);
    }
    auto* first = FrameOf(boxes[0]->parentWidget());
    first->move(0, 0);
    FrameOf(boxes[1]->parentWidget())->move(400, 0);
    ASSERT_TRUE(boxes[1]->hasFocus());
    int left = 0;
    QObject::connect(boxes[0], &QLineEdit::editingFinished, [&] { ++left; });

    auto clickTitle = [](QWidget* frame) {
        const QPoint at(frame->width() / 2, 8);
        QTest::mouseClick(frame, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    clickTitle(first);
    EXPECT_EQ(main.Area()->activeSubWindow(), first);
    EXPECT_TRUE(boxes[0]->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-5"));
    clickTitle(first);
    EXPECT_TRUE(boxes[0]->hasFocus());
    EXPECT_EQ(left, 0);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("-5"));
}

// A box a refusal names on a tab page not shown: its page comes to the front and the box takes
// the keys, its text selected; a box of a page hidden for good is not taken for shown.
TEST_F(FormHelpersTest, ARefusedBoxOnAnotherTabPageIsShownWithTheKeys)
{
    QWidget form;
    auto* tabs = new QTabWidget(&form);
    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* hidden = new QWidget;
    auto* tds = new QLineEdit(QStringLiteral("12"), second);
    auto* gone = new QLineEdit(hidden);
    tabs->addTab(first, QStringLiteral("Items"));
    tabs->addTab(second, QStringLiteral("Taxes"));
    tabs->addTab(hidden, QStringLiteral("Other"));
    tabs->setTabVisible(2, false);
    (new QVBoxLayout(&form))->addWidget(tabs);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(tabs->currentWidget(), first);
    EXPECT_TRUE(ShownOrOnAPage(tds, &form));
    EXPECT_FALSE(ShownOrOnAPage(gone, &form));
    FocusNamedField(tds);
    EXPECT_EQ(tabs->currentWidget(), second);
    EXPECT_EQ(QApplication::focusWidget(), tds);
    EXPECT_EQ(tds->selectedText(), QStringLiteral("12"));
}

// What a button does may fail in any way; the user is told and the window goes on.
TEST_F(FormHelpersTest, ErrorsEscapingAnActionAreToldAndTheProgramGoesOn)
{
    struct Case {
        std::function<void()> Throw;
        const char* Text;
    };
    const Case cases[] = {
        { [] { throw std::runtime_error("disk full"); }, "The action could not be completed: disk full" },
        { [] { (void)(Money::FromUnits(Money::MaxUnits) + Money::FromUnits(1)); },
            "The amount is beyond the largest amount the books can hold." },
        { [] { throw ReportError(QStringLiteral("No such report.")); }, "No such report." },
        { [] { throw 42; }, "The action could not be completed because of an unexpected error." },
        { [] { throw DbError(5, QStringLiteral("database is locked")); },
            "Company Database Is Busy. Please Retry..." },
    };
    for (const Case& c : cases) {
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            GuardUi(QStringLiteral("Account Master"), [&] {
                if (++clicks == 1)
                    c.Throw();
            });
        });
        dialogs->Clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_EQ(dialogs->Texts(), QStringList { QString::fromUtf8(c.Text) });
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Account Master"));
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicks, 2);
        EXPECT_EQ(dialogs->Texts().size(), 1);
    }
}

// The last net: an event handler no window guarded throws, and the event is told, not fatal.
TEST_F(FormHelpersTest, AnEventHandlerThatThrowsDoesNotEndTheProgram)
{
    class Throwing : public QObject {
    public:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw std::logic_error("bad state");
            return QObject::event(e);
        }
    };
    Throwing target;
    QEvent event(QEvent::User);
    EXPECT_NO_THROW(NotifyGuarded(*qApp, &target, &event));
    EXPECT_EQ(
        dialogs->Texts(), QStringList { QStringLiteral("The action could not be completed: bad state") });
}

// The last net titles its box after the window the event went to: a child window of the main
// window (the active window all the while), a window of its own, and the active window only for
// an object in none.
TEST_F(FormHelpersTest, TheLastNetTitlesItsBoxAfterTheReceiversWindow)
{
    class Throwing : public QObject {
    public:
        using QObject::QObject;
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw DbError(SQLITE_BUSY, QStringLiteral("database is locked"));
            return QObject::event(e);
        }
    };
    MainWindowArea area;
    area.Main()->setWindowTitle(QStringLiteral("TakaBooks 0.1.0"));
    auto* child = new QWidget;
    child->setWindowTitle(QStringLiteral("Ledger Reports"));
    auto* button = new QPushButton(QStringLiteral("&Reports"), child);
    area.Area()->addSubWindow(child)->show();
    QWidget preview;
    preview.setWindowTitle(QStringLiteral("Ledger Reports ( 80.rpt )"));
    auto* page = new QWidget(&preview);
    QApplication::setActiveWindow(area.Main());
    const struct {
        const char* Where;
        QObject* Parent;
        const char* Title;
    } cases[] = {
        { "in a child window", button, "Ledger Reports" },
        { "in a window of its own", page, "Ledger Reports ( 80.rpt )" },
        { "in no window", nullptr, "TakaBooks 0.1.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        Throwing target(c.Parent);
        QEvent event(QEvent::User);
        dialogs->Clear();
        EXPECT_NO_THROW(NotifyGuarded(*qApp, &target, &event));
        EXPECT_EQ(
            dialogs->Texts(), QStringList { QStringLiteral("Company Database Is Busy. Please Retry...") });
        EXPECT_EQ(dialogs->LastMessage().Title, QString::fromLatin1(c.Title));
    }
}

// A child window does not close while a box asked over it stands, by any road (its close box, the
// frame's close, the client area closing every window, an unload): the step that asked the box
// writes into the window after it. Once the box is answered each road closes it, and a box asked
// over another window keeps that one only.
TEST_F(FormHelpersTest, AWindowStandsUnderABoxItAskedByEveryRoadOut)
{
    MainWindowArea main(QSize(1100, 800), MainWindowArea::Shortcuts::None);
    const struct {
        const char* Name;
        std::function<void(QWidget*)> Close;
    } roads[] = {
        { "close button", [](QWidget* form) { ClickCloseButton(form); } },
        { "frame's close", [](QWidget* form) { FrameOf(form)->close(); } },
        { "every window of the area", [&main](QWidget*) { main.Area()->closeAllSubWindows(); } },
        { "unload", [](QWidget* form) { Forms::Unload(form); } },
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        QPointer<QWidget> other = new QWidget;
        other->resize(300, 120);
        ShowChild(other);
        QPointer<QWidget> form = new QWidget;
        form->resize(300, 120);
        auto* box = new QLineEdit(form);
        ShowChild(form);
        ASSERT_TRUE(box->hasFocus());
        bool closedUnder = false;
        dialogs->WhileAsking([&](const MessageRequest&) {
            road.Close(form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            closedUnder = !form || !form->isVisible();
        });
        MsgBox(QStringLiteral("Name Not Entered..."));
        EXPECT_FALSE(closedUnder);
        ASSERT_TRUE(form);
        box->setText(QStringLiteral("after the box"));
        // Over another window, a box keeps that one alone.
        if (!other) {
            other = new QWidget;
            other->resize(300, 120);
            ShowChild(other);
        }
        other->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), other.data());
        dialogs->WhileAsking([&](const MessageRequest&) {
            road.Close(form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            closedUnder = !form || !form->isVisible();
        });
        MsgBox(QStringLiteral("Name Not Entered..."));
        EXPECT_TRUE(closedUnder);
        dialogs->WhileAsking({});
        if (form)
            road.Close(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(form && form->isVisible());
        delete FrameOf(other);
    }
}

} // namespace
