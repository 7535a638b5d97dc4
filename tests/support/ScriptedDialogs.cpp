/*
 * Stands in for the program's dialogs in tests: each request is recorded in shown_ and answered at
 * once from a queue, with a fixed fallback when the queue is empty. Messages, inputs and files
 * have queues of their own, taken from the front in the order the program asks. Message can also
 * imitate the focus leaving and returning around a box, and Stand gives boxes that stay up while
 * the program goes on.
 */
#include "ScriptedDialogs.h"

#include "platform/Forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <stdexcept>
#include <utility>

ScriptedDialogs& ScriptedDialogs::Install()
{
    auto service = std::make_unique<ScriptedDialogs>();
    // Taken before the move, as the pointer is empty afterwards; it is good only while the
    // installed service lives.
    ScriptedDialogs& ref = *service;
    SetDialogs(std::move(service));
    return ref;
}

MsgResult ScriptedDialogs::Message(const MessageRequest& request)
{
    shown_.push_back(Shown { Shown::Kind::Message, request, {}, {} });
    shown_.back().WhileLoading = Forms::Loading();
    // Only the outermost box takes the focus, and a QPointer holds the widget because the code run
    // while the box is up may destroy it; the check before the focus returns then fails.
    QPointer<QWidget> had = takeFocus_ && !up_ ? QApplication::focusWidget() : nullptr;
    if (had) {
        // Set while the focus leaves, so that a message raised by a focus-out handler does not
        // take the focus in turn.
        const bool wasUp = std::exchange(up_, true);
        takeFocus_([&] {
            QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(had.data(), &away);
        });
        up_ = wasUp;
    }
    // Runs before this box's answer is taken, so a message raised inside it takes the front of the
    // queue first.
    if (whileAsking_)
        whileAsking_(request);
    const MsgResult r = Answer(request);
    if (had)
        takeFocus_([&] {
            QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(had.data(), &back);
        });
    return r;
}

namespace {

class ScriptedStandingBox : public StandingBox {
public:
    ScriptedStandingBox(std::function<bool(int)> each, int unansweredMs, int& up)
        : each_(std::move(each))
        , unansweredMs_(unansweredMs)
        , up_(up)
    {
        // Counts in the owner's variable through a reference, so the box must not outlive the
        // ScriptedDialogs that made it.
        ++up_;
        stood_.start();
    }
    ~ScriptedStandingBox() override { --up_; }
    ScriptedStandingBox(const ScriptedStandingBox&) = delete;
    ScriptedStandingBox& operator=(const ScriptedStandingBox&) = delete;

    bool Wait(int ms) override
    {
        // A script is asked with 0, 1, 2 and so on, and its false ends the wait. Without one, time
        // decides: at 1000 ms unanswered and waits of 300 ms, the calls at about 0, 300, 600 and
        // 900 ms go on and the next returns false.
        if (each_ ? !each_(waits_++) : stood_.elapsed() >= unansweredMs_)
            return false;
        // The program paints meanwhile, for as long as the box is asked to stand.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return true;
    }

private:
    std::function<bool(int)> each_;
    int unansweredMs_;
    int& up_;
    int waits_ = 0;
    QElapsedTimer stood_;
};

} // namespace

std::unique_ptr<StandingBox> ScriptedDialogs::Stand(const MessageRequest& request, int unansweredMs)
{
    stood_.push_back(request);
    return std::make_unique<ScriptedStandingBox>(standing_, unansweredMs, up_standing_);
}

MsgResult ScriptedDialogs::Answer(const MessageRequest& request)
{
    // Queued answers come before agree_, which matters only once the queue is empty.
    if (answers_.empty()) {
        if (agree_ && (request.Buttons == MsgButtons::YesNo || request.Buttons == MsgButtons::YesNoCancel))
            return MsgResult::Yes;
        if (agree_ && request.Buttons == MsgButtons::OkCancel)
            return MsgResult::Ok;
        // A retry nobody scripted is not made: a fault that stays would ask again for ever.
        if (request.Buttons == MsgButtons::RetryCancel)
            return MsgResult::Cancel;
        return ButtonResult(request.Buttons, request.DefaultButton);
    }
    const MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::Input(
    const QString& prompt, const QString& title, const QString& defaultText)
{
    Shown s { Shown::Kind::Input, {}, prompt, {} };
    s.Message.Title = title;
    // The prompt is kept as message text too, which is why Texts and LastMessage have to check the
    // kind.
    s.Message.Text = prompt;
    shown_.push_back(s);
    if (inputs_.empty())
        return std::nullopt;
    // A queued nullopt is a cancelled input, while a queued empty string counts as answered.
    const bool answered = inputs_.front().has_value();
    const QString text = inputs_.front().value_or(QString());
    inputs_.pop_front();
    return answered ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::Password(const QString& prompt, const QString& title)
{
    const std::optional<QString> typed = Input(prompt, title, QString());
    // Input has just added its record at the end, even when it returns nothing, so the last one is
    // this prompt.
    shown_.back().Hidden = true;
    return typed;
}

QString ScriptedDialogs::ChooseFile(const FileRequest& request)
{
    shown_.push_back(Shown { Shown::Kind::File, {}, {}, request });
    if (files_.empty())
        return {};
    const QString r = files_.front();
    files_.pop_front();
    return r;
}

QStringList ScriptedDialogs::Texts() const
{
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.Type == Shown::Kind::Message)
            texts << s.Message.Text;
    return texts;
}

const MessageRequest& ScriptedDialogs::LastMessage() const
{
    // Searches from the newest back, passing over inputs and file choices made since the last
    // message.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (it->Type == Shown::Kind::Message)
            return it->Message;
    throw std::logic_error("no message box was shown");
}
