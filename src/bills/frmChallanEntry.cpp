#include "bills/frmChallanEntry.h"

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

namespace {

const QString Title = QStringLiteral("Purchase Entry");

} // namespace

frmChallanEntry::frmChallanEntry()
    : BillEntryWindow({ Title, PurchaseChallan::Store, QString(), true })
{
    setObjectName(QStringLiteral("frmChallanEntry"));
    setWindowTitle(Title);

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
    for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh })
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
    // Twelve buttons in one row still fit the main window's width.
    for (QPushButton* b : protocol_->cmd)
        if (b)
            b->setMaximumWidth(72);
    protocol_->cmdExit->setMaximumWidth(72);

    SetUpBoxes();
    SetUpKeyboard();
    SetUpLookups();

    lblTitle->setText(Title);
    txtType->setText(PurchaseChallan::ChallanType);
    OpenBills();
}

frmChallanEntry::~frmChallanEntry() = default;

void frmChallanEntry::BuildHeader(QWidget* page)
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
    AccountBoxes a = AccountRow(g, 3, Caption(page, QStringLiteral("Party Code :")), "txtPartyCode",
        "txtPartyName", "cmdGetPartyName", "txtPartyCurBal", "lblPartyStatus");
    txtPartyCode = a.Code;
    txtPartyName = a.Name;
    cmdGetPartyName = a.Get;
    txtPartyCurBal = a.Balance;
    lblPartyStatus = a.Status;
    a = AccountRow(g, 4, Caption(page, QStringLiteral("Agent Code :")), "txtAgentCode", "txtAgentName",
        "cmdGetAgentName", "txtAgentCurBal", "lblAgentStatus");
    txtAgentCode = a.Code;
    txtAgentName = a.Name;
    cmdGetAgentName = a.Get;
    txtAgentCurBal = a.Balance;
    lblAgentStatus = a.Status;
    // The agent shows only its status word, where the party shows its balance.
    txtAgentCurBal->setVisible(false);
    g->removeWidget(lblAgentStatus);
    g->addWidget(lblAgentStatus, 4, 5, 1, 2);
    cmdClearAgent = Button(page, "cmdClearAgent", QStringLiteral("&Clear"));
    g->addWidget(cmdClearAgent, 4, 4);
    g->setColumnStretch(2, 1);

    // Kept with the challan without being shown: the order.
    txtOrdNo = Box(page, "txtOrdNo");
    dtOrdDt = Date(page, "dtOrdDt");
    txtOrdNo->setVisible(false);
    dtOrdDt->setVisible(false);
    txtOrdNo->setMaxLength(50);
}

QWidget* frmChallanEntry::BuildLinesPage()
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
    Label73 = new QLabel(page);
    Label73->setObjectName(QStringLiteral("Label73"));
    for (QLineEdit* n : { txtPieces, txtItmWt, txtQty, txtRate, txtItmAmt }) {
        n->setAlignment(Qt::AlignRight);
        n->setMaximumWidth(120);
    }
    txtItmWt->setText(QStringLiteral("0"));

    auto* item = new QHBoxLayout;
    item->addWidget(cmdGetItemName);
    item->addWidget(txtItmName, 1);
    g->addWidget(Caption(page, QStringLiteral("Name :")), 0, 0);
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
    MSHFlexGrid1->setMinimumHeight(90);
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

