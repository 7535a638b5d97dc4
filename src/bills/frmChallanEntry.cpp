/*
 * Enters purchase challans in a window put together from the pieces of its base class. The header
 * and tab pages are built first, then rules, keys and lookups are tied to their boxes, and the
 * records are opened last. For a save, CurrentChallan reads the boxes into a PurchaseChallan that
 * hold_ keeps, and the rule check and both writes take the challan from there, so that what was
 * checked is what gets written. shown_ carries the stored state from one write to the next.
 */
#include "bills/frmChallanEntry.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Purchase Entry");

} // namespace

frmChallanEntry::frmChallanEntry()
    : PurchaseEntryWindow({ Title, PurchaseChallan::Store, QString(), true })
{
    setObjectName(QStringLiteral("frmChallanEntry"));
    setWindowTitle(Title);

    auto* root = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    BuildHeader(header);
    root->addWidget(header);
    AddTabs(root,
        { { QStringLiteral("Ite&m Details"),
              [this] {
                  return BuildLinesPage({ QStringLiteral("Name :"), true, 120, QString(), 90 });
              } },
            { QStringLiteral("&Other Tax Details"), [this] { return BuildTaxPage(); } },
            { QStringLiteral("Transporter Deta&ils"), [this] { return BuildTransporterPage(); } } });
    using P = MasterFormProtocol;
    // Twelve buttons in one row still fit the main window's width.
    AddButtonRow(root, { P::New, P::Save, P::Update, P::Delete, P::Refresh }, 72);

    // SetUpBoxes and SetUpKeyboard use boxes from the header and from the tab pages, so both must
    // follow the building of those parts.
    SetUpBoxes();
    SetUpKeyboard();
    NameRuleFields({});
    SetUpLineLookups(QStringLiteral("ChallanEntry"));

    lblTitle->setText(Title);
    txtType->setText(PurchaseChallan::ChallanType);
    OpenBills();
}

frmChallanEntry::~frmChallanEntry() = default;

void frmChallanEntry::BuildHeader(QWidget* page)
{
    auto* g = new QGridLayout(page);
    g->setContentsMargins(0, 0, 0, 0);
    lblTitle = TitleLabel(page);
    g->addWidget(lblTitle, 0, 0, 1, 10);

    // The challan's own fields first, so that Tab runs number, date, party, agent.
    auto* own = new QHBoxLayout;
    auto field = [&](const QString& caption, QWidget* box) {
        own->addWidget(Caption(page, caption));
        own->addWidget(box);
    };
    txtSrNo = Box(page, "txtSrNo", false);
    txtType = Box(page, "txtType", false);
    txtBillNo = Box(page, "txtBillNo");
    txtBillNo->setMaxLength(50);
    dtBillDt = Date(page, "dtBillDt");
    // The challan date is held to the year and has its own message for a date outside it, while
    // the hidden order date further down accepts any date.
    DateInYear(dtBillDt, QStringLiteral("Challan Date"), QStringLiteral("Challan Date Out Of Range..."));
    for (QLineEdit* b : { txtSrNo, txtType })
        b->setFixedWidth(70);
    txtBillNo->setFixedWidth(140);
    field(QStringLiteral("Serial Number :"), txtSrNo);
    field(QStringLiteral("Type :"), txtType);
    own->addSpacing(20);
    field(QStringLiteral("Challan No. :"), txtBillNo);
    field(QStringLiteral("Date:"), dtBillDt);
    own->addStretch(1);
    g->addLayout(own, 1, 0, 1, 7);

    g->addWidget(Caption(page, QStringLiteral("Current Balance :")), 2, 5, 1, 2, Qt::AlignLeft);
    AccountRow(g, 3, Caption(page, QStringLiteral("Party Code :")), "txtPartyCode", "txtPartyName",
        "cmdGetPartyName", "txtPartyCurBal", "lblPartyStatus")
        .Into(txtPartyCode, txtPartyName, cmdGetPartyName, txtPartyCurBal, lblPartyStatus);
    // Into assigns the five members of the row. The agent's balance box and status label can be
    // touched only after this call, as the next lines do.
    AccountRow(g, 4, Caption(page, QStringLiteral("Agent Code :")), "txtAgentCode", "txtAgentName",
        "cmdGetAgentName", "txtAgentCurBal", "lblAgentStatus")
        .Into(txtAgentCode, txtAgentName, cmdGetAgentName, txtAgentCurBal, lblAgentStatus);
    // The agent shows only its status word, where the party shows its balance.
    txtAgentCurBal->setVisible(false);
    g->removeWidget(lblAgentStatus);
    // Row 4, columns 5 and 6: the same two columns that the Current Balance caption spans in row
    // 2.
    g->addWidget(lblAgentStatus, 4, 5, 1, 2);
    cmdClearAgent = Button(page, "cmdClearAgent", QStringLiteral("&Clear"));
    g->addWidget(cmdClearAgent, 4, 4);
    g->setColumnStretch(2, 1);

    // Kept with the challan without being shown: the order.
    txtOrdNo = Box(page, "txtOrdNo");
    dtOrdDt = Date(page, "dtOrdDt");
    AnyDate(dtOrdDt, QStringLiteral("Order Date"));
    txtOrdNo->setVisible(false);
    dtOrdDt->setVisible(false);
    txtOrdNo->setMaxLength(50);
}

