#pragma once

#include "platform/Dialogs.h"

// The real boxes and file dialogs of the program.
class QtDialogs : public DialogService {
public:
    MsgResult Message(const MessageRequest& request) override;
    std::optional<QString> Input(
        const QString& prompt, const QString& title, const QString& defaultText) override;
    QString ChooseFile(const FileRequest& request) override;
};
