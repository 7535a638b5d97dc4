/*
 * Drives the entry window for a sale bill: a header of accounts, number and date, three tabs, and
 * the buttons of a shared protocol. The constructor builds the widgets first and wires boxes, keys
 * and lookups afterwards, because the wiring works on the widget members. A SaleBill flows into
 * the window through ShowBill and ShowLines and back out through CurrentBill, which reads the
 * boxes and the grid. Bill values without a box ride along in members between the two. While a
 * bill is being filled in, loading_ keeps the item name's reaction quiet.
 */
#include "bills/frmSaleEntry.h"

#include "bills/frmInvoice.h"

#include "common/AmountRelation.h"
#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ProposedText.h"
#include "common/WindowParts.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "masters/ItemRates.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Passed to the GuardUi calls throughout the window; the window's caption comes from the bill's
// kind instead.
const QString SaleEntryTitle = QStringLiteral("Sale Entry");

// The order is a contract. LineGrid lists its columns and Prefill builds its rows by position, so
// a column added or moved here has to move in both of them as well.
enum Col {
    ColMark = 0,
    ColCode,
    ColItem,
    ColDesign,
    ColChallan,
    ColPieces,
    ColWFinish,
    ColDamage,
    ColQuantity,
    ColRate,
    ColAmount,
    ColRowNo,
    ColRemark,
};

} // namespace

// The kind is read from the program state once, during construction, so SaleEntryKind must be set
// before the window is made, as OpenPrefilled does.
frmSaleEntry::frmSaleEntry()
    : BillEntryWindow({ SaleEntryTitle, SaleBill::Store,
        QStringLiteral("Payments have been Received against this Invoice. Are You Sure You Want To Delete?"),
        false })
    , kind_(SaleBill::KindOf(State().Params.SaleEntryKind))
{
    setObjectName(QStringLiteral("frmSaleEntry"));
    setWindowTitle(SaleBill::CaptionOf(kind_));

    auto* root = new QVBoxLayout(this);
    auto* header = new QWidget(this);
    BuildHeader(header);
    root->addWidget(header);

    AddTabs(root,
        { { QStringLiteral("Ite&m Details"), [this] { return BuildLinesPage(); } },
            { QStringLiteral("&Other Tax Details"), [this] { return BuildTaxPage(); } },
            { QStringLiteral("&Challan / Transporter Details"), [this] { return BuildChallanPage(); } } });

    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons);
    cmdInvoice = Button(buttons, "cmdInvoice", QStringLiteral("Pr&int"));
    auto* rows = new QGridLayout(buttons);
    rows->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    // Empty slots of cmd are passed over without advancing the position, so the grid has no gaps,
    // and the print and exit buttons follow straight after the last one placed.
    for (QPushButton* b : protocol_->cmd)
        if (b) {
            // Seven buttons go to a row: the first is at row 0, column 0, and the eighth, with at
            // = 7, lands in row 1, column 0.
            rows->addWidget(b, at / 7, at % 7);
            ++at;
        }
    rows->addWidget(cmdInvoice, at / 7, at % 7);
    ++at;
    rows->addWidget(protocol_->cmdExit, at / 7, at % 7);
    root->addWidget(buttons);

    // Needs the tabs built already: it uses the Lines panel, which BuildLinesPage creates, and
    // boxes from every page.
    SetUpBoxes();
    SetUpKeyboard();
    // Pairs the wording of a refusal with the widget it concerns. FieldOfRule gives a different
    // answer for the first of them when the grid holds no lines.
    NameRuleFields({ { QStringLiteral("Total Bill Amount is Zero"), txtInvoiceAmt },
        { QStringLiteral("TDS Account Not Entered..."), cmdGetTDSName },
        { QStringLiteral("Sales-Tax Account Not Entered..."), cmdGetSaleTaxName } });
    SetUpLookups();

    // The window keeps the variant it loaded with.
    if (kind_ == SaleBill::Kind::ReturnSales) {
        // Just this kind replaces the header title that BuildHeader set; the others show their own
        // caption in the window title alone.
        lblTitle->setText(SaleBill::CaptionOf(kind_));
        // Hiding the button isn't the sole barrier: PrintBill and OfferPrint test for this kind
        // themselves.
        cmdInvoice->setVisible(false);
        chkPrnName->setVisible(false);
        chkPrnAdd->setVisible(false);
    }
    // SetUpLookups must have run by now, as the default book is shown through the target
    // registered there. ClearForNew later takes the shown book as the starting point of a new
    // bill.
    GuardUi(SaleEntryTitle, [this] { DefaultBookCodeName(); });
    OpenBills();
    // Any other setting leaves the three percent boxes enabled. The octroi percent isn't governed
    // by this setting and stays open either way.
    if (State().Company.CompanySaleExcSTDisOnPer == QStringLiteral("NO")) {
        // The amounts are typed directly.
        txtTDSPer->setEnabled(false);
        txtSTPer->setEnabled(false);
        txtDisPer->setEnabled(false);
    }
    chkPrnName->setChecked(true);
    chkPrnAdd->setChecked(true);
}

frmSaleEntry::~frmSaleEntry() = default;

// The three account rows fill the left of the grid, one row each, and hand their widgets to the
// members through Into. The bill's number, serial and date sit beside them in columns 7 and 8.
void frmSaleEntry::BuildHeader(QWidget* page)
{
    auto* g = new QGridLayout(page);
    g->setContentsMargins(0, 0, 0, 0);
    lblTitle = TitleLabel(page, QStringLiteral("Jobworks Entry"));
    g->addWidget(lblTitle, 0, 0, 1, 10);

    AccountRow(g, 1, Caption(page, QStringLiteral("Book :")), "txtBookCode", "txtBookName", "cmdGetBookName",
        "txtBookBal", "lblBookCrDb")
        .Into(txtBookCode, txtBookName, cmdGetBookName, txtBookBal, lblBookCrDb);
    AccountRow(g, 2, Caption(page, QStringLiteral("Agent :")), "txtAgentCode", "txtAgentName",
        "cmdGetAgentName", "txtAgentBal", "lblAgentCrDb")
        .Into(txtAgentCode, txtAgentName, cmdGetAgentName, txtAgentBal, lblAgentCrDb);
    // C is the challan tab's, the other letters of its caption are taken.
    cmdClearAgent = Button(page, "cmdClearAgent", QStringLiteral("Clear"));
    g->addWidget(cmdClearAgent, 2, 4);
    AccountRow(g, 3, Caption(page, QStringLiteral("Party :")), "txtPartyCode", "txtPartyName",
        "cmdGetPartyName", "txtPartyBal", "lblPartyCrDb")
        .Into(txtPartyCode, txtPartyName, cmdGetPartyName, txtPartyBal, lblPartyCrDb);

    g->addWidget(Caption(page, QStringLiteral("Bill No. :")), 1, 7);
    txtBillNo = Box(page, "txtBillNo");
    txtBillNo->setMaxLength(50);
    g->addWidget(txtBillNo, 1, 8);
    g->addWidget(Caption(page, QStringLiteral("Sr. No. :")), 2, 7);
    txtSrNo = Box(page, "txtSrNo", false);
    g->addWidget(txtSrNo, 2, 8);
    g->addWidget(Caption(page, QStringLiteral("Bill Date :")), 3, 7);
    dtBillDt = Date(page, "dtBillDt");
    DateInYear(dtBillDt, QStringLiteral("Bill Date"), QStringLiteral("Date (Bill) Out Of Range..."));
    g->addWidget(dtBillDt, 3, 8);
    auto* prints = new QHBoxLayout;
    chkPrnName = new QCheckBox(QStringLiteral("Part&y Name"), page);
    chkPrnName->setObjectName(QStringLiteral("chkPrnName"));
    // P is Previous's and Y the name's: the address shows no key.
    chkPrnAdd = new QCheckBox(QStringLiteral("Party Add."), page);
    chkPrnAdd->setObjectName(QStringLiteral("chkPrnAdd"));
    prints->addWidget(chkPrnName);
    prints->addWidget(chkPrnAdd);
    g->addLayout(prints, 4, 8);
    g->setColumnStretch(2, 1);
    // Column 6 holds no widget; it keeps a gap of at least 50 pixels between the accounts and the
    // bill's own fields.
    g->setColumnMinimumWidth(6, 50);
}

