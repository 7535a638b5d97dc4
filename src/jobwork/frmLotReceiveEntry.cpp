#include "jobwork/frmLotReceiveEntry.h"

#include "bills/frmPurchaseEntry.h"
#include "common/FieldBinding.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/NumberText.h"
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
const QString LotKind = QStringLiteral("LotReceiveEntryLotNo");
const QString ItemKind = QStringLiteral("LotReceiveEntryItemName");
const QString JobKind = QStringLiteral("LotReceiveEntryStyleName");
const QString ReportWindow = QStringLiteral("frmLotReceiveEntryReports");

} // namespace

frmLotReceiveEntry::frmLotReceiveEntry()
{
    setObjectName(QStringLiteral("frmLotReceiveEntry"));
    setWindowTitle(LotReceipt::Title);

    // Header, in the order the keys go through it.
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    txtInvoiceNo = Named(new QLineEdit(this), "txtInvoiceNo");
    dtInvoiceDt = new DatePicker(this);
    dtInvoiceDt->setObjectName(QStringLiteral("dtInvoiceDt"));
    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    keyBox_ = txtSrNo;
    ShowOnly(txtSrNo);
    txtPartyCode = Named(new QLineEdit(this), "txtPartyCode");
    txtPartyCode->hide();
    txtPartyName = Named(new QLineEdit(this), "txtPartyName");
    ShowOnly(txtPartyName);
    cmdGetPartyName = EnterButton(this, QStringLiteral("..."), "cmdGetPartyName");
    txtFirmCode = Named(new QLineEdit(this), "txtFirmCode");
    txtFirmCode->hide();
    txtFirmName = Named(new QLineEdit(this), "txtFirmName");
    ShowOnly(txtFirmName);
    cmdGetFirmName = EnterButton(this, QStringLiteral("..."), "cmdGetFirmName");
    cmdClearFirm = EnterButton(this, QStringLiteral("&Clear"), "cmdClearFirm");
    for (QLineEdit* b : { txtChallanNo, txtInvoiceNo })
        b->setMaxLength(100);

    // "Transaction Details": the line and taka grids with their boxes.
    FinishGrids::Setup g;
    g.Title = LotReceipt::Title;
    g.LotKind = LotKind;
    g.ItemKind = ItemKind;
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
    g.PartyCode = txtPartyCode;
    g.SrNo = txtSrNo;
    g.ChallanNo = txtChallanNo;
    // Created before the trip number, which the taka grid's end moves to.
    txtTripNo = Named(new QLineEdit(this), "txtTripNo");
    g.AfterTakas = txtTripNo;
    grids_ = new FinishGrids(this, g);
    FinishGridBoxes::operator=(*grids_);
    grids_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(CompanyDb()); };
    grids_->RoundBalance = [this](const QString& lotNo, int palti) {
        return Document().RoundBalance(CompanyDb(), lotNo, palti);
    };
    grids_->AfterLastLine = [this] { FieldOrder::FocusIfAble(cmdGetFirmName); };

    // Footer.
    txtTripNo->setAlignment(Qt::AlignRight);
    MakeKeyFilteredBox(txtTripNo, true);
    // A longer number would be stored as another one.
    txtTripNo->setMaxLength(MaxWholeDigits);
    chkPmtRecd = new QCheckBox(QStringLiteral("&Payments Received"), this);
    chkPmtRecd->setObjectName(QStringLiteral("chkPmtRecd"));
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");

    grids_->Head = { txtSrNo, txtFirmCode, txtFirmName, txtChallanNo, txtInvoiceNo, dtInvoiceDt, txtPartyCode,
        txtPartyName, txtTripNo, chkPmtRecd, txtRemarks };

    MasterFormProtocol::Options o;
    o.Title = LotReceipt::Title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    QWidget* buttonBox = MakeEntryProtocol(this, o);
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
    for (QWidget* w : { static_cast<QWidget*>(cmdGetFirmName), static_cast<QWidget*>(cmdGetPartyName) })
        w->setFixedWidth(Twips(450));
    txtSrNo->setFixedWidth(Twips(1200));

    auto* footer = new QGridLayout;
    AddField(footer, QStringLiteral("Trip No. :"), txtTripNo, 0, 0);
    AddField(footer, QStringLiteral("Remarks :"), txtRemarks, 0, 2);
    footer->addWidget(chkPmtRecd, 0, 4);
    footer->setColumnStretch(3, 1);
    txtTripNo->setFixedWidth(Twips(1500));

    using P = MasterFormProtocol;
    QGridLayout* actions = EntryButtonGrid(buttonBox, *protocol_, 4);
    actions->addWidget(protocol_->cmdExit, 1, 3);
    actions->addWidget(cmdMakeBill, 0, 4);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(grids_->Frame, 1);
    page->addLayout(footer);
    page->addWidget(buttonBox);

    // The keyboard path: challan number (copied into the invoice number), date, party, the
    // lines, firm, trip number, remarks, then Save (else Update).
    FieldOrder& keys = protocol_->Keyboard();
    keys.Highlight(cmdGetFirmName);
    keys.Highlight(cmdGetPartyName);
    keys.Highlight(txtTakaDetails);
    keys.SetEnterStep(txtChallanNo, [this] {
        if (txtChallanNo->text().trimmed().isEmpty() || !dtInvoiceDt->Editor()->isEnabled()
            || !dtInvoiceDt->isVisible())
            return;
        txtInvoiceNo->setText(txtChallanNo->text());
        FieldOrder::FocusIfAble(dtInvoiceDt->Editor());
    });
    keys.SetEnterStep(txtTripNo, [this] { FieldOrder::FocusIfAble(txtRemarks); });
    keys.SetEnterStep(txtRemarks, [this] {
        if (!FieldOrder::FocusIfAble(protocol_->cmd[P::Save]))
            FieldOrder::FocusIfAble(protocol_->cmd[P::Update]);
    });
    OnEnter(txtInvoiceNo, [this] {
        if (!txtInvoiceNo->text().trimmed().isEmpty())
            FieldOrder::FocusIfAble(dtInvoiceDt->Editor());
    });
    OnEnter(dtInvoiceDt->Editor(), [this] { FieldOrder::FocusIfAble(cmdGetPartyName); });
    SetTabChain({ txtChallanNo, txtInvoiceNo, dtInvoiceDt->Editor(), cmdGetPartyName, cmdGetFirmName,
        cmdClearFirm, MSHFlexGrid1, txtTakaDetails, MSHFlexGrid2, txtTripNo, txtRemarks, chkPmtRecd });

    connect(cmdGetPartyName, &QPushButton::clicked, this,
        [this] { GuardUi(LotReceipt::Title, [] { Lookup::Show(PartyKind); }); });
    connect(cmdGetFirmName, &QPushButton::clicked, this,
        [this] { GuardUi(LotReceipt::Title, [] { Lookup::Show(FirmKind); }); });
    connect(cmdClearFirm, &QPushButton::clicked, this, [this] {
        txtFirmCode->clear();
        txtFirmName->clear();
    });
    // The party of a receipt is chosen once: only a new receipt offers the choice.
    connect(txtPartyName, &QLineEdit::textChanged, this, [this] { PartyButtonFollowsSerial(); });
    Lookup::RegisterReturn(
        PartyKind, [this](const Lookup::Choice& c) { PartyChosen(c); }, this);
    Lookup::RegisterReturn(
        FirmKind, [this](const Lookup::Choice& c) { FirmChosen(c); }, this);
    Lookup::RegisterSkip(
        FirmKind, [this] { FieldOrder::FocusIfAble(txtTripNo); }, this);

    connect(cmdMakeBill, &QPushButton::clicked, this, [this] { MakeBill(); });

    protocol_->Open();
}

