/*
 * Runs the entry window for receipts of processed lots on top of the shared finish-entry form. The
 * constructor names the lookups and captions, makes the line and taka grids, then the entry
 * protocol with its buttons, then the layout and the keyboard path, and opens the window last.
 * Document gathers head and grids into one receipt, on which the grid rules, the round balance and
 * the billing work. The stored state in shown_ is emptied for a new entry, filled when a record is
 * shown, and handed to the receipt before a bill is made from it.
 */
#include "jobwork/frmLotReceiveEntry.h"

#include "bills/frmPurchaseEntry.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/NumberText.h"
#include "common/ProposedText.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "jobwork/ReceiptBilling.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString PartyKind = QStringLiteral("LotReceiveEntryPartyName");
const QString FirmKind = QStringLiteral("LotReceiveEntryFirm");
const QString LotReceiveEntryLotKind = QStringLiteral("LotReceiveEntryLotNo");
const QString LotReceiveEntryItemKind = QStringLiteral("LotReceiveEntryItemName");
const QString JobKind = QStringLiteral("LotReceiveEntryStyleName");
const QString LotReceiveEntryReportWindow = QStringLiteral("frmLotReceiveEntryReports");

} // namespace

frmLotReceiveEntry::frmLotReceiveEntry()
{
    setObjectName(QStringLiteral("frmLotReceiveEntry"));
    setWindowTitle(LotReceipt::Title);
    keyBox_ = txtSrNo;
    cmdClearFirm = EnterButton(this, QStringLiteral("&Clear"), "cmdClearFirm");
    // Both boxes take the same length because Enter offers the challan number as the invoice
    // number; a shorter limit on the invoice box would cut the copy.
    for (QLineEdit* b : { txtChallanNo, txtInvoiceNo })
        b->setMaxLength(100);

    // "Transaction Details": the line and taka grids with their boxes.
    FinishGrids::Setup g;
    g.Title = LotReceipt::Title;
    g.LotKind = LotReceiveEntryLotKind;
    g.ItemKind = LotReceiveEntryItemKind;
    g.JobKind = JobKind;
    g.JobCodeTitle = QStringLiteral("Style Code");
    g.JobNameTitle = QStringLiteral("StyleName");
    g.IssuedColumn = QStringLiteral("IssuePics");
    g.RateIntoGreyRate = true;
    g.GreyShort = QStringLiteral("Please Check Gray Mtrs...");
    g.FinishShort = QStringLiteral("Please Check Finish Mtrs...");
    g.BalanceCaption = QStringLiteral("Balance Pics :");
    g.TotalsCaption = QStringLiteral("Totals Qty:");
    g.AmountsCaption = QStringLiteral("Totals Amts:");
    g.TakaGreyCaption = QStringLiteral("Totals Gray Mtrs :");
    g.TakaFinishCaption = QStringLiteral("Totals Finish Mtrs :");
    MakeGrids(g);
    // This callback and the next build the receipt anew when they are called, so the rules and the
    // balance are worked out on what the grid holds then, not on what it held when the window was
    // made.
    grids_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(CompanyDb()); };
    grids_->RoundBalance = [this](const QString& lotNo, int palti) {
        return Document().RoundBalance(CompanyDb(), lotNo, palti);
    };
    grids_->AfterLastLine = [this] { FieldOrder::FocusIfAble(txtTripNo); };
    firmAfterParty_ = true;

    QWidget* buttonBox = MakeEntryProtocol(this, ProtocolOptions(LotReceipt::Title));
    cmdMakeBill = EnterButton(buttonBox, QStringLiteral("&Make Bill"), "cmdMakeBill");

    // Layout: header, the frame of the lines and takas, trip number, mark and remarks, then the
    // buttons.
    auto* header = new QGridLayout;
    AddField(header, QStringLiteral("Challan No. :"), txtChallanNo, 0, 0);
    AddField(header, QStringLiteral("Invoice No. :"), txtInvoiceNo, 0, 2);
    AddField(header, QStringLiteral("Challan Date :"), dtInvoiceDt, 0, 4);
    AddField(header, QStringLiteral("Serial Number :"), txtSrNo, 0, 6);
    AddField(
        header, QStringLiteral("Party Name :"), BoxWithButtons(txtPartyName, { cmdGetPartyName }), 1, 0, 3);
    AddField(header, QStringLiteral("Firm Name :"),
        BoxWithButtons(txtFirmName, { cmdGetFirmName, cmdClearFirm }), 1, 4, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 1);

    QGridLayout* footer = TripAndRemarks();
    footer->addWidget(chkPmtRecd, 0, 4);
    txtTripNo->setFixedWidth(Twips(1500));

    QGridLayout* actions = EntryButtonGrid(buttonBox, *protocol_, 4);
    actions->addWidget(protocol_->cmdExit, 1, 3);
    actions->addWidget(cmdMakeBill, 0, 4);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(grids_->Frame, 1);
    page->addLayout(footer);
    page->addWidget(buttonBox);

    // The keyboard path, in screen order: challan number (copied into the invoice number), date,
    // party, firm, the lines, trip number, remarks, then Save (else Update).
    HeadKeys(*protocol_);
    // With the challan number blank, or the date box disabled or hidden, the step returns at once:
    // nothing is proposed and the focus is not moved. With 57 typed, 57 is offered as the invoice
    // number and the date gets the focus.
    protocol_->Keyboard().SetEnterStep(txtChallanNo, [this] {
        if (txtChallanNo->text().trimmed().isEmpty() || !dtInvoiceDt->Editor()->isEnabled()
            || !dtInvoiceDt->isVisible())
            return;
        // Proposed: an invoice number typed stays.
        Propose(txtInvoiceNo, txtChallanNo->text());
        FieldOrder::FocusIfAble(dtInvoiceDt->Editor());
    });
    SetTabChain({ txtChallanNo, txtInvoiceNo, dtInvoiceDt->Editor(), cmdGetPartyName, cmdGetFirmName,
        cmdClearFirm, MSHFlexGrid1, txtTakaDetails, MSHFlexGrid2, txtTripNo, txtRemarks, chkPmtRecd });

    HeadLookups(LotReceipt::Title, PartyKind, FirmKind, [this](const Lookup::Choice& c) { FirmChosen(c); });
    // Code and name are emptied together, so neither is left to stand for a firm without the
    // other.
    Connect(cmdClearFirm, &QPushButton::clicked, this, [this] {
        txtFirmCode->clear();
        txtFirmName->clear();
    });
    Connect(cmdMakeBill, &QPushButton::clicked, this, [this] { MakeBill(); });
    // Back from the bill, the keys are where they were as Make Bill was pressed.
    KeysBackAfterOpening(this, cmdMakeBill);

    // Opening comes last, with the grids, buttons, lookups and keyboard steps all in place.
    protocol_->Open();
}

