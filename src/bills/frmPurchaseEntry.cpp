/*
 * Enters, shows and saves purchase bills of one kind, fixed when the window is constructed. The
 * constructor builds the header and three tabs, then wires up formatting, keyboard and lookups,
 * and opens the bills. The form protocol calls ClearForNew and ShowRecord to fill the boxes, and
 * CheckRules and the Write methods to store them; CurrentBill turns boxes into a bill. shown_
 * keeps the stored state that updates and deletes are made against, and saveStep_ keeps the extra
 * step of a bill made from a receipt.
 */
#include "bills/frmPurchaseEntry.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One title serves the messages of each kind; the window's own caption and heading name the kind
// instead.
const QString PurchaseEntryTitle = QStringLiteral("Purchase Entry");

} // namespace

// The kind and the cash choice are read from State().Params here and not again, so an opener must
// set them before the window is constructed. Cash applies to the Pur kind alone: a leftover "Cash"
// parameter has no effect on the other kinds. cash_ is worked out from kind_, so kind_ must stay
// declared before it in the class.
frmPurchaseEntry::frmPurchaseEntry()
    : PurchaseEntryWindow({ PurchaseEntryTitle, PurchaseBill::Store,
        QStringLiteral("Payments have been Paid against this Invoice. Are You Sure You Want To Delete?"),
        true })
    , kind_(PurchaseBill::KindOf(State().Params.PurchaseEntryKind))
    , cash_(kind_ == PurchaseBill::Kind::Pur && State().Params.PurchaseCashOrCredit == QStringLiteral("Cash"))
{
    setObjectName(QStringLiteral("frmPurchaseEntry"));
    setWindowTitle(PurchaseBill::CaptionOf(kind_));

    auto* root = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    BuildHeader(header);
    root->addWidget(header);
    AddTabs(root,
        { { QStringLiteral("Ite&m Details"),
              [this] {
                  return BuildLinesPage(
                      { QStringLiteral("Item :"), false, 0, QStringLiteral("Last Purchase : 0"), 150 });
              } },
            { QStringLiteral("&Other Tax Details"), [this] { return BuildTaxPage(); } },
            { QStringLiteral("Transporter Deta&ils"), [this] { return BuildTransporterPage(); } } });
    using P = MasterFormProtocol;
    AddButtonRow(root, { P::Refresh, P::New, P::Save, P::Update, P::Delete });

    // These set-up steps use the boxes and buttons made by the header and the tab builders, so
    // they cannot be moved above them.
    SetUpBoxes();
    SetUpKeyboard();
    NameRuleFields({ { QStringLiteral("Document Type Not Entered..."), cmdGetInvDocTypeName },
        { QStringLiteral("TDS Account Not Entered..."), cmdTDSName },
        { QStringLiteral("Sales-Tax Account Not Entered..."), cmdGetSTName } });
    SetUpLookups();

    // The window keeps the kind it loaded with.
    lblTitle->setText(PurchaseBill::CaptionOf(kind_));
    txtType->setText(PurchaseBill::TypeOf(kind_));
    lblBookExpCode->setText(PurchaseBill::BookLabelOf(kind_));
    // A general purchase has no default book: the user picks the expense account. The call must
    // follow SetUpLookups, which registers the "BookName" target that it fills.
    if (kind_ != PurchaseBill::Kind::GenPur)
        GuardUi(PurchaseEntryTitle, [this] { DefaultBookCodeName(); });
    // Comes last, when the boxes, lookups and default book are in place for the bills to be shown
    // in.
    OpenBills();
}

frmPurchaseEntry::~frmPurchaseEntry() = default;

