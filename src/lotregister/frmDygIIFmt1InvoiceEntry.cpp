/*
 * Builds and runs the entry window for dispatches, and starts their challans and bills. Document()
 * reads the boxes and grids into a Dispatch, and ShowRecord goes the other way, from the database
 * to the screen; shown_ keeps the stamp of the stored rows, which Shown() adds for the billing
 * calls. protocol_ handles the states of the entry and works with the form host functions near the
 * end. billingFolder_ carries the company chosen in the frame to the two actions that deal with
 * another company's bill.
 */
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"

#include "bills/frmSaleEntry.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/ProposedText.h"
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

const QString InvoiceEntryCaption = QStringLiteral("Lot Register (Out) Entry");
const QString FirmKind = QStringLiteral("DygIIFmt1InvoiceEntryFirm");
const QString PartyKind = QStringLiteral("DygIIFmt1InvoiceEntryPartyName");
const QString LotKind = QStringLiteral("DygIIFmt1InvoiceEntryLotNo");
const QString ItemKind = QStringLiteral("DygIIFmt1InvoiceEntryItemName");
const QString JobKind = QStringLiteral("DygIIFmt1InvoiceEntryStyleName");
// This kind is used twice, to show the list and to register who receives its answer, and both have
// to name the same text for the choice to arrive at BillingCompanyChosen.
const QString BillingCompanyKind = QStringLiteral("LotOutCompanyName");
const QString ReportWindow = QStringLiteral("frmDygIIFmt1InvoiceEntryReport");

} // namespace