// Creates the grid, the boxes for one line and the totals, then joins them in the Lines panel.
// Which box feeds which column is settled later, in SetUpBoxes.
QWidget* frmSaleEntry::BuildLinesPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    MSHFlexGrid1 = new FlexGrid(page);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setMinimumHeight(150);
    v->addWidget(MSHFlexGrid1, 1);

    auto* below = new QHBoxLayout;
    auto* g = new QGridLayout;
    txtItemCode = Box(page, "txtItemCode", false);
    // Out of sight but in use: the hidden code goes into the grid with the line, selects the item
    // for the stock query, and clears the stock box when it becomes empty.
    txtItemCode->setVisible(false);
    txtItemName = Box(page, "txtItemName", false);
    cmdGetItemName = Button(page, "cmdGetItemName", QStringLiteral("..."));
    txtDescription = Box(page, "txtDescription");
    txtPartyChallanNo = Box(page, "txtPartyChallanNo");
    txtPieces = Box(page, "txtPieces");
    txtWFinishQty = Box(page, "txtWFinishQty");
    txtQuantity = Box(page, "txtQuantity");
    txtRate = Box(page, "txtRate");
    txtAmount = Box(page, "txtAmount");
    txtItemRemark = new QPlainTextEdit(page);
    txtItemRemark->setObjectName(QStringLiteral("txtItemRemark"));
    // Tab moves on to the next field instead of putting a tab character into the remark. Enter has
    // its own step, RemarkEnter.
    txtItemRemark->setTabChangesFocus(true);
    txtItemRemark->setFixedHeight(48);
    txtStock = Box(page, "txtStock", false);
    lblLastRate = new QLabel(QStringLiteral("Last Rate: 0"), page);
    lblLastRate->setObjectName(QStringLiteral("lblLastRate"));
    for (QLineEdit* n : { txtPieces, txtWFinishQty, txtQuantity, txtRate, txtAmount, txtStock })
        n->setAlignment(Qt::AlignRight);

    auto* item = new QHBoxLayout;
    item->addWidget(txtItemName, 1);
    item->addWidget(cmdGetItemName);
    g->addWidget(Caption(page, QStringLiteral("Item Name :")), 0, 0);
    g->addLayout(item, 0, 1, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Design No :")), 0, 4);
    g->addWidget(txtDescription, 0, 5);
    g->addWidget(Caption(page, QStringLiteral("Party Challan No:")), 1, 0);
    g->addWidget(txtPartyChallanNo, 1, 1);
    g->addWidget(Caption(page, QStringLiteral("Finished Pics :")), 1, 2);
    g->addWidget(txtPieces, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Without Finished Qty :")), 1, 4);
    g->addWidget(txtWFinishQty, 1, 5);
    g->addWidget(Caption(page, QStringLiteral("Finished Qty :")), 2, 0);
    g->addWidget(txtQuantity, 2, 1);
    g->addWidget(Caption(page, QStringLiteral("Rate :")), 2, 2);
    g->addWidget(txtRate, 2, 3);
    g->addWidget(Caption(page, QStringLiteral("Amount :")), 2, 4);
    g->addWidget(txtAmount, 2, 5);
    g->addWidget(Caption(page, QStringLiteral("Item Remark :")), 3, 0);
    g->addWidget(txtItemRemark, 3, 1, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Item Stock :")), 3, 4);
    g->addWidget(txtStock, 3, 5);
    g->addWidget(lblLastRate, 4, 1, 1, 2);
    auto* totals = new QHBoxLayout;
    txtTotPieces = Box(page, "txtTotPieces", false);
    txtTotQuantity = Box(page, "txtTotQuantity", false);
    txtTotAmount = Box(page, "txtTotAmount", false);
    for (QLineEdit* t : { txtTotPieces, txtTotQuantity, txtTotAmount }) {
        t->setAlignment(Qt::AlignRight);
        totals->addWidget(t);
    }
    g->addWidget(Caption(page, QStringLiteral("Totals :")), 4, 2);
    g->addLayout(totals, 4, 3, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    below->addLayout(g, 1);

    ItemDetailsPanel::Hooks hooks = LineHooks(txtQuantity, txtAmount, txtItemCode, cmdGetItemName);
    hooks.KeepNumberOnUpdate = true;
    // The totals hooks write txtBasicAmt, which BuildTaxPage creates, so neither may run before
    // that page exists too.
    hooks.Totals = [this] {
        // The totals are summed afresh from the grid each time rather than adjusted by the changed
        // line, so replacing or removing a line can't leave them out of step.
        const SaleBill::LineTotals t = SaleBill::TotalsOf(GridLines());
        txtTotPieces->setText(Plain(t.Pieces));
        txtTotQuantity->setText(t.Quantity);
        // "#0.00", with any further digit the lines' amounts have: the bill stores this total.
        txtTotAmount->setText(FormatAtLeast(t.Amount, 2));
        // The lines' total is also the bill's sub-total. Writing it here sets off the chain wired
        // in SetUpBoxes: percent amounts follow it, and the bill total follows those.
        txtBasicAmt->setText(FormatAtLeast(t.Amount, 2));
    };
    hooks.ZeroTotals = [this] {
        txtTotPieces->setText(QStringLiteral("0"));
        txtTotQuantity->setText(QStringLiteral("0.00"));
        txtTotAmount->setText(QStringLiteral("0.00"));
        txtBasicAmt->setText(QStringLiteral("0.00"));
    };
    hooks.AfterNo = [this] { FocusSaveOrUpdate(); };
    // The hooks are moved into the panel, so each one has to be set before this point; a change to
    // the local afterwards would reach nobody.
    Lines = new ItemDetailsPanel(this, MSHFlexGrid1, page, ItemDetailsPanel::Captions::SaleItems,
        QStringLiteral("Sale Entry (Items)"), ColRowNo, std::move(hooks));
    below->addLayout(LineButtons());
    v->addLayout(below);
    return page;
}

// Builds one grid row for each tax or amount. The boxes get their arithmetic in SetUpBoxes, where
// the order of dependence between them is laid down.
QWidget* frmSaleEntry::BuildTaxPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    // The members come in by reference because the helper creates the widgets and assigns them.
    // The strings after them become the widgets' object names.
    auto account = [&](int row, const QString& caption, QLineEdit*& code, QLineEdit*& name, QPushButton*& get,
                       QLineEdit*& per, QLineEdit*& amount, const char* codeName, const char* nameName,
                       const char* getName, const char* perName, const char* amountName) {
        g->addWidget(Caption(page, caption), row, 0);
        code = Box(page, codeName, false);
        code->setFixedWidth(55);
        g->addWidget(code, row, 1);
        name = Box(page, nameName, false);
        g->addWidget(name, row, 2);
        get = Button(page, getName, QStringLiteral("..."));
        g->addWidget(get, row, 3);
        g->addWidget(Caption(page, QStringLiteral("% :")), row, 4);
        per = Box(page, perName);
        g->addWidget(per, row, 5);
        g->addWidget(Caption(page, QStringLiteral("Amount :")), row, 6);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 7);
    };
    account(0, QStringLiteral("T.D.S. :"), txtTDSCode, txtTDSName, cmdGetTDSName, txtTDSPer, txtTDSAmt,
        "txtTDSCode", "txtTDSName", "cmdGetTDSName", "txtTDSPer", "txtTDSAmt");
    account(1, QStringLiteral("Sales Tax :"), txtSTCode, txtSTName, cmdGetSaleTaxName, txtSTPer, txtSTAmt,
        "txtSTCode", "txtSTName", "cmdGetSaleTaxName", "txtSTPer", "txtSTAmt");
    // Rows of an amount, with a percent before it or a caption of their own.
    auto amountRow = [&](int row, const QString& caption, QLineEdit*& per, QLineEdit*& amount,
                         const char* perName, const char* amountName, bool amountCaption) {
        // The amount box is in column 7. With an "Amount :" caption in column 6 the row's own
        // caption spans columns 0 to 3, leaving 4 and 5 for a percent; without it, the caption
        // spans columns 0 to 6.
        g->addWidget(Caption(page, caption), row, 0, 1, amountCaption ? 4 : 7);
        // With no percent name the reference is left untouched, so callers without a percent pass
        // a throwaway pointer that stays null.
        if (perName) {
            g->addWidget(Caption(page, QStringLiteral("% :")), row, 4);
            per = Box(page, perName);
            g->addWidget(per, row, 5);
        }
        if (amountCaption)
            g->addWidget(Caption(page, QStringLiteral("Amount :")), row, 6);
        amount = Box(page, amountName);
        g->addWidget(amount, row, 7);
    };
    QLineEdit* none = nullptr;
    amountRow(
        2, QStringLiteral("Octroi :"), txtOctroiPer, txtOctroiAmt, "txtOctroiPer", "txtOctroiAmt", true);
    amountRow(3, QStringLiteral("Freight :"), none, txtFreightAmt, nullptr, "txtFreightAmt", true);
    amountRow(4, QStringLiteral("Discount :"), txtDisPer, txtDisAmt, "txtDisPer", "txtDisAmt", true);
    amountRow(5, QStringLiteral("Add / Less :"), none, txtAddLess, nullptr, "txtAddLess", true);
    amountRow(6, QStringLiteral("Bill Amt (Sub Total) :"), none, txtBasicAmt, nullptr, "txtBasicAmt", false);
    amountRow(7, QStringLiteral("Total Bill Amount :"), none, txtInvoiceAmt, nullptr, "txtInvoiceAmt", false);
    SubTotalAndTotal(txtBasicAmt, txtInvoiceAmt);
    AmountBoxes({ txtTDSPer, txtTDSAmt, txtSTPer, txtSTAmt, txtOctroiPer, txtOctroiAmt, txtFreightAmt,
                    txtDisPer, txtDisAmt, txtAddLess, txtBasicAmt, txtInvoiceAmt },
        110);
    g->setColumnStretch(2, 1);
    g->setRowStretch(8, 1);
    return page;
}

// Holds the papers that go with the goods: challan, order and transport details, due date and
// delivery address. Apart from the due date these are plain entries with no sums behind them.
QWidget* frmSaleEntry::BuildChallanPage()
{
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    txtChlNo = Box(page, "txtChlNo");
    cmdGetChlNo = Button(page, "cmdGetChlNo", QStringLiteral("..."));
    dtChlDt = Date(page, "dtChlDt");
    AnyDate(dtChlDt, QStringLiteral("Challan Date"));
    txtOrdNo = Box(page, "txtOrdNo");
    dtOrdDt = Date(page, "dtOrdDt");
    AnyDate(dtOrdDt, QStringLiteral("Order Date"));
    txtLRNo = Box(page, "txtLRNo");
    dtLRDt = Date(page, "dtLRDt");
    AnyDate(dtLRDt, QStringLiteral("L.R. Date"));
    txtTpt = Box(page, "txtTpt");
    cmdGetTpt = Button(page, "cmdGetTpt", QStringLiteral("..."));
    txtVehicleNo = Box(page, "txtVehicleNo");
    txtDueDays = Box(page, "txtDueDays");
    dtDueDate = Date(page, "dtDueDate");
    AnyDate(dtDueDate, QStringLiteral("Due Date"));
    // Filled by ShowDueDate from the worked-out date, so the user changes the due days rather than
    // this field.
    dtDueDate->setEnabled(false);
    txtDeliveryPartyName = Box(page, "txtDeliveryPartyName");
    cmdGetDeliveryPartyName = Button(page, "cmdGetDeliveryPartyName", QStringLiteral("..."));
    txtDeliveryPartyAdd1 = Box(page, "txtDeliveryPartyAdd1");
    txtDeliveryPartyAdd2 = Box(page, "txtDeliveryPartyAdd2");
    txtDeliveryPartyAdd3 = Box(page, "txtDeliveryPartyAdd3");
    for (QLineEdit* b : { txtChlNo, txtOrdNo, txtLRNo, txtTpt })
        b->setMaxLength(50);
    txtVehicleNo->setMaxLength(100);
    txtDeliveryPartyName->setMaxLength(100);
    txtDueDays->setAlignment(Qt::AlignRight);

    g->addWidget(Caption(page, QStringLiteral("Challan No. :")), 0, 0);
    g->addLayout(WithButton(txtChlNo, cmdGetChlNo), 0, 1);
    g->addWidget(Caption(page, QStringLiteral("Challan Date :")), 0, 2);
    g->addWidget(dtChlDt, 0, 3);
    g->addWidget(Caption(page, QStringLiteral("Order No. :")), 1, 0);
    g->addWidget(txtOrdNo, 1, 1);
    g->addWidget(Caption(page, QStringLiteral("Order Date :")), 1, 2);
    g->addWidget(dtOrdDt, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("L.R. No. :")), 2, 0);
    g->addWidget(txtLRNo, 2, 1);
    g->addWidget(Caption(page, QStringLiteral("L.R. Date :")), 2, 2);
    g->addWidget(dtLRDt, 2, 3);
    g->addWidget(Caption(page, QStringLiteral("Transporter :")), 3, 0);
    g->addLayout(WithButton(txtTpt, cmdGetTpt), 3, 1);
    g->addWidget(Caption(page, QStringLiteral("Vehicle No. :")), 3, 2);
    g->addWidget(txtVehicleNo, 3, 3);
    g->addWidget(Caption(page, QStringLiteral("Due Days :")), 4, 0);
    g->addWidget(txtDueDays, 4, 1);
    g->addWidget(Caption(page, QStringLiteral("Due Date :")), 4, 2);
    g->addWidget(dtDueDate, 4, 3);
    g->addWidget(Caption(page, QStringLiteral("Delivery Party :")), 5, 0);
    g->addLayout(WithButton(txtDeliveryPartyName, cmdGetDeliveryPartyName), 5, 1, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Address :")), 6, 0);
    g->addWidget(txtDeliveryPartyAdd1, 6, 1, 1, 3);
    g->addWidget(txtDeliveryPartyAdd2, 7, 1, 1, 3);
    g->addWidget(txtDeliveryPartyAdd3, 8, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(9, 1);
    return page;
}

// Gives the boxes their behaviour: how a line maps between boxes and grid, which figures follow
// which, and what happens on leaving a field. The damage quantity has a column but no box, so it
// can't be entered here and arrives with a loaded or pre-filled bill.
void frmSaleEntry::SetUpBoxes()
{
    // The lines: grid columns and the boxes that feed them.
    Lines->SetColumns(LineGrid());
    // Code before name, so that the name's rate proposal sees the code; the row's own rate,
    // copied after the name, replaces the proposal.
    Lines->SetDetails({ { txtItemCode, ColCode }, { txtItemName, ColItem }, { txtDescription, ColDesign },
        { txtPartyChallanNo, ColChallan }, { txtPieces, ColPieces, 0 }, { txtWFinishQty, ColWFinish, 2 },
        { txtQuantity, ColQuantity, SaleBill::QuantityDecimals },
        { .Box = txtRate, .Column = ColRate, .Decimals = 2, .MaxDecimals = SaleBill::RateDecimals },
        { txtAmount, ColAmount, 2 }, { txtItemRemark, ColRemark, -1, true } });
    // The grid has no stock column, so a line brought back into the boxes needs a fresh query for
    // its item's stock.
    Connect(Lines, &ItemDetailsPanel::LineShown, this,
        [this] { GuardUi(SaleEntryTitle, [this] { GetCurrentStock(); }); });
    // The stock shows what goes with the item: no part of the bill.
    protocol_->LeaveOut(txtStock);
    // The caption spoke of the item last in the boxes and would mislead beside an empty line.
    Connect(Lines->cmdTrnNew, &QPushButton::clicked, this, [this] { lblLastRate->clear(); });
    // Whichever step empties the boxes (a line taken, replaced or removed, New, Refresh), the
    // stock of the item they held goes with it.
    Connect(txtItemCode, &QLineEdit::textChanged, this, [this](const QString& code) {
        if (code.trimmed().isEmpty())
            txtStock->clear();
    });

    // Each box is named in the refusal of a figure below 0 as the bill's rules name it.
    for (auto [box, name] : { std::pair { txtPieces, "Finished Pics" },
             { txtWFinishQty, "Without Finished Qty" }, { txtQuantity, "Finished Qty" }, { txtRate, "Rate" },
             { txtAmount, "Amount" }, { txtTDSPer, "TDS %" }, { txtSTPer, "Sales-Tax %" },
             { txtDisPer, "Discount %" }, { txtSTAmt, "Sales-Tax Amount" }, { txtDueDays, "Due Days" } })
        box->setAccessibleName(QString::fromLatin1(name));
    MakeNumericBox(txtPieces, 0);
    MakeNumericBox(txtWFinishQty, -1);
    // The quantity and the rate show what the line keeps of them, and the amount is theirs.
    MakeNumericBox(txtQuantity, SaleBill::QuantityDecimals);
    MakeRateBox(txtRate, SaleBill::RateDecimals);
    MakeNumericBox(txtAmount, 2);
    // The formula takes the texts of both boxes, so the amount rests on the figures the user sees
    // there.
    AmountFollows(
        txtAmount, { txtQuantity, txtRate },
        [this] { return SaleBill::LineAmount(txtQuantity->text(), txtRate->text()); }, SaleEntryTitle);
    RateFollows(ItemRates::Side::Sale, txtItemCode, txtRate, [this] { LastRate(); });
    Connect(txtItemName, &QLineEdit::textChanged, this, [this] { ItemNameChanged(); });

    // The taxes and totals.
    MakeNumericBox(txtTDSPer, 2);
    MakeNumericBox(txtSTPer, 2);
    MakeNumericBox(txtDisPer, 2);
    MakeNumericBox(txtSTAmt, 2);
    MakeNumericBox(txtAddLess, 2, true);
    // These keep a sign as typed; the total, which Save refuses below 0, refuses it when left, and
    // so do the TDS and the discount, which mean nothing below 0.
    for (QLineEdit* b : { txtOctroiPer, txtOctroiAmt, txtFreightAmt })
        MakeKeyFilteredBox(b, 2, true);
    txtTDSAmt->setAccessibleName(QStringLiteral("TDS Amount"));
    txtDisAmt->setAccessibleName(QStringLiteral("Discount Amount"));
    for (QLineEdit* b : { txtTDSAmt, txtDisAmt })
        MakeKeyFilteredBox(b, 2);
    txtInvoiceAmt->setAccessibleName(QStringLiteral("Total Bill Amount"));
    MakeKeyFilteredBox(txtInvoiceAmt, 2);
    // The percents aren't listed, as they act on the total through their amounts: a new discount
    // percent changes txtDisAmt, and that change moves the total.
    TotalFollows(txtInvoiceAmt,
        { txtBasicAmt, txtTDSAmt, txtOctroiAmt, txtFreightAmt, txtDisAmt, txtAddLess, txtSTAmt });
    // Each tax's amount follows its percent and every amount of its base, typed or worked out by
    // another percent, whichever came first: the discount's base is the sub-total, the octroi and
    // the freight; the TDS's that less the discount, with the add/less; the sales tax's the
    // sub-total less the TDS.
    PercentFollows(
        txtOctroiPer, txtOctroiAmt, { txtBasicAmt }, [this] { return PercentAmountOf(txtOctroiPer); });
    // Worked example: with a sub-total of 1000, octroi of 20 and freight of 30, the discount
    // percent applies to 1050. A discount of 105 and an add/less of 5 leave 950 for the TDS, and a
    // TDS of 19 leaves 981 for the sales tax.
    PercentFollows(txtDisPer, txtDisAmt, { txtBasicAmt, txtOctroiAmt, txtFreightAmt },
        [this] { return PercentAmountOf(txtDisPer); });
    // Dependence runs one way, from octroi to discount to TDS to sales tax. Adding a later amount
    // to an earlier one's base would close a loop in which each change sets off the other.
    PercentFollows(txtTDSPer, txtTDSAmt, { txtBasicAmt, txtOctroiAmt, txtFreightAmt, txtDisAmt, txtAddLess },
        [this] { return PercentAmountOf(txtTDSPer); });
    PercentFollows(
        txtSTPer, txtSTAmt, { txtBasicAmt, txtTDSAmt }, [this] { return PercentAmountOf(txtSTPer); });

    MakeNumericBox(txtDueDays, 0);
    Connect(txtDueDays, &QLineEdit::textChanged, this, [this] { ShowDueDate(); });

    // Focus-loss steps run before the boxes' own formatting (filters installed later run first).
    for (QObject* o : std::initializer_list<QObject*> { txtBillNo, dtBillDt->Editor(), txtTDSPer, txtSTPer,
             txtDisPer, txtOctroiPer, txtTDSAmt, txtItemRemark, cmdGetDeliveryPartyName })
        o->installEventFilter(this);

    Connect(cmdInvoice, &QPushButton::clicked, this,
        [this] { GuardUi(SaleEntryTitle, [this] { PrintBill(); }); });
    SetUpClearAgent(txtAgentBal, lblAgentCrDb);
}

// Lays out the path of the Enter key. Chain links a run of fields, and a SetEnterStep on the last
// field of a run says where Enter goes from there, often onto another tab or to the save button.
void frmSaleEntry::SetUpKeyboard()
{
    FieldOrder& keys = protocol_->Keyboard();
    Chain({ txtBillNo, dtBillDt->Editor() });
    // A new cash bill already has its party, put there by ClearForNew, so Enter skips the party
    // lookup and goes straight to the item.
    keys.SetEnterStep(dtBillDt->Editor(), [this] {
        FocusTo(kind_ == SaleBill::Kind::Cash ? static_cast<QWidget*>(cmdGetItemName) : cmdGetPartyName);
    });
    keys.SetEnterStep(SSTab1->tabBar(), [this] {
        // One target per tab, in the order the constructor adds the tabs; a tab inserted there
        // needs its entry at the same place here.
        QWidget* targets[] = { cmdGetItemName, cmdGetTDSName, txtVehicleNo };
        // A tab widget without a current page reports index -1, and the clamp keeps the array
        // index within 0 to 2.
        FocusTo(targets[std::clamp(SSTab1->currentIndex(), 0, 2)]);
    });
    Chain({ txtChlNo, dtChlDt->Editor(), txtVehicleNo, txtOrdNo, dtOrdDt->Editor(), txtLRNo, dtLRDt->Editor(),
        txtTpt, txtDueDays });
    keys.SetEnterStep(txtDueDays, [this] { FocusSaveOrUpdate(); });
    Chain({ txtDeliveryPartyName, txtDeliveryPartyAdd1, txtDeliveryPartyAdd2, txtDeliveryPartyAdd3 });
    keys.SetEnterStep(txtDeliveryPartyAdd3, [this] { FocusSaveOrUpdate(); });
    Chain({ txtDescription, txtPartyChallanNo, txtPieces, txtWFinishQty, txtQuantity, txtRate, txtAmount,
        txtItemRemark });
    keys.SetEnterStep(txtItemRemark, [this] { RemarkEnter(); });
    Chain({ txtTDSPer, txtTDSAmt, txtInvoiceAmt });
    keys.SetEnterStep(txtInvoiceAmt, [this] {
        // The tab is switched before the focus moves, since a box on a page out of view can't take
        // the focus at once.
        SSTab1->setCurrentIndex(2);
        FocusTo(txtChlNo);
    });
    Chain({ txtSTPer, txtSTAmt, txtOctroiPer, txtOctroiAmt, txtFreightAmt, txtDisPer, txtDisAmt });
    // The empty step gives Enter nothing to do here, so the run ends at the discount amount.
    keys.SetEnterStep(txtDisAmt, [] {});
    keys.SetEnterStep(txtAddLess, [this] { FocusTo(cmdGetTDSName); });
}

void frmSaleEntry::SetUpLookups()
{
    // One lookup name serves the agent, TDS and sales-tax buttons. The tag given with each tells
    // them apart, and must equal the name its target is registered under below.
    const QString accounts = QStringLiteral("SaleEntry");
    AskOn(cmdGetPartyName, QStringLiteral("SaleEntryPartyName"), QStringLiteral("PartyName"));
    AskOn(cmdGetAgentName, accounts, QStringLiteral("AgentName"));
    const QString books = QStringLiteral("SaleEntryBookName");
    AskOn(cmdGetBookName, books, QStringLiteral("BookName"));
    AskOn(cmdGetTDSName, accounts, QStringLiteral("TDSName"));
    AskOn(cmdGetSaleTaxName, accounts, QStringLiteral("SaleTaxName"));
    AskOn(cmdGetDeliveryPartyName, QStringLiteral("SaleEntryDeliveryParty"),
        QStringLiteral("DeliveryPartyName"));
    AskOn(cmdGetItemName, QStringLiteral("SaleEntryItem"), QStringLiteral("ItemName"));
    AskOn(cmdGetChlNo, QStringLiteral("NarrationSaleEntryChNo"), QString());
    AskOn(cmdGetTpt, QStringLiteral("NarrationSaleEntryTransporter"), QString());

    RegisterAccountKinds(
        { QStringLiteral("SaleEntryPartyName"), QStringLiteral("SaleEntryDeliveryParty"), accounts, books });
    // No focus widget is given for the party: where the focus goes depends on the company type, so
    // Picked moves it itself.
    AccountTarget party { txtPartyCode, txtPartyName, txtPartyBal, lblPartyCrDb, nullptr, nullptr, {} };
    party.Picked = [this](const BillDocument::Account& account) {
        // Companies of other types keep whatever agent is shown and go on to the items.
        if (State().Company.CurrentCompanyType != QStringLiteral("LOTREGISTER")) {
            FocusTo(cmdGetItemName);
            return;
        }
        // The agent of the party's latest bill comes with the party.
        if (const auto agent = SaleBill::LatestAgentOf(Db(), account.Code)) {
            // An empty answer leaves the shown agent alone, while an agent code of 0 counts as an
            // answer. Name and balance are cleared first so that with 0 nothing of the former
            // agent remains beside the code.
            txtAgentCode->setText(CodeText(*agent));
            txtAgentName->clear();
            txtAgentBal->clear();
            lblAgentCrDb->clear();
            if (*agent != 0) {
                txtAgentName->setText(BillDocument::AccountName(Db(), *agent));
                ShowBalance(*agent, txtAgentBal, lblAgentCrDb);
            }
        }
        FocusTo(cmdGetAgentName);
    };
    AddAccountTarget(QStringLiteral("PartyName"), party);
    AddAccountTarget(QStringLiteral("AgentName"),
        { txtAgentCode, txtAgentName, txtAgentBal, lblAgentCrDb, cmdGetItemName, cmdGetItemName, {} });
    AddAccountTarget(QStringLiteral("BookName"),
        { txtBookCode, txtBookName, txtBookBal, lblBookCrDb, txtBillNo, txtBillNo,
            [this](const BillDocument::Account& account) {
                // The book's next number is a proposal: a bill number typed stays.
                Propose(txtBillNo, SaleBill::ProposeBillNumber(Db(), account.Code));
            } });
    AddAccountTarget(
        QStringLiteral("TDSName"), { txtTDSCode, txtTDSName, nullptr, nullptr, txtTDSPer, txtTDSPer, {} });
    AddAccountTarget(
        QStringLiteral("SaleTaxName"), { txtSTCode, txtSTName, nullptr, nullptr, txtSTPer, txtSTPer, {} });
    // The delivery party has no code box: the bill keeps just a name and three address lines.
    // Choosing an account copies them in, and they can still be edited afterwards.
    AddAccountTarget(QStringLiteral("DeliveryPartyName"),
        { nullptr, txtDeliveryPartyName, nullptr, nullptr, txtDeliveryPartyName, nullptr,
            [this](const BillDocument::Account& account) {
                txtDeliveryPartyAdd1->setText(account.Add1);
                txtDeliveryPartyAdd2->setText(account.Add2);
                txtDeliveryPartyAdd3->setText(account.Add3);
            } });
    // The item lookup returns a code, which FindRecordItem resolves further. The two narration
    // lookups return text that goes into the box as it stands.
    Lookup::RegisterReturn(
        QStringLiteral("SaleEntryItem"), [this](const Lookup::Choice& c) { FindRecordItem(c.Code); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationSaleEntryChNo"),
        [this](const Lookup::Choice& c) { txtChlNo->setText(c.Name); }, this);
    Lookup::RegisterReturn(
        QStringLiteral("NarrationSaleEntryTransporter"),
        [this](const Lookup::Choice& c) { txtTpt->setText(c.Name); }, this);
}

// The protocol's members.

void frmSaleEntry::ClearForNew()
{
    // Read before the boxes are refilled, because the book on show is one of the things the new
    // bill is made from.
    const int64_t shownBook = CodeOf(txtBookCode);
    const Value type(SaleBill::TypeOf(kind_));
    const QDate date = ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QString::fromLatin1(SaleBill::Store.Header), QStringLiteral("Date"), QStringLiteral("Type"), &type);
    // The whole bill is made before the first box is touched. If this throws, the window still
    // shows the former bill and loading_ hasn't been left on.
    const SaleBill bill = SaleBill::New(Db(), kind_, shownBook, txtBillNo->text(), date);
    // ItemNameChanged returns at once while this is set, so emptying the boxes doesn't set off a
    // rate proposal and a last-rate query.
    loading_ = true;
    SSTab1->setCurrentIndex(0);
    for (QLineEdit* b : { txtPartyBal, txtAgentBal, txtBookBal })
        b->clear();
    for (QLabel* l : { lblPartyCrDb, lblAgentCrDb, lblBookCrDb })
        l->clear();
    ClearLineBoxes();
    for (QLineEdit* t : { txtTotPieces, txtTotQuantity, txtTotAmount })
        t->clear();
    Lines->DocumentNew();
    // Comes after DocumentNew so that the bill's own figures are the last to be written.
    ShowBill(bill);
    // Replaces the discount percent ShowBill has just shown, so a new bill starts without a
    // discount whatever came with it.
    txtDisPer->setText(QStringLiteral("0.00"));
    // Both belonged to the former bill. A save step left over would go along with the wrong bill,
    // and with the folder empty BillToWrite falls back to the current company's.
    saveStep_ = nullptr;
    storedFolder_.reset();
    loading_ = false;
    RecalcBillTotal();
    // Cash bills are booked against the cash account, so the party needs no choosing.
    if (kind_ == SaleBill::Kind::Cash)
        DefaultPartyCodeName();
    DefaultBookCodeName();
    lblLastRate->clear();
    // The TDS, octroi and sales-tax percents carried from the latest bill are proposals.
    ProposeCarriedPercents();
}

void frmSaleEntry::ShowRecord(const Value& key)
{
    const auto bill = SaleBill::Load(Db(), kind_, key.ToInt());
    // Without a record the window stays as it is. The test stands before loading_ is set, so this
    // early return can't leave the flag on.
    if (!bill)
        return;
    loading_ = true;
    ClearLineBoxes();
    for (QLineEdit* b : { txtPieces, txtWFinishQty, txtQuantity, txtRate, txtAmount })
        b->setText(QStringLiteral("0"));
    ShowBill(*bill);
    ShowLines(bill->Lines);
    Lines->DocumentLoaded();
    // The sub-total as stored, which the lines' total replaced: a bill another road wrote (Make
    // Bill into another company stores it in whole rupees) keeps it until a line changes.
    txtBasicAmt->setText(FormatAtLeast(bill->BasicAmt, 2));
    // Kept so that an update writes the bill back under the folder it was stored with, even if the
    // current company's folder is another.
    storedFolder_ = bill->CompanyFolder;
    SSTab1->setCurrentIndex(0);
    loading_ = false;
    // Row 0 holds the headings, so the marks are cleared from row 1 on.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        MSHFlexGrid1->SetTextMatrix(r, ColMark, QString());
    // The balances of the party, the agent and the book, as the bill is shown.
    DisplayName();
    // The stored total stands, even where the user once typed over it.
    RecalcBillTotal();
    txtInvoiceAmt->setText(FormatAtLeast(bill->InvoiceAmt, 2));
}

// Shared by new and loaded bills. It fills everything except the lines, which go through
// ShowLines, and is the counterpart of CurrentBill: a field added to one belongs in the other.
void frmSaleEntry::ShowBill(const SaleBill& b)
{
    ShowHeader(b);
    txtSTCode->setText(QString::number(b.STCode));
    txtSTName->setText(b.STName);
    // Figures "#0.00", with any further digit stored: a bill updated as loaded keeps them.
    txtSTPer->setText(FormatAtLeast(b.STPer, 2));
    txtSTAmt->setText(FormatAtLeast(b.STAmt, 2));
    txtOctroiPer->setText(FormatAtLeast(b.OctroiPer, 2));
    txtOctroiAmt->setText(FormatAtLeast(b.OctroiAmt, 2));
    txtDisPer->setText(Plain(b.DisPer));
    txtAddLess->setText(FormatAtLeast(b.AddLess, 2));
    txtBasicAmt->setText(FormatAtLeast(b.BasicAmt, 2));
    txtInvoiceAmt->setText(FormatAtLeast(b.InvoiceAmt, 2));
    txtVehicleNo->setText(b.VehicleNo);
    txtDeliveryPartyName->setText(b.DeliveryPartyName);
    txtDeliveryPartyAdd1->setText(b.DeliveryPartyAdd1);
    txtDeliveryPartyAdd2->setText(b.DeliveryPartyAdd2);
    txtDeliveryPartyAdd3->setText(b.DeliveryPartyAdd3);
    // These five have no box. CurrentBill puts them back into the bill, so an update writes what
    // was loaded instead of blanks.
    billType_ = b.BillType;
    discountOption_ = b.DiscountOption;
    greyYarn_ = b.GreyYarnSale;
    addLessNarration_ = b.AddLessNarration;
    removalTime_ = b.RemovalTime;
    // Needed although a change in txtDueDays also leads here: two bills in a row with the same due
    // days raise no textChanged, and the former bill's due date would stay on show.
    ShowDueDate();
}

// Callers set loading_ beforehand, since clearing the name would otherwise start the rate steps
// for an empty item. Clearing the code also empties the stock box through its own handler.
void frmSaleEntry::ClearLineBoxes()
{
    for (QLineEdit* b : { txtItemCode, txtItemName, txtDescription, txtPartyChallanNo, txtPieces,
             txtWFinishQty, txtQuantity, txtRate, txtAmount, txtStock })
        b->clear();
    txtItemRemark->clear();
}

// One table serves both directions: Cells turns a line into texts for ShowLines, and Read turns
// texts back into a line for GridLines. Entries stand in the order of Col, and the first, the
// mark, is tied to no field of the line. It is built on the first call and shared by every window
// after that.
const LineTable<SaleBill::Line>& frmSaleEntry::LineGrid()
{
    using L = SaleBill::Line;
    using R = LineColumns::Reader;
    using S = LineColumns::Shown;
    // Numbers are the numeric values of their cells; pieces are whole, as tbl_SalTrn keeps them
    // and as the purchase lines read theirs, while a pre-filled cell shows the dispatch's value.
    static const LineTable<L> table({
        { QString(), 285 },
        { QStringLiteral("Code"), 0, false, &L::ItemCode, R::Whole },
        { QStringLiteral("ItemName"), 1900, false, &L::ItemName },
        { QStringLiteral("DesignNo"), 950, false, &L::Description },
        { QStringLiteral("PChllnNo"), 950, true, &L::PartyChallanNo },
        { QStringLiteral("Pieces"), 800, true, &L::Pieces, R::WholeToEven, S::Plain },
        { QStringLiteral("WFinishQty"), 1100, true, &L::WFinishQty, R::Real, S::Plain },
        { QStringLiteral("DamageQty"), 1100, true, &L::DamageQty, R::Real, S::Fixed, 2 },
        { QStringLiteral("Qty/Mtrs"), 900, true, &L::Quantity, R::Real, S::Fixed, 2 },
        { QStringLiteral("Rate"), 800, true, &L::Rate, R::Real, S::Plain },
        { QStringLiteral("Amount"), 1000, true, &L::Amount, R::Amount, S::AmountText },
        { QStringLiteral("RowNo"), 0, false, &L::RowNo, R::Whole },
        { QStringLiteral("Remark"), 2000, false, &L::ItemRemark },
    });
    return table;
}

void frmSaleEntry::ShowLines(const std::vector<SaleBill::Line>& lines)
{
    std::vector<QStringList> rows;
    for (const SaleBill::Line& l : lines)
        rows.push_back(LineGrid().Cells(l));
    FillGrid(rows);
}

// The grid, not a separate list, is the master copy of the lines, so totals, rules and writes read
// it through here.
std::vector<SaleBill::Line> frmSaleEntry::GridLines() const
{
    std::vector<SaleBill::Line> lines;
    const FlexGrid* g = MSHFlexGrid1;
    // Starts below the heading row. A row without an item code doesn't count as a line, so a grid
    // of blank rows gives an empty list, which FieldOfRule relies on.
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, ColCode).trimmed().isEmpty())
            lines.push_back(LineGrid().Read([&](int c) { return g->TextMatrix(r, c); }));
    return lines;
}