void frmPurchaseEntry::BuildHeader(QWidget* page)
{
    auto* g = new QGridLayout(page);
    g->setContentsMargins(0, 0, 0, 0);
    lblTitle = TitleLabel(page);
    g->addWidget(lblTitle, 0, 0, 1, 10);

    lblBookExpCode = Caption(page, QStringLiteral("Book Code :"));
    lblBookExpCode->setObjectName(QStringLiteral("lblBookExpCode"));
    AccountRow(g, 1, lblBookExpCode, "txtBookCode", "txtBookName", "cmdGetBookName", "txtBookCurBal",
        "lblBookStatus")
        .Into(txtBookCode, txtBookName, cmdGetBookName, txtBookCurBal, lblBookStatus);
    AccountRow(g, 2, Caption(page, QStringLiteral("Agent Code :")), "txtAgentCode", "txtAgentName",
        "cmdGetAgentName", "txtAgentCurBal", "lblAgentStatus")
        .Into(txtAgentCode, txtAgentName, cmdGetAgentName, txtAgentCurBal, lblAgentStatus);
    cmdClearAgent = Button(page, "cmdClearAgent", QStringLiteral("&Clear"));
    g->addWidget(cmdClearAgent, 2, 4);
    AccountRow(g, 3, Caption(page, QStringLiteral("Party Code :")), "txtPartyCode", "txtPartyName",
        "cmdGetPartyName", "txtPartyCurBal", "lblPartyStatus")
        .Into(txtPartyCode, txtPartyName, cmdGetPartyName, txtPartyCurBal, lblPartyStatus);

    g->addWidget(Caption(page, QStringLiteral("Type :")), 1, 7);
    txtType = Box(page, "txtType", false);
    g->addWidget(txtType, 1, 8);
    g->addWidget(Caption(page, QStringLiteral("Serial Number :")), 2, 7);
    txtSrNo = Box(page, "txtSrNo", false);
    g->addWidget(txtSrNo, 2, 8);
    g->addWidget(Caption(page, QStringLiteral("Date:")), 3, 7);
    dtBillDt = Date(page, "dtBillDt");
    DateInYear(dtBillDt, QStringLiteral("Bill Date"), QStringLiteral("Date (Bill) Out Of Range..."));
    g->addWidget(dtBillDt, 3, 8);
    g->addWidget(Caption(page, QStringLiteral("Bill No. :")), 4, 7);
    txtBillNo = Box(page, "txtBillNo");
    txtBillNo->setMaxLength(50);
    g->addWidget(txtBillNo, 4, 8);
    g->addWidget(Caption(page, QStringLiteral("Doc.Type :")), 4, 0);
    // The code is kept in a hidden box beside the visible name; CurrentBill reads both, so
    // whatever sets one must set the other.
    txtInvDocTypeCode = Box(page, "txtInvDocTypeCode", false);
    txtInvDocTypeCode->setVisible(false);
    txtInvDocTypeName = Box(page, "txtInvDocTypeName", false);
    g->addWidget(txtInvDocTypeName, 4, 1, 1, 2);
    cmdGetInvDocTypeName = Button(page, "cmdGetInvDocTypeName", QStringLiteral("..."));
    g->addWidget(cmdGetInvDocTypeName, 4, 3);
    g->setColumnStretch(2, 1);
    g->setColumnMinimumWidth(6, 50);
    // Tab goes down the accounts, the document type under them, then the date and the number.
    SetTabChain({ cmdGetPartyName, cmdGetInvDocTypeName, dtBillDt->Editor(), txtBillNo });

    // Kept with the bill without being shown: the supplier's challan and order.
    txtChlNo = Box(page, "txtChlNo");
    dtChlDt = Date(page, "dtChlDt");
    DateInYear(dtChlDt, QStringLiteral("Challan Date"), QStringLiteral("Date (Challan) Out Of Range..."));
    txtOrdNo = Box(page, "txtOrdNo");
    dtOrdDt = Date(page, "dtOrdDt");
    DateInYear(dtOrdDt, QStringLiteral("Order Date"), QStringLiteral("Date (Order) Out Of Range..."));
    for (QWidget* w : std::initializer_list<QWidget*> { txtChlNo, dtChlDt, txtOrdNo, dtOrdDt })
        w->setVisible(false);
    txtChlNo->setMaxLength(50);
    txtOrdNo->setMaxLength(50);
}