QWidget* frmChallanEntry::BuildTaxPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    // The box pointer is taken by reference because the member is still unset and is assigned
    // here. The caption spans columns 0 to 4, so every amount made this way lines up in column 5.
    auto amountRow = [&](int row, const QString& caption, QLineEdit*& amount, const char* amountName) {
        g->addWidget(Caption(page, caption), row, 0, 1, 5);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 5);
    };
    amountRow(0, QStringLiteral("Bill Amt (Sub Total) :"), txtBillAmtSub, "txtBillAmtSub");
    // The tax rows: "..." before the account's name.
    AddTaxRow(g, 1, QString(), true,
        { txtPurchaseTaxCode, txtPurchaseTaxName, cmdGetSTName, txtStPer, txtStAmt }, "txtPurchaseTaxCode",
        "txtPurchaseTaxName", "cmdGetSTName", "txtStPer", "txtStAmt", QStringLiteral("Vat Amount :"));
    AddTaxRow(g, 2, QString(), true,
        { txtPurchaseATaxCode, txtPurchaseATaxName, cmdGetASTName, txtAStPer, txtAStAmt },
        "txtPurchaseATaxCode", "txtPurchaseATaxName", "cmdGetASTName", "txtAStPer", "txtAStAmt",
        QStringLiteral("A Vat Amount :"));
    amountRow(3, QStringLiteral("Freight Amount :"), txtFreightAmt, "txtFreightAmt");
    amountRow(4, QStringLiteral("Add / Less :"), txtAddLess, "txtAddLess");
    amountRow(5, QStringLiteral("Discount Amount :"), txtDisAmt, "txtDisAmt");
    amountRow(6, QStringLiteral("Total Bill Amount :"), txtBillAmtTot, "txtBillAmtTot");
    // Needs the boxes of rows 0 and 6, so it can only follow the last amountRow.
    SubTotalAndTotal(txtBillAmtSub, txtBillAmtTot);
    AmountBoxes({ txtStPer, txtAStPer }, 70);
    AmountBoxes(
        { txtFreightAmt, txtAddLess, txtDisAmt, txtStAmt, txtAStAmt, txtBillAmtSub, txtBillAmtTot }, 110);
    g->setColumnStretch(1, 1);
    // Rows 0 to 6 are in use. Row 7 is empty and takes the spare height, which keeps the others
    // together at the top.
    g->setRowStretch(7, 1);
    return page;
}

QWidget* frmChallanEntry::BuildTransporterPage()
{
    auto* page = new QWidget(this);
    AddTransporterRows(new QGridLayout(page), 0);
    return page;
}

void frmChallanEntry::SetUpBoxes()
{
    SetUpLineBoxes(txtFreightAmt);
    MakeNumericBox(txtAddLess, 2, true); // an add/less keeps its sign
    // The bill total depends on these six boxes. Add/less is this window's own box, so it has to
    // be named here beside the shared ones.
    TotalFollows(txtBillAmtTot, { txtBillAmtSub, txtStAmt, txtAStAmt, txtFreightAmt, txtDisAmt, txtAddLess });
    // The due date depends on the challan date, so it is shown anew whenever that date changes.
    Connect(dtBillDt, &DatePicker::ValueChanged, this, [this] { ShowDueDate(); });
}

void frmChallanEntry::SetUpKeyboard()
{
    SetUpLineKeys();
    // One chain each for the header, the tax page and the transporter page. The date picker is a
    // compound widget, so the chain names its inner editor.
    Chain({ txtBillNo, dtBillDt->Editor(), cmdGetPartyName });
    Chain({ txtFreightAmt, txtAddLess, txtDisAmt, cmdGetSTName });
    Chain({ txtTpt, txtDueDays });
    // The due days end the last chain and have no next box, so their step leads to saving or
    // updating instead.
    protocol_->Keyboard().SetEnterStep(txtDueDays, [this] { FocusSaveOrUpdate(); });
}

// The protocol's members.

