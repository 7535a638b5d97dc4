#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

// A dialog service for tests: answers come from a queue (the box's default when the queue is
// empty) and every box shown is recorded with its text, title, icon, buttons and default.
class ScriptedDialogs : public DialogService {
public:
    struct Shown {
        enum class Kind { Message, Input, File } Type;
        MessageRequest Message;
        QString Prompt;
        FileRequest File;
        bool Hidden = false; // a password box
        bool WhileLoading = false; // shown while a window was being loaded
    };

    // Installs a fresh scripted service and answers the one in use.
    static ScriptedDialogs& Install();

    void Answer(MsgResult r) { answers_.push_back(r); }
    void AnswerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    void AnswerFile(const QString& path) { files_.push_back(path); }
    // With no answer queued, every Yes/No question is answered Yes and every OK/Cancel one OK,
    // whatever the box's default.
    void AgreeToEverything(bool agree) { agree_ = agree; }
    // Each message box takes the focus from the window while it is up and gives it back after,
    // as a real one does: the control that had the focus is told it went to another window and
    // came back. `run` sends those events as the program runs its own (its guard tells a failure
    // they set off); none: no box takes the focus.
    void TakeTheFocus(std::function<void(const std::function<void()>&)> run) { takeFocus_ = std::move(run); }

    // What happens elsewhere while a message box is up (another workstation lets its lock go):
    // run as each box is asked, before it is answered.
    void WhileAsking(std::function<void(const MessageRequest&)> run) { whileAsking_ = std::move(run); }
    // A standing box (a wait for a lock held elsewhere) is recorded apart from the boxes of
    // History (Standing). Each of its waits asks `each` with the number of its waits before this
    // one: false gives the wait up, as the user's Cancel does. With none scripted, nobody answers
    // it: the wait is given up once it has lasted as long as it would have without the box (the
    // connection's busy timeout).
    void WhileStanding(std::function<bool(int waits)> each) { standing_ = std::move(each); }
    const std::vector<MessageRequest>& Standing() const { return stood_; }
    // The standing boxes up now.
    int StandingUp() const { return up_standing_; }

    MsgResult Message(const MessageRequest& request) override;
    std::unique_ptr<StandingBox> Stand(const MessageRequest& request, int unansweredMs) override;
    std::optional<QString> Input(
        const QString& prompt, const QString& title, const QString& defaultText) override;
    // Answered from the same queue as Input (AnswerInput), recorded as an input box that hides.
    std::optional<QString> Password(const QString& prompt, const QString& title) override;
    QString ChooseFile(const FileRequest& request) override;

    const std::vector<Shown>& History() const { return shown_; }
    // Texts of the message boxes shown, in order.
    QStringList Texts() const;
    const MessageRequest& LastMessage() const;
    void Clear() { shown_.clear(); }
    // Answers queued but never asked for (a test expecting a box that never came).
    size_t PendingAnswers() const { return answers_.size() + inputs_.size() + files_.size(); }

private:
    MsgResult Answer(const MessageRequest& request);

    std::deque<MsgResult> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<QString> files_;
    std::vector<Shown> shown_;
    bool agree_ = false;
    std::function<void(const std::function<void()>&)> takeFocus_;
    bool up_ = false; // a box is up
    std::function<bool(int)> standing_;
    std::function<void(const MessageRequest&)> whileAsking_;
    std::vector<MessageRequest> stood_;
    int up_standing_ = 0;
};
