#include "bills/frmPurchaseEntry.h"

#include "common/FieldBinding.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "masters/ItemRates.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
#include "platform/Forms.h"
#include "platform/Rounding.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Title = QStringLiteral("Purchase Entry");

} // namespace

frmPurchaseEntry::frmPurchaseEntry()
    : BillEntryWindow({ Title, PurchaseBill::Store,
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

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(BuildLinesPage(), QStringLiteral("&Item Details"));
    SSTab1->addTab(BuildTaxPage(), QStringLiteral("&Other Tax Details"));
    SSTab1->addTab(BuildTransporterPage(), QStringLiteral("&Transporter Details"));
    root->addWidget(SSTab1, 1);

    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    using P = MasterFormProtocol;
    for (int i : { P::Refresh, P::New, P::Save, P::Update, P::Delete })
        row->addWidget(protocol_->cmd[size_t(i)]);
    auto* preview = new QGroupBox(QStringLiteral("Preview"), buttons);
    auto* moves = new QHBoxLayout(preview);
    moves->setContentsMargins(4, 0, 4, 2);
    for (int i : { P::First, P::Previous, P::Next, P::Last })
        moves->addWidget(protocol_->cmd[size_t(i)]);
    row->addWidget(preview);
    row->addWidget(protocol_->cmd[P::Reports]);
    row->addWidget(protocol_->cmd[P::Search]);
    row->addWidget(protocol_->cmdExit);
    root->addWidget(buttons);

    SetUpBoxes();
    SetUpKeyboard();
    SetUpLookups();

    // The window keeps the kind it loaded with.
    lblTitle->setText(PurchaseBill::CaptionOf(kind_));
    txtType->setText(PurchaseBill::TypeOf(kind_));
    lblBookExpCode->setText(PurchaseBill::BookLabelOf(kind_));
    if (kind_ != PurchaseBill::Kind::GenPur)
        GuardUi(Title, [this] { DefaultBookCodeName(); });
    OpenBills();
}

frmPurchaseEntry::~frmPurchaseEntry() = default;

void frmPurchaseEntry::BuildHeader(QWidget* page)
{
    auto* g = new QGridLayout(page);
    g->setContentsMargins(0, 0, 0, 0);
    lblTitle = new QLabel(page);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);
    g->addWidget(lblTitle, 0, 0, 1, 10);

    lblBookExpCode = Caption(page, QStringLiteral("Book Code :"));
    lblBookExpCode->setObjectName(QStringLiteral("lblBookExpCode"));
    AccountBoxes a = AccountRow(g, 1, lblBookExpCode, "txtBookCode", "txtBookName", "cmdGetBookName",
        "txtBookCurBal", "lblBookStatus");
    txtBookCode = a.Code;
    txtBookName = a.Name;
    cmdGetBookName = a.Get;
    txtBookCurBal = a.Balance;
    lblBookStatus = a.Status;
    a = AccountRow(g, 2, Caption(page, QStringLiteral("Agent Code :")), "txtAgentCode", "txtAgentName",
        "cmdGetAgentName", "txtAgentCurBal", "lblAgentStatus");
    txtAgentCode = a.Code;
    txtAgentName = a.Name;
    cmdGetAgentName = a.Get;
    txtAgentCurBal = a.Balance;
    lblAgentStatus = a.Status;
    cmdClearAgent = Button(page, "cmdClearAgent", QStringLiteral("&Clear"));
    g->addWidget(cmdClearAgent, 2, 4);
    a = AccountRow(g, 3, Caption(page, QStringLiteral("Party Code :")), "txtPartyCode", "txtPartyName",
        "cmdGetPartyName", "txtPartyCurBal", "lblPartyStatus");
    txtPartyCode = a.Code;
    txtPartyName = a.Name;
    cmdGetPartyName = a.Get;
    txtPartyCurBal = a.Balance;
    lblPartyStatus = a.Status;

    g->addWidget(Caption(page, QStringLiteral("Type :")), 1, 7);
    txtType = Box(page, "txtType", false);
    g->addWidget(txtType, 1, 8);
    g->addWidget(Caption(page, QStringLiteral("Serial Number :")), 2, 7);
    txtSrNo = Box(page, "txtSrNo", false);
    g->addWidget(txtSrNo, 2, 8);
    g->addWidget(Caption(page, QStringLiteral("Date:")), 3, 7);
    dtBillDt = Date(page, "dtBillDt");
    g->addWidget(dtBillDt, 3, 8);
    g->addWidget(Caption(page, QStringLiteral("Bill No. :")), 4, 7);
    txtBillNo = Box(page, "txtBillNo");
    txtBillNo->setMaxLength(50);
    g->addWidget(txtBillNo, 4, 8);
    g->addWidget(Caption(page, QStringLiteral("Doc.Type :")), 4, 0);
    txtInvDocTypeCode = Box(page, "txtInvDocTypeCode", false);
    txtInvDocTypeCode->setVisible(false);
    txtInvDocTypeName = Box(page, "txtInvDocTypeName", false);
    g->addWidget(txtInvDocTypeName, 4, 1, 1, 2);
    cmdGetInvDocTypeName = Button(page, "cmdGetInvDocTypeName", QStringLiteral("..."));
    g->addWidget(cmdGetInvDocTypeName, 4, 3);
    g->setColumnStretch(2, 1);
    g->setColumnMinimumWidth(6, 50);

    // Kept with the bill without being shown: the supplier's challan and order.
    txtChlNo = Box(page, "txtChlNo");
    dtChlDt = Date(page, "dtChlDt");
    txtOrdNo = Box(page, "txtOrdNo");
    dtOrdDt = Date(page, "dtOrdDt");
    for (QWidget* w : std::initializer_list<QWidget*> { txtChlNo, dtChlDt, txtOrdNo, dtOrdDt })
        w->setVisible(false);
    txtChlNo->setMaxLength(50);
    txtOrdNo->setMaxLength(50);
}