void frmChallanEntry::ClearForNew()
{
    // Drops the stored state of the challan shown before, so that none of it is taken for the new
    // one's.
    shown_ = {};
    const Value type(PurchaseChallan::ChallanType);
    // The type is passed with its column name so that the date is proposed for challans of this
    // type.
    const PurchaseChallan challan = PurchaseChallan::New(ProposedDate::ForDocument(State().Company,
        State().CompanyConnection, QString::fromLatin1(PurchaseChallan::Store.Header), QStringLiteral("Date"),
        QStringLiteral("Type"), &type));
    // Marks the values set below as the program's own filling rather than the user's edits. It is
    // lowered before RecalcBillTotal, which works on the finished boxes.
    loading_ = true;
    SSTab1->setCurrentIndex(0);
    txtSrNo->clear();
    txtBillNo->clear();
    dtBillDt->SetValue(challan.Date);
    dtOrdDt->SetValue(challan.OrdDt);
    ClearPartyAndAgent();
    // The VAT and A-VAT accounts and percents stay as they were, their amounts at 0.
    ClearLines();
    for (QLineEdit* b :
        { txtBillAmtSub, txtStAmt, txtAStAmt, txtFreightAmt, txtDisAmt, txtAddLess, txtBillAmtTot })
        b->setText(QStringLiteral("0"));
    for (QLineEdit* b : { txtOrdNo, txtTpt })
        b->clear();
    txtDueDays->setText(QStringLiteral("0"));
    Label73->clear();
    loading_ = false;
    RecalcBillTotal();
    // Puts a plain 0 back, whatever text the recalculation left in the box.
    txtBillAmtTot->setText(QStringLiteral("0"));
    ShowDueDate();
    // The VAT percents kept from the challan shown before are proposals.
    ProposeCarriedPercents();
}

// A key that finds no challan leaves the window as it was, since the return comes before the first
// box is touched.
void frmChallanEntry::ShowRecord(const Value& key)
{
    const auto c = PurchaseChallan::Load(Db(), key.ToInt());
    if (!c)
        return;
    loading_ = true;
    // Clears a line left half entered, which would otherwise stand beside the newly loaded
    // challan.
    for (QLineEdit* b : { txtPieces, txtQty, txtRate, txtItmAmt })
        b->setText(QStringLiteral("0"));
    ShowHeader(*c);
    txtAddLess->setText(FormatAtLeast(c->AddLess, 2));
    txtBillAmtTot->setText(FormatAtLeast(c->InvoiceAmt, 2));
    // A challan without due days shows 0, whatever ShowHeader left in the box.
    if (c->DueDays == 0)
        txtDueDays->setText(QStringLiteral("0"));
    ShowTax(c->STCode, c->STName, c->STPer, c->STAmt, txtPurchaseTaxCode, txtPurchaseTaxName, txtStPer,
        txtStAmt, false);
    ShowTax(c->ASTCode, c->ASTName, c->ASTPer, c->ASTAmt, txtPurchaseATaxCode, txtPurchaseATaxName, txtAStPer,
        txtAStAmt, false);
    ShowStoredLines(c->Lines);
    FinishShowing(*c);
}

// The shared readers fill the header, lines and taxes; add/less is read here because only this
// window has that box. hold_ reads with the default Held figures, while ComputedTotal asks for the
// Standing ones.
PurchaseChallan frmChallanEntry::CurrentChallan(Figures which) const
{
    PurchaseChallan c;
    ReadHeader(c, which);
    ReadLinesAndTaxes(c, which);
    c.AddLess = FigureOf(txtAddLess, which);
    return c;
}

QStringList frmChallanEntry::CheckRules()
{
    return hold_.HeldOrMade().CheckRules(Db(), State().Company);
}

// Works on a copy of the challan, whose Stored part is taken over only after SaveNew returns. If
// the save throws, shown_ keeps its former state.
Value frmChallanEntry::WriteNew(const Database& db)
{
    PurchaseChallan c = hold_.HeldOrMade();
    const Value key(c.SaveNew(db));
    shown_ = c.Stored;
    return key;
}

void frmChallanEntry::WriteUpdate(const Database& db, const Value& key)
{
    PurchaseChallan c = hold_.HeldOrMade();
    // A challan read from the boxes lacks the state last stored, so that is put in before Rewrite.
    // The new state is taken back afterwards, so a second update starts from what the first one
    // wrote.
    c.Stored = shown_;
    c.Rewrite(db, key.ToInt());
    shown_ = c.Stored;
}

QWidget* frmChallanEntry::FirstField()
{
    return txtBillNo;
}

void frmChallanEntry::ShowReports()
{
    // The challan reports, as their menu item opens them.
    ShowChildByName(QStringLiteral("frmChallanReports"));
}

// Lookup answers.

void frmChallanEntry::LastPurRate()
{
    // Only for a chosen party.
    if (txtPartyName->text().isEmpty())
        return;
    // The last rate is looked up by the names of the party and the item, not by their codes.
    Label73->setText(PurchaseChallan::LastRateCaption(Db(), txtPartyName->text(), txtItmName->text()));
}