// Reads the window back into a bill. The parameter decides how the amounts are taken:
// PercentAmountOf asks for the standing figures, and the bill to be written uses the default.
SaleBill frmSaleEntry::CurrentBill(Figures which) const
{
    SaleBill b;
    b.BillKind = kind_;
    ReadHeader(b, which);
    b.BillType = billType_;
    b.STCode = CodeOf(txtSTCode);
    b.STName = txtSTName->text();
    b.STPer = LeadingReal(txtSTPer->text());
    b.STAmt = FigureOf(txtSTAmt, which);
    b.OctroiPer = LeadingReal(txtOctroiPer->text());
    b.OctroiAmt = FigureOf(txtOctroiAmt, which);
    b.DisPer = LeadingReal(txtDisPer->text());
    b.AddLessNarration = addLessNarration_;
    b.AddLess = FigureOf(txtAddLess, which);
    b.BasicAmt = FigureOf(txtBasicAmt, which);
    // Read as shown whichever figures are asked for: the total is the end of the chain and is part
    // of no percent's base.
    b.InvoiceAmt = Money::FromTextOrZero(txtInvoiceAmt->text());
    b.DiscountOption = discountOption_;
    b.RemovalTime = removalTime_;
    b.VehicleNo = txtVehicleNo->text().trimmed();
    b.DeliveryPartyName = txtDeliveryPartyName->text().trimmed();
    b.DeliveryPartyAdd1 = txtDeliveryPartyAdd1->text().trimmed();
    b.DeliveryPartyAdd2 = txtDeliveryPartyAdd2->text().trimmed();
    b.DeliveryPartyAdd3 = txtDeliveryPartyAdd3->text().trimmed();
    b.GreyYarnSale = greyYarn_;
    // A line still in the entry boxes and not yet put into the grid is no part of the bill.
    b.Lines = GridLines();
    return b;
}

