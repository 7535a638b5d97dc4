#include "platform/Dialogs.h"
#include "platform/Database.h"
#include "platform/QtDialogs.h"
#include "platform/WaitCursor.h"

#include "ScriptedDialogs.h"
#include "ShowActive.h"
#include "Waits.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Dialogs, ScriptedAnswersAreRecordedWithTheirTextsAndStyle)
{
    ScriptedDialogs& d = ScriptedDialogs::Install();
    d.Answer(MsgResult::Yes);
    EXPECT_TRUE(Confirm(QStringLiteral("Are You Sure..?"), QStringLiteral("Delete Current Record")));
    // With nothing queued a box takes its default button: the confirmation's default is No.
    EXPECT_FALSE(Confirm(QStringLiteral("Are You Sure..?"), QStringLiteral("Delete Current Record")));
    // A retry nobody scripted is not made, so a fault that stays cannot hold a test for ever.
    EXPECT_EQ(MsgBox(QStringLiteral("Report In Use. Please Retry..."), MsgButtons::RetryCancel, MsgIcon::None,
                  QStringLiteral("Report")),
        MsgResult::Cancel);

    ASSERT_EQ(d.History().size(), 3u);
    const MessageRequest& q = d.History()[0].Message;
    EXPECT_EQ(q.Title, QStringLiteral("Delete Current Record"));
    EXPECT_EQ(q.Icon, MsgIcon::Question);
    EXPECT_EQ(q.Buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.DefaultButton, 2);
    EXPECT_EQ(d.LastMessage().Title, QStringLiteral("Report"));

    d.AnswerInput(QStringLiteral("125"));
    EXPECT_EQ(Dialogs().Input(QStringLiteral("Enter Bill No."), QStringLiteral("Search Entry"), {}),
        QStringLiteral("125"));
    EXPECT_EQ(
        Dialogs().Input(QStringLiteral("Enter Bill No."), QStringLiteral("Search Entry"), {}), std::nullopt);
    EXPECT_EQ(d.PendingAnswers(), 0u);
    SetDialogs(nullptr);
}

TEST(Dialogs, ButtonResultsFollowTheButtonsOrder)
{
    EXPECT_EQ(ButtonResult(MsgButtons::YesNoCancel, 3), MsgResult::Cancel);
    EXPECT_EQ(ButtonResult(MsgButtons::OkCancel, 1), MsgResult::Ok);
    EXPECT_EQ(ButtonResult(MsgButtons::AbortRetryIgnore, 2), MsgResult::Retry);
    EXPECT_EQ(ProgramTitle(), QStringLiteral("TakaBooks"));
}

} // namespace

namespace {

TEST(QtDialogsTest, AShortBoxIsWideEnoughForItsTitle)
{
    QtDialogs qt;
    MessageRequest r;
    r.Text = QStringLiteral("Are you sure..?");
    r.Title = QStringLiteral("Update Current Company");
    r.Buttons = MsgButtons::YesNo;
    r.DefaultButton = 2;
    int width = 0;
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            title = box->windowTitle();
            box->reject();
        }
    });
    EXPECT_EQ(qt.Message(r), MsgResult::No);
    EXPECT_EQ(title, r.Title);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(r.Title) + 100);
}

// A box asked while a command shows the hourglass shows the arrow; the hourglass comes back after.
TEST(QtDialogsTest, ABoxIsAnsweredUnderTheArrow)
{
    QtDialogs qt;
    const WaitCursor busy;
    std::optional<Qt::CursorShape> shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (const QCursor* c = QGuiApplication::overrideCursor())
                shown = c->shape();
            box->accept();
        }
    });
    qt.Message({ QStringLiteral("Are you sure..?"), QStringLiteral("Update Current Record") });
    EXPECT_EQ(shown, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// An input box with a short prompt is as wide as its title, which the desktop would otherwise cut
// ("Day wi... Entry").
TEST(QtDialogsTest, AShortInputBoxIsWideEnoughForItsTitle)
{
    QtDialogs qt;
    const QString title = QStringLiteral("Day wise Attendance Entry");
    int width = 0;
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            width = box->width();
            shown = box->windowTitle();
            box->setTextValue(QStringLiteral("12"));
            box->accept();
        }
    });
    EXPECT_EQ(qt.Input(QStringLiteral("Enter Value :"), title, QString()), QStringLiteral("12"));
    EXPECT_EQ(shown, title);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
}

} // namespace

