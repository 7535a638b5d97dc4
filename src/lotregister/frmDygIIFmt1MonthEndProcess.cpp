/*
 * Asks for a date and removes the cleared lots up to it, which cannot be undone. The button leads
 * through write access, the offer of a backup and two questions, and a refusal at any of them ends
 * the run before the database is changed. A database error is reported and leaves the window open;
 * a finished purge is confirmed and closes it.
 */
#include "lotregister/frmDygIIFmt1MonthEndProcess.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/OfferBackup.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/CompanyMaintenance.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "lotregister/MonthEndPurge.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Starts with a line break, so it stands on its own line below the message it is added to.
const QString NotRun = QStringLiteral("\r\nThe Month End Was Not Run...");

} // namespace

frmDygIIFmt1MonthEndProcess::frmDygIIFmt1MonthEndProcess()
    : lblTitle(new QLabel(MonthEndPurge::Title, this))
    , dtTo(new DatePicker(this))
    , cmdMonthEnd(EnterButton(this, QStringLiteral("Start &Month End Processing"), "cmdMonthEnd"))
    , cmdExit(EnterButton(this, QStringLiteral("E&xit"), "cmdExit"))
{
    setObjectName(QStringLiteral("frmDygIIFmt1MonthEndProcess"));
    AnyDate(dtTo, QStringLiteral("Upto Date"));
    setWindowTitle(MonthEndPurge::Title);
    // The separator is program-wide state; the second question is worded with it in StartMonthEnd.
    State().MessageSeparator = Separators::Entry;

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    // The font is a copy, so the larger bold one has to be set back on the label.
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    auto* note = new QLabel(QStringLiteral("Note : THIS CANNOT BE REVERSED AND THEREFORE BE \n"
                                           "VERY CAREFUL TO COPY THIS COMPLETE FOLDER \n"
                                           "IN ANOTHER LOCATION FOR FUTURE REFERENCE."),
        this);
    note->setObjectName(QStringLiteral("lblNote"));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);
    dtTo->setObjectName(QStringLiteral("dtTo"));
    dtTo->Editor()->setObjectName(QStringLiteral("dtTo"));
    dtTo->SetValue(ProposedDate::Today(State().Company));
    auto* label = new QLabel(QStringLiteral("Delete All Cleared Lots Upto This Date :"), this);
    label->setBuddy(dtTo->Editor());

    auto* date = new QHBoxLayout;
    date->addWidget(label);
    date->addWidget(dtTo);
    date->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMonthEnd);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(note);
    layout->addLayout(date);
    layout->addLayout(buttons);

    auto* keys = new FieldOrder(this);
    // The date is the only field in the Enter order, so Enter there goes straight to the start
    // button.
    keys->SetOrder({ dtTo->Editor() });
    keys->SetAfterLast([this] { cmdMonthEnd->setFocus(); });
    setTabOrder(dtTo->Editor(), cmdMonthEnd);
    setTabOrder(cmdMonthEnd, cmdExit);

    Connect(cmdMonthEnd, &QPushButton::clicked, this, [this] { StartMonthEnd(); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
}

// The order of the steps matters: each return leaves the lots as they are, and Run is reached only
// when all four steps have been passed.
void frmDygIIFmt1MonthEndProcess::StartMonthEnd()
{
    if (!CheckWriteAccess(MonthEndPurge::Title))
        return;
    // The backup comes before the questions, so it is dealt with by the time the user agrees to
    // the purge. NotRun is passed along for the messages of a backup that stops the run.
    if (!OfferBackup(
            State().CompanyListConnection, State().Company.CompanyFolderName, MonthEndPurge::Title, NotRun))
        return;
    if (!Confirm(MonthEndPurge::FirstQuestion, MonthEndPurge::Title))
        return;
    if (!Confirm(MonthEndPurge::SecondQuestion(State().MessageSeparator), MonthEndPurge::Title))
        return;
    // Read once, after the last question, so the purge and the closing message name the same date.
    const QDate upTo = dtTo->Value();
    try {
        // Lives only inside the try block, so the normal cursor is back before either message box
        // opens, after an error too.
        const WaitCursor wait;
        MonthEndPurge::Run(State().CompanyConnection, upTo);
    } catch (const DbError& e) {
        Dialogs().Message(DatabaseFaults::BoxFor(
            e, DatabaseFaults::Told(e, DatabaseFaults::WorkNotDone) + NotRun, MonthEndPurge::Title));
        // The window stays open with its date, so the purge can be started again.
        return;
    }
    MsgBox(MonthEndPurge::DoneMessage(upTo), MsgButtons::Ok, MsgIcon::Information, MonthEndPurge::Title);
    // Comes last, since nothing of this window may be used once it is unloaded.
    Forms::Unload(this);
}