// The order of the steps matters: the boxes and grids come first, then the protocol that supplies
// the button box, then the layouts that place them all, then the keyboard path and the signals.
// The entry is opened only at the very end.
frmDygIIFmt1InvoiceEntry::frmDygIIFmt1InvoiceEntry()
{
    setObjectName(QStringLiteral("frmDygIIFmt1InvoiceEntry"));
    setWindowTitle(InvoiceEntryCaption);

    keyBox_ = txtSrNo;
    chkPrintBig = new QCheckBox(QStringLiteral("Print  &1 of 2"), this);
    chkPrintBig->setObjectName(QStringLiteral("chkPrintBig"));
    txtBillDetail = Named(new QLineEdit(this), "txtBillDetail");
    ShowOnly(txtBillDetail);
    lblBillGone = new QLabel(this);
    lblBillGone->setObjectName(QStringLiteral("lblBillGone"));
    lblBillGone->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblBillGone->hide();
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
    MakeGrids(g);
    // The rules are checked on a Dispatch read from the screen at the moment of the call, so they
    // see the grids as they are then and not as they were when the window was built.
    grids_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(CompanyDb()); };
    // Answers the balance text of a lot round for the party in the head, read at each call. No
    // value means there is no balance to tell: either the round number is still 0 or LotRules
    // finds none for this lot, round and party.
    grids_->RoundBalance = [this](const QString& lotNo, int palti) -> std::optional<QString> {
        if (palti == 0)
            return std::nullopt;
        const auto balance
            = LotRules(CompanyDb()).RoundBalance(lotNo, palti, LeadingWhole(txtPartyCode->text()));
        if (!balance)
            return std::nullopt;
        return FormatAtLeast(balance->Pending(), 2); // the whole balance: "Y" in Over takes it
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
    cmdClearTransferPath = EnterButton(fraMakeBill, QStringLiteral("Cl&ear"), "cmdClearTransferPath");
    cmdTransferUtilityToAnotherCmp
        = EnterButton(fraMakeBill, QStringLiteral("Ma&ke Bill"), "cmdTransferUtilityToAnotherCmp");
    cmdPrintBill = EnterButton(fraMakeBill, QStringLiteral("Print &Bill"), "cmdPrintBill");

    // protocol_ is used from here on, so nothing above may depend on it. Buttons made with
    // buttonBox as their parent stand beside the protocol's own buttons.
    QWidget* buttonBox = MakeEntryProtocol(this, ProtocolOptions(Dispatch::Title));
    // The billing company and the print layout are chosen for the bills, not stored with the
    // dispatch.
    for (QWidget* tool : { static_cast<QWidget*>(txtCompanyName),
             static_cast<QWidget*>(txtTransferToAnotherCmpPath), static_cast<QWidget*>(chkPrintBig) })
        protocol_->LeaveOut(tool);
    cmdInvoice = EnterButton(buttonBox, QStringLiteral("Pr&int"), "cmdInvoice");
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

    QGridLayout* footer = TripAndRemarks();
    AddField(footer, QStringLiteral("Bill Details : "),
        BoxWithButtons(txtBillDetail, { cmdClearBillDetails }), 1, 0, 3);
    footer->addWidget(lblBillGone, 2, 1, 1, 3);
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
    HeadKeys(*protocol_);
    // Enter on an empty challan number does nothing more here, so the keys stay in the box. With a
    // number, the step goes straight to the date and passes over the invoice number, which has
    // just been proposed from the challan number; Tab still stops there.
    protocol_->Keyboard().SetEnterStep(txtChallanNo, [this] {
        if (txtChallanNo->text().trimmed().isEmpty())
            return;
        // Proposed: an invoice number typed stays.
        Propose(txtInvoiceNo, txtChallanNo->text());
        FieldOrder::FocusIfAble(dtInvoiceDt->Editor());
    });
    // The lines stand between the head and the footer, for Tab as on screen.
    SetTabChain({ cmdGetFirmName, txtChallanNo, txtInvoiceNo, dtInvoiceDt->Editor(), cmdGetPartyName,
        MSHFlexGrid1, txtTakaDetails, MSHFlexGrid2, txtTripNo, txtRemarks });

    HeadLookups(Dispatch::Title, PartyKind, FirmKind, [this](const Lookup::Choice& c) { FirmChosen(c); });
    connect(cmdClearBillDetails, &QPushButton::clicked, txtBillDetail, &QLineEdit::clear);
    Connect(cmdInvoice, &QPushButton::clicked, this, [this] { PrintChallan(); });
    Connect(cmdMakeBill, &QPushButton::clicked, this, [this] { MakeBill(); });
    // Back from the bill, the keys are where they were before Alt+M.
    KeysBackAfterOpening(this, cmdMakeBill);
    Connect(cmdSelectTransferPath, &QPushButton::clicked, this, [this] {
        // The billing company is chosen for a dispatch shown.
        if (txtSrNo->text().trimmed().isEmpty())
            return;
        GuardUi(Dispatch::Title, [] { Lookup::Show(BillingCompanyKind); });
    });
    Connect(cmdSelectTransferFolder, &QPushButton::clicked, this, [this] {
        if (txtSrNo->text().trimmed().isEmpty())
            return;
        // The dialog runs to its end inside this handler. Its choice is not read here; acceptance
        // only moves the keys on to the button that makes the bill.
        frmTransferPath picker(window());
        if (picker.exec() == QDialog::Accepted)
            FieldOrder::FocusIfAble(cmdTransferUtilityToAnotherCmp);
    });
    connect(cmdClearTransferPath, &QPushButton::clicked, txtCompanyName, &QLineEdit::clear);
    Connect(
        cmdTransferUtilityToAnotherCmp, &QPushButton::clicked, this, [this] { MakeBillInOtherCompany(); });
    Connect(cmdPrintBill, &QPushButton::clicked, this, [this] { PrintBillInOtherCompany(); });
    // The window itself is passed along with the callback, since the lambda holds a bare pointer
    // to it and is of use only while the window lives.
    Lookup::RegisterReturn(
        BillingCompanyKind, [this](const Lookup::Choice& c) { BillingCompanyChosen(c); }, this);

    // ClearForNew, ShowRecord and ButtonsChanged use boxes, grids and buttons made above, so
    // opening the entry has to stay the last step.
    protocol_->Open();
}

// Reads only what is on screen. Stored is not filled in here, so code that must know which stored
// rows the screen came from takes Shown() instead.
Dispatch frmDygIIFmt1InvoiceEntry::Document() const
{
    Dispatch d;
    grids_->ReadHead(d);
    d.BillDetails = txtBillDetail->text();
    grids_->ReadInto(d);
    return d;
}