QWidget* frmPurchaseEntry::BuildTaxPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    // The box is taken by reference to its pointer, so the call itself sets the member; the member
    // must not be used before its row is built.
    auto amountRow = [&](int row, const QString& caption, QLineEdit*& amount, const char* amountName) {
        g->addWidget(Caption(page, caption), row, 0, 1, 6);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 6);
    };
    // The account rows: the name before its "...".
    AddTaxRow(g, 0, QStringLiteral("TDS Account :"), false,
        { txtTDSCode, txtTDSName, cmdTDSName, txtTDSPer, txtTDSAmt }, "txtTDSCode", "txtTDSName",
        "cmdTDSName", "txtTDSPer", "txtTDSAmt", QStringLiteral("TDS Amount :"));
    amountRow(1, QStringLiteral("Freight Amount :"), txtFreightAmt, "txtFreightAmt");
    amountRow(2, QStringLiteral("Discount Amount :"), txtDisAmt, "txtDisAmt");
    AddTaxRow(g, 3, QStringLiteral("Vat Account :"), false,
        { txtPurchaseTaxCode, txtPurchaseTaxName, cmdGetSTName, txtStPer, txtStAmt }, "txtPurchaseTaxCode",
        "txtPurchaseTaxName", "cmdGetSTName", "txtStPer", "txtStAmt", QStringLiteral("Vat Amount :"));
    AddTaxRow(g, 4, QStringLiteral("A Vat Account :"), false,
        { txtPurchaseATaxCode, txtPurchaseATaxName, cmdGetASTName, txtAStPer, txtAStAmt },
        "txtPurchaseATaxCode", "txtPurchaseATaxName", "cmdGetASTName", "txtAStPer", "txtAStAmt",
        QStringLiteral("A Vat Amount :"));
    amountRow(5, QStringLiteral("Bill Amt (Sub Total) :"), txtBillAmtSub, "txtBillAmtSub");
    amountRow(6, QStringLiteral("Total Bill Amount :"), txtBillAmtTot, "txtBillAmtTot");
    SubTotalAndTotal(txtBillAmtSub, txtBillAmtTot);
    AmountBoxes({ txtTDSPer, txtStPer, txtAStPer }, 70);
    AmountBoxes(
        { txtTDSAmt, txtFreightAmt, txtDisAmt, txtStAmt, txtAStAmt, txtBillAmtSub, txtBillAmtTot }, 110);
    g->setColumnStretch(1, 1);
    // Row 7 lies below the last filled row, 6, and takes the spare height, which keeps the rows
    // together at the top.
    g->setRowStretch(7, 1);
    return page;
}

QWidget* frmPurchaseEntry::BuildTransporterPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtLRNo = Box(page, "txtLRNo");
    txtLRNo->setMaxLength(50);
    cmdNarrationLRNo = Button(page, "cmdNarrationLRNo", QStringLiteral("..."));
    dtLRDt = Date(page, "dtLRDt");
    DateInYear(dtLRDt, QStringLiteral("L.R. Date"), QStringLiteral("Date (L.R) Out Of Range..."));
    dtLRDt->setMaximumWidth(150);
    AddTransporterRows(g, 1);
    g->addWidget(Caption(page, QStringLiteral("L.R. No. :")), 0, 0);
    g->addLayout(WithButton(txtLRNo, cmdNarrationLRNo), 0, 1);
    g->addWidget(Caption(page, QStringLiteral("L.R. Date :")), 0, 2);
    g->addWidget(dtLRDt, 0, 3);
    return page;
}