// Matches on the start of the message, so a refusal that adds details after that wording is
// recognised too.
QWidget* frmSaleEntry::FieldOfRule(const QString& message)
{
    // A bill without lines totals nothing: the first line's item is what is missing, not the
    // total on the other page.
    if (message.startsWith(QStringLiteral("Total Bill Amount is Zero")) && GridLines().empty() && Lines)
        return Lines->Plugged().ItemLookupButton;
    return nullptr;
}

// The bill's rules and writes are the document's; the window hands it the bill as shown.
SaleBill frmSaleEntry::BillToWrite() const
{
    SaleBill b = CurrentBill();
    // A loaded bill keeps its stored folder; a new one, for which ClearForNew emptied
    // storedFolder_, takes the current company's.
    b.CompanyFolder = storedFolder_.value_or(State().Company.CompanyFolderName);
    return b;
}

// Works on the bill from hold_, the same source WriteNew and WriteUpdate use, rather than reading
// the window on its own.
QStringList frmSaleEntry::CheckRules()
{
    return hold_.HeldOrMade().CheckRules(Db(), State().Company);
}

// Works on a copy of the held bill, as SaveNew fills in what was stored. That state reaches shown_
// only once the save and its extra step have gone through, so an exception on the way leaves
// shown_ as it was.
Value frmSaleEntry::WriteNew(const Database& db)
{
    SaleBill b = hold_.HeldOrMade();
    const Value key = SavedWithStep(db, b.SaveNew(db));
    shown_ = b.Stored;
    return key;
}

