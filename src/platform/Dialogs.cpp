#include "platform/Dialogs.h"

namespace {

// Until the program installs its own, answer every box with its default (non-interactive runs).
class DefaultAnswers : public DialogService {
public:
    MsgResult Message(const MessageRequest& r) override { return ButtonResult(r.Buttons, r.DefaultButton); }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> Password(const QString&, const QString&) override { return std::nullopt; }
    QString ChooseFile(const FileRequest&) override { return {}; }
};

std::unique_ptr<DialogService>& Current()
{
    static std::unique_ptr<DialogService> service = std::make_unique<DefaultAnswers>();
    return service;
}

} // namespace

std::unique_ptr<StandingBox> DialogService::Stand(const MessageRequest&, int)
{
    return nullptr;
}

DialogService& Dialogs()
{
    return *Current();
}

void SetDialogs(std::unique_ptr<DialogService> service)
{
    Current() = service ? std::move(service) : std::make_unique<DefaultAnswers>();
}

QString ProgramTitle()
{
    return QStringLiteral("TakaBooks");
}

MsgResult ButtonResult(MsgButtons buttons, int button)
{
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