void frmPurchaseEntry::SetUpBoxes()
{
    SetUpLineBoxes(cmdTDSName);
    txtTDSPer->setAccessibleName(QStringLiteral("TDS %"));
    MakeNumericBox(txtTDSPer, 2);
    // A tax deducted below 0 means nothing: refused when left, as Save refuses it.
    txtTDSAmt->setAccessibleName(QStringLiteral("TDS Amount"));
    MakeKeyFilteredBox(txtTDSAmt, 2);
    // The total depends on each of these boxes, the deducted tax and the discount included; a new
    // amount box has to be added here and in CurrentBill's reading, or the total shown and the
    // total saved part ways.
    TotalFollows(txtBillAmtTot, { txtBillAmtSub, txtTDSAmt, txtStAmt, txtAStAmt, txtFreightAmt, txtDisAmt });
    // A change of the sub-total also moves the TDS amount, since the percent is taken of it.
    PercentFollows(txtTDSPer, txtTDSAmt, { txtBillAmtSub }, [this] { return TdsAmount(); });
    // Focus-loss steps run before the boxes' own formatting (filters installed later run first).
    for (QObject* o : std::initializer_list<QObject*> { txtTDSPer, txtTDSAmt })
        o->installEventFilter(this);
}

void frmPurchaseEntry::SetUpKeyboard()
{
    // The third tab's first field, the challan number, is kept without being shown.
    SetUpLineKeys();
    FieldOrder& keys = protocol_->Keyboard();
    Chain({ txtBillNo, dtBillDt->Editor() });
    // A cash bill already has its party, filled in by ClearForNew, so Enter on the date goes
    // straight to the items; a credit bill goes to the party first.
    keys.SetEnterStep(dtBillDt->Editor(),
        [this] { FocusTo(cash_ ? static_cast<QWidget*>(cmdGetItemName) : cmdGetPartyName); });
    Chain({ txtLRNo, dtLRDt->Editor(), txtTpt, txtDueDays });
    // The due days are the last field of the transporter tab, so Enter there leads on to saving.
    keys.SetEnterStep(txtDueDays, [this] { FocusSaveOrUpdate(); });
    Chain({ txtTDSPer, txtTDSAmt, txtFreightAmt, txtDisAmt, cmdGetSTName });
}