QWidget* frmChallanEntry::BuildTaxPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    // A tax row: "..." and the account's name (its code kept without being shown), percent and amount.
    auto account = [&](int row, QLineEdit*& code, QLineEdit*& name, QPushButton*& get, QLineEdit*& per,
                       QLineEdit*& amount, const char* codeName, const char* nameName, const char* getName,
                       const char* perName, const char* amountName, const QString& amountCaption) {
        get = Button(page, getName, QStringLiteral("..."));
        g->addWidget(get, row, 0, Qt::AlignRight);
        code = Box(page, codeName, false);
        code->setVisible(false);
        name = Box(page, nameName, false);
        g->addWidget(name, row, 1);
        g->addWidget(Caption(page, QStringLiteral("%")), row, 2);
        per = Box(page, perName);
        g->addWidget(per, row, 3);
        g->addWidget(Caption(page, amountCaption), row, 4);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 5);
    };
    auto amountRow = [&](int row, const QString& caption, QLineEdit*& amount, const char* amountName) {
        g->addWidget(Caption(page, caption), row, 0, 1, 5);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 5);
    };
    amountRow(0, QStringLiteral("Bill Amt (Sub Total) :"), txtBillAmtSub, "txtBillAmtSub");
    account(1, txtPurchaseTaxCode, txtPurchaseTaxName, cmdGetSTName, txtStPer, txtStAmt, "txtPurchaseTaxCode",
        "txtPurchaseTaxName", "cmdGetSTName", "txtStPer", "txtStAmt", QStringLiteral("Vat Amount :"));
    account(2, txtPurchaseATaxCode, txtPurchaseATaxName, cmdGetASTName, txtAStPer, txtAStAmt,
        "txtPurchaseATaxCode", "txtPurchaseATaxName", "cmdGetASTName", "txtAStPer", "txtAStAmt",
        QStringLiteral("A Vat Amount :"));
    amountRow(3, QStringLiteral("Freight Amount :"), txtFreightAmt, "txtFreightAmt");
    amountRow(4, QStringLiteral("Add / Less :"), txtAddLess, "txtAddLess");
    amountRow(5, QStringLiteral("Discount Amount :"), txtDisAmt, "txtDisAmt");
    amountRow(6, QStringLiteral("Total Bill Amount :"), txtBillAmtTot, "txtBillAmtTot");
    txtBillAmtSub->setEnabled(false);
    QFont bold = txtBillAmtTot->font();
    bold.setBold(true);
    txtBillAmtTot->setFont(bold);
    for (QLineEdit* b : { txtStPer, txtAStPer }) {
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(70);
    }
    for (QLineEdit* b :
        { txtFreightAmt, txtAddLess, txtDisAmt, txtStAmt, txtAStAmt, txtBillAmtSub, txtBillAmtTot }) {
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(110);
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(7, 1);
    return page;
}

