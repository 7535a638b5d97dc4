#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Every message box, question, input box and file dialog of the program goes through here,
// so that tests can script the answers and read the texts.

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString Text;
    QString Title; // empty: the program's title
    MsgIcon Icon = MsgIcon::None;
    MsgButtons Buttons = MsgButtons::Ok;
    int DefaultButton = 1; // 1 = first button, 2 = second, 3 = third
};

struct FileRequest {
    enum class Kind { Open, Save, Folder };
    Kind Type = Kind::Open;
    QString Title;
    QString Folder;
    QString Filter; // "Pictures (*.jpg *.bmp)"
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual MsgResult Message(const MessageRequest& request) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> Input(
        const QString& prompt, const QString& title, const QString& defaultText)
        = 0;
    // A password typed in a box that hides it; nullopt when cancelled.
    virtual std::optional<QString> Password(const QString& prompt, const QString& title) = 0;
    // The chosen path, or "" when cancelled.
    virtual QString ChooseFile(const FileRequest& request) = 0;
};

// The service in use (the Qt one in the program, a scripted one in tests).
DialogService& Dialogs();
void SetDialogs(std::unique_ptr<DialogService> service);

// The program's title, shown on message boxes given no title of their own.
QString ProgramTitle();

// Shorthand for the usual box: MsgBox("Nothing To Delete..", MsgButtons::Ok, MsgIcon::Information, title).
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
    const QString& title = {}, int defaultButton = 1);
// Yes/No question with the question icon, default No: the program's confirmation.
bool Confirm(const QString& text, const QString& title);
// The Yes/No text of the first and the second button (for a default of 2 and the like).
MsgResult ButtonResult(MsgButtons buttons, int button);
