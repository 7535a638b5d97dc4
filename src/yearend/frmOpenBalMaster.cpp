/*
 * Edits the opening amount and the Debit/Credit side of one account at a time. The constructor
 * builds the boxes and buttons, reads the account codes once, and opens the protocol if it found
 * some. From then on the protocol drives the window through the host methods: a record is shown by
 * key, checked by the rules, and written back under its key. The flag set by that first read also
 * decides whether unloading and closing consult the protocol.
 */
#include "yearend/frmOpenBalMaster.h"

#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/WindowParts.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "masters/ShowMasterReports.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "yearend/OpeningBalances.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using P = MasterFormProtocol;
const QString OpenBalMasterTitle = OpeningBalances::Title;
} // namespace

frmOpenBalMaster::frmOpenBalMaster()
    : lblTitle(TitleLabel(this, OpenBalMasterTitle))
    , txtAccCode(Named(new QLineEdit(this), "txtAccCode"))
    , txtAccName(Named(new QLineEdit(this), "txtAccName"))
    , txtGrpCode(Named(new QLineEdit(this), "txtGrpCode"))
    , txtGrpName(Named(new QLineEdit(this), "txtGrpName"))
    , txtOpAmt(Named(new QLineEdit(this), "txtOpAmt"))
{
    setObjectName(QStringLiteral("frmOpenBalMaster"));
    setWindowTitle(OpenBalMasterTitle);
    // Both codes are for display: the account is chosen through the protocol, so the key box holds
    // what ShowRecord put there.
    txtAccCode->setEnabled(false);
    txtGrpCode->setEnabled(false);
    for (QLineEdit* e : { txtAccName, txtGrpName }) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    txtAccCode->setMaximumWidth(100);
    txtGrpCode->setMaximumWidth(100);
    txtOpAmt->setMaximumWidth(160);
    txtOpAmt->setAlignment(Qt::AlignRight);
    // The side is the Debit/Credit choice: a figure below 0 is refused, named by the box.
    txtOpAmt->setAccessibleName(QStringLiteral("Opening Amount"));
    MakeNumericBox(txtOpAmt, 2);

    auto* side = new QGroupBox(QStringLiteral("Select Account Cr/Db"), this);
    side->setObjectName(QStringLiteral("fraCategory"));
    optCategory[1] = new QRadioButton(QStringLiteral("De&bit"), side);
    optCategory[0] = new QRadioButton(QStringLiteral("&Credit"), side);
    auto* sides = new QButtonGroup(this);
    auto* sideRow = new QHBoxLayout(side);
    // Debit is placed first, to the left. The array slot and the control index are the same
    // number, 1 for Debit and 0 for Credit, and the rest of the window relies on that.
    for (int i : { 1, 0 }) {
        SetControlIndex(optCategory[size_t(i)], QStringLiteral("optCategory"), i);
        sides->addButton(optCategory[size_t(i)]);
        sideRow->addWidget(optCategory[size_t(i)]);
    }
    optCategory[1]->setChecked(true);

    P::Options o;
    o.Title = OpenBalMasterTitle;
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.EndTitle = OpenBalMasterTitle;
    o.SearchKind = QStringLiteral("OpenBalMaster");
    o.CloseWhenEmptied = true;
    protocol_ = new P(this, this, P::Variant::HeldRows, o);
    auto defs = P::DefaultButtons();
    // WriteNew and WriteDelete are empty in this host, so these buttons must stay inert.
    for (int i : { P::New, P::Save, P::Delete, P::Refresh })
        defs[size_t(i)].Inert = true;
    // The rules are asked again after the update, against the amount as the box holds it then; the
    // keys move on to Search if nothing is refused.
    defs[P::Update].Action = [this] {
        protocol_->UpdateRecord();
        // An amount the rules refuse keeps the keys in its box, for correcting.
        if (CheckRules().isEmpty())
            FieldOrder::FocusIfAble(protocol_->cmd[P::Search]);
    };
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    // Six buttons to a row. Counting just the slots that hold a button leaves no gaps: with n at 6
    // the next one goes to row 1, column 0. Exit takes the cell after the last.
    int n = 0;
    for (QPushButton* b : protocol_->cmd)
        if (b) {
            grid->addWidget(b, n / 6, n % 6);
            ++n;
        }
    grid->addWidget(protocol_->cmdExit, n / 6, n % 6);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Account Code :"), txtAccCode);
    form->addRow(QStringLiteral("Account Name :"), txtAccName);
    form->addRow(QStringLiteral("Group Code :"), txtGrpCode);
    form->addRow(QStringLiteral("Group Name :"), txtGrpName);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(txtOpAmt);
    amountRow->addWidget(side);
    amountRow->addStretch();
    form->addRow(QStringLiteral("Opening Amount :"), amountRow);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTitle);
    v->addLayout(form);
    v->addWidget(buttons);
    resize(620, 300);

    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ txtOpAmt });
    keys.SetEnterStep(txtOpAmt, [this] { FieldOrder::FocusIfAble(optCategory[0]); });
    // Enter leads to Update from either side button.
    for (QRadioButton* r : optCategory)
        keys.SetEnterStep(r, [this] { FieldOrder::FocusIfAble(protocol_->cmd[P::Update]); });
    setTabOrder(txtOpAmt, optCategory[1]);
    setTabOrder(optCategory[1], optCategory[0]);

    // If this read fails, hasAccounts_ stays false and the protocol is never opened; whoever made
    // the window learns of it from HasAccounts.
    try {
        hasAccounts_ = !ReadKeys().empty();
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::ListNotRead, windowTitle());
        return;
    }
    if (!hasAccounts_) {
        MsgBox(QStringLiteral("No Records were Found ..."));
        return;
    }
    protocol_->Open();
}