// The stored state is lent to the bill from shown_ for the rewrite and taken back afterwards, so a
// second update in the same window starts from what the first one wrote.
void frmSaleEntry::WriteUpdate(const Database& db, const Value& key)
{
    SaleBill b = hold_.HeldOrMade();
    b.Stored = shown_;
    b.Rewrite(db, key.ToInt());
    shown_ = b.Stored;
}

// The save step is spent and mustn't go with a later bill. The stored record is shown before the
// print is offered, because PrintBill takes the serial number from its box.
void frmSaleEntry::AfterSave()
{
    saveStep_ = nullptr;
    GuardUi(SaleEntryTitle, [this] { ShowRecord(protocol_->CurrentKey()); });
    lblLastRate->clear();
    OfferPrint();
}

// Leaves the work to the base class and, unlike a first save, offers no print.
void frmSaleEntry::AfterUpdate()
{
    BillEntryWindow::AfterUpdate();
    lblLastRate->clear();
}

void frmSaleEntry::PrintBill()
{
    // The serial number identifies the bill to the print window, so without one there is nothing
    // to ask for.
    const QString serial = txtSrNo->text().trimmed();
    if (kind_ == SaleBill::Kind::ReturnSales || serial.isEmpty()) {
        // Nothing prints: the values of a print after saving must not reach a later print.
        State().Params.PrintAfterSave.clear();
        State().Params.BillCopies.clear();
        return;
    }
    // Marks the print window as opened from here; Closing looks at this flag to decide whether to
    // unload it.
    State().Params.InvoiceFromSaleEntry = QStringLiteral("YES");
    frmInvoice::PrintBill(serial);
}