QWidget* frmChallanEntry::BuildTransporterPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtTpt = Box(page, "txtTpt");
    txtTpt->setMaxLength(50);
    cmdNarrationTransporter = Button(page, "cmdNarrationTransporter", QStringLiteral("..."));
    txtDueDays = Box(page, "txtDueDays");
    txtDueDays->setAlignment(Qt::AlignRight);
    txtDueDays->setMaximumWidth(100);
    txtDueDate = Box(page, "txtDueDate", false);
    txtDueDate->setMaximumWidth(150);

    auto* tpt = new QHBoxLayout;
    tpt->addWidget(txtTpt, 1);
    tpt->addWidget(cmdNarrationTransporter);
    g->addWidget(Caption(page, QStringLiteral("Transporter :")), 0, 0);
    g->addLayout(tpt, 0, 1, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Due Days :")), 1, 0);
    g->addWidget(txtDueDays, 1, 1);
    g->addWidget(Caption(page, QStringLiteral("Due Date :")), 1, 2);
    g->addWidget(txtDueDate, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    return page;
}

void frmChallanEntry::SetUpBoxes()
{
    SetUpPurchaseLines({ txtItmCode, txtItmName, txtDescription, txtPieces, txtItmWt, txtQty, txtRate,
        txtItmAmt, cmdGetItemName, txtPiecesTot, txtQtyTot, txtAmtTot });
    Lines->AfterNo = [this] {
        SSTab1->setCurrentIndex(1);
        if (!FieldOrder::FocusIfAble(txtFreightAmt))
            FocusTo(protocol_->cmd[MasterFormProtocol::Update]);
    };

    for (auto [box, decimals] :
        { std::pair { txtPieces, 0 }, { txtItmWt, 3 }, { txtQty, 3 }, { txtRate, 2 }, { txtItmAmt, 2 },
            { txtStPer, 2 }, { txtStAmt, 2 }, { txtAStPer, 2 }, { txtAStAmt, 2 }, { txtDueDays, 0 } })
        MakeNumericBox(box, decimals);
    MakeNumericBox(txtAddLess, 2, true); // an add/less keeps its sign
    for (QLineEdit* b : { txtFreightAmt, txtDisAmt, txtBillAmtTot })
        MakeKeyFilteredBox(b);
    // The sub-total follows the lines' amount total; the total follows the amounts.
    connect(txtAmtTot, &QLineEdit::textChanged, txtBillAmtSub, &QLineEdit::setText);
    TotalFollows(txtBillAmtTot, { txtBillAmtSub, txtStAmt, txtAStAmt, txtFreightAmt, txtDisAmt, txtAddLess });
    connect(txtItmName, &QLineEdit::textChanged, this, [this] { ItemNameChanged(); });
    connect(txtDueDays, &QLineEdit::textChanged, this, [this] { ShowDueDate(); });
    connect(dtBillDt, &DatePicker::ValueChanged, this, [this] { ShowDueDate(); });

    // Focus-loss steps run before the boxes' own formatting (filters installed later run first).
    for (QObject* o :
        std::initializer_list<QObject*> { dtBillDt->Editor(), txtQty, txtRate, txtStPer, txtAStPer })
        o->installEventFilter(this);

    SetUpClearAgent(txtAgentCurBal, lblAgentStatus);
}

void frmChallanEntry::SetUpKeyboard()
{
    FieldOrder& keys = protocol_->Keyboard();
    auto chain = [&keys, this](std::initializer_list<QWidget*> fields) {
        const std::vector<QWidget*> v(fields);
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            QWidget* next = v[i + 1];
            keys.SetEnterStep(v[i], [this, next] { FocusTo(next); });
        }
    };
    chain({ txtBillNo, dtBillDt->Editor(), cmdGetPartyName });
    keys.SetEnterStep(SSTab1->tabBar(), [this] {
        if (SSTab1->currentIndex() == 0)
            FocusTo(cmdGetItemName);
        else if (SSTab1->currentIndex() == 1)
            FocusTo(txtFreightAmt);
    });
    chain({ txtPieces, txtItmWt, txtQty, txtRate, txtItmAmt, txtDescription });
    keys.SetEnterStep(txtDescription, [this] {
        if (!FieldOrder::FocusIfAble(Lines->cmdTrnSave))
            FieldOrder::FocusIfAble(Lines->cmdTrnUpdate);
    });
    chain({ txtFreightAmt, txtAddLess, txtDisAmt, cmdGetSTName });
    chain({ txtStPer, txtStAmt, cmdGetASTName });
    chain({ txtAStPer, txtAStAmt, txtBillAmtTot });
    chain({ txtTpt, txtDueDays });
    keys.SetEnterStep(txtBillAmtTot, [this] { FocusSaveOrUpdate(); });
    keys.SetEnterStep(txtDueDays, [this] { FocusSaveOrUpdate(); });
    // Every other control paints itself green when it takes the focus.
    for (QWidget* w :
        std::initializer_list<QWidget*> { cmdGetAgentName, cmdClearAgent, cmdGetPartyName, cmdGetItemName,
            cmdNarrationDescription, cmdGetSTName, cmdGetASTName, cmdNarrationTransporter, MSHFlexGrid1 })
        keys.Highlight(w);
}