namespace {

// Each box and file dialog, answered by its keys once the desktop shows it active: as soon as it
// closes, the window it was asked over is the active one again with the keys in its box, so the
// key typed next (Alt+X after "Want To Cheque Print?") reaches it. A bare desktop would leave no
// window active, and a busy one activates it only a moment later.
TEST(QtDialogsTest, TheWindowAskedOverHasTheKeysAgainOnceTheBoxCloses)
{
    const struct {
        const char* Name;
        std::function<void(QtDialogs&)> Ask;
    } boxes[] = {
        { "message",
            [](QtDialogs& qt) {
                qt.Message({ QStringLiteral("Want To Cheque Print?"), QStringLiteral("Cheque Bill"),
                    MsgIcon::Question, MsgButtons::YesNo, 2 });
            } },
        { "input", [](QtDialogs& qt) { qt.Input(QStringLiteral("Enter Bill No."), QStringLiteral("Search"), {}); } },
        { "password", [](QtDialogs& qt) { qt.Password(QStringLiteral("Password :"), QStringLiteral("Password")); } },
        { "file",
            [](QtDialogs& qt) {
                FileRequest r;
                r.Title = QStringLiteral("Open");
                qt.ChooseFile(r);
            } },
    };
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.resize(300, 120);
    ASSERT_TRUE(ShowActive(&window));
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.Name);
        box->setFocus();
        QtDialogs qt;
        // The user answers once the box is there and active: Esc, as every one of them takes it.
        std::function<void()> answer = [&answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isActiveWindow()) {
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            QTimer::singleShot(10, answer);
        };
        QTimer::singleShot(10, answer);
        b.Ask(qt);
        EXPECT_TRUE(Wait::Active(&window));
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// The busy box stands while the program waits on a lock held elsewhere: titled by the window that
// waited, it takes the keys, and those typed ahead of the wait's end (Enter, Space, a letter) give
// nothing up and reach no window beneath; taken down, it hands the keys back to that window.
// Esc gives the wait up.
TEST(QtDialogsTest, TheBusyBoxTakesTheKeysTypedAheadAndHandsThemBack)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Narration Master"));
    auto* box = new QLineEdit(&window);
    window.resize(300, 120);
    ASSERT_TRUE(ShowActive(&window));
    box->setFocus();
    QtDialogs qt;
    MessageRequest busy;
    busy.Text = BusyRefusal;
    busy.Icon = MsgIcon::Information;
    const auto activeBox = [] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->isActiveWindow() ? modal : nullptr;
    };
    {
        const std::unique_ptr<StandingBox> standing = qt.Stand(busy, 0);
        ASSERT_NE(standing, nullptr);
        QElapsedTimer limit;
        limit.start();
        while (!activeBox() && limit.elapsed() < Wait::Ms(Wait::DefaultMs))
            ASSERT_TRUE(standing->Wait(20));
        QWidget* modal = activeBox();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Narration Master"));
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Space, Qt::Key_A }) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, key);
            EXPECT_TRUE(standing->Wait(20)) << key;
        }
        EXPECT_TRUE(box->text().isEmpty());
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Wait::Active(&window));
    EXPECT_EQ(QApplication::focusWidget(), box);

    const std::unique_ptr<StandingBox> standing = qt.Stand(busy, 0);
    QElapsedTimer limit;
    limit.start();
    while (!activeBox() && limit.elapsed() < Wait::Ms(Wait::DefaultMs))
        ASSERT_TRUE(standing->Wait(20));
    ASSERT_NE(activeBox(), nullptr);
    QTest::keyClick(activeBox(), Qt::Key_Escape);
    EXPECT_FALSE(standing->Wait(20));
}

// A box that tells a passing state goes by itself once the state has passed, answered as its
// default button; until then it stands.
TEST(QtDialogsTest, ABoxOfAPassingStateGoesByItself)
{
    QtDialogs qt;
    MessageRequest r;
    r.Text = BusyRefusal;
    r.Icon = MsgIcon::Information;
    int asked = 0;
    r.GoesWhen = [&asked] { return ++asked >= 3; };
    // A box that never went would be closed here, and the test fail rather than hang.
    QTimer never;
    never.setSingleShot(true);
    QObject::connect(&never, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    never.start(Wait::Ms(Wait::DefaultMs));
    EXPECT_EQ(qt.Message(r), MsgResult::Ok);
    EXPECT_EQ(asked, 3);
}

} // namespace