void frmPurchaseEntry::SetUpLookups()
{
    const QString accounts = QStringLiteral("PurchaseEntry");
    SetUpLineLookups(accounts);
    // A general purchase's book is an expense account of any group.
    const QString books = QStringLiteral("PurchaseEntryBookName");
    AskOn(cmdGetBookName, kind_ == PurchaseBill::Kind::GenPur ? accounts : books, QStringLiteral("BookName"));
    AskOn(cmdTDSName, QStringLiteral("PurchaseEntryTDSName"), QStringLiteral("TDSName"));
    // The document type and the L.R. number's narration leave the target as it is.
    AskOn(cmdGetInvDocTypeName, QStringLiteral("InvDocTypePurEntry"), QString());
    AskOn(cmdNarrationLRNo, QStringLiteral("NarrationPurchaseEntryLRNo"), QString());

    RegisterAccountKinds({ QStringLiteral("PurchaseEntryTDSName"), books });
    AddAccountTarget(QStringLiteral("BookName"),
        { txtBookCode, txtBookName, txtBookCurBal, lblBookStatus, txtBillNo, nullptr, {} });
    AddAccountTarget(
        QStringLiteral("TDSName"), { txtTDSCode, txtTDSName, nullptr, nullptr, txtTDSPer, txtTDSPer, {} });

    // Code and name are set together from the one choice, then the focus moves on to the date.
    Lookup::RegisterReturn(
        QStringLiteral("InvDocTypePurEntry"),
        [this](const Lookup::Choice& c) {
            txtInvDocTypeCode->setText(c.Code);
            txtInvDocTypeName->setText(c.Name);
            FocusTo(dtBillDt->Editor());
        },
        this);
    // Skipping the lookup leads to the same next field but leaves the document type as it was.
    Lookup::RegisterSkip(
        QStringLiteral("InvDocTypePurEntry"), [this] { FocusTo(dtBillDt->Editor()); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationPurchaseEntryLRNo"),
        [this](const Lookup::Choice& c) { txtLRNo->setText(c.Name); }, this);
}

// The protocol's members.

void frmPurchaseEntry::ClearForNew()
{
    // Held in a variable of its own because its address is passed to ForDocument and must stay
    // valid during that call.
    const Value type(PurchaseBill::TypeOf(kind_));
    const QDate date = ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QString::fromLatin1(PurchaseBill::Store.Header), QStringLiteral("Date"), QStringLiteral("Type"),
        &type);
    // The date and the new bill's defaults are fetched before any box is touched, so a failing
    // query leaves the window as it was.
    const PurchaseBill bill = PurchaseBill::New(Db(), kind_, cash_, date);
    // A step belongs to the one bill made from a receipt; left in place, it would run with the
    // next, unrelated bill.
    saveStep_ = nullptr;
    // A new bill has no stored record yet, so the state of the bill shown before is dropped.
    shown_ = {};
    // Stays raised while the boxes are refilled one by one and half the figures still belong to
    // the old bill; it is lowered just before the total is worked out.
    loading_ = true;
    SSTab1->setCurrentIndex(0);
    txtSrNo->clear();
    txtBillNo->clear();
    txtInvDocTypeCode->setText(QString::number(bill.InvDocumentTypeCode));
    txtInvDocTypeName->setText(bill.InvDocumentTypeName);
    // The hidden challan and order dates and the L.R. date start out equal to the bill date.
    for (DatePicker* d : { dtBillDt, dtChlDt, dtOrdDt, dtLRDt })
        d->SetValue(bill.Date);
    ClearPartyAndAgent();
    for (QLineEdit* b : { txtBookCode, txtBookName, txtBookCurBal })
        b->clear();
    lblBookStatus->clear();
    // The VAT and additional-VAT accounts and percents and the item weight stay as they were.
    ClearLines();
    for (QLineEdit* b : { txtBillAmtSub, txtTDSCode, txtTDSPer, txtTDSAmt, txtStAmt, txtAStAmt, txtFreightAmt,
             txtDisAmt, txtBillAmtTot })
        b->setText(QStringLiteral("0"));
    txtTDSName->clear();
    for (QLineEdit* b : { txtChlNo, txtOrdNo, txtLRNo, txtTpt })
        b->clear();
    txtDueDays->setText(QStringLiteral("0"));
    Label73->clear();
    loading_ = false;
    RecalcBillTotal();
    // Must follow the recalculation, which would otherwise write its own text over this plain 0.
    txtBillAmtTot->setText(QStringLiteral("0"));
    // The defaults come after the clearing above, which empties the book and party boxes and would
    // wipe them. A cash purchase gets both the purchase book and the cash account, a credit
    // purchase and a return get the book alone, and a general purchase gets neither.
    if (kind_ != PurchaseBill::Kind::GenPur)
        DefaultBookCodeName();
    if (cash_)
        DefaultPartyCodeName();
    ShowDueDate();
    // The VAT percents kept from the document shown before are proposals.
    ProposeCarriedPercents();
}

void frmPurchaseEntry::ShowRecord(const Value& key)
{
    const auto bill = PurchaseBill::Load(Db(), kind_, key.ToInt());
    // Leaves before anything is changed, so a key whose bill no longer exists keeps the present
    // contents on screen.
    if (!bill)
        return;
    saveStep_ = nullptr;
    // This method does not lower the flag itself, so a return added right after this line would
    // leave it raised.
    loading_ = true;
    // Starting from 0 keeps figures of the previous document from staying behind in boxes that the
    // steps below do not fill.
    for (QLineEdit* b : { txtPieces, txtQty, txtRate, txtItmAmt, txtStPer, txtAStPer, txtDueDays })
        b->setText(QStringLiteral("0"));
    ShowBill(*bill);
    ShowStoredLines(bill->Lines);
    FinishShowing(*bill);
}