// shown_ is set by ShowRecord and emptied by ClearForNew. The stamp lets the billing code tell
// whether the dispatch was changed or deleted elsewhere since it was shown.
Dispatch frmDygIIFmt1InvoiceEntry::Shown() const
{
    Dispatch d = Document();
    d.Stored = shown_;
    return d;
}

void frmDygIIFmt1InvoiceEntry::FirmChosen(const Lookup::Choice& choice)
{
    // The firm goes into its boxes before the number is asked for, because AutoChallanNo builds
    // its proposal from a Document() read back from the screen. Propose answers whether its text
    // was taken; when it was not, the number is left alone and only the focus moves.
    txtFirmCode->setText(choice.Code);
    txtFirmName->setText(choice.Name);
    // The firm's prefix and its next number are a proposal: a challan number typed stays.
    if (Propose(txtChallanNo, choice.Text(QStringLiteral("FirmCode"))))
        GuardUi(Dispatch::Title, [this] { AutoChallanNo(); });
    FieldOrder::FocusIfAble(txtChallanNo);
}

// Replaces the prefix in the box with the full proposal, so it should be called only while the box
// holds a proposal and not a number the user typed.
void frmDygIIFmt1InvoiceEntry::AutoChallanNo()
{
    txtChallanNo->setText(Document().ProposedChallanNo(CompanyDb()));
}

void frmDygIIFmt1InvoiceEntry::PrintChallan()
{
    // The dispatch shown, as it is stored, or nothing.
    GuardUi(Dispatch::Title, [this] {
        protocol_->ActOnStored([this] {
            // The firm code travels through the shared parameters and not as an argument. It has
            // to be set before the print window is called, because that window reads it for the
            // letterhead and sets it to 0 when done.
            State().Params.PrintFirmCode = LeadingWhole(txtFirmCode->text());
            frmChallanPrintting::PrintChallan(txtSrNo->text());
        });
    });
}

// Passes through three gates in turn: a challan number must be there, the dispatch must be
// billable as shown, and the bill window must take the new bill. The details appear in the box
// only when all three are passed.
void frmDygIIFmt1InvoiceEntry::MakeBill()
{
    GuardUi(Dispatch::Title, [this] {
        if (txtChallanNo->text().trimmed().isEmpty()) {
            MsgBox(DispatchBilling::NoChallan, MsgButtons::Ok, MsgIcon::Information,
                DispatchBilling::MakeBillTitle);
            return;
        }
        // Shown() and not Document() is passed, so that the stamp of the stored rows goes along
        // with what is on screen.
        const DispatchBilling::Prefilled made = DispatchBilling::PrefillOfShown(CompanyDb(), Shown());
        if (made.Refusal) {
            protocol_->TellRefusal(made.Refusal->Text, made.Refusal->Icon, made.Refusal->Title);
            return;
        }
        // An unsaved bill the user keeps in the bill window stops the making.
        if (!frmSaleEntry::OpenPrefilled(made.Bill))
            return;
        // This only fills the box. The dispatch records its bill later, when the user saves that
        // bill in its own window.
        ShowBillDetails(made.BillDetails);
    });
}

// The bill details are longer than their box: show them from the company name on.
void frmDygIIFmt1InvoiceEntry::ShowBillDetails(const QString& text, const QString& gone)
{
    txtBillDetail->setText(text);
    txtBillDetail->setCursorPosition(0);
    lblBillGone->setText(gone);
    // The label follows its text: an empty gone, which is also the default, hides it, so a call
    // without it clears the notice of the dispatch shown before.
    lblBillGone->setVisible(!gone.isEmpty());
}