std::vector<Value> frmOpenBalMaster::ReadKeys()
{
    return OpeningBalances::Codes(State().CompanyConnection);
}

// Also used by ShowRecord for an account that is not found, so the previous account's figures do
// not stay on screen under no key.
void frmOpenBalMaster::ClearForNew()
{
    for (QLineEdit* e : { txtAccCode, txtAccName, txtGrpCode, txtGrpName })
        e->clear();
    txtOpAmt->setText(QStringLiteral("0"));
    optCategory[1]->setChecked(true);
}

// Reads the account from the database at each call, so a change stored since the codes were listed
// is shown, and an account gone since then leaves the boxes cleared.
void frmOpenBalMaster::ShowRecord(const Value& key)
{
    const auto account = OpeningBalances::Read(State().CompanyConnection, key);
    if (!account) {
        ClearForNew();
        return;
    }
    txtAccCode->setText(account->Code.ToText());
    txtAccName->setText(account->Name);
    txtGrpCode->setText(account->GrpCode);
    txtGrpName->setText(account->GroupName);
    // The plain number; "#0.00" comes when the box is left.
    txtOpAmt->setText(account->Amount.ToText());
    // The side is held apart from the amount: a credit of 1500 shows 1500 with slot 0 checked, a
    // debit of 1500 the same figure with slot 1.
    optCategory[account->Credit ? 0 : 1]->setChecked(true);
}

QString frmOpenBalMaster::KeyBoxText() const
{
    return txtAccCode->text();
}

QStringList frmOpenBalMaster::CheckRules()
{
    // An amount that does not read is refused, never stored as 0; nor is one below 0 stored as
    // the other side's.
    QStringList failed;
    // Each check gives an empty text when it has no objection, so an empty list means the amount
    // may be stored.
    for (const QString& refused : { AmountRefusal(txtOpAmt->text()), HeldNegativeRefusal(txtOpAmt) })
        if (!refused.isEmpty())
            failed << refused;
    return failed;
}

// Matches the message by running the rules again, so it finds the box as long as the refused text
// is still in it; for a message the rules no longer give, the answer is null.
QWidget* frmOpenBalMaster::FieldOfRule(const QString& message)
{
    return CheckRules().contains(message) ? txtOpAmt : nullptr;
}

// Relies on CheckRules having passed: text that does not read would become zero here. The Credit
// button alone decides the side.
void frmOpenBalMaster::WriteUpdate(const Database& db, const Value& key)
{
    OpeningBalances::Write(db, key, Money::FromTextOrZero(txtOpAmt->text()), optCategory[0]->isChecked());
}

QWidget* frmOpenBalMaster::FirstField()
{
    return txtOpAmt;
}

void frmOpenBalMaster::ShowReports()
{
    ShowMasterReports(QStringLiteral("OpeningBalance"));
}

// The unload query is answered here and not passed to the base class. Without accounts the
// protocol was never opened, so the event is left as it came.
bool frmOpenBalMaster::event(QEvent* event)
{
    if (event->type() != QueryUnloadEvent::Kind())
        return QWidget::event(event);
    Guarded(this, [&] {
        if (hasAccounts_)
            protocol_->AnswerUnload(event);
    });
    return true;
}

void frmOpenBalMaster::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        // The order matters: CanClose comes last, so it is not asked when the protocol is already
        // closing or the unload was agreed to before. A window without accounts closes at once.
        if (hasAccounts_ && !protocol_->IsClosing() && !Forms::AgreedToUnload(this)
            && !protocol_->CanClose()) {
            event->ignore();
            return;
        }
        event->accept();
    });
}
