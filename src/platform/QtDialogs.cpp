#include "platform/QtDialogs.h"

#include "platform/DesktopFocus.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// The window a box is asked over: the active one, or, while the desktop has not yet activated
// again the window the box before this one handed the keys back to (two boxes in a row), that one.
QPointer<QWidget>& HandedBack()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget* Parent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* back = HandedBack();
    return back && back->isVisible() ? back : nullptr;
}

// The window a box was asked over takes the keys back as soon as the box closes: the desktop
// would activate it a moment later, or not at all, and the keys typed meanwhile (the first Alt+X
// after a question answered) would go nowhere. A box answered before the desktop gave it the keys
// leaves them where they were: the program follows them there at once.
class ActiveAgainAfter {
public:
    ActiveAgainAfter()
        : window_(Parent())
    {
    }
    ~ActiveAgainAfter()
    {
        if (!window_ || !window_->isVisible())
            return;
        HandedBack() = window_;
        DesktopFocus::Follow();
        if (!window_->isActiveWindow())
            window_->activateWindow();
    }
    ActiveAgainAfter(const ActiveAgainAfter&) = delete;
    ActiveAgainAfter& operator=(const ActiveAgainAfter&) = delete;

private:
    QPointer<QWidget> window_;
};

std::vector<std::pair<QMessageBox::StandardButton, MsgResult>> ButtonsOf(MsgButtons b)
{
    using SB = QMessageBox::StandardButton;
    switch (b) {
    case MsgButtons::Ok:
        return { { SB::Ok, MsgResult::Ok } };
    case MsgButtons::OkCancel:
        return { { SB::Ok, MsgResult::Ok }, { SB::Cancel, MsgResult::Cancel } };
    case MsgButtons::YesNo:
        return { { SB::Yes, MsgResult::Yes }, { SB::No, MsgResult::No } };
    case MsgButtons::YesNoCancel:
        return { { SB::Yes, MsgResult::Yes }, { SB::No, MsgResult::No }, { SB::Cancel, MsgResult::Cancel } };
    case MsgButtons::RetryCancel:
        return { { SB::Retry, MsgResult::Retry }, { SB::Cancel, MsgResult::Cancel } };
    case MsgButtons::AbortRetryIgnore:
        return { { SB::Abort, MsgResult::Abort }, { SB::Retry, MsgResult::Retry },
            { SB::Ignore, MsgResult::Ignore } };
    }
    return { { SB::Ok, MsgResult::Ok } };
}

QMessageBox::Icon IconOf(MsgIcon i)
{
    switch (i) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The width a box needs so that the desktop does not cut its title: the title in the title
// bar's bold font, and room for the bar's icon and buttons beside it.
int TitleRoom(const QWidget* box, const QString& title)
{
    QFont titleFont = box->font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + 140;
}

// A box asked while the hourglass shows (a command still running) is answered under the arrow;
// the hourglass comes back after it.
class ArrowWhileAsking {
public:
    ArrowWhileAsking()
        : on_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (on_)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool on_;
};

} // namespace

MsgResult QtDialogs::Message(const MessageRequest& r)
{
    const ActiveAgainAfter back;
    const ArrowWhileAsking arrow;
    QMessageBox box(Parent());
    box.setWindowTitle(r.Title.isEmpty() ? ProgramTitle() : r.Title);
    box.setText(r.Text);
    box.setIcon(IconOf(r.Icon));
    const auto buttons = ButtonsOf(r.Buttons);
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box.addButton(buttons[i].first);
        if (int(i) + 1 == r.DefaultButton)
            box.setDefaultButton(b);
    }
    // Esc answers Cancel or No where the box has one, as the desktop's boxes do.
    if (buttons.size() == 1)
        box.setEscapeButton(box.buttons().first());
    // A short text must not make the box so narrow that the desktop cuts its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int need = TitleRoom(&box, box.windowTitle());
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
            0, 1, grid->columnCount());
    }
    QTimer gone;
    bool wentByItself = false;
    if (r.GoesWhen) {
        gone.setInterval(250);
        QObject::connect(&gone, &QTimer::timeout, &box, [&] {
            if (r.GoesWhen()) {
                wentByItself = true;
                box.done(QDialog::Accepted);
            }
        });
        gone.start();
    }
    box.exec();
    gone.stop();
    if (wentByItself)
        return ButtonResult(r.Buttons, r.DefaultButton);
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [sb, result] : buttons)
        if (sb == clicked)
            return result;
    for (const auto& [sb, result] : buttons)
        if (result == MsgResult::Cancel || result == MsgResult::No)
            return result;
    return buttons.front().second;
}

