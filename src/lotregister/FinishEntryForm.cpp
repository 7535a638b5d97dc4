/*
 * Builds the head and footer shared by the windows that take processed lots out of their rounds,
 * and links them to the grids. A window first calls MakeGrids, since nearly everything else here,
 * from HeadKeys to the shared members at the end, goes through grids_. From then on the head boxes
 * are shared state: the grids read and fill them, and the serial number box decides whether the
 * entry is new. Choosing the party leads into the lines, directly or by way of the firm, and the
 * finished taka grid leads back to the trip number.
 */
#include "lotregister/FinishEntryForm.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

FinishEntryForm::FinishEntryForm()
{
    txtFirmCode = Named(new QLineEdit(this), "txtFirmCode");
    // The code boxes are hidden but still hold data: FinishGrids::ReadHead takes the firm and
    // party codes from them when a document is read.
    txtFirmCode->hide();
    txtFirmName = Named(new QLineEdit(this), "txtFirmName");
    ShowOnly(txtFirmName);
    cmdGetFirmName = EnterButton(this, QStringLiteral("..."), "cmdGetFirmName");
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    txtInvoiceNo = Named(new QLineEdit(this), "txtInvoiceNo");
    dtInvoiceDt = new DatePicker(this);
    // HeadKeys ties this same message text to the date editor, so the two texts must be changed
    // together.
    DateInYear(dtInvoiceDt, QStringLiteral("Challan Date"), QStringLiteral("Date (Challan) Out Of Range..."));
    dtInvoiceDt->setObjectName(QStringLiteral("dtInvoiceDt"));
    txtPartyCode = Named(new QLineEdit(this), "txtPartyCode");
    txtPartyCode->hide();
    txtPartyName = Named(new QLineEdit(this), "txtPartyName");
    ShowOnly(txtPartyName);
    cmdGetPartyName = EnterButton(this, QStringLiteral("..."), "cmdGetPartyName");
    for (QPushButton* b : { cmdGetFirmName, cmdGetPartyName })
        b->setFixedWidth(Twips(450));

    txtTripNo = Named(new QLineEdit(this), "txtTripNo");
    txtTripNo->setAlignment(Qt::AlignRight);
    MakeKeyFilteredBox(txtTripNo, true);
    // A longer number would be stored as another one.
    txtTripNo->setMaxLength(MaxWholeDigits);
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    ShowOnly(txtSrNo);
    txtSrNo->setFixedWidth(Twips(1200));
    chkPmtRecd = new QCheckBox(QStringLiteral("Pa&yments Received"), this);
    chkPmtRecd->setObjectName(QStringLiteral("chkPmtRecd"));
}

MasterFormProtocol::Options FinishEntryForm::ProtocolOptions(const QString& title)
{
    MasterFormProtocol::Options o;
    o.Title = title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    return o;
}

void FinishEntryForm::MakeGrids(FinishGrids::Setup setup)
{
    setup.PartyCode = txtPartyCode;
    setup.SrNo = txtSrNo;
    setup.ChallanNo = txtChallanNo;
    // Where the keyboard goes once the taka grid is finished.
    setup.AfterTakas = txtTripNo;
    // The grids object is a QObject child of this form, so Qt deletes it with the form and nothing
    // here may delete it.
    grids_ = new FinishGrids(this, setup);
    // Copies only the box pointers, so the form and the grids name the same widgets. Until this
    // runs the form's own copies, such as MSHFlexGrid1, are null.
    FinishGridBoxes::operator=(*grids_);
    // The boxes are matched by position. Two line edits swapped here would still compile, and
    // ReadHead and ShowHead would then exchange their values.
    grids_->Head = { txtSrNo, txtFirmCode, txtFirmName, txtChallanNo, txtInvoiceNo, dtInvoiceDt, txtPartyCode,
        txtPartyName, txtTripNo, chkPmtRecd, txtRemarks };
}

