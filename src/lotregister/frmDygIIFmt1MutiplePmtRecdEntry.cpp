/*
 * Marks payments as received for one party, or for all when the box is blank, over a period of
 * invoice dates. The party name is checked when Enter is pressed, when the focus leaves the box
 * and again when the button is clicked, and a good check leaves the account's code in PartyCode.
 * The button then checks the dates and asks two questions before it writes. CheckParty is shared
 * by all three routes, and its checking_ flag keeps one wrong name from raising two messages.
 */
#include "lotregister/frmDygIIFmt1MutiplePmtRecdEntry.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "lotregister/MultiplePaymentReceived.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmDygIIFmt1MutiplePmtRecdEntry::frmDygIIFmt1MutiplePmtRecdEntry()
    : lblTitle(new QLabel(MultiplePaymentReceived::Caption, this))
    , FrameParty(new QGroupBox(QStringLiteral("Select Party"), this))
    , dbcParty(new QComboBox(FrameParty))
    , dtFrom(NamedDate(this, "dtFrom"))
    , dtTo(NamedDate(this, "dtTo"))
    , cmdShowPmtRecd(EnterButton(this, QStringLiteral("&Show Payments As Received"), "cmdShowPmtRecd"))
    , cmdExit(EnterButton(this, QStringLiteral("E&xit"), "cmdExit"))
{
    setObjectName(QStringLiteral("frmDygIIFmt1MutiplePmtRecdEntry"));
    AnyDate(dtFrom, QStringLiteral("From Date"));
    AnyDate(dtTo, QStringLiteral("To Date"));
    setWindowTitle(MultiplePaymentReceived::Caption);

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);

    FrameParty->setObjectName(QStringLiteral("FrameParty"));
    dbcParty->setObjectName(QStringLiteral("dbcParty"));
    // Must come before lineEdit() is used below, because a combo box that is not editable has no
    // line edit.
    dbcParty->setEditable(true);
    // A typed name is looked up in the list, never added to it.
    dbcParty->setInsertPolicy(QComboBox::NoInsert);
    dbcParty->setMinimumWidth(Twips(4200));
    dbcParty->lineEdit()->setObjectName(QStringLiteral("dbcParty"));
    auto* blank = new QLabel(QStringLiteral("(Blank For All)"), FrameParty);
    blank->setObjectName(QStringLiteral("lblBlankForAll"));
    auto* party = new QHBoxLayout(FrameParty);
    party->addWidget(dbcParty, 1);
    party->addWidget(blank);

    auto* dates = new QGridLayout;
    int row = 0;
    for (auto [picker, text] :
        { std::pair { dtFrom, "From Invoice Date :" }, std::pair { dtTo, "To Invoice Date :" } }) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(picker->Editor());
        dates->addWidget(label, row, 0);
        dates->addWidget(picker, row, 1);
        ++row;
    }
    // The empty third column takes the spare width, so the dates stay beside their labels.
    dates->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShowPmtRecd);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(FrameParty);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    setTabOrder(dbcParty, dtFrom->Editor());
    setTabOrder(dtFrom->Editor(), dtTo->Editor());
    setTabOrder(dtTo->Editor(), cmdShowPmtRecd);
    setTabOrder(cmdShowPmtRecd, cmdExit);
    auto* keys = new FieldOrder(this);
    keys->SetOrder({ dbcParty, dtFrom->Editor(), dtTo->Editor() });
    // Enter moves on to the dates only when the name passes; otherwise CheckParty has put the
    // focus back in the box.
    keys->SetEnterStep(dbcParty, [this] {
        if (CheckParty())
            dtFrom->Editor()->setFocus();
    });
    keys->SetAfterLast([this] { cmdShowPmtRecd->setFocus(); });
    dbcParty->installEventFilter(this);

    dtFrom->SetValue(State().Company.CompanyFromDate);
    dtTo->SetValue(ProposedDate::Today(State().Company));
    // Guarded on its own, so an error while the parties are read is handled here and the rest of
    // the window is still set up.
    GuardUi(MultiplePaymentReceived::Caption, [this] { FillPartyCombo(); });
    // ValidateReport puts this program-wide separator after each message.
    State().MessageSeparator = Separators::Entry;

    // Errors from the account lookup or the marking are not caught in ShowPaymentsAsReceived; they
    // end up in this guard.
    Connect(cmdShowPmtRecd, &QPushButton::clicked, this,
        [this] { GuardUi(MultiplePaymentReceived::Caption, [this] { ShowPaymentsAsReceived(); }); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { Forms::Unload(this); });
    dbcParty->setFocus();
}