void frmSaleEntry::OfferPrint()
{
    // Return bills are never printed.
    if (kind_ == SaleBill::Kind::ReturnSales)
        return;
    if (!Confirm(QStringLiteral("Want To Bill PrintOut?"), QStringLiteral("Print Bill")))
        return;
    // Proposes one copy. The answer comes back as optional text, so cancelling can be told from an
    // empty entry.
    const auto copies = Dialogs().Input(
        QStringLiteral("No Of Bill Copy : "), QStringLiteral("Print Invoice"), QStringLiteral("1"));
    if (!copies)
        return; // Cancel prints nothing
    State().Params.BillCopies = *copies; // the print reads its leading number
    // Copies and flag travel through the program state, not as arguments, so they have to be set
    // before PrintBill runs; it clears both if nothing can be printed.
    State().Params.PrintAfterSave = QStringLiteral("Yes");
    GuardUi(SaleEntryTitle, [this] { PrintBill(); });
}

// A bill still being added isn't stored yet, so there is nothing to print.
void frmSaleEntry::ButtonsChanged(bool addState)
{
    cmdInvoice->setEnabled(!addState);
}

// Lookup answers.

void frmSaleEntry::FindRecordItem(const QString& tag)
{
    // Code and name are set before the steps below run. Setting a name equal to the one shown
    // raises no textChanged, so ItemNameChanged alone would miss the same item chosen again, and
    // the rate is proposed here explicitly.
    ShowItem(tag, txtItemCode, txtItemName, [this] {
        // The same item chosen again proposes again: the party may have changed since.
        ProposeRate();
        GetCurrentStock();
        FocusTo(txtDescription);
    });
}