LotReceipt frmLotReceiveEntry::Document() const
{
    LotReceipt r;
    grids_->ReadHead(r);
    grids_->ReadInto(r);
    r.CurrentRow = MSHFlexGrid1->Row();
    return r;
}

void frmLotReceiveEntry::PartyButtonFollowsSerial()
{
    cmdGetPartyName->setEnabled(txtSrNo->text().trimmed().isEmpty());
}

void frmLotReceiveEntry::PartyChosen(const Lookup::Choice& choice)
{
    txtPartyCode->setText(choice.Code);
    txtPartyName->setText(choice.Name);
    cmdGetPartyName->setEnabled(false);
    grids_->PartyChosen();
}

void frmLotReceiveEntry::FirmChosen(const Lookup::Choice& choice)
{
    txtFirmCode->setText(choice.Code);
    txtFirmName->setText(choice.Name);
    FieldOrder::FocusIfAble(txtTripNo);
}

// The shared members.

bool frmLotReceiveEntry::ValidateGrid()
{
    return grids_->Lines().ValidateGrid();
}

void frmLotReceiveEntry::GridTotals()
{
    grids_->GridTotals();
}

void frmLotReceiveEntry::ClearGrid()
{
    grids_->ClearGrid();
}

bool frmLotReceiveEntry::HasUnsavedInput() const
{
    if (!protocol_->IsNewEntry())
        return false;
    for (const QLineEdit* b : { txtFirmName, txtPartyName, txtTripNo, txtRemarks })
        if (!b->text().trimmed().isEmpty())
            return true;
    return grids_->HasTypedLines();
}