// Here the bill is written at once, with no window in between for the user to complete it. By the
// time the message appears the bill exists, so answering No to the print question, or having no
// firm name, only skips the printing.
void frmDygIIFmt1InvoiceEntry::MakeBillInOtherCompany()
{
    GuardUi(DispatchBilling::TransferTitle, [this] {
        const DispatchBilling::Outcome o = DispatchBilling::MakeBillInOtherCompany(
            CompanyDb(), State().Company, State().CompanyName, CompanyListOrOpen(), Shown(), billingFolder_);
        if (!o.Made()) {
            protocol_->TellRefusal(o.Refusal->Text, o.Refusal->Icon, o.Refusal->Title);
            return;
        }
        ShowBillDetails(o.BillDetails);
        MsgBox(DispatchBilling::Done, MsgButtons::Ok, MsgIcon::Information, DispatchBilling::DoneTitle);
        if (txtFirmName->text().trimmed().isEmpty())
            return;
        // The bill is printed by the serial number it was given in the other company, not by the
        // number of this dispatch.
        if (MsgBox(QStringLiteral("Want Bill Print?"), MsgButtons::YesNo, MsgIcon::Question,
                QStringLiteral("Print Sale Bill"), 2)
            == MsgResult::Yes)
            frmInvoiceOther::PrintBill(QString::number(o.SrNo));
    });
}

void frmDygIIFmt1InvoiceEntry::PrintBillInOtherCompany()
{
    GuardUi(DispatchBilling::PrintBillTitle, [this] {
        const DispatchBilling::Found f = DispatchBilling::FindBillInOtherCompany(
            CompanyDb(), CompanyListOrOpen(), Shown(), billingFolder_, State().Company.CompanyFolderName);
        if (f.Refusal) {
            // A dispatch changed or deleted elsewhere is left as a write's refusal leaves it.
            protocol_->TellRefusal(f.Refusal->Text, f.Refusal->Icon, f.Refusal->Title);
            return;
        }
        // With neither a refusal nor a serial number nothing is printed, which is why SrNo is
        // tested before it is read.
        if (f.SrNo)
            frmInvoiceOther::PrintBill(QString::number(*f.SrNo));
    });
}

// The folder, the path made from it and the name are set together so that the frame shows the
// company the bill goes to. The path box is for show; the billing calls are given billingFolder_.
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

// Only a new entry can count as unsaved here; a stored dispatch that was changed on screen answers
// false.
bool frmDygIIFmt1InvoiceEntry::HasUnsavedInput() const
{
    return protocol_->IsNewEntry() && HasTypedHead({ txtChallanNo });
}

// MasterFormHost

void frmDygIIFmt1InvoiceEntry::ClearForNew()
{
    // The stamp is emptied with the screen, or Shown() would pair the new entry with the rows of
    // the dispatch shown before.
    shown_ = {};
    NewHead(QStringLiteral("tbl_DygIIFmt1InvoiceMan"));
    // The invoice number and the billing company's boxes keep their text.
    txtChallanNo->clear();
    // The empty text also hides the notice about a deleted bill, through the default of the second
    // argument.
    ShowBillDetails({});
}

void frmDygIIFmt1InvoiceEntry::ClearGone()
{
    // The invoice number New keeps is the gone dispatch's.
    txtInvoiceNo->clear();
}

// A key that finds no dispatch leaves the screen and shown_ untouched, so the two still belong
// together. Otherwise the stamp and the document are taken from the same load.
void frmDygIIFmt1InvoiceEntry::ShowRecord(const Value& key)
{
    const auto d = Dispatch::Load(CompanyDb(), key.ToInt());
    if (!d)
        return;
    shown_ = d->Stored;
    ShowDocument(*d);
    // A bill deleted in another company leaves its details here: the dispatch says it is gone.
    QString gone;
    // The company list is needed only for a dispatch whose bill lies in another company's folder,
    // so other dispatches are shown without opening it.
    if (!d->BillFolder.isEmpty()) {
        try {
            gone = DispatchBilling::BillGoneText(CompanyListOrOpen(), *d);
        } catch (const DbError&) {
            // The list cannot be read now: nothing is said of the bill.
        }
    }
    ShowBillDetails(d->BillDetails, gone);
}

void frmDygIIFmt1InvoiceEntry::KeyBoxSet()
{
    PartyButtonFollowsSerial();
}

void frmDygIIFmt1InvoiceEntry::AfterSave()
{
    // The current line's round and takas with this dispatch now stored.
    grids_->ShowStoredLine();
}

void frmDygIIFmt1InvoiceEntry::ButtonsChanged(bool addState)
{
    // These actions need a dispatch that is stored, so they are off while a new one is being
    // added. A new button that prints or bills the shown dispatch belongs in this list.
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
