#include "platform/Dialogs.h"

#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(Dialogs, ScriptedAnswersAreRecordedWithTheirTextsAndStyle)
{
    ScriptedDialogs& d = ScriptedDialogs::Install();
    d.Answer(MsgResult::Yes);
    EXPECT_TRUE(Confirm(QStringLiteral("Are You Sure..?"), QStringLiteral("Delete Current Record")));
    // With nothing queued a box takes its default button: the confirmation's default is No.
    EXPECT_FALSE(Confirm(QStringLiteral("Are You Sure..?"), QStringLiteral("Delete Current Record")));
    EXPECT_EQ(MsgBox(QStringLiteral("Report In Use. Please Retry..."), MsgButtons::RetryCancel, MsgIcon::None,
                  QStringLiteral("Report")),
        MsgResult::Retry);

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
