/*
 * Builds and runs what the entry windows of purchase bills and purchase challans have in common:
 * the lines page, the tax and transporter rows, their keys and lookups, and the way between boxes
 * and document. The boxes have to be built before the SetUp methods wire them. A line goes from
 * its boxes into the grid, the grid's amount total becomes the sub-total, and the tax amounts
 * follow that. Showing a stored document runs the other way and ends with FinishShowing, which
 * lifts the loading_ flag that keeps rate proposals quiet; ReadLinesAndTaxes collects the window's
 * figures into a document again.
 */
#include "bills/PurchaseEntryWindow.h"

#include "bills/PurchaseChallan.h"

#include "common/AmountRelation.h"
#include "common/BoxKeys.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "masters/ItemRates.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Formats.h"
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
#include <tuple>

// The base class is built before this constructor's body runs, so the flag is set in a lambda
// called on the spot, in time for the base to receive it.
PurchaseEntryWindow::PurchaseEntryWindow(Setup setup)
    // The purchase bill's and challan's commands show the hourglass while they run.
    : BillEntryWindow([&setup] {
        setup.BusyCursor = true;
        return std::move(setup);
    }())
{
}

PurchaseEntryWindow::~PurchaseEntryWindow() = default;

// Building.

QWidget* PurchaseEntryWindow::BuildLinesPage(const LinesLook& look)
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);

    auto* g = new QGridLayout;
    // The code stays in a hidden box because the rate proposal and the line panel take it from
    // there; it is not placed in the layout.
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
    Label73 = new QLabel(look.LastRate, page);
    Label73->setObjectName(QStringLiteral("Label73"));
    for (QLineEdit* n : { txtPieces, txtItmWt, txtQty, txtRate, txtItmAmt }) {
        n->setAlignment(Qt::AlignRight);
        // A width of 0 leaves the number boxes to the layout.
        if (look.NumberWidth > 0)
            n->setMaximumWidth(look.NumberWidth);
    }
    txtItmWt->setText(QStringLiteral("0")); // a new document keeps the weight shown before

    auto* item = new QHBoxLayout;
    if (look.ButtonFirst)
        item->addWidget(cmdGetItemName);
    item->addWidget(txtItmName, 1);
    if (!look.ButtonFirst)
        item->addWidget(cmdGetItemName);
    g->addWidget(Caption(page, look.ItemCaption), 0, 0);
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
    g->addWidget(Caption(page, QStringLiteral("Item Remarks :")), 3, 0);
    g->addLayout(WithButton(txtDescription, cmdNarrationDescription), 3, 1, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(g, 1);
    MSHFlexGrid1 = new FlexGrid(page);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setMinimumHeight(look.GridHeight);
    // The hooks reach the total boxes through this when they are called, since those boxes are
    // created further down. Totals and ZeroTotals must not run before then.
    ItemDetailsPanel::Hooks hooks = LineHooks(txtQty, txtItmAmt, txtItmCode, cmdGetItemName);
    // Totals are taken from the grid's cells, not from the line boxes, so a line still being typed
    // does not count. Writing txtAmtTot also moves the sub-total once SetUpLineBoxes has connected
    // the two.
    hooks.Totals = [this] {
        // Plain numbers.
        const PurchaseBill::LineTotals t = PurchaseBill::TotalsOf(PurchaseGridLines());
        txtPiecesTot->setText(QString::number(t.Pieces));
        txtQtyTot->setText(t.Quantity.ToText());
        txtAmtTot->setText(t.Amount.ToText());
    };
    hooks.ZeroTotals = [this] {
        for (QLineEdit* t : { txtPiecesTot, txtQtyTot, txtAmtTot })
            t->setText(QStringLiteral("0"));
    };
    // The second tab is opened before the focus is moved, because afterLines_ has to be visible to
    // take it. When it cannot take the focus, the Update button gets it.
    hooks.AfterNo = [this] {
        SSTab1->setCurrentIndex(1);
        if (!FieldOrder::FocusIfAble(afterLines_))
            FocusTo(protocol_->cmd[MasterFormProtocol::Update]);
    };
    Lines = new ItemDetailsPanel(this, MSHFlexGrid1, page, ItemDetailsPanel::Captions::PurchaseItems,
        QStringLiteral("Purchase Entry (Items)"), PurRowNo, std::move(hooks));
    top->addLayout(LineButtons());
    v->addLayout(top);
    // The line's buttons stand beside its boxes, above the lines: Tab reaches them first.
    QWidget::setTabOrder(Lines->cmdTrnRefresh, MSHFlexGrid1);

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

void PurchaseEntryWindow::AddButtonRow(QVBoxLayout* root, std::initializer_list<int> leading, int maxWidth)
{
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    using P = MasterFormProtocol;
    // The caller chooses which command buttons stand before the preview group and in what order;
    // the moves, Reports, Search and Exit follow in a fixed order.
    for (int i : leading)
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
    if (maxWidth <= 0)
        return;
    // The array may have empty places, hence the test; the Exit button is not part of it and gets
    // its width separately.
    for (QPushButton* b : protocol_->cmd)
        if (b)
            b->setMaximumWidth(maxWidth);
    protocol_->cmdExit->setMaximumWidth(maxWidth);
}

// Columns are counted as they are filled, so a missing caption moves the rest to the left. With a
// caption and the button second, the name is in column 1, the percent box in 4 and the amount box
// in 6; without a caption and with the button first, the name is again in 1, the percent in 3 and
// the amount in 5.
void PurchaseEntryWindow::AddTaxRow(QGridLayout* g, int row, const QString& caption, bool buttonFirst,
    TaxBoxes b, const char* codeName, const char* nameName, const char* getName, const char* perName,
    const char* amountName, const QString& amountCaption)
{
    // The grid must already be set on a widget or nested in a layout that is; otherwise
    // parentWidget() is null and the boxes get no page. AddTransporterRows relies on the same.
    QWidget* page = g->parentWidget();
    int column = 0;
    if (!caption.isEmpty())
        g->addWidget(Caption(page, caption), row, column++);
    if (buttonFirst) {
        b.Get = Button(page, getName, QStringLiteral("..."));
        g->addWidget(b.Get, row, column++, Qt::AlignRight);
    }
    b.Code = Box(page, codeName, false);
    b.Code->setVisible(false);
    b.Name = Box(page, nameName, false);
    g->addWidget(b.Name, row, column++);
    if (!buttonFirst) {
        b.Get = Button(page, getName, QStringLiteral("..."));
        g->addWidget(b.Get, row, column++);
    }
    g->addWidget(Caption(page, QStringLiteral("%")), row, column++);
    b.Percent = Box(page, perName);
    g->addWidget(b.Percent, row, column++);
    g->addWidget(Caption(page, amountCaption), row, column++);
    b.Amount = Box(page, amountName);
    g->addWidget(b.Amount, row, column);
}

void PurchaseEntryWindow::AddTransporterRows(QGridLayout* g, int row)
{
    QWidget* page = g->parentWidget();
    txtTpt = Box(page, "txtTpt");
    txtTpt->setMaxLength(50);
    cmdNarrationTransporter = Button(page, "cmdNarrationTransporter", QStringLiteral("..."));
    txtDueDays = Box(page, "txtDueDays");
    txtDueDays->setAlignment(Qt::AlignRight);
    txtDueDays->setMaximumWidth(100);
    txtDueDate = Box(page, "txtDueDate", false);
    txtDueDate->setMaximumWidth(150);

    g->addWidget(Caption(page, QStringLiteral("Transporter :")), row, 0);
    g->addLayout(WithButton(txtTpt, cmdNarrationTransporter), row, 1, 1, 3);
    g->addWidget(Caption(page, QStringLiteral("Due Days :")), row + 1, 0);
    g->addWidget(txtDueDays, row + 1, 1);
    g->addWidget(Caption(page, QStringLiteral("Due Date :")), row + 1, 2);
    g->addWidget(txtDueDate, row + 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The two rows take row and row + 1; the empty row below takes up the spare height, so that
    // the fields stay together at the top.
    g->setRowStretch(row + 2, 1);
}

// Rules of the boxes, keys and lookups.

void PurchaseEntryWindow::SetUpLineBoxes(QWidget* afterLines)
{
    // Kept for later: the hook after the last line and the Enter step of the tab bar both send the
    // focus there. The lines page, tax and transporter rows, and the total, freight, discount and
    // date boxes must exist by now.
    afterLines_ = afterLines;
    SetUpPurchaseLines();

    // Each box is named in the refusal of a figure below 0 as the bill's rules name it.
    for (auto [box, decimals, name] : { std::tuple { txtPieces, 0, "Pieces" }, { txtItmWt, 3, "Item Wt" },
             { txtQty, PurchaseBill::QuantityDecimals, "Qty" }, { txtRate, 2, "Rate" },
             { txtItmAmt, 2, "Amount" }, { txtStPer, 2, "Sales-Tax %" }, { txtStAmt, 2, "Sales-Tax Amount" },
             { txtAStPer, 2, "A Sales-Tax %" }, { txtAStAmt, 2, "A Sales-Tax Amount" },
             { txtDueDays, 0, "Due Days" } }) {
        box->setAccessibleName(QString::fromLatin1(name));
        // The rate has a kind of box of its own, because it is shown with 2 decimals but may keep
        // up to PurchaseBill::RateDecimals.
        if (box == txtRate)
            MakeRateBox(box, decimals);
        else
            MakeNumericBox(box, decimals);
    }
    // The freight keeps a sign as typed; the total, which Save refuses below 0, refuses it when
    // left, and so does the discount, which means nothing below 0.
    MakeKeyFilteredBox(txtFreightAmt, 2, true);
    txtDisAmt->setAccessibleName(QStringLiteral("Discount Amount"));
    MakeKeyFilteredBox(txtDisAmt, 2);
    txtBillAmtTot->setAccessibleName(QStringLiteral("Total Bill Amount"));
    MakeKeyFilteredBox(txtBillAmtTot, 2);
    // Only quantity and rate make the amount, 2.5 at 10.40 giving 26; pieces and item weight do
    // not enter into it.
    AmountFollows(
        txtItmAmt, { txtQty, txtRate },
        [this] { return PurchaseBill::LineAmount(txtQty->text(), txtRate->text()); }, BoxTitle());
    // The sub-total follows the lines' amount total, and the tax amounts of the percents set
    // follow the sub-total.
    connect(txtAmtTot, &QLineEdit::textChanged, txtBillAmtSub, &QLineEdit::setText);
    // Each percent is tied to its own amount box and captured by value, as the loop variable is
    // gone when the function runs later.
    for (QLineEdit* percent : { txtStPer, txtAStPer })
        PercentFollows(percent, percent == txtStPer ? txtStAmt : txtAStAmt, { txtBillAmtSub },
            [this, percent] { return TaxAmountOf(percent); });
    RateFollows(ItemRates::Side::Purchase, txtItmCode, txtRate, [this] { LastPurRate(); });
    // The name is watched and not the code, which is filled first, so the code is already the new
    // item's when this runs.
    Connect(txtItmName, &QLineEdit::textChanged, this, [this] { ItemNameChanged(); });
    Connect(txtDueDays, &QLineEdit::textChanged, this, [this] { ShowDueDate(); });

    // Focus-loss steps run before the boxes' own formatting (filters installed later run first).
    for (QObject* o : std::initializer_list<QObject*> { dtBillDt->Editor(), txtRate, txtStPer, txtAStPer })
        o->installEventFilter(this);

    SetUpClearAgent(txtAgentCurBal, lblAgentStatus);
}

void PurchaseEntryWindow::SetUpLineKeys()
{
    FieldOrder& keys = protocol_->Keyboard();
    // Enter on the tab bar goes into the page that is showing: to the item button on the lines
    // page, to afterLines_ on the second.
    keys.SetEnterStep(SSTab1->tabBar(), [this] {
        if (SSTab1->currentIndex() == 0)
            FocusTo(cmdGetItemName);
        else if (SSTab1->currentIndex() == 1)
            FocusTo(afterLines_);
    });
    Chain({ txtPieces, txtItmWt, txtQty, txtRate, txtItmAmt, txtDescription });
    // Whichever of the two line buttons can take the focus gets it, the save button being tried
    // first.
    keys.SetEnterStep(txtDescription, [this] {
        if (!FieldOrder::FocusIfAble(Lines->cmdTrnSave))
            FieldOrder::FocusIfAble(Lines->cmdTrnUpdate);
    });
    // The taxes form two chains, the first ending on the button that picks the second tax's
    // account. The step from that button to its percent is not part of either chain. The last stop
    // is the bill total, from where Enter goes on to the save or update button.
    Chain({ txtStPer, txtStAmt, cmdGetASTName });
    Chain({ txtAStPer, txtAStAmt, txtBillAmtTot });
    keys.SetEnterStep(txtBillAmtTot, [this] { FocusSaveOrUpdate(); });
}

// The given name keys the lookups, so windows sharing this code must pass different names to keep
// their answers apart. The name Abc, for example, leads to AbcItem, NarrationAbcTransporter and
// NarrationAbcDescription.
void PurchaseEntryWindow::SetUpLineLookups(const QString& name)
{
    AskOn(cmdGetPartyName, name, QStringLiteral("PartyName"));
    AskOn(cmdGetAgentName, name, QStringLiteral("AgentName"));
    AskOn(cmdGetSTName, name, QStringLiteral("PurchaseTaxName"));
    AskOn(cmdGetASTName, name, QStringLiteral("PurchaseATaxName"));
    const QString item = name + QStringLiteral("Item");
    AskOn(cmdGetItemName, item, QStringLiteral("ItemName"));
    // The narrations leave the target as it is.
    const QString transporter = QStringLiteral("Narration") + name + QStringLiteral("Transporter");
    const QString description = QStringLiteral("Narration") + name + QStringLiteral("Description");
    AskOn(cmdNarrationTransporter, transporter, QString());
    AskOn(cmdNarrationDescription, description, QString());

    RegisterAccountKinds({ name });
    // The target names have to match those given to AskOn above, as an answer finds its boxes by
    // them. The tax accounts show neither balance nor status, so their places are null.
    AddAccountTarget(QStringLiteral("PartyName"),
        { txtPartyCode, txtPartyName, txtPartyCurBal, lblPartyStatus, cmdGetItemName, nullptr, {} });
    AddAccountTarget(QStringLiteral("AgentName"),
        { txtAgentCode, txtAgentName, txtAgentCurBal, lblAgentStatus, nullptr, cmdGetItemName, {} });
    AddAccountTarget(QStringLiteral("PurchaseTaxName"),
        { txtPurchaseTaxCode, txtPurchaseTaxName, nullptr, nullptr, txtStPer, txtStPer, {} });
    AddAccountTarget(QStringLiteral("PurchaseATaxName"),
        { txtPurchaseATaxCode, txtPurchaseATaxName, nullptr, nullptr, txtAStPer, txtAStPer, {} });

    // An item's answer is used by its code, from which the item is then shown; a narration's
    // answer is just text, so its name goes straight into the box.
    Lookup::RegisterReturn(
        item, [this](const Lookup::Choice& c) { FindRecordItem(c.Code); }, this);
    Lookup::RegisterReturn(
        transporter, [this](const Lookup::Choice& c) { txtTpt->setText(c.Name); }, this);
    Lookup::RegisterReturn(
        description, [this](const Lookup::Choice& c) { txtDescription->setText(c.Name); }, this);
}

void PurchaseEntryWindow::SetUpPurchaseLines()
{
    Lines->SetColumns(LineGrid());
    // Code before name, so that the name's rate proposal sees the code; the row's own rate,
    // copied after the name, replaces the proposal. The item weight stays for the next document
    // when the line boxes are emptied after an update.
    Lines->SetDetails({ { txtItmCode, PurCode }, { txtItmName, PurName },
        { txtDescription, PurDescription, -1, true }, { txtPieces, PurPieces, 0 },
        { txtItmWt, PurItemWt, 3, false, true }, { txtQty, PurQuantity, PurchaseBill::QuantityDecimals },
        { .Box = txtRate, .Column = PurRate, .Decimals = 2, .MaxDecimals = PurchaseBill::RateDecimals },
        { txtItmAmt, PurAmount, 2 } });
}

// Showing documents.

void PurchaseEntryWindow::ClearLines()
{
    for (QLineEdit* b : { txtItmCode, txtItmName, txtDescription })
        b->clear();
    for (QLineEdit* b : { txtPieces, txtQty, txtRate, txtItmAmt })
        b->setText(QStringLiteral("0"));
    // Emptying txtAmtTot empties the sub-total as well, through the connection made in
    // SetUpLineBoxes.
    for (QLineEdit* t : { txtPiecesTot, txtQtyTot, txtAmtTot })
        t->clear();
    Lines->DocumentNew();
}

void PurchaseEntryWindow::ClearPartyAndAgent()
{
    // Balances and statuses go with the accounts, otherwise an empty document would still show
    // those of the party before it.
    for (QLineEdit* b :
        { txtPartyCode, txtPartyName, txtPartyCurBal, txtAgentCode, txtAgentName, txtAgentCurBal })
        b->clear();
    for (QLabel* l : { lblPartyStatus, lblAgentStatus })
        l->clear();
}

void PurchaseEntryWindow::ShowStoredLines(const std::vector<PurchaseBill::Line>& lines)
{
    for (QLineEdit* b : { txtItmCode, txtItmName, txtDescription })
        b->clear();
    // The 0 is replaced at the end. If two bills of 500 are shown one after the other, txtAmtTot
    // may keep its text and send no signal, and without the copy below the sub-total would stay at
    // 0.
    txtBillAmtSub->setText(QStringLiteral("0"));
    ShowPurchaseLines(lines);
    Lines->DocumentLoaded();
    // The sub-total is the lines' total as now shown, also when a bill of the same total was
    // shown before it (the total box then holds its text and tells no change).
    txtBillAmtSub->setText(txtAmtTot->text());
    // Row 0 holds the headings, so the marks are cleared from row 1 on.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        MSHFlexGrid1->SetTextMatrix(r, PurMark, QString());
    SSTab1->setCurrentIndex(0);
}

void PurchaseEntryWindow::ShowTax(int64_t code, const QString& name, double per, Money amount,
    QLineEdit* codeBox, QLineEdit* nameBox, QLineEdit* perBox, QLineEdit* amountBox, bool zeroWithoutAccount)
{
    codeBox->setText(QString::number(code));
    nameBox->setText(code != 0 ? name : QString());
    // "#0.00", with any further digit stored: a bill updated as loaded keeps them.
    perBox->setText(code != 0 ? FormatAtLeast(per, 2) : QStringLiteral("0"));
    // Without an account the flag decides: a stored amount of 25 shows as 25.00 when
    // zeroWithoutAccount is false and as 0 when it is true.
    amountBox->setText(code != 0 || !zeroWithoutAccount ? FormatAtLeast(amount, 2) : QStringLiteral("0"));
}

void PurchaseEntryWindow::FinishShowing(const BillDocument& shown)
{
    // From here on a change of the item name proposes rates again, so the line boxes must have
    // been filled by now.
    loading_ = false;
    // The names of the accounts and the balances of those that show one.
    DisplayName();
    // Comes after DisplayName, which fills the balances, so that a document without an agent ends
    // up with 0.
    if (shown.AgentCode == 0)
        txtAgentCurBal->setText(QStringLiteral("0"));
    // The stored total stands, even where the user once typed over it.
    RecalcBillTotal();
    // Has to follow RecalcBillTotal. If the figures add up to 1052 and the bill was stored with
    // 1050, the recalculation shows 1052 and this line puts 1050 back.
    txtBillAmtTot->setText(FormatAtLeast(shown.InvoiceAmt, 2));
    Label73->clear();
    ShowDueDate();
}

// One table serves both directions, Cells when lines are shown and Read when they are collected,
// so a column added here is handled in both. It is built on the first call and shared by all
// windows. The order of the columns must agree with the Pur column numbers used elsewhere in this
// file. A width of 0 hides the code and the row number while still carrying them, and reading
// pieces turns 2.5 into 2 and 3.5 into 4.
const LineTable<PurchaseBill::Line>& PurchaseEntryWindow::LineGrid()
{
    using L = PurchaseBill::Line;
    using R = LineColumns::Reader;
    using S = LineColumns::Shown;
    // Numbers are the numeric values of their cells; pieces are whole, to the even number.
    static const LineTable<L> table({
        { QString(), 285 },
        { QStringLiteral("Code"), 0, false, &L::ItemCode, R::Whole },
        { QStringLiteral("Name"), 2900, false, &L::ItemName },
        { QStringLiteral("Description"), 1800, false, &L::Description },
        { QStringLiteral("Pieces"), 1000, true, &L::Pieces, R::WholeToEven, S::Plain },
        { QStringLiteral("ItemWt"), 1000, true, &L::ItmWt, R::Real, S::Fixed, 3 },
        { QStringLiteral("Quantity"), 1000, true, &L::Quantity, R::Real, S::Fixed, 3 },
        { QStringLiteral("Rate"), 1000, true, &L::Rate, R::Real, S::Fixed, 2 },
        { QStringLiteral("Amount"), 1000, true, &L::Amount, R::Amount, S::Amount, 2 },
        { QStringLiteral("RowNo"), 0, false, &L::RowNo, R::Whole },
    });
    return table;
}

void PurchaseEntryWindow::ShowPurchaseLines(const std::vector<PurchaseBill::Line>& lines)
{
    std::vector<QStringList> rows;
    for (const PurchaseBill::Line& l : lines)
        rows.push_back(LineGrid().Cells(l));
    FillGrid(rows);
}

std::vector<PurchaseBill::Line> PurchaseEntryWindow::PurchaseGridLines() const
{
    std::vector<PurchaseBill::Line> lines;
    const FlexGrid* g = MSHFlexGrid1;
    // Starts below the heading row and passes over rows without an item code, so blank rows reach
    // neither the totals nor the saved document. The lines keep the grid's order.
    for (int r = 1; r < g->Rows(); ++r)
        if (!g->TextMatrix(r, PurCode).trimmed().isEmpty())
            lines.push_back(LineGrid().Read([&](int c) { return g->TextMatrix(r, c); }));
    return lines;
}

// The protocol's members.

void PurchaseEntryWindow::AfterSave()
{
    // The saved document is shown again under the key the protocol now holds, and the window then
    // returns to the lines page.
    GuardUi(BoxTitle(), [this] { ShowRecord(protocol_->CurrentKey()); });
    SSTab1->setCurrentIndex(0);
}

void PurchaseEntryWindow::AfterUpdate()
{
    // The base class finishes its own work first; the line boxes are emptied after it, except for
    // the item weight.
    BillEntryWindow::AfterUpdate();
    Lines->BlankGridTextBoxes();
}

// Lookup answers and rules.

void PurchaseEntryWindow::FindRecordItem(const QString& tag)
{
    // Choosing the item already shown leaves the name's text unchanged, so ItemNameChanged does
    // not run; the rate is therefore proposed from here as well.
    ShowItem(tag, txtItmCode, txtItmName, [this] {
        // The same item chosen again proposes again: the party may have changed since.
        ProposeRate();
        FocusTo(txtPieces);
    });
}

void PurchaseEntryWindow::ItemNameChanged()
{
    // While a stored document is being shown, the name box changes without the user choosing an
    // item, and a proposal would be out of place.
    if (loading_)
        return;
    GuardUi(BoxTitle(), [this] {
        ProposeRate();
        LastPurRate();
    });
}

// Uses the bill's own rounding, so that the window shows the same amount as the document's
// arithmetic: a sub-total of 1250 at 5 % is 62.50, which goes to the even rupee and shows as
// 62.00. A sub-total that is no number counts as 0.
QString PurchaseEntryWindow::TaxAmountOf(const QLineEdit* percent) const
{
    const Money sub = Money::FromTextOrZero(txtBillAmtSub->text());
    return PurchaseBill::TaxAmount(sub, LeadingReal(percent->text())).Format(2);
}

void PurchaseEntryWindow::TaxPercentLeft(QLineEdit* percent)
{
    // Leaving the percent works the amount out again, unless the amount box holds one the user
    // typed and that still stands.
    QLineEdit* amount = percent == txtStPer ? txtStAmt : txtAStAmt;
    if (!TypedAmountStands(amount))
        amount->setText(TaxAmountOf(percent));
}

void PurchaseEntryWindow::ShowDueDate()
{
    txtDueDate->setText(Formats::FormatShortDate(DueDate()));
}

bool PurchaseEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // Events other than leaving a field pass straight through. After a leaving step the event
        // is passed on too, so that the box's own formatting still gets it.
        if (!Left(event))
            return QWidget::eventFilter(watched, event);
        GuardUi(BoxTitle(), [&] {
            if (watched == dtBillDt->Editor()) {
                BillDateLeft();
            } else if (watched == txtRate) {
                // The caption with the last purchase rate goes as soon as the rate box is left.
                Label73->clear(); // a typed rate stands on its own
            } else if (watched == txtStPer || watched == txtAStPer) {
                TaxPercentLeft(static_cast<QLineEdit*>(watched));
            } else {
                // SetUpLineBoxes watches just the four objects tested above, so this branch serves
                // objects on which the filter is installed elsewhere.
                OwnFieldLeft(watched);
            }
        });
        return QWidget::eventFilter(watched, event);
    });
}