QWidget* frmPurchaseEntry::BuildLinesPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);

    auto* g = new QGridLayout;
    txtItmCode = Box(page, "txtItmCode", false);
    txtItmCode->setVisible(false);
    txtItmName = Box(page, "txtItmName", false);
    cmdGetItemName = Button(page, "cmdGetItemName", QStringLiteral("..."));
    txtPieces = Box(page, "txtPieces");
    txtItmWt = Box(page, "txtItmWt");
    txtQty = Box(page, "txtQty");
    txtRate = Box(page, "txtRate");
    txtItmAmt = Box(page, "txtItmAmt");
    txtDescription = Box(page, "txtDescription");
    cmdNarrationDescription = Button(page, "cmdNarrationDescription", QStringLiteral("..."));
    Label73 = new QLabel(QStringLiteral("Last Purchase : 0"), page);
    Label73->setObjectName(QStringLiteral("Label73"));
    for (QLineEdit* n : { txtPieces, txtItmWt, txtQty, txtRate, txtItmAmt })
        n->setAlignment(Qt::AlignRight);
    txtItmWt->setText(QStringLiteral("0")); // a new bill keeps the weight shown before

    auto* item = new QHBoxLayout;
    item->addWidget(txtItmName, 1);
    item->addWidget(cmdGetItemName);
    g->addWidget(Caption(page, QStringLiteral("Item :")), 0, 0);
    g->addLayout(item, 0, 1, 1, 3);
    g->addWidget(Label73, 0, 4, 1, 2);
    g->addWidget(Caption(page, QStringLiteral("Pieces :")), 1, 0);
    g->addWidget(txtPieces, 1, 1);
    g->addWidget(Caption(page, QStringLiteral("Item Wt: ")), 1, 2);
    g->addWidget(txtItmWt, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Qty :")), 1, 4);
    g->addWidget(txtQty, 1, 5);
    g->addWidget(Caption(page, QStringLiteral("Rate :")), 2, 0);
    g->addWidget(txtRate, 2, 1);
    g->addWidget(Caption(page, QStringLiteral("Amount :")), 2, 2);
    g->addWidget(txtItmAmt, 2, 3);
    auto* remarks = new QHBoxLayout;
    remarks->addWidget(txtDescription, 1);
    remarks->addWidget(cmdNarrationDescription);
    g->addWidget(Caption(page, QStringLiteral("Item Remarks :")), 3, 0);
    g->addLayout(remarks, 3, 1, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(g, 1);
    MSHFlexGrid1 = new FlexGrid(page);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setMinimumHeight(150);
    Lines = new ItemDetailsPanel(this, MSHFlexGrid1, page, ItemDetailsPanel::Captions::PurchaseItems,
        QStringLiteral("Purchase Entry (Items)"), PurRowNo);
    auto* lineButtons = new QVBoxLayout;
    for (QPushButton* b : { Lines->cmdTrnNew, Lines->cmdTrnSave, Lines->cmdTrnUpdate, Lines->cmdTrnDelete,
             Lines->cmdTrnRefresh })
        lineButtons->addWidget(b);
    lineButtons->addStretch();
    top->addLayout(lineButtons);
    v->addLayout(top);

    v->addWidget(MSHFlexGrid1, 1);
    auto* totals = new QHBoxLayout;
    txtPiecesTot = Box(page, "txtPiecesTot", false);
    txtQtyTot = Box(page, "txtQtyTot", false);
    txtAmtTot = Box(page, "txtAmtTot", false);
    totals->addStretch(1);
    totals->addWidget(Caption(page, QStringLiteral("Totals :")));
    for (QLineEdit* t : { txtPiecesTot, txtQtyTot, txtAmtTot }) {
        t->setAlignment(Qt::AlignRight);
        t->setFixedWidth(100);
        totals->addWidget(t);
    }
    v->addLayout(totals);
    return page;
}

QWidget* frmPurchaseEntry::BuildTaxPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    // An account row: its name and "..." (the code kept without being shown), percent and amount.
    auto account = [&](int row, const QString& caption, QLineEdit*& code, QLineEdit*& name, QPushButton*& get,
                       QLineEdit*& per, QLineEdit*& amount, const char* codeName, const char* nameName,
                       const char* getName, const char* perName, const char* amountName,
                       const QString& amountCaption) {
        g->addWidget(Caption(page, caption), row, 0);
        code = Box(page, codeName, false);
        code->setVisible(false);
        name = Box(page, nameName, false);
        g->addWidget(name, row, 1);
        get = Button(page, getName, QStringLiteral("..."));
        g->addWidget(get, row, 2);
        g->addWidget(Caption(page, QStringLiteral("%")), row, 3);
        per = Box(page, perName);
        g->addWidget(per, row, 4);
        g->addWidget(Caption(page, amountCaption), row, 5);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 6);
    };
    auto amountRow = [&](int row, const QString& caption, QLineEdit*& amount, const char* amountName) {
        g->addWidget(Caption(page, caption), row, 0, 1, 6);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 6);
    };
    account(0, QStringLiteral("TDS Account :"), txtTDSCode, txtTDSName, cmdTDSName, txtTDSPer, txtTDSAmt,
        "txtTDSCode", "txtTDSName", "cmdTDSName", "txtTDSPer", "txtTDSAmt", QStringLiteral("TDS Amount :"));
    amountRow(1, QStringLiteral("Freight Amount :"), txtFreightAmt, "txtFreightAmt");
    amountRow(2, QStringLiteral("Discount Amount :"), txtDisAmt, "txtDisAmt");
    account(3, QStringLiteral("Vat Account :"), txtPurchaseTaxCode, txtPurchaseTaxName, cmdGetSTName,
        txtStPer, txtStAmt, "txtPurchaseTaxCode", "txtPurchaseTaxName", "cmdGetSTName", "txtStPer",
        "txtStAmt", QStringLiteral("Vat Amount :"));
    account(4, QStringLiteral("A Vat Account :"), txtPurchaseATaxCode, txtPurchaseATaxName, cmdGetASTName,
        txtAStPer, txtAStAmt, "txtPurchaseATaxCode", "txtPurchaseATaxName", "cmdGetASTName", "txtAStPer",
        "txtAStAmt", QStringLiteral("A Vat Amount :"));
    amountRow(5, QStringLiteral("Bill Amt (Sub Total) :"), txtBillAmtSub, "txtBillAmtSub");
    amountRow(6, QStringLiteral("Total Bill Amount :"), txtBillAmtTot, "txtBillAmtTot");
    txtBillAmtSub->setEnabled(false);
    QFont bold = txtBillAmtTot->font();
    bold.setBold(true);
    txtBillAmtTot->setFont(bold);
    for (QLineEdit* b : { txtTDSPer, txtStPer, txtAStPer }) {
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(70);
    }
    for (QLineEdit* b :
        { txtTDSAmt, txtFreightAmt, txtDisAmt, txtStAmt, txtAStAmt, txtBillAmtSub, txtBillAmtTot }) {
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(110);
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(7, 1);
    return page;
}

