/*
 * Takes the new company's folder name and runs the year end for the open company. The event filter
 * watches the name while it is typed and when the box is left; the start button then leads through
 * a chain of checks and questions, where a refusal returns with the window still open. Validation
 * leaves its messages in a member that the start routine shows. The run itself comes last and
 * reports its percentage to the progress bar.
 */
#include "yearend/frmYearEnd.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/OfferBackup.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/OneLineBoxes.h"
#include "platform/Paths.h"
#include "yearend/YearEnd.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString YearEndCaption = QStringLiteral("Year End Processing");
const QString YearEndNotRun = QStringLiteral("\r\nThe Year End Was Not Run...");

} // namespace

frmYearEnd::frmYearEnd()
{
    setObjectName(QStringLiteral("frmYearEnd"));
    setWindowTitle(YearEndCaption);
    // This is program-wide state, not the window's own; ValidateRecord puts it after each message.
    State().MessageSeparator = QStringLiteral("\r\n\n");
    auto* title = TitleLabel(this, YearEndCaption);

    lblCurrentCompanyFolderName
        = Named(new QLabel(State().Company.CompanyFolderName, this), "lblCurrentCompanyFolderName");
    txtNewCompanyFolderName = Named(new QLineEdit(this), "txtNewCompanyFolderName");
    auto* current = new QLabel(QStringLiteral("Current Company's Folder Name :"), this);
    auto* next = new QLabel(QStringLiteral("New Company's Folder Name :"), this);
    next->setBuddy(txtNewCompanyFolderName);
    auto* fields = new QGridLayout;
    fields->addWidget(current, 0, 0);
    fields->addWidget(lblCurrentCompanyFolderName, 0, 1);
    fields->addWidget(next, 1, 0);
    fields->addWidget(txtNewCompanyFolderName, 1, 1);

    // Adding the button to the box's layout makes the group box its parent, although it was
    // created on the window.
    auto frame = [this](const char* caption, const char* name, QPushButton* button) {
        auto* box = Named(new QGroupBox(QString::fromLatin1(caption), this), name);
        (new QHBoxLayout(box))->addWidget(button);
        return box;
    };
    cmdYearEnd = EnterButton(this, QStringLiteral("Start &Year End Processing"), "cmdYearEnd");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    pb1 = Named(new QProgressBar(this), "pb1");
    // The run reports percentages, which go to the bar unscaled.
    pb1->setRange(0, 100);
    pb1->setValue(0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frame("Start Year End Processing", "FrameYearEnd", cmdYearEnd));
    buttons->addStretch();
    buttons->addWidget(frame("Exit", "FrameExit", cmdExit));
    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addLayout(fields);
    page->addWidget(pb1);
    page->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    keys->SetOrder({ txtNewCompanyFolderName });
    keys->SetAfterLast([this] { FieldOrder::FocusIfAble(cmdYearEnd); });
    setTabOrder(txtNewCompanyFolderName, cmdYearEnd);
    setTabOrder(cmdYearEnd, cmdExit);
    txtNewCompanyFolderName->installEventFilter(this);
    // Focus given to the window as a whole lands in the name box.
    setFocusProxy(txtNewCompanyFolderName);

    Connect(cmdYearEnd, &QPushButton::clicked, this, [this] { StartYearEnd(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

// Sees the name box's events before the box does. A refused key is swallowed, while a focus change
// goes on its way and is answered afterwards.
bool frmYearEnd::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == txtNewCompanyFolderName) {
            if (event->type() == QEvent::KeyPress) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                // Arrow keys carry no text and Backspace carries a control character, so both
                // pass; a printable character that a folder name cannot hold is stopped.
                if (!text.isEmpty() && text[0].isPrint() && !Paths::IsFolderCharacter(text[0])) {
                    OneLineBoxes::KeepTyped(txtNewCompanyFolderName, txtNewCompanyFolderName->text());
                    MsgBox(YearEnd::BadCharacter, MsgButtons::Ok, MsgIcon::Information, YearEnd::Title);
                    // Returning true keeps the character from reaching the box.
                    return true;
                }
            } else if (event->type() == QEvent::FocusOut) {
                // Switching to another window or opening a popup menu does not count as leaving
                // the box, so the length is not complained of then. A name of exactly
                // MaxNameLength is accepted.
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                    && txtNewCompanyFolderName->text().size() > YearEnd::MaxNameLength) {
                    MsgBox(YearEnd::NameTooLong, MsgButtons::Ok, MsgIcon::Critical, YearEnd::Title);
                    // The focus is still moving while this event is handled, so setting it back
                    // directly could be undone by the move under way; the queued call runs once
                    // that has finished.
                    QMetaObject::invokeMethod(
                        txtNewCompanyFolderName, [this] { txtNewCompanyFolderName->setFocus(); },
                        Qt::QueuedConnection);
                }
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// Clears the earlier messages first, so a second attempt shows just what is wrong now. True means
// nothing failed and the message is empty.
bool frmYearEnd::ValidateRecord()
{
    validationMessage_.clear();
    const QStringList failed = YearEnd::Validate(
        State().CompanyListConnection, txtNewCompanyFolderName->text(), DatabaseFaults::OpenNow());
    for (const QString& m : failed)
        validationMessage_ += m + State().MessageSeparator;
    return failed.isEmpty();
}

void frmYearEnd::StartYearEnd()
{
    // Write access is settled before anything is validated or asked.
    if (!CheckWriteAccess(YearEnd::Title))
        return;
    if (!ValidateRecord()) {
        MsgBox(validationMessage_, MsgButtons::Ok, MsgIcon::Critical, YearEnd::ValidationTitle);
        return;
    }
    // Told before the backup and the question; the run asks again once it holds the company.
    if (const QString elsewhere = YearEnd::OpenElsewhere(State().Company.CompanyFolderName);
        !elsewhere.isEmpty()) {
        MsgBox(elsewhere, MsgButtons::Ok, MsgIcon::Information, YearEnd::Title);
        return;
    }
    // An entry left open would be saved into this year after its balances were carried: every
    // other window is asked first, as Exit asks, and closed; one kept stops the year end.
    if (!Forms::UnloadWorkWindows(this))
        return;
    // The other windows are closed by now, so what they saved on closing is there for the backup
    // to take.
    if (!OfferBackup(
            State().CompanyListConnection, State().Company.CompanyFolderName, YearEnd::Title, YearEndNotRun))
        return;
    // The last chance to back out: the run follows directly.
    if (!Confirm(YearEnd::Question, YearEnd::Title))
        return;
    // The override cursor applies to the whole application and is stacked, so it needs its own
    // restore. Success and a database error both restore it before their message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // User input is held back while the window repaints, so a click on Start or Exit cannot be
    // handled in the middle of the run. It stays queued until ordinary event handling resumes.
    const auto progress = [this](int percent) {
        pb1->setValue(percent);
        // The window paints between the steps.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        const auto& c = State().Company;
        YearEnd::Run(State().CompanyConnection, State().CompanyListConnection, c.CompanyFolderName,
            txtNewCompanyFolderName->text(), c.CompanyToDate, progress);
    } catch (const DbError& e) {
        // After a failure the window stays open with the bar back at 0, and the name is kept for
        // another attempt.
        QApplication::restoreOverrideCursor();
        pb1->setValue(0);
        // The next year's work copy belongs to the company open.
        DatabaseFaults::Tell(
            e, QStringLiteral("The Year End Was Not Made"), YearEnd::Title, State().CompanyName);
        return;
    }
    QApplication::restoreOverrideCursor();
    MsgBox(YearEnd::DoneMessage, MsgButtons::Ok, MsgIcon::Information, YearEnd::Title);
    Forms::Unload(this);
}