void FinishEntryForm::HeadKeys(MasterFormProtocol& protocol)
{
    FieldOrder& keys = protocol.Keyboard();
    keys.SetEnterStep(txtTripNo, [this] { FieldOrder::FocusIfAble(txtRemarks); });
    // The protocol is held by reference, so it must live as long as this key step can run.
    keys.SetEnterStep(txtRemarks, [&protocol] { protocol.FocusSaveOrUpdate(); });
    // An invoice number of blanks counts as empty, and Enter then does not move on to the date.
    OnEnter(txtInvoiceNo, [this] {
        if (!txtInvoiceNo->text().trimmed().isEmpty())
            FieldOrder::FocusIfAble(dtInvoiceDt->Editor());
    });
    OnEnter(dtInvoiceDt->Editor(), [this] { FieldOrder::FocusIfAble(cmdGetPartyName); });
    // The boxes and line cells the rules' messages name.
    protocol.NameFields({ { QStringLiteral("Date (Challan) Out Of Range..."), dtInvoiceDt->Editor() },
        { QStringLiteral("Challan No. Not Entered..."), txtChallanNo },
        { QStringLiteral("This Challan No. Already Exists..."), txtChallanNo },
        { QStringLiteral("Firm Name Not Entered..."), cmdGetFirmName },
        { TooManyDigits(QStringLiteral("Firm Code")), cmdGetFirmName },
        { QStringLiteral("Party Not Entered..."), cmdGetPartyName },
        { TooManyDigits(QStringLiteral("Party Code")), cmdGetPartyName },
        { TooManyDigits(QStringLiteral("Trip No.")), txtTripNo } });
    using G = FinishGrids;
    // Lines() goes through grids_, so MakeGrids must have run before HeadKeys.
    protocol.NameCells(&Lines(),
        { { QStringLiteral("Transactions Not Entered..."), G::ColLotNo },
            { QStringLiteral("Lot No. Not Entered..."), G::ColLotNo },
            { QStringLiteral("This Lot No."), G::ColLotNo },
            { QStringLiteral("Item Not Entered..."), G::ColItemName },
            { QStringLiteral("Style Not Entered..."), G::ColJobName },
            { QStringLiteral("Lot Over Not Entered..."), G::ColOver },
            { QStringLiteral("Despatch"), G::ColFinishPics },
            { QStringLiteral("Receive Pics"), G::ColFinishPics },
            { QStringLiteral("FinishPics"), G::ColFinishPics },
            { QStringLiteral("WFinishPics"), G::ColWFinishPics },
            { QStringLiteral("DamagePics"), G::ColDamagePics } });
}

void FinishEntryForm::HeadLookups(
    const QString& title, const QString& partyKind, const QString& firmKind, Lookup::Handler firmChosen)
{
    // Title and list kind are captured by value because the click comes long after the caller's
    // strings may be gone.
    Connect(cmdGetFirmName, &QPushButton::clicked, this,
        [title, firmKind] { GuardUi(title, [&firmKind] { Lookup::Show(firmKind); }); });
    Connect(cmdGetPartyName, &QPushButton::clicked, this,
        [title, partyKind] { GuardUi(title, [&partyKind] { Lookup::Show(partyKind); }); });
    // This also fires when code sets the name, which is why PartyChosen disables the button only
    // after filling the boxes.
    Connect(txtPartyName, &QLineEdit::textChanged, this, [this] { PartyButtonFollowsSerial(); });
    Lookup::RegisterReturn(firmKind, std::move(firmChosen), this);
    Lookup::RegisterSkip(
        firmKind, [this] { FirmSkipped(); }, this);
    Lookup::RegisterReturn(
        partyKind, [this](const Lookup::Choice& c) { PartyChosen(c); }, this);
}

QGridLayout* FinishEntryForm::TripAndRemarks()
{
    auto* row = new QGridLayout;
    AddField(row, QStringLiteral("Trip No. :"), txtTripNo, 0, 0);
    AddField(row, QStringLiteral("Remarks :"), txtRemarks, 0, 2);
    row->setColumnStretch(3, 1);
    return row;
}