void frmPurchaseEntry::ShowBill(const PurchaseBill& b)
{
    ShowHeader(b);
    txtInvDocTypeCode->setText(QString::number(b.InvDocumentTypeCode));
    txtInvDocTypeName->setText(b.InvDocumentTypeName);
    // Code 0 means no TDS account. The percent and amount are then put to 0 whatever the bill
    // holds in them, and this comes after ShowHeader so that it has the last word.
    if (b.TDSCode == 0) {
        txtTDSCode->setText(QStringLiteral("0"));
        txtTDSPer->setText(QStringLiteral("0"));
        txtTDSAmt->setText(QStringLiteral("0"));
    }
    ShowTax(b.STCode, b.STName, b.STPer, b.STAmt, txtPurchaseTaxCode, txtPurchaseTaxName, txtStPer, txtStAmt,
        true);
    ShowTax(b.ASTCode, b.ASTName, b.ASTPer, b.ASTAmt, txtPurchaseATaxCode, txtPurchaseATaxName, txtAStPer,
        txtAStAmt, true);
    // Set from the stored invoice amount and not from a fresh calculation, so the box shows what
    // was saved.
    txtBillAmtTot->setText(FormatAtLeast(b.InvoiceAmt, 2));
    ShowDueDate();
}

// Builds a fresh bill from the boxes and changes nothing in the window. The choice of figures goes
// to both readers, so header and lines are read the same way: Held for saving, Standing for
// ComputedTotal. The bill's Stored part is not set here; WriteUpdate supplies it from shown_.
PurchaseBill frmPurchaseEntry::CurrentBill(Figures which) const
{
    PurchaseBill b;
    b.BillKind = kind_;
    ReadHeader(b, which);
    b.InvDocumentTypeCode = CodeOf(txtInvDocTypeCode);
    b.InvDocumentTypeName = txtInvDocTypeName->text();
    ReadLinesAndTaxes(b, which);
    return b;
}

QStringList frmPurchaseEntry::CheckRules()
{
    // Checks the held bill when there is one, so the rules judge the same figures that WriteNew or
    // WriteUpdate then stores, even if a box changes in between.
    return hold_.HeldOrMade().CheckRules(Db(), State().Company);
}

Value frmPurchaseEntry::WriteNew(const Database& db)
{
    // A copy, because saving also fills in its Stored part, which the held bill need not carry.
    PurchaseBill b = hold_.HeldOrMade();
    const Value key = SavedWithStep(db, b.SaveNew(db));
    // Taken over only once the bill and its extra step have gone through; an exception from either
    // leaves shown_ as it was.
    shown_ = b.Stored;
    return key;
}

void frmPurchaseEntry::WriteUpdate(const Database& db, const Value& key)
{
    PurchaseBill b = hold_.HeldOrMade();
    // The held bill comes from the boxes and knows nothing of the record behind them, so it is
    // given the state last shown before it is rewritten.
    b.Stored = shown_;
    b.Rewrite(db, key.ToInt());
    // A second update in a row then starts from the bill as just written, not as it was first
    // loaded.
    shown_ = b.Stored;
}

void frmPurchaseEntry::WriteDelete(const Database& db, const Value& key)
{
    // The purchase document's delete also frees the receipt a general purchase was made from.
    if (!PurchaseBill::Delete(db, kind_, key.ToInt(), shown_))
        throw RecordChangedError();
}

// Lookup answers and defaults.

void frmPurchaseEntry::DefaultBookCodeName()
{
    // The account is shown through the target registered under this name in SetUpLookups, so the
    // two names must stay the same.
    ShowAccount(QStringLiteral("BookName"), PurchaseBill::PurchaseBook);
}

void frmPurchaseEntry::DefaultPartyCodeName()
{
    ShowAccount(QStringLiteral("PartyName"), PurchaseBill::CashAccount);
}