void frmChallanEntry::SetUpLookups()
{
    const QString accounts = QStringLiteral("ChallanEntry");
    auto ask = [this](QPushButton* b, const QString& kind, const QString& target) {
        connect(b, &QPushButton::clicked, this, [this, kind, target] { AskLookup(kind, target); });
    };
    ask(cmdGetPartyName, accounts, QStringLiteral("PartyName"));
    ask(cmdGetAgentName, accounts, QStringLiteral("AgentName"));
    ask(cmdGetSTName, accounts, QStringLiteral("PurchaseTaxName"));
    ask(cmdGetASTName, accounts, QStringLiteral("PurchaseATaxName"));
    ask(cmdGetItemName, QStringLiteral("ChallanEntryItem"), QStringLiteral("ItemName"));
    // The narrations leave the target as it is.
    ask(cmdNarrationTransporter, QStringLiteral("NarrationChallanEntryTransporter"), QString());
    ask(cmdNarrationDescription, QStringLiteral("NarrationChallanEntryDescription"), QString());

    RegisterAccountKinds({ accounts });
    AddAccountTarget(QStringLiteral("PartyName"),
        { txtPartyCode, txtPartyName, txtPartyCurBal, lblPartyStatus, cmdGetItemName, nullptr, {} });
    AddAccountTarget(QStringLiteral("AgentName"),
        { txtAgentCode, txtAgentName, txtAgentCurBal, lblAgentStatus, nullptr, cmdGetItemName, {} });
    AddAccountTarget(QStringLiteral("PurchaseTaxName"),
        { txtPurchaseTaxCode, txtPurchaseTaxName, nullptr, nullptr, txtStPer, txtStPer, {} });
    AddAccountTarget(QStringLiteral("PurchaseATaxName"),
        { txtPurchaseATaxCode, txtPurchaseATaxName, nullptr, nullptr, txtAStPer, txtAStPer, {} });

    Lookup::RegisterReturn(
        QStringLiteral("ChallanEntryItem"), [this](const Lookup::Choice& c) { FindRecordItem(c.Code); },
        this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationChallanEntryTransporter"),
        [this](const Lookup::Choice& c) { txtTpt->setText(c.Name); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationChallanEntryDescription"),
        [this](const Lookup::Choice& c) { txtDescription->setText(c.Name); }, this);
}

// The protocol's members.

void frmChallanEntry::ClearForNew()
{
    const PurchaseChallan challan = PurchaseChallan::New(Clock::Today());
    loading_ = true;
    SSTab1->setCurrentIndex(0);
    txtSrNo->clear();
    txtBillNo->clear();
    dtBillDt->SetValue(challan.Date);
    dtOrdDt->SetValue(challan.OrdDt);
    for (QLineEdit* b :
        { txtPartyCode, txtPartyName, txtPartyCurBal, txtAgentCode, txtAgentName, txtAgentCurBal })
        b->clear();
    for (QLabel* l : { lblPartyStatus, lblAgentStatus })
        l->clear();
    // The VAT and A-VAT accounts and percents stay as they were, their amounts at 0.
    for (QLineEdit* b : { txtItmCode, txtItmName, txtDescription })
        b->clear();
    for (QLineEdit* b : { txtPieces, txtQty, txtRate, txtItmAmt })
        b->setText(QStringLiteral("0"));
    for (QLineEdit* t : { txtPiecesTot, txtQtyTot, txtAmtTot })
        t->clear();
    Lines->DocumentNew();
    for (QLineEdit* b :
        { txtBillAmtSub, txtStAmt, txtAStAmt, txtFreightAmt, txtDisAmt, txtAddLess, txtBillAmtTot })
        b->setText(QStringLiteral("0"));
    for (QLineEdit* b : { txtOrdNo, txtTpt })
        b->clear();
    txtDueDays->setText(QStringLiteral("0"));
    Label73->clear();
    loading_ = false;
    RecalcBillTotal();
    txtBillAmtTot->setText(QStringLiteral("0"));
    ShowDueDate();
}

void frmChallanEntry::ShowRecord(const Value& key)
{
    const auto c = PurchaseChallan::Load(Db(), key.ToInt());
    if (!c)
        return;
    loading_ = true;
    for (QLineEdit* b : { txtPieces, txtQty, txtRate, txtItmAmt })
        b->setText(QStringLiteral("0"));
    ShowHeader(*c);
    txtAddLess->setText(c->AddLess.Format(2));
    txtBillAmtTot->setText(c->InvoiceAmt.Format(2));
    if (c->DueDays == 0)
        txtDueDays->setText(QStringLiteral("0"));
    auto tax = [](int64_t code, const QString& name, double per, Money amount, QLineEdit* codeBox,
                   QLineEdit* nameBox, QLineEdit* perBox, QLineEdit* amountBox) {
        codeBox->setText(QString::number(code));
        nameBox->setText(code != 0 ? name : QString());
        perBox->setText(code != 0 ? Rounding::FormatFixed(per, 2) : QStringLiteral("0"));
        amountBox->setText(amount.Format(2));
    };
    tax(c->STCode, c->STName, c->STPer, c->STAmt, txtPurchaseTaxCode, txtPurchaseTaxName, txtStPer, txtStAmt);
    tax(c->ASTCode, c->ASTName, c->ASTPer, c->ASTAmt, txtPurchaseATaxCode, txtPurchaseATaxName, txtAStPer,
        txtAStAmt);
    for (QLineEdit* b : { txtItmCode, txtItmName, txtDescription })
        b->clear();
    txtBillAmtSub->setText(QStringLiteral("0"));
    ShowPurchaseLines(c->Lines);
    Lines->DocumentLoaded();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        MSHFlexGrid1->SetTextMatrix(r, PurMark, QString());
    SSTab1->setCurrentIndex(0);
    loading_ = false;
    // The names of the accounts and the balances of the party and the agent.
    DisplayName();
    if (c->AgentCode == 0)
        txtAgentCurBal->setText(QStringLiteral("0"));
    // The stored total stands, after everything above worked its own out.
    RecalcBillTotal();
    txtBillAmtTot->setText(c->InvoiceAmt.Format(2));
    Label73->clear();
    ShowDueDate();
}

PurchaseChallan frmChallanEntry::CurrentChallan() const
{
    PurchaseChallan c;
    ReadHeader(c);
    c.STCode = CodeOf(txtPurchaseTaxCode);
    c.STName = txtPurchaseTaxName->text();
    c.STPer = NumberOf(txtStPer->text());
    c.STAmt = Money::FromTextOrZero(txtStAmt->text());
    c.ASTCode = CodeOf(txtPurchaseATaxCode);
    c.ASTName = txtPurchaseATaxName->text();
    c.ASTPer = NumberOf(txtAStPer->text());
    c.ASTAmt = Money::FromTextOrZero(txtAStAmt->text());
    c.AddLess = Money::FromTextOrZero(txtAddLess->text());
    c.BasicAmt = Money::FromTextOrZero(txtBillAmtSub->text());
    c.InvoiceAmt = Money::FromTextOrZero(txtBillAmtTot->text());
    c.Lines = PurchaseGridLines();
    return c;
}

QStringList frmChallanEntry::CheckRules()
{
    return CurrentChallan().CheckRules(Db(), State().Company);
}

Value frmChallanEntry::WriteNew(const Database& db)
{
    PurchaseChallan c = CurrentChallan();
    return Value(c.SaveNew(db));
}

void frmChallanEntry::WriteUpdate(const Database& db, const Value& key)
{
    CurrentChallan().Rewrite(db, key.ToInt());
}

void frmChallanEntry::AfterSave()
{
    GuardUi(Title, [this] { ShowRecord(protocol_->CurrentKey()); });
    SSTab1->setCurrentIndex(0);
}

void frmChallanEntry::AfterUpdate()
{
    BillEntryWindow::AfterUpdate();
    Lines->BlankGridTextBoxes();
}

QWidget* frmChallanEntry::FirstField()
{
    return txtBillNo;
}

void frmChallanEntry::ShowReports()
{
    // The challan reports, as their menu item opens them.
    const QString reports = QStringLiteral("frmChallanReports");
    if (!Forms::HasFactory(reports))
        return;
    QWidget* w = Forms::GetByName(reports);
    if (!w)
        return;
    ShowChild(w);
    CentreInMainWindow(w);
}

// Lookup answers.

void frmChallanEntry::FindRecordItem(const QString& tag)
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

void frmChallanEntry::ItemNameChanged()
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

void frmChallanEntry::LastPurRate()
{
    // Only for a chosen party.
    if (txtPartyName->text().isEmpty())
        return;
    Label73->setText(PurchaseChallan::LastRateCaption(Db(), txtPartyName->text(), txtItmName->text()));
}

// Taxes and dates.

void frmChallanEntry::TaxPercentLeft(QLineEdit* percent)
{
    const Money sub = Money::FromTextOrZero(txtBillAmtSub->text());
    const Money amount = PurchaseChallan::TaxAmount(sub, NumberOf(percent->text()));
    (percent == txtStPer ? txtStAmt : txtAStAmt)->setText(amount.Format(2));
}

void frmChallanEntry::ShowDueDate()
{
    txtDueDate->setText(Formats::FormatShortDate(DueDate()));
}

bool frmChallanEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (!Left(event))
        return QWidget::eventFilter(watched, event);
    GuardUi(Title, [&] {
        if (watched == dtBillDt->Editor()) {
            BillDateLeft();
        } else if (watched == txtQty || watched == txtRate) {
            txtItmAmt->setText(BillDocument::LineAmount(txtQty->text(), txtRate->text()));
            if (watched == txtRate)
                Label73->clear();
        } else if (watched == txtStPer || watched == txtAStPer) {
            TaxPercentLeft(static_cast<QLineEdit*>(watched));
        }
    });
    return QWidget::eventFilter(watched, event);
}