void FinishEntryForm::NewHead(const QString& headTable)
{
    // The challan and invoice numbers are left alone. Emptying the serial number is what makes the
    // grids treat the entry as new.
    for (QLineEdit* b :
        { txtSrNo, txtPartyCode, txtPartyName, txtTripNo, txtRemarks, txtFirmCode, txtFirmName })
        b->clear();
    dtInvoiceDt->SetValue(ProposedDate::ForDocument(
        State().Company, State().CompanyConnection, headTable, QStringLiteral("InvoiceDate")));
    chkPmtRecd->setChecked(false);
    grids_->NewDocument();
    // Called outright because clearing a party name that was already empty sends no change signal,
    // and the button could stay disabled.
    PartyButtonFollowsSerial();
}

void FinishEntryForm::ShowDocument(const FinishLines& document)
{
    // The head goes in before the lines: a change of the current line cell asks for the lot
    // balance, and that does nothing while the party code is empty.
    grids_->ShowHead(document);
    PartyButtonFollowsSerial();
    grids_->Show(document);
}

bool FinishEntryForm::HasTypedHead(std::initializer_list<const QLineEdit*> more) const
{
    // Blanks do not count as typed. The date, the payment tick and the challan and invoice numbers
    // are not looked at here; a window passes extra boxes in `more`.
    for (const QLineEdit* b : { txtFirmName, txtPartyName, txtTripNo, txtRemarks })
        if (!b->text().trimmed().isEmpty())
            return true;
    for (const QLineEdit* b : more)
        if (!b->text().trimmed().isEmpty())
            return true;
    return grids_->HasTypedLines();
}

void FinishEntryForm::PartyButtonFollowsSerial()
{
    // The same test as FinishGrids::IsNewEntry: serial "57" disables the button, an empty one
    // enables it.
    cmdGetPartyName->setEnabled(txtSrNo->text().trimmed().isEmpty());
}

void FinishEntryForm::PartyChosen(const Lookup::Choice& choice)
{
    txtPartyCode->setText(choice.Code);
    txtPartyName->setText(choice.Name);
    // Must follow the setText calls: on a new entry the changed name has just enabled the button
    // again.
    cmdGetPartyName->setEnabled(false);
    if (firmAfterParty_)
        FieldOrder::FocusIfAble(cmdGetFirmName);
    else
        grids_->BeginLines();
}

void FinishEntryForm::FirmSkipped()
{
    if (firmAfterParty_)
        grids_->BeginLines();
    else
        FieldOrder::FocusIfAble(txtTripNo);
}

// The shared members.

bool FinishEntryForm::ValidateGrid()
{
    // Asks the line editor only; the taka grid's totals are compared when its last row is
    // confirmed.
    return grids_->Lines().ValidateGrid();
}

void FinishEntryForm::GridTotals()
{
    grids_->GridTotals();
}

void FinishEntryForm::GridTotals2()
{
    // Also writes the number of takas into txtNoOfTakas, replacing the count shown for the current
    // line.
    grids_->GridTotals2();
}

void FinishEntryForm::ClearGrid()
{
    // Empties both grids, but not the boxes of the current line; NewHead clears those too, through
    // NewDocument.
    grids_->ClearGrid();
}

void FinishEntryForm::FillTheRowNo()
{
    grids_->FillTheRowNo();
}

void FinishEntryForm::FillTheRowNo2()
{
    grids_->FillTheRowNo2();
}

void FinishEntryForm::GridDimAndTitle2()
{
    grids_->GridDimAndTitle2();
}

void FinishEntryForm::LoadRecord2(const FinishLines& document)
{
    // Row 0 holds the headings, so three takas make four rows, and none still leaves two.
    grids_->LoadRecord2(document);
}

void FinishEntryForm::ShowLotBalance()
{
    // With no party, no lot number or no round found, the balance box keeps its earlier text.
    grids_->ShowLotBalance();
}

void FinishEntryForm::ParseTakaDetails()
{
    // Counts as typing even when called directly: the box's text overwrites the current line's
    // taka details.
    grids_->ParseTakaDetails();
}

void FinishEntryForm::ShowTakaDetails()
{
    // Does nothing when the box already holds the line's text, so the taka total is not worked out
    // again either.
    grids_->ShowTakaDetails();
}

void FinishEntryForm::MoveGridTextBox()
{
    grids_->MoveGridTextBox();
}

void FinishEntryForm::MoveTextBoxToNextCol()
{
    grids_->MoveTextBoxToNextCol();
}
