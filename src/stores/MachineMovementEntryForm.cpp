/*
 * Runs the entry window for one movement of an item to or from a machine, with the setup deciding
 * the caption, date label, movement kind and lookup. The protocol drives it through the
 * MasterFormHost overrides, which list the keys, clear or fill the boxes, check them and write
 * them. Checks, new records and updates all start from Movement(), which turns the boxes into a
 * record. The stamp in shown_ travels beside the boxes: loading and writing set it, a new entry
 * empties it, and update and delete pass it on.
 */
#include "stores/MachineMovementEntryForm.h"
#include "common/NumberText.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;

const Database& Db()
{
    return State().CompanyConnection;
}

} // namespace

MachineMovementEntryForm::MachineMovementEntryForm(Setup setup)
    : setup_(std::move(setup))
{
    setObjectName(QString::fromLatin1(setup_.Name));
    setWindowTitle(setup_.Caption);

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    ShowOnly(txtSrNo);
    dtDate = NamedDate(this, "dtDate");
    // The label doubles as the field's name, without its colon and outer spaces: "Issue Date :"
    // would become "Issue Date". Working on a copy leaves setup_.DateLabel whole for
    // BuildLayout().
    AnyDate(dtDate, QString(setup_.DateLabel).remove(u':').trimmed());
    txtMachine = Named(new QLineEdit(this), "txtMachine");
    // The item comes only from the lookup: its code with it, never a typed name.
    txtItmName = Named(new QLineEdit(this), "txtItmName");
    ShowOnly(txtItmName);
    cmdGetItemName = EnterButton(this, QStringLiteral("..."), "cmdGetItemName");
    // Though hidden, this box carries the item's code from the lookup or a loaded record to
    // Movement().
    txtItmCode = Named(new QLineEdit(this), "txtItmCode");
    txtItmCode->hide();
    txtPcs = Named(new QLineEdit(this), "txtPcs");
    MakeKeyFilteredBox(txtPcs, 0);
    txtQty = Named(new QLineEdit(this), "txtQty");
    MakeKeyFilteredBox(txtQty, 3);
    for (QLineEdit* number : { txtPcs, txtQty })
        number->setAlignment(Qt::AlignRight);
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");

    P::Options o;
    o.Title = setup_.Caption;
    protocol_ = new MasterFormProtocol(this, this, P::Variant::KeyList, o);
    protocol_->AskBeforeClosing();
    // The missing item is tied to the lookup button, not to the name box, because the button is
    // where an item is chosen.
    protocol_->NameFields({ { QStringLiteral("Item Name Not Entered..."), cmdGetItemName },
        { QStringLiteral("Pic"), txtPcs }, { QStringLiteral("Qty"), txtQty } });
    auto* buttons = new QWidget(this);
    auto defs = P::DefaultButtons();
    // These records have no number to search for.
    defs[P::Search].Inert = true;
    protocol_->CreateButtons(buttons, defs);
    // Stands where the entry keeps it; a movement has no challan to print.
    cmdInvoice = EnterButton(buttons, QStringLiteral("&Challan"), "cmdInvoice");
    cmdInvoice->setEnabled(false);

    Connect(cmdGetItemName, &QPushButton::clicked, this, [this] { Lookup::Show(setup_.LookupKind); });
    // Show() and this return use the same lookup kind, which is what brings a choice back here.
    // Code and name are set together so that the two boxes describe the same item.
    Lookup::RegisterReturn(
        setup_.LookupKind,
        [this](const Lookup::Choice& c) {
            txtItmCode->setText(c.Code.trimmed());
            txtItmName->setText(c.Name);
            FieldOrder::FocusIfAble(txtPcs);
        },
        this);

    BuildLayout(buttons);

    // Enter: date, machine, the item's button (Enter presses it), pieces, quantity, remarks,
    // then Save or Update.
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ dtDate->Editor(), txtMachine, cmdGetItemName, txtPcs, txtQty, txtRemarks });
    QWidget* last = dtDate->Editor();
    // Each pass links the previous widget to the next, so Tab follows the same sequence as Enter.
    // A field added to one list belongs in the other too.
    for (QWidget* w :
        std::initializer_list<QWidget*> { txtMachine, cmdGetItemName, txtPcs, txtQty, txtRemarks }) {
        setTabOrder(last, w);
        last = w;
    }
    // Comes last, when every box the host methods touch exists. While this constructor runs,
    // virtual calls reach this class's overrides and not those of a derived window.
    protocol_->Open();
}