// MasterFormHost

void frmLotReceiveEntry::ClearForNew()
{
    for (QLineEdit* b :
        { txtSrNo, txtPartyCode, txtPartyName, txtTripNo, txtRemarks, txtFirmCode, txtFirmName })
        b->clear();
    GuardUi(LotReceipt::Title, [this] {
        txtChallanNo->setText(LotReceipt::ProposedChallanNo(CompanyDb()));
        txtInvoiceNo->setText(LotReceipt::ProposedInvoiceNo(CompanyDb()));
    });
    dtInvoiceDt->SetValue(Clock::Today());
    chkPmtRecd->setChecked(false);
    grids_->NewDocument();
    PartyButtonFollowsSerial();
}

void frmLotReceiveEntry::ShowRecord(const Value& key)
{
    const auto r = LotReceipt::Load(CompanyDb(), key.ToInt());
    if (!r)
        return;
    grids_->ShowHead(*r);
    PartyButtonFollowsSerial();
    grids_->Show(*r);
}

void frmLotReceiveEntry::KeyBoxSet()
{
    PartyButtonFollowsSerial();
}

void frmLotReceiveEntry::AfterSave()
{
    // The current line's round with this receipt now stored.
    grids_->ShowLotBalance();
}

QWidget* frmLotReceiveEntry::FirstField()
{
    return txtChallanNo;
}

void frmLotReceiveEntry::ShowReports()
{
    // The lot receive reports, when the program has that window.
    ShowChildByName(ReportWindow);
}

void frmLotReceiveEntry::ButtonsChanged(bool addState)
{
    cmdMakeBill->setEnabled(!addState);
}

void frmLotReceiveEntry::MakeBill()
{
    GuardUi(ReceiptBilling::Title, [this] {
        // Only a stored receipt is billed: its bill names it when saved.
        const LotReceipt r = Document();
        const std::optional<int64_t> serial = r.StoredSerial();
        if (!serial)
            return;
        if (const auto refusal = ReceiptBilling::Refusal(
                CompanyDb(), ReceiptBilling::Receipt::Lot, *serial, txtTotJobAmt->text())) {
            MsgBox(*refusal, MsgButtons::Ok, MsgIcon::Information, ReceiptBilling::Title);
            return;
        }
        frmPurchaseEntry::MakeBill(ReceiptBilling::BillFrom(r));
    });
}