void frmPurchaseEntry::LastPurRate()
{
    // Only for a chosen party.
    if (CodeOf(txtPartyCode) == 0)
        return;
    // The rate is looked up by the names in the boxes, not by codes. Without a party the return
    // above leaves the caption as it stands and does not clear it.
    Label73->setText(PurchaseBill::LastRateCaption(Db(), txtPartyName->text(), txtItmName->text()));
}

// Taxes and dates.

QString frmPurchaseEntry::TdsAmount() const
{
    // A sub-total that is no amount counts as zero. For a sub-total of 10000 and 2 percent the tax
    // is 200, given as text with two decimals.
    const Money sub = Money::FromTextOrZero(txtBillAmtSub->text());
    return PurchaseBill::TdsAmount(sub, LeadingReal(txtTDSPer->text())).Format(2);
}

void frmPurchaseEntry::TdsPercentLeft()
{
    // An amount the user typed is not overwritten by the percent. The total is worked out again in
    // either case.
    if (!TypedAmountStands(txtTDSAmt))
        txtTDSAmt->setText(TdsAmount());
    RecalcBillTotal();
}

// Reached for the two boxes that SetUpBoxes puts under this window's event filter; another box
// handled here needs the filter as well.
void frmPurchaseEntry::OwnFieldLeft(QObject* watched)
{
    if (watched == txtTDSPer) {
        TdsPercentLeft();
    } else if (watched == txtTDSAmt) {
        // An empty box counts as zero like "0" or "0.00". With no tax deducted the account goes
        // too, so the bill does not name a TDS account without an amount.
        if (Money::FromTextOrZero(txtTDSAmt->text()).IsZero()) {
            txtTDSCode->clear();
            txtTDSName->clear();
        }
    }
}

// The bill made from a receipt.

void frmPurchaseEntry::Fill(const PurchaseBill::MadeBill& bill)
{
    // Must come first: starting a new bill clears the boxes and would wipe whatever was filled in
    // before it.
    AddRecord();
    txtBillNo->setText(bill.BillNo);
    dtBillDt->SetValue(bill.BillDate);
    // The dates kept without being shown follow, as when the user leaves the bill date.
    BillDateLeft();
    txtPartyCode->setText(CodeText(bill.PartyCode));
    txtPartyName->setText(bill.PartyName);
    txtBookCode->setText(CodeText(bill.BookCode));
    txtBookName->setText(bill.BookName);
    // One row of texts per line, in the grid's column order, with an empty first cell and two
    // zeros between the description and the quantity. The last cell numbers the rows from 1: it is
    // worked out before the row is added, so the first line sees a size of 0 and gets 1.
    std::vector<QStringList> rows;
    for (const PurchaseBill::Line& l : bill.Lines)
        rows.push_back({ QString(), QString::number(l.ItemCode), l.ItemName, l.Description,
            QStringLiteral("0"), QStringLiteral("0"), Plain(l.Quantity), Plain(l.Rate), l.Amount.ToText(),
            QString::number(rows.size() + 1) });
    FillGrid(rows);
    // Lines may still be added; a filled line is corrected once chosen.
    Lines->DocumentLoaded();
    // Set after AddRecord, because ClearForNew drops the step. WriteNew later runs it together
    // with the save.
    saveStep_ = bill.SaveStep;
    // Marked once the boxes and the grid are complete, so the mark covers the whole bill; the
    // focus then goes to Save.
    protocol_->MarkFilled();
    FocusTo(protocol_->cmd[MasterFormProtocol::Save]);
}

frmPurchaseEntry* frmPurchaseEntry::MakeBill(const PurchaseBill::MadeBill& bill)
{
    // The kind goes into the parameters through this function and not beforehand, so nothing is
    // changed if the window is not opened; the constructor then reads it.
    auto* form
        = OpenAfresh<frmPurchaseEntry>([] { State().Params.PurchaseEntryKind = QStringLiteral("GenPur"); });
    // A null window means that the user kept the unsaved bill; it must not be filled, and the null
    // is passed on for the caller to test.
    if (form)
        form->Fill(bill);
    return form;
}