bool frmDygIIFmt1MutiplePmtRecdEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == dbcParty && event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening the list or another window takes the focus for a moment; the button checks the
            // box itself and Exit leaves without a check.
            const QWidget* next = QApplication::focusWidget();
            // The check waits for the event loop, so the focus change is finished before a message
            // box can open and move the focus again. A window that is no longer visible is not
            // checked, so closing it raises no message.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
                && next != cmdShowPmtRecd && next != cmdExit && isVisible())
                QTimer::singleShot(0, this, GuardedCall(this, [this] { CheckParty(); }));
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmDygIIFmt1MutiplePmtRecdEntry::FillPartyCombo()
{
    // Emptying and filling the box would otherwise send change signals for values nobody picked.
    const QSignalBlocker block(dbcParty);
    // Clearing the box also wipes the typed text, so it is kept here and put back at the end.
    const QString text = dbcParty->currentText();
    dbcParty->clear();
    dbcParty->addItems(MultiplePaymentReceived::PartyNames(State().CompanyConnection));
    // Filling an empty combo box selects its first entry; without this reset the first party would
    // stand as chosen.
    dbcParty->setCurrentIndex(-1);
    dbcParty->setEditText(text);
}

// True means the box is blank or names an account. For a blank box PartyCode keeps its earlier
// value, so a caller must look at the text before using the code.
bool frmDygIIFmt1MutiplePmtRecdEntry::CheckParty()
{
    const QString text = dbcParty->currentText();
    if (text.isEmpty())
        return true;
    // Compares the whole name without regard to case: "abc" finds "ABC", but "ab" does not.
    const int found = dbcParty->findText(text, Qt::MatchFixedString);
    if (found >= 0) {
        // Shows the name as the list spells it.
        dbcParty->setEditText(dbcParty->itemText(found));
        // A listed name for which no code comes back falls through to the message, like an unknown
        // one.
        if (const auto code = MultiplePaymentReceived::PartyCode(State().CompanyConnection, text)) {
            PartyCode = *code;
            return true;
        }
    }
    // One box at a time: the message takes the focus, which must not ask again.
    if (checking_)
        return false;
    // Stays set until the focus is back in the box. A check that starts while the message is open
    // fails quietly instead of opening a second one.
    checking_ = true;
    MsgBox(MultiplePaymentReceived::InvalidParty, MsgButtons::Ok, MsgIcon::Information,
        MultiplePaymentReceived::InvalidPartyTitle);
    dbcParty->setFocus();
    checking_ = false;
    return false;
}

bool frmDygIIFmt1MutiplePmtRecdEntry::ValidateReport()
{
    // Emptied first, so messages of an earlier try do not pile up. Every broken rule is added, and
    // an empty text means the dates passed.
    ValidationMessage.clear();
    for (const QString& m : MultiplePaymentReceived::Check(dtFrom->Value(), dtTo->Value()))
        ValidationMessage += m + State().MessageSeparator;
    return ValidationMessage.isEmpty();
}

void frmDygIIFmt1MutiplePmtRecdEntry::ShowPaymentsAsReceived()
{
    using namespace MultiplePaymentReceived;
    if (!CheckWriteAccess(Caption))
        return;
    // The box is read again as it stands now: the name must name an account, and the code is
    // that account's, not one chosen before the name was changed.
    if (!CheckParty())
        return;
    if (!ValidateReport()) {
        MsgBox(ValidationMessage, MsgButtons::Ok, MsgIcon::Information, RulesTitle);
        return;
    }
    // The second question is asked only after a yes to the first, and a no to either leaves the
    // data unchanged.
    if (!Confirm(FirstQuestion, QuestionTitle) || !Confirm(SecondQuestion, QuestionTitle))
        return;
    // The text decides, not PartyCode alone. If a party with code 12 was checked and the box then
    // emptied, PartyCode is still 12, but no party is passed and the marking covers all.
    const std::optional<int64_t> party
        = dbcParty->currentText().isEmpty() ? std::nullopt : std::optional<int64_t>(PartyCode);
    // Set after the last question, so the wait cursor shows only while the marking runs.
    const WaitCursor wait;
    Mark(State().CompanyConnection, party, dtFrom->Value(), dtTo->Value());
}