// A template because the second tax and the lines are declared separately in PurchaseBill and
// PurchaseChallan and not in their common base. The fields not read here, such as party, dates and
// freight, are left as the caller has them.
template <class Document> void PurchaseEntryWindow::ReadLinesAndTaxes(Document& d, Figures which) const
{
    d.STCode = CodeOf(txtPurchaseTaxCode);
    d.STName = txtPurchaseTaxName->text();
    d.STPer = LeadingReal(txtStPer->text());
    d.STAmt = FigureOf(txtStAmt, which);
    d.ASTCode = CodeOf(txtPurchaseATaxCode);
    d.ASTName = txtPurchaseATaxName->text();
    d.ASTPer = LeadingReal(txtAStPer->text());
    d.ASTAmt = FigureOf(txtAStAmt, which);
    d.BasicAmt = FigureOf(txtBillAmtSub, which);
    // Taken from the box's text whatever which says, so a total the user typed over is the one the
    // document gets.
    d.InvoiceAmt = Money::FromTextOrZero(txtBillAmtTot->text());
    d.Lines = PurchaseGridLines();
}

// The template's body is in this source file, so other files can link only to the two versions
// made here; a further document type needs a line of its own.
template void PurchaseEntryWindow::ReadLinesAndTaxes(PurchaseBill&, Figures) const;
template void PurchaseEntryWindow::ReadLinesAndTaxes(PurchaseChallan&, Figures) const;