namespace {

// The title of the window the user was working in: the child window active in the main window's
// area, else the active window.
QString TitleOfTheActiveWindow()
{
    QWidget* active = QApplication::activeWindow();
    if (!active)
        return ProgramTitle();
    if (const auto* main = qobject_cast<QMainWindow*>(active))
        if (const auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
            if (const QMdiSubWindow* child = area->activeSubWindow();
                child && !child->windowTitle().isEmpty())
                return child->windowTitle();
    return active->windowTitle().isEmpty() ? ProgramTitle() : active->windowTitle();
}

class QtStandingBox : public StandingBox {
public:
    explicit QtStandingBox(const MessageRequest& r)
        : box_(new QMessageBox(Parent()))
    {
        box_->setAttribute(Qt::WA_DeleteOnClose, false);
        box_->setWindowTitle(r.Title.isEmpty() ? TitleOfTheActiveWindow() : r.Title);
        box_->setText(r.Text);
        box_->setIcon(IconOf(r.Icon));
        QPushButton* cancel = box_->addButton(QMessageBox::Cancel);
        // Keys typed ahead of the wait's end (Enter, Space) must not give it up: only Esc or a
        // click does.
        cancel->setFocusPolicy(Qt::NoFocus);
        cancel->setAutoDefault(false);
        cancel->setDefault(false);
        box_->setEscapeButton(cancel);
        box_->setWindowModality(Qt::ApplicationModal);
        QObject::connect(box_.data(), &QDialog::finished, box_.data(), [this] { givenUp_ = true; });
        // The wait may end where the program does not take the box down itself (a read that
        // goes on once the lock is had): it goes once the program is back at its own loop.
        gone_.setInterval(50);
        QObject::connect(&gone_, &QTimer::timeout, box_.data(), [this] {
            if (!waiting_ && box_)
                box_->hide();
        });
        box_->show();
        box_->raise();
        box_->activateWindow();
    }
    ~QtStandingBox() override
    {
        gone_.stop();
        delete box_.data();
    }
    QtStandingBox(const QtStandingBox&) = delete;
    QtStandingBox& operator=(const QtStandingBox&) = delete;

    bool Wait(int ms) override
    {
        if (givenUp_ || !box_)
            return false;
        if (!box_->isVisible())
            box_->show();
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        QObject::connect(box_.data(), &QDialog::finished, &loop, &QEventLoop::quit);
        waiting_ = true;
        loop.exec();
        waiting_ = false;
        gone_.start();
        return !givenUp_;
    }

private:
    const ActiveAgainAfter back_;
    const ArrowWhileAsking arrow_;
    QPointer<QMessageBox> box_;
    QTimer gone_;
    bool waiting_ = false;
    bool givenUp_ = false;
};

} // namespace

std::unique_ptr<StandingBox> QtDialogs::Stand(const MessageRequest& request, int)
{
    return std::make_unique<QtStandingBox>(request);
}

std::optional<QString> QtDialogs::Input(
    const QString& prompt, const QString& title, const QString& defaultText)
{
    return Ask(prompt, title, defaultText, QLineEdit::Normal);
}

std::optional<QString> QtDialogs::Password(const QString& prompt, const QString& title)
{
    return Ask(prompt, title, QString(), QLineEdit::Password);
}

std::optional<QString> QtDialogs::Ask(
    const QString& prompt, const QString& title, const QString& defaultText, QLineEdit::EchoMode echo)
{
    const ActiveAgainAfter back;
    const ArrowWhileAsking arrow;
    QInputDialog box(Parent());
    box.setTextEchoMode(echo);
    box.setWindowTitle(title.isEmpty() ? ProgramTitle() : title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // A short prompt must not make the box so narrow that the desktop cuts its title. The box
    // sizes itself to its contents, so its text box is made wide enough.
    if (auto* edit = box.findChild<QLineEdit*>()) {
        const QMargins m = box.layout() ? box.layout()->contentsMargins() : QMargins();
        edit->setMinimumWidth(TitleRoom(&box, box.windowTitle()) - m.left() - m.right());
    }
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

QString QtDialogs::ChooseFile(const FileRequest& r)
{
    const ActiveAgainAfter back;
    const ArrowWhileAsking arrow;
    switch (r.Type) {
    case FileRequest::Kind::Open:
        return QFileDialog::getOpenFileName(Parent(), r.Title, r.Folder, r.Filter);
    case FileRequest::Kind::Save:
        return QFileDialog::getSaveFileName(Parent(), r.Title, r.Folder, r.Filter);
    case FileRequest::Kind::Folder:
        return QFileDialog::getExistingDirectory(Parent(), r.Title, r.Folder);
    }
    return {};
}