QWidget* frmPurchaseEntry::BuildTransporterPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    auto withButton = [&](QLineEdit* box, QPushButton* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(box, 1);
        h->addWidget(b);
        return h;
    };
    txtLRNo = Box(page, "txtLRNo");
    cmdNarrationLRNo = Button(page, "cmdNarrationLRNo", QStringLiteral("..."));
    dtLRDt = Date(page, "dtLRDt");
    dtLRDt->setMaximumWidth(150);
    txtTpt = Box(page, "txtTpt");
    cmdNarrationTransporter = Button(page, "cmdNarrationTransporter", QStringLiteral("..."));
    txtDueDays = Box(page, "txtDueDays");
    txtDueDays->setAlignment(Qt::AlignRight);
    txtDueDays->setMaximumWidth(100);
    txtDueDate = Box(page, "txtDueDate", false);
    txtDueDate->setMaximumWidth(150);
    for (QLineEdit* b : { txtLRNo, txtTpt })
        b->setMaxLength(50);

    g->addWidget(Caption(page, QStringLiteral("L.R. No. :")), 0, 0);
    g->addLayout(withButton(txtLRNo, cmdNarrationLRNo), 0, 1);
    g->addWidget(Caption(page, QStringLiteral("L.R. Date :")), 0, 2);
    g->addWidget(dtLRDt, 0, 3);
    g->addWidget(Caption(page, QStringLiteral("Transporter :")), 1, 0);
    g->addLayout(withButton(txtTpt, cmdNarrationTransporter), 1, 1, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Due Days :")), 2, 0);
    g->addWidget(txtDueDays, 2, 1);
    g->addWidget(Caption(page, QStringLiteral("Due Date :")), 2, 2);
    g->addWidget(txtDueDate, 2, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    return page;
}

void frmPurchaseEntry::SetUpBoxes()
{
    SetUpPurchaseLines({ txtItmCode, txtItmName, txtDescription, txtPieces, txtItmWt, txtQty, txtRate,
        txtItmAmt, cmdGetItemName, txtPiecesTot, txtQtyTot, txtAmtTot });
    Lines->AfterNo = [this] {
        SSTab1->setCurrentIndex(1);
        if (!FieldOrder::FocusIfAble(cmdTDSName))
            FocusTo(protocol_->cmd[MasterFormProtocol::Update]);
    };

    for (auto [box, decimals] : { std::pair { txtPieces, 0 }, { txtItmWt, 3 }, { txtQty, 3 }, { txtRate, 2 },
             { txtItmAmt, 2 }, { txtStPer, 2 }, { txtStAmt, 2 }, { txtAStPer, 2 }, { txtAStAmt, 2 },
             { txtTDSPer, 2 }, { txtDueDays, 0 } })
        MakeNumericBox(box, decimals);
    for (QLineEdit* b : { txtTDSAmt, txtFreightAmt, txtDisAmt, txtBillAmtTot })
        MakeKeyFilteredBox(b);
    // The sub-total follows the lines' amount total; the total follows the amounts.
    connect(txtAmtTot, &QLineEdit::textChanged, txtBillAmtSub, &QLineEdit::setText);
    TotalFollows(txtBillAmtTot, { txtBillAmtSub, txtTDSAmt, txtStAmt, txtAStAmt, txtFreightAmt, txtDisAmt });
    connect(txtItmName, &QLineEdit::textChanged, this, [this] { ItemNameChanged(); });
    connect(txtDueDays, &QLineEdit::textChanged, this, [this] { ShowDueDate(); });

    // Focus-loss steps run before the boxes' own formatting (filters installed later run first).
    for (QObject* o : std::initializer_list<QObject*> {
             dtBillDt->Editor(), txtQty, txtRate, txtStPer, txtAStPer, txtTDSPer, txtTDSAmt })
        o->installEventFilter(this);

    SetUpClearAgent(txtAgentCurBal, lblAgentStatus);
}

void frmPurchaseEntry::SetUpKeyboard()
{
    FieldOrder& keys = protocol_->Keyboard();
    auto chain = [&keys, this](std::initializer_list<QWidget*> fields) {
        const std::vector<QWidget*> v(fields);
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            QWidget* next = v[i + 1];
            keys.SetEnterStep(v[i], [this, next] { FocusTo(next); });
        }
    };
    chain({ txtBillNo, dtBillDt->Editor() });
    keys.SetEnterStep(dtBillDt->Editor(),
        [this] { FocusTo(cash_ ? static_cast<QWidget*>(cmdGetItemName) : cmdGetPartyName); });
    keys.SetEnterStep(SSTab1->tabBar(), [this] {
        // The third tab's first field, the challan number, is kept without being shown.
        if (SSTab1->currentIndex() == 0)
            FocusTo(cmdGetItemName);
        else if (SSTab1->currentIndex() == 1)
            FocusTo(cmdTDSName);
    });
    chain({ txtLRNo, dtLRDt->Editor(), txtTpt, txtDueDays });
    keys.SetEnterStep(txtDueDays, [this] { FocusSaveOrUpdate(); });
    chain({ txtPieces, txtItmWt, txtQty, txtRate, txtItmAmt, txtDescription });
    keys.SetEnterStep(txtDescription, [this] {
        if (!FieldOrder::FocusIfAble(Lines->cmdTrnSave))
            FieldOrder::FocusIfAble(Lines->cmdTrnUpdate);
    });
    chain({ txtTDSPer, txtTDSAmt, txtFreightAmt, txtDisAmt, cmdGetSTName });
    chain({ txtStPer, txtStAmt, cmdGetASTName });
    chain({ txtAStPer, txtAStAmt, txtBillAmtTot });
    keys.SetEnterStep(txtBillAmtTot, [this] { FocusSaveOrUpdate(); });
    // Every other control paints itself green when it takes the focus.
    for (QWidget* w : std::initializer_list<QWidget*> { cmdGetBookName, cmdGetAgentName, cmdClearAgent,
             cmdGetPartyName, cmdGetInvDocTypeName, cmdGetItemName, cmdNarrationDescription, cmdTDSName,
             cmdGetSTName, cmdGetASTName, cmdNarrationLRNo, cmdNarrationTransporter, MSHFlexGrid1 })
        keys.Highlight(w);
}

