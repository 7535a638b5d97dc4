#include "lotregister/frmDygIIFmt1InvoiceEntry.h"

#include "bills/frmSaleEntry.h"
#include "common/FieldBinding.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "lotregister/DispatchBilling.h"
#include "lotregister/LotRules.h"
#include "lotregister/TakaDetails.h"
#include "lotregister/frmChallanPrintting.h"
#include "lotregister/frmInvoiceOther.h"
#include "lotregister/frmTransferPath.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

const QString Caption = QStringLiteral("Lot Register (Out) Entry");
const QString FirmKind = QStringLiteral("DygIIFmt1InvoiceEntryFirm");
const QString PartyKind = QStringLiteral("DygIIFmt1InvoiceEntryPartyName");
const QString LotKind = QStringLiteral("DygIIFmt1InvoiceEntryLotNo");
const QString ItemKind = QStringLiteral("DygIIFmt1InvoiceEntryItemName");
const QString JobKind = QStringLiteral("DygIIFmt1InvoiceEntryStyleName");
const QString BillingCompanyKind = QStringLiteral("LotOutCompanyName");
const QString ReportWindow = QStringLiteral("frmDygIIFmt1InvoiceEntryReport");

} // namespace

frmDygIIFmt1InvoiceEntry::frmDygIIFmt1InvoiceEntry()
{
    setObjectName(QStringLiteral("frmDygIIFmt1InvoiceEntry"));
    setWindowTitle(Caption);

    // Header.
    txtFirmCode = Named(new QLineEdit(this), "txtFirmCode");
    txtFirmCode->hide();
    txtFirmName = Named(new QLineEdit(this), "txtFirmName");
    ShowOnly(txtFirmName);
    cmdGetFirmName = EnterButton(this, QStringLiteral("..."), "cmdGetFirmName");
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    txtInvoiceNo = Named(new QLineEdit(this), "txtInvoiceNo");
    dtInvoiceDt = new DatePicker(this);
    dtInvoiceDt->setObjectName(QStringLiteral("dtInvoiceDt"));
    txtPartyCode = Named(new QLineEdit(this), "txtPartyCode");
    txtPartyCode->hide();
    txtPartyName = Named(new QLineEdit(this), "txtPartyName");
    ShowOnly(txtPartyName);
    cmdGetPartyName = EnterButton(this, QStringLiteral("..."), "cmdGetPartyName");
    txtTripNo = Named(new QLineEdit(this), "txtTripNo");
    txtTripNo->setAlignment(Qt::AlignRight);
    MakeKeyFilteredBox(txtTripNo, true);
    txtTripNo->setMaxLength(MaxWholeDigits);
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    keyBox_ = txtSrNo;
    ShowOnly(txtSrNo);
    chkPmtRecd = new QCheckBox(QStringLiteral("&Payments Received"), this);
    chkPmtRecd->setObjectName(QStringLiteral("chkPmtRecd"));
    chkPrintBig = new QCheckBox(QStringLiteral("&Print  1 of 2"), this);
    chkPrintBig->setObjectName(QStringLiteral("chkPrintBig"));
    txtBillDetail = Named(new QLineEdit(this), "txtBillDetail");
    ShowOnly(txtBillDetail);
    cmdClearBillDetails = EnterButton(this, QStringLiteral("&Clear"), "cmdClearBillDetails");

    // "Transaction Details": the line and taka grids with their boxes.
    FinishGrids::Setup g;
    g.Title = Dispatch::Title;
    g.LotKind = LotKind;
    g.ItemKind = ItemKind;
    g.JobKind = JobKind;
    g.JobCodeTitle = QStringLiteral("JobCode");
    g.JobNameTitle = QStringLiteral("JobName");
    g.IssuedColumn = QStringLiteral("InPics");
    g.GreyShort = QStringLiteral("Please Check Pics...");
    g.FinishShort = QStringLiteral("Please Check Desp. Pics...");
    g.BalanceCaption = QStringLiteral("Balance :");
    g.TotalsCaption = QStringLiteral("Totals :");
    g.PartyCode = txtPartyCode;
    g.SrNo = txtSrNo;
    g.ChallanNo = txtChallanNo;
    g.AfterTakas = txtTripNo;
    grids_ = new FinishGrids(this, g);
    FinishGridBoxes::operator=(*grids_);
    grids_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(CompanyDb()); };
    grids_->RoundBalance = [this](const QString& lotNo, int palti) -> std::optional<QString> {
        if (palti == 0)
            return std::nullopt;
        const auto balance
            = LotRules(CompanyDb())
                  .RoundBalance(lotNo, palti,
                      int64_t(
                          LeadingNumber(txtPartyCode->text()).ScaledTo(0, Rounding::Mode::HalfAwayFromZero)));
        if (!balance)
            return std::nullopt;
        return Rounding::FormatFixed(balance->Pending(), 2);
    };
    grids_->AfterLastLine = [this] { FieldOrder::FocusIfAble(txtTripNo); };

    // "Make Bill To Another Company".
    fraMakeBill = new QGroupBox(QStringLiteral("Make Bill To Another Company"), this);
    fraMakeBill->setObjectName(QStringLiteral("fraMakeBill"));
    txtCompanyName = Named(new QLineEdit(fraMakeBill), "txtCompanyName");
    ShowOnly(txtCompanyName);
    txtTransferToAnotherCmpPath = Named(new QLineEdit(fraMakeBill), "txtTransferToAnotherCmpPath");
    ShowOnly(txtTransferToAnotherCmpPath);
    cmdSelectTransferPath = EnterButton(fraMakeBill, QStringLiteral("..."), "cmdSelectTransferPath");
    cmdSelectTransferFolder
        = EnterButton(fraMakeBill, QStringLiteral("F&older..."), "cmdSelectTransferFolder");
    cmdClearTransferPath = EnterButton(fraMakeBill, QStringLiteral("&Clear"), "cmdClearTransferPath");
    cmdTransferUtilityToAnotherCmp
        = EnterButton(fraMakeBill, QStringLiteral("Make Bill"), "cmdTransferUtilityToAnotherCmp");
    cmdPrintBill = EnterButton(fraMakeBill, QStringLiteral("Print Bill"), "cmdPrintBill");

    grids_->Head = { txtSrNo, txtFirmCode, txtFirmName, txtChallanNo, txtInvoiceNo, dtInvoiceDt, txtPartyCode,
        txtPartyName, txtTripNo, chkPmtRecd, txtRemarks };

    MasterFormProtocol::Options o;
    o.Title = Dispatch::Title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    QWidget* buttonBox = MakeEntryProtocol(this, o);
    cmdInvoice = EnterButton(buttonBox, QStringLiteral("&Print"), "cmdInvoice");
    cmdMakeBill = EnterButton(buttonBox, QStringLiteral("&Make Bill"), "cmdMakeBill");

    // Layout: header, the frame of the lines and takas, trip and remarks, bill details, the
    // other company's frame, then the buttons.
    auto* header = new QGridLayout;
    AddField(header, QStringLiteral("Firm Name :"), BoxWithButtons(txtFirmName, { cmdGetFirmName }), 0, 0, 3);
    AddField(header, QStringLiteral("Sr No :"), txtSrNo, 0, 4);
    AddField(header, QStringLiteral("Challan No. :"), txtChallanNo, 1, 0);
    AddField(header, QStringLiteral("Invoice No. :"), txtInvoiceNo, 1, 2);
    AddField(header, QStringLiteral("Challan Date :"), dtInvoiceDt, 1, 4);
    AddField(
        header, QStringLiteral("Party Name :"), BoxWithButtons(txtPartyName, { cmdGetPartyName }), 2, 0, 3);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkPmtRecd);
    checks->addWidget(chkPrintBig);
    header->addLayout(checks, 2, 4, 1, 2);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    for (QWidget* w : { static_cast<QWidget*>(cmdGetFirmName), static_cast<QWidget*>(cmdGetPartyName) })
        w->setFixedWidth(Twips(450));
    txtSrNo->setFixedWidth(Twips(1200));

    auto* footer = new QGridLayout;
    AddField(footer, QStringLiteral("Trip No. :"), txtTripNo, 0, 0);
    AddField(footer, QStringLiteral("Remarks :"), txtRemarks, 0, 2);
    AddField(footer, QStringLiteral("Bill Details : "),
        BoxWithButtons(txtBillDetail, { cmdClearBillDetails }), 1, 0, 3);
    footer->setColumnStretch(3, 1);
    txtTripNo->setFixedWidth(Twips(1000));

    auto* other = new QGridLayout(fraMakeBill);
    other->addWidget(new QLabel(QStringLiteral("Billing Name :"), fraMakeBill), 0, 0, Qt::AlignRight);
    other->addWidget(txtCompanyName, 0, 1);
    auto* choose = new QHBoxLayout;
    choose->addWidget(cmdSelectTransferPath);
    choose->addWidget(cmdSelectTransferFolder);
    other->addLayout(choose, 0, 2);
    other->addWidget(cmdClearTransferPath, 0, 3);
    other->addWidget(txtTransferToAnotherCmpPath, 1, 0, 1, 2);
    other->addWidget(cmdTransferUtilityToAnotherCmp, 1, 2);
    other->addWidget(cmdPrintBill, 1, 3);
    other->setColumnStretch(1, 1);
    cmdSelectTransferPath->setFixedWidth(Twips(450));

    using P = MasterFormProtocol;
    QGridLayout* actions = EntryButtonGrid(buttonBox, *protocol_, 5);
    actions->addWidget(cmdInvoice, 1, 2);
    actions->addWidget(cmdMakeBill, 1, 3);
    actions->addWidget(protocol_->cmdExit, 1, 4);

    auto* lower = new QHBoxLayout;
    lower->addLayout(footer, 1);
    lower->addWidget(fraMakeBill, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(grids_->Frame, 1);
    page->addLayout(lower);
    page->addWidget(buttonBox);

    // The keyboard path: firm, challan number, date, party, the lines, trip number, remarks,
    // then Save (else Update).
    FieldOrder& keys = protocol_->Keyboard();
    keys.Highlight(cmdGetFirmName);
    keys.Highlight(cmdGetPartyName);
    keys.Highlight(txtTakaDetails);
    keys.SetEnterStep(txtChallanNo, [this] {
        if (txtChallanNo->text().trimmed().isEmpty())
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
    SetTabChain({ cmdGetFirmName, txtChallanNo, txtInvoiceNo, dtInvoiceDt->Editor(), cmdGetPartyName,
        txtTripNo, txtRemarks });

    connect(cmdGetFirmName, &QPushButton::clicked, this,
        [this] { GuardUi(Dispatch::Title, [] { Lookup::Show(FirmKind); }); });
    connect(cmdGetPartyName, &QPushButton::clicked, this,
        [this] { GuardUi(Dispatch::Title, [] { Lookup::Show(PartyKind); }); });
    connect(cmdClearBillDetails, &QPushButton::clicked, txtBillDetail, &QLineEdit::clear);
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { PrintChallan(); });
    connect(cmdMakeBill, &QPushButton::clicked, this, [this] { MakeBill(); });
    connect(cmdSelectTransferPath, &QPushButton::clicked, this, [this] {
        // The billing company is chosen for a dispatch shown.
        if (txtSrNo->text().trimmed().isEmpty())
            return;
        GuardUi(Dispatch::Title, [] { Lookup::Show(BillingCompanyKind); });
    });
    connect(cmdSelectTransferFolder, &QPushButton::clicked, this, [this] {
        if (txtSrNo->text().trimmed().isEmpty())
            return;
        frmTransferPath picker(window());
        if (picker.exec() == QDialog::Accepted)
            FieldOrder::FocusIfAble(cmdTransferUtilityToAnotherCmp);
    });
    connect(cmdClearTransferPath, &QPushButton::clicked, txtCompanyName, &QLineEdit::clear);
    connect(
        cmdTransferUtilityToAnotherCmp, &QPushButton::clicked, this, [this] { MakeBillInOtherCompany(); });
    connect(cmdPrintBill, &QPushButton::clicked, this, [this] { PrintBillInOtherCompany(); });
    // The party of a dispatch is chosen once: only a new dispatch offers the choice.
    connect(txtPartyName, &QLineEdit::textChanged, this, [this] { PartyButtonFollowsSerial(); });
    Lookup::RegisterReturn(
        FirmKind, [this](const Lookup::Choice& c) { FirmChosen(c); }, this);
    Lookup::RegisterSkip(
        FirmKind, [this] { FirmSkipped(); }, this);
    Lookup::RegisterReturn(
        PartyKind, [this](const Lookup::Choice& c) { PartyChosen(c); }, this);
    Lookup::RegisterReturn(
        BillingCompanyKind, [this](const Lookup::Choice& c) { BillingCompanyChosen(c); }, this);

    protocol_->Open();
}

Dispatch frmDygIIFmt1InvoiceEntry::Document() const
{
    Dispatch d;
    grids_->ReadHead(d);
    d.BillDetails = txtBillDetail->text();
    grids_->ReadInto(d);
    return d;
}

void frmDygIIFmt1InvoiceEntry::PartyButtonFollowsSerial()
{
    cmdGetPartyName->setEnabled(txtSrNo->text().trimmed().isEmpty());
}

void frmDygIIFmt1InvoiceEntry::FirmChosen(const Lookup::Choice& choice)
{
    txtFirmCode->setText(choice.Code);
    txtFirmName->setText(choice.Name);
    txtChallanNo->setText(choice.Text(QStringLiteral("FirmCode")));
    GuardUi(Dispatch::Title, [this] { AutoChallanNo(); });
    FieldOrder::FocusIfAble(txtChallanNo);
}

void frmDygIIFmt1InvoiceEntry::FirmSkipped()
{
    FieldOrder::FocusIfAble(txtTripNo);
}

void frmDygIIFmt1InvoiceEntry::AutoChallanNo()
{
    txtChallanNo->setText(Document().ProposedChallanNo(CompanyDb()));
}

void frmDygIIFmt1InvoiceEntry::PartyChosen(const Lookup::Choice& choice)
{
    txtPartyCode->setText(choice.Code);
    txtPartyName->setText(choice.Name);
    cmdGetPartyName->setEnabled(false);
    grids_->PartyChosen();
}

void frmDygIIFmt1InvoiceEntry::PrintChallan()
{
    GuardUi(Dispatch::Title, [this] {
        State().Params.PrintFirmCode
            = int(LeadingNumber(txtFirmCode->text()).ScaledTo(0, Rounding::Mode::HalfAwayFromZero));
        frmChallanPrintting::PrintChallan(txtSrNo->text());
    });
}

void frmDygIIFmt1InvoiceEntry::MakeBill()
{
    GuardUi(Dispatch::Title, [this] {
        if (txtChallanNo->text().trimmed().isEmpty()) {
            MsgBox(DispatchBilling::NoChallan, MsgButtons::Ok, MsgIcon::Information,
                DispatchBilling::MakeBillTitle);
            return;
        }
        const Dispatch d = Document();
        const QString details = DispatchBilling::BillDetailsText(d);
        // An unsaved bill the user keeps in the bill window stops the making.
        if (!frmSaleEntry::OpenPrefilled(DispatchBilling::PrefillOf(CompanyDb(), d, details)))
            return;
        ShowBillDetails(details);
    });
}

// The bill details are longer than their box: show them from the company name on.
void frmDygIIFmt1InvoiceEntry::ShowBillDetails(const QString& text)
{
    txtBillDetail->setText(text);
    txtBillDetail->setCursorPosition(0);
}

void frmDygIIFmt1InvoiceEntry::MakeBillInOtherCompany()
{
    GuardUi(DispatchBilling::TransferTitle, [this] {
        const DispatchBilling::Outcome o
            = DispatchBilling::MakeBillInOtherCompany(CompanyDb(), Document(), billingFolder_);
        if (!o.Made()) {
            MsgBox(o.Refusal->Text, MsgButtons::Ok, o.Refusal->Icon, o.Refusal->Title);
            return;
        }
        ShowBillDetails(o.BillDetails);
        MsgBox(DispatchBilling::Done, MsgButtons::Ok, MsgIcon::Information, DispatchBilling::DoneTitle);
        if (txtFirmName->text().trimmed().isEmpty())
            return;
        if (MsgBox(QStringLiteral("Want Bill Print?"), MsgButtons::YesNo, MsgIcon::Question,
                QStringLiteral("Print Sale Bill"), 2)
            == MsgResult::Yes)
            frmInvoiceOther::PrintBill(QString::number(o.SrNo));
    });
}

void frmDygIIFmt1InvoiceEntry::PrintBillInOtherCompany()
{
    GuardUi(DispatchBilling::PrintBillTitle, [this] {
        const DispatchBilling::Found f = DispatchBilling::FindBillInOtherCompany(Document(), billingFolder_);
        if (f.Refusal) {
            MsgBox(f.Refusal->Text, MsgButtons::Ok, f.Refusal->Icon, f.Refusal->Title);
            return;
        }
        if (f.SrNo)
            frmInvoiceOther::PrintBill(QString::number(*f.SrNo));
    });
}

void frmDygIIFmt1InvoiceEntry::SetBillingCompany(const QString& folderName, const QString& companyName)
{
    billingFolder_ = folderName.trimmed();
    txtTransferToAnotherCmpPath->setText(DispatchBilling::ShownPath(billingFolder_));
    txtCompanyName->setText(companyName);
}

void frmDygIIFmt1InvoiceEntry::BillingCompanyChosen(const Lookup::Choice& choice)
{
    SetBillingCompany(choice.Code, choice.Name);
    FieldOrder::FocusIfAble(cmdTransferUtilityToAnotherCmp);
}

// The shared members.

bool frmDygIIFmt1InvoiceEntry::ValidateGrid()
{
    return grids_->Lines().ValidateGrid();
}

void frmDygIIFmt1InvoiceEntry::GridTotals()
{
    grids_->GridTotals();
}

void frmDygIIFmt1InvoiceEntry::GridTotals2()
{
    grids_->GridTotals2();
}

void frmDygIIFmt1InvoiceEntry::ClearGrid()
{
    grids_->ClearGrid();
}

void frmDygIIFmt1InvoiceEntry::FillTheRowNo()
{
    grids_->FillTheRowNo();
}

void frmDygIIFmt1InvoiceEntry::FillTheRowNo2()
{
    grids_->FillTheRowNo2();
}

void frmDygIIFmt1InvoiceEntry::GridDimAndTitle2()
{
    grids_->GridDimAndTitle2();
}

void frmDygIIFmt1InvoiceEntry::LoadRecord2(const Dispatch& d)
{
    grids_->LoadRecord2(d);
}

void frmDygIIFmt1InvoiceEntry::ShowLotBalance()
{
    grids_->ShowLotBalance();
}

void frmDygIIFmt1InvoiceEntry::ParseTakaDetails()
{
    grids_->ParseTakaDetails();
}

void frmDygIIFmt1InvoiceEntry::ShowTakaDetails()
{
    grids_->ShowTakaDetails();
}

void frmDygIIFmt1InvoiceEntry::MoveGridTextBox()
{
    grids_->MoveGridTextBox();
}

void frmDygIIFmt1InvoiceEntry::MoveTextBoxToNextCol()
{
    grids_->MoveTextBoxToNextCol();
}

bool frmDygIIFmt1InvoiceEntry::HasUnsavedInput() const
{
    if (!protocol_->IsNewEntry())
        return false;
    for (const QLineEdit* b : { txtFirmName, txtChallanNo, txtPartyName, txtTripNo, txtRemarks })
        if (!b->text().trimmed().isEmpty())
            return true;
    return grids_->HasTypedLines();
}

// MasterFormHost

void frmDygIIFmt1InvoiceEntry::ClearForNew()
{
    chkPmtRecd->setChecked(false);
    dtInvoiceDt->SetValue(Clock::Today());
    grids_->NewDocument();
    // The invoice number and the billing company's boxes keep their text.
    for (QLineEdit* b : { txtSrNo, txtChallanNo, txtPartyCode, txtPartyName, txtTripNo, txtRemarks,
             txtFirmCode, txtFirmName, txtBillDetail })
        b->clear();
    PartyButtonFollowsSerial();
}

void frmDygIIFmt1InvoiceEntry::ShowRecord(const Value& key)
{
    const auto d = Dispatch::Load(CompanyDb(), key.ToInt());
    if (!d)
        return;
    grids_->ShowHead(*d);
    ShowBillDetails(d->BillDetails);
    PartyButtonFollowsSerial();

    grids_->Show(*d);
}

void frmDygIIFmt1InvoiceEntry::KeyBoxSet()
{
    PartyButtonFollowsSerial();
}

void frmDygIIFmt1InvoiceEntry::AfterSave()
{
    // The current line's round with this dispatch now stored.
    grids_->ShowLotBalance();
}

void frmDygIIFmt1InvoiceEntry::ButtonsChanged(bool addState)
{
    for (QPushButton* b : { cmdInvoice, cmdMakeBill, cmdSelectTransferPath, cmdSelectTransferFolder,
             cmdTransferUtilityToAnotherCmp, cmdPrintBill })
        b->setEnabled(!addState);
}

QWidget* frmDygIIFmt1InvoiceEntry::FirstField()
{
    return cmdGetFirmName;
}

void frmDygIIFmt1InvoiceEntry::ShowReports()
{
    // The lot register out entry reports, when the program has that window.
    ShowChildByName(ReportWindow);
}