// Lines.

void frmSaleEntry::ItemNameChanged()
{
    // Boxes emptied or filled while a bill loads aren't a choice of item, and a rate proposed then
    // would be out of place.
    if (loading_)
        return;
    GuardUi(SaleEntryTitle, [this] {
        ProposeRate();
        LastRate();
    });
}

// Goes by the names of party and item as shown, not by their codes.
void frmSaleEntry::LastRate()
{
    lblLastRate->setText(SaleBill::LastRateCaption(Db(), txtPartyName->text(), txtItemName->text()));
}

// Without an item code there is nothing to query, and the code box's own handler has already
// emptied the stock.
void frmSaleEntry::GetCurrentStock()
{
    if (txtItemCode->text().trimmed().isEmpty())
        return;
    if (const auto stock = SaleBill::CurrentStock(Db(), CodeOf(txtItemCode)))
        txtStock->setText(QString::number(*stock));
}

void frmSaleEntry::RemarkEnter()
{
    if (MsgBox(QStringLiteral("Enter A New Line?"), MsgButtons::YesNo, MsgIcon::Question,
            QStringLiteral("Description"), 2)
        == MsgResult::Yes) {
        // Goes in at the cursor, not necessarily at the end. One line break left at the end is
        // taken off again when the remark loses the focus.
        txtItemRemark->insertPlainText(QStringLiteral("\n"));
        return;
    }
    // Save is tried first, and Update gets the focus if Save can't take it, so Enter finds
    // whichever button is usable for the line in hand.
    if (!FieldOrder::FocusIfAble(Lines->cmdTrnSave))
        FieldOrder::FocusIfAble(Lines->cmdTrnUpdate);
}

// Totals and balances.