void frmPurchaseEntry::SetUpLookups()
{
    const QString accounts = QStringLiteral("PurchaseEntry");
    auto ask = [this](QPushButton* b, const QString& kind, const QString& target) {
        connect(b, &QPushButton::clicked, this, [this, kind, target] { AskLookup(kind, target); });
    };
    ask(cmdGetBookName, accounts, QStringLiteral("BookName"));
    ask(cmdGetAgentName, accounts, QStringLiteral("AgentName"));
    ask(cmdGetPartyName, accounts, QStringLiteral("PartyName"));
    ask(cmdGetSTName, accounts, QStringLiteral("PurchaseTaxName"));
    ask(cmdGetASTName, accounts, QStringLiteral("PurchaseATaxName"));
    ask(cmdTDSName, QStringLiteral("PurchaseEntryTDSName"), QStringLiteral("TDSName"));
    ask(cmdGetItemName, QStringLiteral("PurchaseEntryItem"), QStringLiteral("ItemName"));
    // The document type and the narrations leave the target as it is.
    ask(cmdGetInvDocTypeName, QStringLiteral("InvDocTypePurEntry"), QString());
    ask(cmdNarrationLRNo, QStringLiteral("NarrationPurchaseEntryLRNo"), QString());
    ask(cmdNarrationTransporter, QStringLiteral("NarrationPurchaseEntryTransporter"), QString());
    ask(cmdNarrationDescription, QStringLiteral("NarrationPurchaseEntryDescription"), QString());

    RegisterAccountKinds({ accounts, QStringLiteral("PurchaseEntryTDSName") });
    AddAccountTarget(QStringLiteral("PartyName"),
        { txtPartyCode, txtPartyName, txtPartyCurBal, lblPartyStatus, cmdGetItemName, nullptr, {} });
    AddAccountTarget(QStringLiteral("AgentName"),
        { txtAgentCode, txtAgentName, txtAgentCurBal, lblAgentStatus, nullptr, cmdGetItemName, {} });
    AddAccountTarget(QStringLiteral("BookName"),
        { txtBookCode, txtBookName, txtBookCurBal, lblBookStatus, txtBillNo, nullptr, {} });
    AddAccountTarget(QStringLiteral("PurchaseTaxName"),
        { txtPurchaseTaxCode, txtPurchaseTaxName, nullptr, nullptr, txtStPer, txtStPer, {} });
    AddAccountTarget(QStringLiteral("PurchaseATaxName"),
        { txtPurchaseATaxCode, txtPurchaseATaxName, nullptr, nullptr, txtAStPer, txtAStPer, {} });
    AddAccountTarget(
        QStringLiteral("TDSName"), { txtTDSCode, txtTDSName, nullptr, nullptr, txtTDSPer, txtTDSPer, {} });

    Lookup::RegisterReturn(
        QStringLiteral("PurchaseEntryItem"), [this](const Lookup::Choice& c) { FindRecordItem(c.Code); },
        this);
    Lookup::RegisterReturn(
        QStringLiteral("InvDocTypePurEntry"),
        [this](const Lookup::Choice& c) {
            txtInvDocTypeCode->setText(c.Code);
            txtInvDocTypeName->setText(c.Name);
            FocusTo(dtBillDt->Editor());
        },
        this);
    Lookup::RegisterSkip(
        QStringLiteral("InvDocTypePurEntry"), [this] { FocusTo(dtBillDt->Editor()); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationPurchaseEntryLRNo"),
        [this](const Lookup::Choice& c) { txtLRNo->setText(c.Name); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationPurchaseEntryTransporter"),
        [this](const Lookup::Choice& c) { txtTpt->setText(c.Name); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationPurchaseEntryDescription"),
        [this](const Lookup::Choice& c) { txtDescription->setText(c.Name); }, this);
}

// The protocol's members.

void frmPurchaseEntry::ClearForNew()
{
    const PurchaseBill bill = PurchaseBill::New(Db(), kind_, cash_, Clock::Today());
    loading_ = true;
    SSTab1->setCurrentIndex(0);
    txtSrNo->clear();
    txtBillNo->clear();
    txtInvDocTypeCode->setText(QString::number(bill.InvDocumentTypeCode));
    txtInvDocTypeName->setText(bill.InvDocumentTypeName);
    for (DatePicker* d : { dtBillDt, dtChlDt, dtOrdDt, dtLRDt })
        d->SetValue(bill.Date);
    for (QLineEdit* b : { txtPartyCode, txtPartyName, txtPartyCurBal, txtAgentCode, txtAgentName,
             txtAgentCurBal, txtBookCode, txtBookName, txtBookCurBal })
        b->clear();
    for (QLabel* l : { lblPartyStatus, lblAgentStatus, lblBookStatus })
        l->clear();
    // The VAT and additional-VAT accounts and percents and the item weight stay as they were.
    for (QLineEdit* b : { txtItmCode, txtItmName, txtDescription })
        b->clear();
    for (QLineEdit* b : { txtPieces, txtQty, txtRate, txtItmAmt })
        b->setText(QStringLiteral("0"));
    for (QLineEdit* t : { txtPiecesTot, txtQtyTot, txtAmtTot })
        t->clear();
    Lines->DocumentNew();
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
    txtBillAmtTot->setText(QStringLiteral("0"));
    if (kind_ != PurchaseBill::Kind::GenPur)
        DefaultBookCodeName();
    if (cash_)
        DefaultPartyCodeName();
    ShowDueDate();
}

void frmPurchaseEntry::ShowRecord(const Value& key)
{
    const auto bill = PurchaseBill::Load(Db(), kind_, key.ToInt());
    if (!bill)
        return;
    loading_ = true;
    for (QLineEdit* b : { txtPieces, txtQty, txtRate, txtItmAmt, txtStPer, txtAStPer, txtDueDays })
        b->setText(QStringLiteral("0"));
    ShowBill(*bill);
    for (QLineEdit* b : { txtItmCode, txtItmName, txtDescription })
        b->clear();
    txtBillAmtSub->setText(QStringLiteral("0"));
    ShowPurchaseLines(bill->Lines);
    Lines->DocumentLoaded();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        MSHFlexGrid1->SetTextMatrix(r, PurMark, QString());
    SSTab1->setCurrentIndex(0);
    loading_ = false;
    // The names of the accounts and the balances of the party, the agent and the book.
    DisplayName();
    if (bill->AgentCode == 0)
        txtAgentCurBal->setText(QStringLiteral("0"));
    // The stored total stands, even where the user once typed over it.
    RecalcBillTotal();
    txtBillAmtTot->setText(bill->InvoiceAmt.Format(2));
    Label73->clear();
}

void frmPurchaseEntry::ShowBill(const PurchaseBill& b)
{
    ShowHeader(b);
    txtInvDocTypeCode->setText(QString::number(b.InvDocumentTypeCode));
    txtInvDocTypeName->setText(b.InvDocumentTypeName);
    if (b.TDSCode == 0) {
        txtTDSCode->setText(QStringLiteral("0"));
        txtTDSPer->setText(QStringLiteral("0"));
        txtTDSAmt->setText(QStringLiteral("0"));
    }
    auto tax = [](int64_t code, const QString& name, double per, Money amount, QLineEdit* codeBox,
                   QLineEdit* nameBox, QLineEdit* perBox, QLineEdit* amountBox) {
        codeBox->setText(QString::number(code));
        nameBox->setText(code != 0 ? name : QString());
        perBox->setText(code != 0 ? Rounding::FormatFixed(per, 2) : QStringLiteral("0"));
        amountBox->setText(code != 0 ? amount.Format(2) : QStringLiteral("0"));
    };
    tax(b.STCode, b.STName, b.STPer, b.STAmt, txtPurchaseTaxCode, txtPurchaseTaxName, txtStPer, txtStAmt);
    tax(b.ASTCode, b.ASTName, b.ASTPer, b.ASTAmt, txtPurchaseATaxCode, txtPurchaseATaxName, txtAStPer,
        txtAStAmt);
    txtBillAmtTot->setText(b.InvoiceAmt.Format(2));
    ShowDueDate();
}

PurchaseBill frmPurchaseEntry::CurrentBill() const
{
    PurchaseBill b;
    b.BillKind = kind_;
    ReadHeader(b);
    b.InvDocumentTypeCode = CodeOf(txtInvDocTypeCode);
    b.InvDocumentTypeName = txtInvDocTypeName->text();
    b.STCode = CodeOf(txtPurchaseTaxCode);
    b.STName = txtPurchaseTaxName->text();
    b.STPer = NumberOf(txtStPer->text());
    b.STAmt = Money::FromTextOrZero(txtStAmt->text());
    b.ASTCode = CodeOf(txtPurchaseATaxCode);
    b.ASTName = txtPurchaseATaxName->text();
    b.ASTPer = NumberOf(txtAStPer->text());
    b.ASTAmt = Money::FromTextOrZero(txtAStAmt->text());
    b.BasicAmt = Money::FromTextOrZero(txtBillAmtSub->text());
    b.InvoiceAmt = Money::FromTextOrZero(txtBillAmtTot->text());
    b.Lines = PurchaseGridLines();
    return b;
}

QStringList frmPurchaseEntry::CheckRules()
{
    return CurrentBill().CheckRules(Db(), State().Company);
}

Value frmPurchaseEntry::WriteNew(const Database& db)
{
    PurchaseBill b = CurrentBill();
    return Value(b.SaveNew(db));
}

void frmPurchaseEntry::WriteUpdate(const Database& db, const Value& key)
{
    CurrentBill().Rewrite(db, key.ToInt());
}

void frmPurchaseEntry::AfterSave()
{
    GuardUi(Title, [this] { ShowRecord(protocol_->CurrentKey()); });
    SSTab1->setCurrentIndex(0);
}

void frmPurchaseEntry::AfterUpdate()
{
    BillEntryWindow::AfterUpdate();
    Lines->BlankGridTextBoxes();
}

// Lookup answers and defaults.

void frmPurchaseEntry::FindRecordItem(const QString& tag)
{
    GuardUi(Title, [&] {
        const int64_t code = tag.trimmed().toLongLong();
        const auto name = BillDocument::FindItemName(Db(), code);
        if (!name)
            return;
        txtItmCode->setText(QString::number(code));
        txtItmName->setText(*name);
        FocusTo(txtPieces);
    });
}

void frmPurchaseEntry::DefaultBookCodeName()
{
    ShowAccount(QStringLiteral("BookName"), PurchaseBill::PurchaseBook);
}

void frmPurchaseEntry::DefaultPartyCodeName()
{
    ShowAccount(QStringLiteral("PartyName"), PurchaseBill::CashAccount);
}

void frmPurchaseEntry::ItemNameChanged()
{
    if (loading_)
        return;
    GuardUi(Title, [this] {
        if (!txtItmCode->text().trimmed().isEmpty()) {
            const Value party = CodeOf(txtPartyCode) != 0 ? Value(CodeOf(txtPartyCode)) : Value();
            if (const auto rate
                = ItemRates::DefaultLineRate(ItemRates::Side::Purchase, party, Value(CodeOf(txtItmCode))))
                txtRate->setText(*rate);
        }
        LastPurRate();
    });
}

void frmPurchaseEntry::LastPurRate()
{
    // Only for a chosen party.
    if (CodeOf(txtPartyCode) == 0)
        return;
    Label73->setText(PurchaseBill::LastRateCaption(Db(), txtPartyName->text(), txtItmName->text()));
}

// Taxes and dates.

void frmPurchaseEntry::TaxPercentLeft(QLineEdit* percent)
{
    const Money sub = Money::FromTextOrZero(txtBillAmtSub->text());
    const Money amount = PurchaseBill::TaxAmount(sub, NumberOf(percent->text()));
    (percent == txtStPer ? txtStAmt : txtAStAmt)->setText(amount.Format(2));
}

void frmPurchaseEntry::TdsPercentLeft()
{
    const Money sub = Money::FromTextOrZero(txtBillAmtSub->text());
    txtTDSAmt->setText(PurchaseBill::TdsAmount(sub, NumberOf(txtTDSPer->text())).Format(2));
    RecalcBillTotal();
}

void frmPurchaseEntry::ShowDueDate()
{
    txtDueDate->setText(Formats::FormatShortDate(DueDate()));
}

bool frmPurchaseEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (!Left(event))
        return QWidget::eventFilter(watched, event);
    GuardUi(Title, [&] {
        if (watched == dtBillDt->Editor()) {
            BillDateLeft();
        } else if (watched == txtQty || watched == txtRate) {
            txtItmAmt->setText(BillDocument::LineAmount(txtQty->text(), txtRate->text()));
            if (watched == txtRate)
                Label73->clear(); // a typed rate stands on its own
        } else if (watched == txtStPer || watched == txtAStPer) {
            TaxPercentLeft(static_cast<QLineEdit*>(watched));
        } else if (watched == txtTDSPer) {
            TdsPercentLeft();
        } else if (watched == txtTDSAmt) {
            if (Money::FromTextOrZero(txtTDSAmt->text()).IsZero()) {
                txtTDSCode->clear();
                txtTDSName->clear();
            }
        }
    });
    return QWidget::eventFilter(watched, event);
}

// The bill made from a receipt.

void frmPurchaseEntry::Fill(const PurchaseBill::MadeBill& bill)
{
    AddRecord();
    txtBillNo->setText(bill.BillNo);
    dtBillDt->SetValue(bill.BillDate);
    // The dates kept without being shown follow, as when the user leaves the bill date.
    BillDateLeft();
    txtPartyCode->setText(CodeText(bill.PartyCode));
    txtPartyName->setText(bill.PartyName);
    txtBookCode->setText(CodeText(bill.BookCode));
    txtBookName->setText(bill.BookName);
    ClearGrid();
    if (!bill.Lines.empty()) {
        MSHFlexGrid1->SetRows(int(bill.Lines.size()) + 1);
        int r = 1;
        for (const PurchaseBill::Line& l : bill.Lines) {
            const QStringList cells { QString(), QString::number(l.ItemCode), l.ItemName, l.Description,
                QStringLiteral("0"), QStringLiteral("0"), Plain(l.Quantity), Plain(l.Rate), l.Amount.ToText(),
                QString::number(r) };
            for (int c = 0; c < cells.size(); ++c)
                MSHFlexGrid1->SetTextMatrix(r, c, cells[c]);
            ++r;
        }
    }
    GridTotals();
    // Lines may still be added; a filled line is corrected after Refresh Item Details.
    Lines->cmdTrnNew->setEnabled(false);
    Lines->cmdTrnUpdate->setEnabled(false);
    Lines->cmdTrnDelete->setEnabled(false);
    Lines->cmdTrnSave->setEnabled(true);
    Lines->cmdTrnRefresh->setEnabled(true);
    FocusTo(protocol_->cmd[MasterFormProtocol::Save]);
}

frmPurchaseEntry* frmPurchaseEntry::MakeBill(const PurchaseBill::MadeBill& bill)
{
    if (Forms::IsLoaded<frmPurchaseEntry>()) {
        // The window starts afresh; an unsaved bill in it is asked about, and kept on No.
        Forms::Unload<frmPurchaseEntry>();
        if (Forms::IsLoaded<frmPurchaseEntry>())
            return nullptr;
    }
    State().Params.PurchaseEntryKind = QStringLiteral("GenPur");
    auto& form = Forms::Get<frmPurchaseEntry>();
    ShowChild(&form);
    CentreInMainWindow(&form);
    form.Fill(bill);
    return &form;
}