LotReceipt frmLotReceiveEntry::Document() const
{
    // The receipt is read afresh from the form, unsaved edits included. shown_ is not copied in
    // here; MakeBill does that for its own receipt.
    LotReceipt r;
    grids_->ReadHead(r);
    grids_->ReadInto(r);
    r.CurrentRow = MSHFlexGrid1->Row();
    return r;
}

// Fills the firm's boxes, then sends the keys one of three ways. Without a party they go to the
// party button; with a party, no serial number and no typed lines, to the lines; otherwise to the
// trip number. So a new receipt whose lines are already typed does not have them begun again when
// its firm is changed.
void frmLotReceiveEntry::FirmChosen(const Lookup::Choice& choice)
{
    txtFirmCode->setText(choice.Code);
    txtFirmName->setText(choice.Name);
    // A new entry goes on to its lines once it has its party; a document shown keeps its lines.
    if (txtPartyCode->text().trimmed().isEmpty())
        FieldOrder::FocusIfAble(cmdGetPartyName);
    else if (txtSrNo->text().trimmed().isEmpty() && !grids_->HasTypedLines())
        grids_->BeginLines();
    else
        FieldOrder::FocusIfAble(txtTripNo);
}

// A stored receipt on show gives false whatever its fields hold, because the first test settles
// it; the head is looked at only for a new entry.
bool frmLotReceiveEntry::HasUnsavedInput() const
{
    // The challan and invoice numbers are proposed, not typed.
    return protocol_->IsNewEntry() && HasTypedHead({});
}

// MasterFormHost

void frmLotReceiveEntry::ClearForNew()
{
    // Dropped first, so that nothing of the receipt shown before stays with the new entry.
    shown_ = {};
    NewHead(QStringLiteral("tbl_LotReceiveMan"));
    GuardUi(LotReceipt::Title, [this] {
        txtChallanNo->setText(LotReceipt::ProposedChallanNo(CompanyDb()));
        txtInvoiceNo->setText(LotReceipt::ProposedInvoiceNo(CompanyDb()));
    });
}

void frmLotReceiveEntry::ShowRecord(const Value& key)
{
    const auto r = LotReceipt::Load(CompanyDb(), key.ToInt());
    // A serial number that loads nothing leaves the form and shown_ as they were.
    if (!r)
        return;
    // Kept beside the fields so that MakeBill can put the stored state back into the receipt it
    // reads from the form.
    shown_ = r->Stored;
    ShowDocument(*r);
}

void frmLotReceiveEntry::KeyBoxSet()
{
    PartyButtonFollowsSerial();
}

void frmLotReceiveEntry::AfterSave()
{
    // The current line's round and takas with this receipt now stored.
    grids_->ShowStoredLine();
}

QWidget* frmLotReceiveEntry::FirstField()
{
    return txtChallanNo;
}

void frmLotReceiveEntry::ShowReports()
{
    // The lot receive reports, when the program has that window.
    ShowChildByName(LotReceiveEntryReportWindow);
}

void frmLotReceiveEntry::ButtonsChanged(bool addState)
{
    cmdMakeBill->setEnabled(!addState);
}

// Two things can stop the bill: a receipt without a stored serial number ends it silently, and a
// refusal from the billing is told to the user under the billing's own title. Only a bill that was
// made reaches the purchase window.
void frmLotReceiveEntry::MakeBill()
{
    GuardUi(ReceiptBilling::Title, [this] {
        // Only a stored receipt is billed: its bill names it when saved.
        LotReceipt r = Document();
        if (!r.StoredSerial())
            return;
        r.Stored = shown_;
        // The job amount goes in as the text of the totals box, so the totals must be up to date
        // when the button is pressed.
        const ReceiptBilling::Made made = ReceiptBilling::BillOfShown(CompanyDb(), r, txtTotJobAmt->text());
        if (made.Refusal) {
            protocol_->TellRefusal(*made.Refusal, MsgIcon::Information, ReceiptBilling::Title);
            return;
        }
        frmPurchaseEntry::MakeBill(made.Bill);
    });
}