void MachineMovementEntryForm::BuildLayout(QWidget* buttons)
{
    auto* fields = new QGridLayout;
    AddField(fields, QStringLiteral("SrNo:"), txtSrNo, 0, 0);
    AddField(fields, setup_.DateLabel, dtDate, 0, 3);
    AddField(fields, QStringLiteral("Machine No:"), txtMachine, 1, 0, 2);
    AddField(fields, QStringLiteral("Item Name :"), BoxWithButtons(txtItmName, { cmdGetItemName }), 2, 0, 4);
    AddField(fields, QStringLiteral("Pic :"), txtPcs, 3, 0);
    AddField(fields, QStringLiteral("Qty (ItemWt) :"), txtQty, 3, 3);
    AddField(fields, QStringLiteral("Remarks :"), txtRemarks, 4, 0, 4);
    // Column 2 is the one given a stretch here, so a wider window puts its extra width there.
    fields->setColumnStretch(2, 1);
    for (QLineEdit* box : { txtSrNo, txtPcs, txtQty })
        box->setFixedWidth(Twips(1500));
    txtMachine->setMinimumWidth(Twips(2400));
    txtItmName->setMinimumWidth(Twips(4500));
    cmdGetItemName->setFixedWidth(Twips(450));

    LayOutEntryButtons(buttons, *protocol_, cmdInvoice);

    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addStretch();
    page->addWidget(buttons);
}

// Collects the boxes as a record of the setup's kind, with pieces and quantity left as text. The
// stamp is not filled in here; WriteUpdate() adds it.
MachineMovement MachineMovementEntryForm::Movement() const
{
    MachineMovement m(setup_.Kind);
    m.SrNo = CodeNumber(txtSrNo->text());
    m.Date = dtDate->Value();
    m.MachineNo = txtMachine->text();
    m.ItemCode = txtItmCode->text();
    m.ItemName = txtItmName->text();
    m.Pcs = txtPcs->text();
    m.Qty = txtQty->text();
    m.Remarks = txtRemarks->text();
    return m;
}

std::vector<Value> MachineMovementEntryForm::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : MachineMovement::Serials(Db(), setup_.Kind))
        keys.emplace_back(s);
    return keys;
}

// Empties the stamp along with the boxes, so that a new entry does not carry the stored rows of
// the record shown before. The date is proposed instead of cleared.
void MachineMovementEntryForm::ClearForNew()
{
    txtSrNo->clear();
    shown_ = {};
    dtDate->SetValue(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        MachineMovement::Table(setup_.Kind), QStringLiteral("Date")));
    for (QLineEdit* box : { txtMachine, txtItmCode, txtItmName, txtPcs, txtQty, txtRemarks })
        box->clear();
}

// When the load gives no record, nothing is touched, so the boxes and shown_ go on describing the
// same movement.
void MachineMovementEntryForm::ShowRecord(const Value& key)
{
    const auto m = MachineMovement::Load(Db(), setup_.Kind, key.ToInt());
    if (!m)
        return;
    shown_ = m->Stored;
    txtSrNo->setText(QString::number(m->SrNo));
    dtDate->SetValue(m->Date);
    txtMachine->setText(m->MachineNo);
    txtItmCode->setText(m->ItemCode);
    txtItmName->setText(m->ItemName);
    txtPcs->setText(m->Pcs);
    txtQty->setText(m->Qty);
    txtRemarks->setText(m->Remarks);
}

QString MachineMovementEntryForm::KeyBoxText() const
{
    return txtSrNo->text();
}

void MachineMovementEntryForm::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

QStringList MachineMovementEntryForm::CheckRules()
{
    return Movement().Rules();
}

// The key is what SaveNew() returns, since ClearForNew() leaves the serial box empty. Keeping the
// stamp lets an update follow without loading the record again.
Value MachineMovementEntryForm::WriteNew(const Database& db)
{
    MachineMovement m = Movement();
    const Value key(m.SaveNew(db));
    shown_ = m.Stored;
    return key;
}

// The stamp has to go in before Rewrite() and be taken back after it, or a second update would
// still carry the one from before the first. If Rewrite() throws, shown_ keeps its old value.
void MachineMovementEntryForm::WriteUpdate(const Database& db, const Value& key)
{
    MachineMovement m = Movement();
    m.Stored = shown_;
    m.Rewrite(db, key.ToInt());
    shown_ = m.Stored;
}

// Works from the key and the stamp alone, so unsaved typing in the boxes plays no part.
void MachineMovementEntryForm::WriteDelete(const Database& db, const Value& key)
{
    MachineMovement::Delete(db, setup_.Kind, key.ToInt(), shown_);
}

QWidget* MachineMovementEntryForm::FirstField()
{
    return dtDate->Editor();
}

// Does nothing when no factory is registered under the setup's report window name.
void MachineMovementEntryForm::ShowReports()
{
    if (!Forms::HasFactory(setup_.ReportsWindow))
        return;
    QWidget* reports = Forms::GetByName(setup_.ReportsWindow);
    ShowChild(reports);
    CentreInMainWindow(reports, 150);
}
