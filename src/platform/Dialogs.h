#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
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
    // A box that tells a passing state (a company busy at another workstation) goes by itself
    // once this answers true, asked a few times a second, and answers as its default button.
    std::function<bool()> GoesWhen = {};
};

struct FileRequest {
    enum class Kind { Open, Save, Folder };
    Kind Type = Kind::Open;
    QString Title;
    QString Folder;
    QString Filter; // "Pictures (*.jpg *.bmp)"
};

// A box that stands while the program waits on something outside it (a lock held at another
// workstation) and is taken down by the program once the wait is over: the program keeps
// painting under it and the keys go to it. Its one button, Cancel (or Esc), gives up the wait;
// Enter and Space typed ahead of the wait's end give up nothing.
class StandingBox {
public:
    virtual ~StandingBox() = default; // takes the box down
    // Lets the program paint and the box answer for up to `ms`: false once the user has given
    // up the wait.
    virtual bool Wait(int ms) = 0;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Puts up a standing box (the request's text, title and icon); none where boxes are not
    // shown, and the caller then waits without one. `unansweredMs`: how much longer the wait
    // would have lasted without the box (the rest of the busy timeout), for a service with no
    // user at it, which gives the wait up then; a box on the screen stands until it is answered.
    virtual std::unique_ptr<StandingBox> Stand(const MessageRequest& request, int unansweredMs);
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

// The service in use (the Qt one in the program, a scripted one in tests), each box it asks
// counted and followed while it stands (BoxesAsked, BoxStandsOver).
DialogService& Dialogs();
void SetDialogs(std::unique_ptr<DialogService> service);

// How many boxes (messages, questions, input and file boxes, standing boxes) have been asked, each
// counted as it is asked: a step put off since a count it took learns whether a box came between.
uint64_t BoxesAsked();
// A box asked over `window` has not been answered yet: the step that asked it goes on in that
// window once it is, so the window must not close meanwhile.
bool BoxStandsOver(const QObject* window);
// Which window a box is asked over, as the windows' layer sees it at the moment the box is asked;
// none set, boxes are over no window.
void WhereBoxesAreAsked(std::function<QObject*()> window);

// The program's title, shown on message boxes given no title of their own.
QString ProgramTitle();

// Shorthand for the usual box: MsgBox("Nothing To Delete..", MsgButtons::Ok, MsgIcon::Information, title).
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
    const QString& title = {}, int defaultButton = 1);
// Yes/No question with the question icon, default No: the program's confirmation.
bool Confirm(const QString& text, const QString& title);
// The Yes/No text of the first and the second button (for a default of 2 and the like).
MsgResult ButtonResult(MsgButtons buttons, int button);