QString frmSaleEntry::PercentAmountOf(const QLineEdit* percent) const
{
    // Builds the whole bill from the window so that the bases come from the document's own rules
    // instead of being repeated here. For a discount of 10 percent on a base of 1050 the result is
    // the text 105.00.
    const SaleBill b = CurrentBill(Figures::Standing);
    const double p = LeadingReal(percent->text());
    // Anything but the first three boxes counts as the discount. A further percent box would need
    // a branch here and in PercentLeft, or it would work on the discount's figures.
    const Money base = percent == txtTDSPer ? b.TDSBase()
        : percent == txtSTPer               ? b.SalesTaxBase()
        : percent == txtOctroiPer           ? b.OctroiBase()
                                            : b.DiscountBase();
    return SaleBill::PercentAmount(base, p).Format(2);
}

// Runs when a percent box loses the focus and brings the matching amount up to date.
void frmSaleEntry::PercentLeft(QLineEdit* percent)
{
    // A blank percent becomes 0 before the amount is worked out.
    if (percent->text().trimmed().isEmpty())
        percent->setText(QStringLiteral("0"));
    QLineEdit* amount = percent == txtTDSPer ? txtTDSAmt
        : percent == txtSTPer                ? txtSTAmt
        : percent == txtOctroiPer            ? txtOctroiAmt
                                             : txtDisAmt;
    // An amount the user typed takes precedence over the percent and isn't overwritten on leaving
    // the box.
    if (!TypedAmountStands(amount))
        amount->setText(PercentAmountOf(percent));
}

// Goes by the name registered in SetUpLookups, so that must have run first. The same holds for the
// book below.
void frmSaleEntry::DefaultPartyCodeName()
{
    ShowAccount(QStringLiteral("PartyName"), SaleBill::CashAccount);
}

void frmSaleEntry::DefaultBookCodeName()
{
    ShowAccount(QStringLiteral("BookName"), SaleBill::SalesBook);
}

// Header rules.

void frmSaleEntry::BillNumberLeft()
{
    // Checked while Save is enabled, that is for a bill being added; a stored bill would otherwise
    // find its own number in use. The question is put for this kind's type, and a number already
    // taken sends the focus back to the box.
    if (protocol_->cmd[MasterFormProtocol::Save]->isEnabled() && !ReadKeys().empty()
        && SaleBill::BillNumberUsed(Db(), SaleBill::TypeOf(kind_), txtBillNo->text())) {
        MsgBox(QStringLiteral("This Bill No. Already Exists..."), MsgButtons::Ok, MsgIcon::Critical,
            QStringLiteral("Sale Master"));
        txtBillNo->setFocus(Qt::OtherFocusReason);
    }
    // In this one profile the challan number follows the bill number.
    if (State().Company.CurrentProfileType == SaleBill::ChallanFollowsBillNoProfile)
        Propose(txtChlNo, txtBillNo->text()); // a challan number typed stays
}

void frmSaleEntry::ShowDueDate()
{
    dtDueDate->SetValue(DueDate());
}

// Handles leaving the fields that SetUpBoxes put this filter on, plus Escape on the delivery party
// button, which returns to the name and swallows the key.
bool frmSaleEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() == QEvent::KeyPress && watched == cmdGetDeliveryPartyName
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            FocusTo(txtDeliveryPartyName);
            return true;
        }
        // Events other than the loss of focus pass through untouched.
        if (!Left(event))
            return QWidget::eventFilter(watched, event);
        GuardUi(SaleEntryTitle, [&] {
            if (watched == txtBillNo) {
                BillNumberLeft();
            } else if (watched == dtBillDt->Editor()) {
                BillDateLeft();
            } else if (watched == txtTDSPer || watched == txtSTPer || watched == txtDisPer
                || watched == txtOctroiPer) {
                // The cast rests on the comparison above: watched is one of four known line edits
                // at this point.
                PercentLeft(static_cast<QLineEdit*>(watched));
            } else if (watched == txtTDSAmt) {
                // An amount of zero drops the TDS account, so the bill doesn't keep an account
                // with nothing to post to it.
                if (Money::FromTextOrZero(txtTDSAmt->text()).IsZero()) {
                    txtTDSCode->setText(QStringLiteral("0"));
                    txtTDSName->clear();
                }
            } else if (watched == txtItemRemark) {
                // Takes off one line break at most: a remark ending in two keeps the first. The
                // text is set again just when something was cut, as setting it resets the cursor
                // and the undo history.
                QString remark = txtItemRemark->toPlainText();
                if (remark.endsWith(u'\n')) {
                    remark.chop(1);
                    txtItemRemark->setPlainText(remark);
                }
            }
        });
        // Returned after each leaving step rather than true, so the box still receives its focus
        // event and can do its own formatting.
        return QWidget::eventFilter(watched, event);
    });
}

void frmSaleEntry::Closing(bool closes)
{
    // The print window goes whether or not this window closes.
    if (State().Params.InvoiceFromSaleEntry == QStringLiteral("YES"))
        Forms::Unload<frmInvoice>();
    // The flag outlives a refused close because the window stays open. It is cleared after the
    // test above, which would otherwise miss the print window.
    if (closes)
        State().Params.InvoiceFromSaleEntry.clear();
}

// The pre-filled bill.

void frmSaleEntry::Prefill(const SaleBill::Prefill& bill)
{
    // The blank new bill has to come first: starting it later would wipe everything filled in
    // below, the save step included.
    AddRecord();
    // Today is kept inside the year; outside it the dispatch's date stands in, which Save takes.
    dtBillDt->SetValue(ProposedDate::Within(State().Company, Clock::Today(), bill.ChallanDate));
    // Called by hand, since setting the date from code moves no focus and the step for leaving the
    // field wouldn't run.
    BillDateLeft();
    txtPartyCode->setText(CodeText(bill.PartyCode));
    txtPartyName->setText(bill.PartyName);
    // The new bill may have brought an agent along, and the dispatch supplies none.
    txtAgentCode->clear();
    txtAgentName->clear();
    txtChlNo->setText(bill.ChallanNo);
    dtChlDt->SetValue(bill.ChallanDate);
    // Number cells take the plain values, as the dispatch hands them, each as its column keeps
    // it: pieces are whole there, so a dispatch's 12.5 shows the 12 the bill stores and totals.
    auto kept = [](int column, double value) {
        // Sends the value through the column's own reader and back to text. For pieces, 12.5
        // becomes 12 and 13.5 becomes 14, as halves go to the even number.
        return Plain(LineGrid().ReadCell(column, Plain(value)).ToDouble());
    };
    // Each row lists its cells in the order of Col, starting with the empty mark. The row number
    // is taken before the row is added, so size 0 gives number 1 to the first line.
    std::vector<QStringList> rows;
    for (const SaleBill::Line& l : bill.Lines)
        rows.push_back({ QString(), QString::number(l.ItemCode), l.ItemName, l.Description, l.PartyChallanNo,
            kept(ColPieces, l.Pieces), kept(ColWFinish, l.WFinishQty), kept(ColDamage, l.DamageQty),
            kept(ColQuantity, l.Quantity), kept(ColRate, l.Rate), l.Amount.ToText(),
            QString::number(rows.size() + 1), l.ItemRemark });
    FillGrid(rows);
    Lines->DocumentLoaded();
    // Set after AddRecord, because ClearForNew empties it, and held until the save. AfterSave
    // drops it again.
    saveStep_ = bill.SaveStep;
    protocol_->MarkFilled();
    FocusTo(protocol_->cmd[MasterFormProtocol::Save]);
}

frmSaleEntry* frmSaleEntry::OpenPrefilled(const SaleBill::Prefill& bill)
{
    // The kind is set in a step handed to OpenAfresh because the constructor reads it; set after
    // construction it would come too late. If no window comes back, nothing is filled and the
    // caller gets null.
    auto* form = OpenAfresh<frmSaleEntry>([] { State().Params.SaleEntryKind = QStringLiteral("Credit"); });
    if (form)
        form->Prefill(bill);
    return form;
}
