/*
 * Puts the program's questions to the user in Qt boxes: a question blocks until answered, Stand
 * instead hands back a box for the caller to wait on, and both text inputs share Ask, where
 * nullopt means cancelled.
 */
#pragma once

#include "platform/Dialogs.h"

#include <QLineEdit>

// The real boxes and file dialogs of the program.
class QtDialogs : public DialogService {
public:
    MsgResult Message(const MessageRequest& request) override;
    std::unique_ptr<StandingBox> Stand(const MessageRequest& request, int unansweredMs) override;
    std::optional<QString> Input(
        const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> Password(const QString& prompt, const QString& title) override;
    QString ChooseFile(const FileRequest& request) override;

private:
    static std::optional<QString> Ask(
        const QString& prompt, const QString& title, const QString& defaultText, QLineEdit::EchoMode echo);
};
