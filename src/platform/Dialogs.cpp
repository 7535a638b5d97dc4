/*
 * Puts a counting layer between the program and whichever dialog service is installed. A call
 * through Dialogs() reaches FollowedBoxes, which holds a BoxUp for the life of the box and passes
 * the request on to the service in Current(). BoxUp raises the count read by BoxesAsked and keeps
 * an entry in the list searched by BoxStandsOver. This shared state sits in function-local statics
 * without a lock, each built on first use.
 */
#include "platform/Dialogs.h"

#include <QPointer>
#include <list>

namespace {

// Until the program installs its own, answer every box with its default (non-interactive runs).
class DefaultAnswers : public DialogService {
public:
    // With Confirm's default of 2 on a Yes/No box this answers No, so an unattended run confirms
    // nothing.
    MsgResult Message(const MessageRequest& r) override { return ButtonResult(r.Buttons, r.DefaultButton); }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> Password(const QString&, const QString&) override { return std::nullopt; }
    QString ChooseFile(const FileRequest&) override { return {}; }
};

// Never holds null: it starts with DefaultAnswers, and SetDialogs puts a new one in place of a
// null service. Callers therefore use it unchecked.
std::unique_ptr<DialogService>& Current()
{
    static std::unique_ptr<DialogService> service = std::make_unique<DefaultAnswers>();
    return service;
}

uint64_t& Asked()
{
    static uint64_t asked = 0;
    return asked;
}

std::function<QObject*()>& WhereAsked()
{
    static std::function<QObject*()> where;
    return where;
}

// The windows the boxes up now were asked over, one entry a box.
std::list<QPointer<QObject>>& Standing()
{
    static std::list<QPointer<QObject>> standing;
    return standing;
}

// One box, from its asking until its answer.
class BoxUp {
public:
    BoxUp()
    {
        ++Asked();
        // An entry goes in even when there is no window, so the destructor has one to erase. List
        // iterators survive other insertions and erasures, so boxes may end in any order.
        at_ = Standing().insert(Standing().end(), WhereAsked() ? WhereAsked()() : nullptr);
    }
    ~BoxUp() { Standing().erase(at_); }
    BoxUp(const BoxUp&) = delete;
    BoxUp& operator=(const BoxUp&) = delete;

private:
    std::list<QPointer<QObject>>::iterator at_;
};

class FollowedStandingBox : public StandingBox {
public:
    explicit FollowedStandingBox(std::unique_ptr<BoxUp> up)
        : up_(std::move(up))
    {
    }
    void Show(std::unique_ptr<StandingBox> box) { box_ = std::move(box); }
    // Needs Show to have been called first; Stand hands the object out only after that.
    bool Wait(int ms) override { return box_->Wait(ms); }

private:
    // The box goes first, then it stands no more.
    std::unique_ptr<BoxUp> up_;
    // Members are destroyed in reverse order of declaration, so this must stay declared after up_.
    std::unique_ptr<StandingBox> box_;
};

// The service the program asks: the one in use, each box followed while it stands.
class FollowedBoxes : public DialogService {
public:
    std::unique_ptr<StandingBox> Stand(const MessageRequest& request, int unansweredMs) override
    {
        // Made before the service is asked, so the box is listed while the service puts it up. If
        // none comes back, the entry goes on return but the count stays raised.
        auto followed = std::make_unique<FollowedStandingBox>(std::make_unique<BoxUp>());
        std::unique_ptr<StandingBox> box = Current()->Stand(request, unansweredMs);
        // None shown: the caller waits without a box.
        if (!box)
            return nullptr;
        followed->Show(std::move(box));
        return followed;
    }
    MsgResult Message(const MessageRequest& request) override
    {
        const BoxUp up;
        return Current()->Message(request);
    }
    std::optional<QString> Input(
        const QString& prompt, const QString& title, const QString& defaultText) override
    {
        const BoxUp up;
        return Current()->Input(prompt, title, defaultText);
    }
    std::optional<QString> Password(const QString& prompt, const QString& title) override
    {
        const BoxUp up;
        return Current()->Password(prompt, title);
    }
    QString ChooseFile(const FileRequest& request) override
    {
        const BoxUp up;
        return Current()->ChooseFile(request);
    }
};

} // namespace

std::unique_ptr<StandingBox> DialogService::Stand(const MessageRequest&, int)
{
    return nullptr;
}

DialogService& Dialogs()
{
    static FollowedBoxes followed;
    return followed;
}

void SetDialogs(std::unique_ptr<DialogService> service)
{
    // The service replaced is destroyed here, so none of its calls may still be running.
    Current() = service ? std::move(service) : std::make_unique<DefaultAnswers>();
}

QString ProgramTitle()
{
    return QStringLiteral("TakaBooks");
}

MsgResult ButtonResult(MsgButtons buttons, int button)
{
    // Buttons count from 1, and a number with no case of its own gives the first button: for
    // YesNoCancel, 3 is Cancel, 2 is No, anything else Yes.
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::OkCancel:
        return button == 2 ? MsgResult::Cancel : MsgResult::Ok;
    case MsgButtons::YesNo:
        return button == 2 ? MsgResult::No : MsgResult::Yes;
    case MsgButtons::YesNoCancel:
        return button == 3 ? MsgResult::Cancel : button == 2 ? MsgResult::No : MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return button == 2 ? MsgResult::Cancel : MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore:
        return button == 3 ? MsgResult::Ignore : button == 2 ? MsgResult::Retry : MsgResult::Abort;
    }
    return MsgResult::Ok;
}

MsgResult MsgBox(
    const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton)
{
    MessageRequest r;
    r.Text = text;
    r.Title = title;
    r.Icon = icon;
    r.Buttons = buttons;
    r.DefaultButton = defaultButton;
    return Dialogs().Message(r);
}

bool Confirm(const QString& text, const QString& title)
{
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, title, 2) == MsgResult::Yes;
}

uint64_t BoxesAsked()
{
    return Asked();
}

bool BoxStandsOver(const QObject* window)
{
    // A QPointer turns null when its object is destroyed, so a null window would match boxes asked
    // over none or over one since gone.
    if (!window)
        return false;
    for (const QPointer<QObject>& over : Standing())
        if (over == window)
            return true;
    return false;
}

void WhereBoxesAreAsked(std::function<QObject*()> window)
{
    WhereAsked() = std::move(window);
}
