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
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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

const Database& Db()
{
    return State().CompanyConnection;
}

// A column the lookup dialog listed, by name without regard to case.
QString ChoiceColumn(const Lookup::Choice& choice, const QString& name)
{
    for (auto it = choice.Columns.begin(); it != choice.Columns.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().ToText();
    return {};
}

// The line grid's cells from the lot number on, each with its field of a dispatch line.
using E = frmDygIIFmt1InvoiceEntry;
constexpr QString Dispatch::Line::*LineCells[] = { &Dispatch::Line::LotNo, &Dispatch::Line::ItemCode,
    &Dispatch::Line::ItemName, &Dispatch::Line::JobCode, &Dispatch::Line::JobName, &Dispatch::Line::JobRate,
    &Dispatch::Line::Over, &Dispatch::Line::FinishPics, &Dispatch::Line::WFinishPics,
    &Dispatch::Line::DamagePics, &Dispatch::Line::TakaDetails, &Dispatch::Line::GreyMtrs,
    &Dispatch::Line::GreyRate, &Dispatch::Line::GreyAmt, &Dispatch::Line::JobAmt, &Dispatch::Line::Takas,
    &Dispatch::Line::LotPaltiNo, &Dispatch::Line::TakaDetailsForPrint, &Dispatch::Line::Remarks };
static_assert(std::size(LineCells) == E::ColRemarks - E::ColLotNo + 1);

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
    txtTripNo->setMaxLength(Dispatch::MaxWholeDigits);
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    ShowOnly(txtSrNo);
    chkPmtRecd = new QCheckBox(QStringLiteral("&Payments Received"), this);
    chkPmtRecd->setObjectName(QStringLiteral("chkPmtRecd"));
    chkPrintBig = new QCheckBox(QStringLiteral("&Print  1 of 2"), this);
    chkPrintBig->setObjectName(QStringLiteral("chkPrintBig"));
    txtBillDetail = Named(new QLineEdit(this), "txtBillDetail");
    ShowOnly(txtBillDetail);
    cmdClearBillDetails = EnterButton(this, QStringLiteral("&Clear"), "cmdClearBillDetails");

    // "Transaction Details".
    auto* fraLines = new QGroupBox(QStringLiteral("Transaction Details"), this);
    MSHFlexGrid1 = new FlexGrid(fraLines);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");
    txtTakaDetails = Named(new QLineEdit(fraLines), "txtTakaDetails");
    txtTakaDetailsTotal = Named(new QLineEdit(fraLines), "txtTakaDetailsTotal");
    txtNoOfTakas = Named(new QLineEdit(fraLines), "txtNoOfTakas");
    txtBalanceGreyMtrs = Named(new QLineEdit(fraLines), "txtBalanceGreyMtrs");
    txtLotPaltiNo = Named(new QLineEdit(fraLines), "txtLotPaltiNo");
    txtLotPaltiNo->hide(); // kept without being shown
    txtTotDespatchMtrs = Named(new QLineEdit(fraLines), "txtTotDespatchMtrs");
    txtTotGreyMtrs = Named(new QLineEdit(fraLines), "txtTotGreyMtrs");
    txtTotGreyMtrs->hide();
    txtTotGreyAmt = Named(new QLineEdit(fraLines), "txtTotGreyAmt");
    txtTotGreyAmt->hide();
    txtTotJobAmt = Named(new QLineEdit(fraLines), "txtTotJobAmt");
    MSHFlexGrid2 = new FlexGrid(fraLines);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    txtGridTextBox2 = Named(new QLineEdit(MSHFlexGrid2->viewport()), "txtGridTextBox2");
    txtGridTextBox2->hide();
    txtTotGreyMtrs2 = Named(new QLineEdit(fraLines), "txtTotGreyMtrs2");
    txtTotDespatchMtrs2 = Named(new QLineEdit(fraLines), "txtTotDespatchMtrs2");
    for (QLineEdit* b :
        { txtTakaDetailsTotal, txtNoOfTakas, txtBalanceGreyMtrs, txtLotPaltiNo, txtTotDespatchMtrs,
            txtTotGreyMtrs, txtTotGreyAmt, txtTotJobAmt, txtTotGreyMtrs2, txtTotDespatchMtrs2 }) {
        ShowOnly(b);
        b->setAlignment(Qt::AlignRight);
    }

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

    MasterFormProtocol::Options o;
    o.Title = Dispatch::Title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    protocol_ = new MasterFormProtocol(this, this, MasterFormProtocol::Variant::KeyList, o);
    auto buttons = MasterFormProtocol::DefaultButtons();
    buttons[MasterFormProtocol::Search].Action = [this] { ShowReports(); };
    auto* buttonBox = new QWidget(this);
    protocol_->CreateButtons(buttonBox, buttons);
    cmdInvoice = EnterButton(buttonBox, QStringLiteral("&Print"), "cmdInvoice");
    cmdMakeBill = EnterButton(buttonBox, QStringLiteral("&Make Bill"), "cmdMakeBill");

    // The line grid; its columns' own Enter steps, lookups and rules plug in through `lines_`.
    using Col = GridEntryEditor::Column;
    using K = Col::Kind;
    lines_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, Dispatch::Title, ColLotNo);
    std::vector<Col> columns {
        { QString(), 400, K::RowNo },
        { QStringLiteral("Lot No."), 1000, K::Lookup, LotKind },
        { QStringLiteral("Item Code"), 0, K::Code },
        { QStringLiteral("ItemName"), 1600, K::Lookup, ItemKind },
        { QStringLiteral("JobCode"), 0, K::Code },
        { QStringLiteral("JobName"), 1200, K::Lookup, JobKind },
        { QStringLiteral("JobRate"), 800, K::Numeric },
        { QStringLiteral("Over"), 500, K::YesNo },
        { QStringLiteral("FinishPics"), 1000, K::Numeric },
        { QStringLiteral("WFinishPics"), 1000, K::Numeric },
        { QStringLiteral("DamagePics"), 1000, K::Numeric },
        { QStringLiteral("TakaDet."), 0, K::Computed },
        { QStringLiteral("GreyMtrs"), 0, K::Computed },
        { QStringLiteral("GreyRate"), 0, K::Computed },
        { QStringLiteral("GreyAmt"), 0, K::Computed },
        { QStringLiteral("JobAmt"), 1000, K::Numeric },
        { QStringLiteral("Takas"), 0, K::Computed },
        { QStringLiteral("LotPaltiNo"), 0, K::Computed },
        { QStringLiteral("TakaDetailForPrint"), 0, K::Computed },
        { QStringLiteral("Remarks"), 1500, K::Text },
    };
    // The W-finish pieces, takas and palti stand to the left, the codes to the right.
    for (int c : { ColWFinishPics, ColTakas, ColLotPaltiNo })
        columns[size_t(c)].Align = Qt::AlignLeft;
    for (int c : { ColItemCode, ColJobCode })
        columns[size_t(c)].Align = Qt::AlignRight;
    lines_->SetColumns(columns);
    // Shown headings are not cut in this font ("WFinishPics"); the remarks give up the room.
    lines_->FitHeadings(ColRemarks);
    lines_->Totals = [this] {
        const Dispatch::Totals t = Document().ComputeTotals();
        txtTotDespatchMtrs->setText(t.DespatchMtrs);
        txtTotGreyMtrs->setText(t.GreyMtrs);
        txtTotGreyAmt->setText(t.GreyAmt);
        txtTotJobAmt->setText(t.JobAmt);
    };
    lines_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(Db()); };
    lines_->EnterStep = [this](int column) { return LineEnterStep(column); };
    lines_->Recompute = [this](int row) { ComputeLine(row, MSHFlexGrid1->Col()); };
    lines_->CarryOver = [this](int from, int to) {
        ClearLineBoxes();
        for (int c : { ColItemCode, ColItemName, ColJobCode, ColJobName })
            SetCell(to, c, Cell(from, c));
    };
    lines_->AfterLastLine = [this] {
        ClearLineBoxes();
        FieldOrder::FocusIfAble(txtTripNo);
    };
    connect(MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this] { LineCellChanged(); });
    MSHFlexGrid1->installEventFilter(this);

    // The taka grid: one row per taka, edited as the lines are.
    takas_ = new GridEntryEditor(this, MSHFlexGrid2, txtGridTextBox2, Dispatch::Title, TakaColGreyMtrs);
    Col finishMtrs { QStringLiteral("FInish Mtrs"), 1200, K::Numeric };
    finishMtrs.Decimals = -1; // kept as typed
    takas_->SetColumns({
        { QString(), 0, K::RowNo },
        { QStringLiteral("Grey Mtrs"), 1200, K::Numeric },
        finishMtrs,
        { QStringLiteral("RowNo"), 0, K::Computed },
        { QStringLiteral("ChallanNo"), 0, K::Computed },
    });
    takas_->FitHeadings(-1);
    takas_->FirstColumnClickHidesBox = false;
    takas_->Totals = [this] { GridTotals2(); };
    takas_->EnterStep = [this](int column) { return TakaEnterStep(column); };
    FillTheRowNo2();

    connect(txtTakaDetails, &QLineEdit::textEdited, this, [this] { ParseTakaDetails(); });

    // Layout: header, the frame of the lines and takas, trip and remarks, bill details, the
    // other company's frame, then the buttons.
    auto* header = new QGridLayout;
    auto label = [this](QGridLayout* grid, const QString& text, int row, int col) {
        grid->addWidget(new QLabel(text, this), row, col, Qt::AlignRight);
    };
    // A caption with its box (or row of boxes) in the next column, `span` columns wide.
    auto field = [&](QGridLayout* grid, const QString& text, auto* item, int row, int col, int span = 1) {
        label(grid, text, row, col);
        if constexpr (std::is_base_of_v<QLayout, std::remove_pointer_t<decltype(item)>>)
            grid->addLayout(item, row, col + 1, 1, span);
        else
            grid->addWidget(item, row, col + 1, 1, span);
    };
    auto boxAndButton = [](QWidget* box, QWidget* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(button);
        return row;
    };
    field(header, QStringLiteral("Firm Name :"), boxAndButton(txtFirmName, cmdGetFirmName), 0, 0, 3);
    field(header, QStringLiteral("Sr No :"), txtSrNo, 0, 4);
    field(header, QStringLiteral("Challan No. :"), txtChallanNo, 1, 0);
    field(header, QStringLiteral("Invoice No. :"), txtInvoiceNo, 1, 2);
    field(header, QStringLiteral("Challan Date :"), dtInvoiceDt, 1, 4);
    field(header, QStringLiteral("Party Name :"), boxAndButton(txtPartyName, cmdGetPartyName), 2, 0, 3);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkPmtRecd);
    checks->addWidget(chkPrintBig);
    header->addLayout(checks, 2, 4, 1, 2);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    for (QWidget* w : { static_cast<QWidget*>(cmdGetFirmName), static_cast<QWidget*>(cmdGetPartyName) })
        w->setFixedWidth(Twips(450));
    txtSrNo->setFixedWidth(Twips(1200));

    auto* lineBoxes = new QGridLayout;
    field(lineBoxes, QStringLiteral("Taka Details :"), txtTakaDetails, 0, 0, 3);
    field(lineBoxes, QStringLiteral("Takas Mtrs :"), txtTakaDetailsTotal, 1, 0);
    field(lineBoxes, QStringLiteral("No of Takas :"), txtNoOfTakas, 1, 2);
    field(lineBoxes, QStringLiteral("Balance :"), txtBalanceGreyMtrs, 0, 4);
    auto* totals = new QHBoxLayout;
    totals->addWidget(txtTotDespatchMtrs);
    totals->addWidget(txtTotJobAmt);
    field(lineBoxes, QStringLiteral("Totals :"), totals, 1, 4);
    lineBoxes->setColumnStretch(1, 1);
    lineBoxes->setColumnStretch(3, 1);
    for (QLineEdit* b : { txtTakaDetailsTotal, txtNoOfTakas, txtBalanceGreyMtrs, txtTotDespatchMtrs,
             txtTotJobAmt, txtTotGreyMtrs2, txtTotDespatchMtrs2 })
        b->setFixedWidth(Twips(1200));

    auto* takaSide = new QVBoxLayout;
    takaSide->addWidget(MSHFlexGrid2, 1);
    auto* takaTotals = new QHBoxLayout;
    takaTotals->addWidget(txtTotGreyMtrs2);
    takaTotals->addWidget(txtTotDespatchMtrs2);
    takaSide->addLayout(takaTotals);
    MSHFlexGrid2->setFixedWidth(Twips(3000));
    int linesWidth = 300; // the frame and the vertical scroll bar
    for (const GridEntryEditor::Column& c : lines_->Columns())
        linesWidth += c.WidthTwips;
    MSHFlexGrid1->setMinimumSize(Twips(std::max(11300, linesWidth)), Twips(2800));

    auto* frameGrid = new QGridLayout(fraLines);
    frameGrid->addWidget(MSHFlexGrid1, 0, 0);
    frameGrid->addLayout(takaSide, 0, 1);
    frameGrid->addLayout(lineBoxes, 1, 0, 1, 2);
    frameGrid->setColumnStretch(0, 1);

    auto* footer = new QGridLayout;
    field(footer, QStringLiteral("Trip No. :"), txtTripNo, 0, 0);
    field(footer, QStringLiteral("Remarks :"), txtRemarks, 0, 2);
    field(
        footer, QStringLiteral("Bill Details : "), boxAndButton(txtBillDetail, cmdClearBillDetails), 1, 0, 3);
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
    auto* fraPreview = new QGroupBox(QStringLiteral("Preview"), buttonBox);
    auto* preview = new QHBoxLayout(fraPreview);
    for (int i : { P::First, P::Previous, P::Next, P::Last })
        preview->addWidget(protocol_->cmd[size_t(i)]);
    auto* actions = new QGridLayout;
    int at = 0;
    for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh, P::Reports, P::Search })
        actions->addWidget(protocol_->cmd[size_t(i)], at / 5, at % 5), ++at;
    actions->addWidget(cmdInvoice, 1, 2);
    actions->addWidget(cmdMakeBill, 1, 3);
    actions->addWidget(protocol_->cmdExit, 1, 4);
    auto* buttonRow = new QHBoxLayout(buttonBox);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addLayout(actions, 1);
    buttonRow->addWidget(fraPreview);

    auto* lower = new QHBoxLayout;
    lower->addLayout(footer, 1);
    lower->addWidget(fraMakeBill, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(fraLines, 1);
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
    txtInvoiceNo->installEventFilter(this);
    dtInvoiceDt->Editor()->installEventFilter(this);
    setTabOrder(cmdGetFirmName, txtChallanNo);
    setTabOrder(txtChallanNo, txtInvoiceNo);
    setTabOrder(txtInvoiceNo, dtInvoiceDt->Editor());
    setTabOrder(dtInvoiceDt->Editor(), cmdGetPartyName);
    setTabOrder(cmdGetPartyName, txtTripNo);
    setTabOrder(txtTripNo, txtRemarks);
    // Tab leaves a grid for the next field, so the taka details box stays reachable.
    MSHFlexGrid1->setTabKeyNavigation(false);
    MSHFlexGrid2->setTabKeyNavigation(false);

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
    // Enter on the lot list's empty filter only closes it.
    Lookup::RegisterReturn(
        LotKind, [this](const Lookup::Choice& c) { LotChosen(c); }, this);
    Lookup::RegisterReturn(
        ItemKind, [this](const Lookup::Choice& c) { ItemChosen(c); }, this);
    Lookup::RegisterSkip(
        ItemKind, [this] { ItemSkipped(); }, this);
    Lookup::RegisterReturn(
        JobKind, [this](const Lookup::Choice& c) { JobChosen(c); }, this);
    Lookup::RegisterSkip(
        JobKind, [this] { JobSkipped(); }, this);
    Lookup::RegisterReturn(
        BillingCompanyKind, [this](const Lookup::Choice& c) { BillingCompanyChosen(c); }, this);

    protocol_->Open();
}

QString frmDygIIFmt1InvoiceEntry::Cell(int row, int column) const
{
    return MSHFlexGrid1->TextMatrix(row, column);
}

void frmDygIIFmt1InvoiceEntry::SetCell(int row, int column, const QString& text)
{
    MSHFlexGrid1->SetTextMatrix(row, column, text);
}

Dispatch frmDygIIFmt1InvoiceEntry::Document() const
{
    Dispatch d;
    d.SrNo = txtSrNo->text().trimmed();
    d.FirmCode = txtFirmCode->text();
    d.FirmName = txtFirmName->text();
    d.ChallanNo = txtChallanNo->text();
    d.InvoiceNo = txtInvoiceNo->text();
    d.InvoiceDate = dtInvoiceDt->Value();
    d.PartyCode = txtPartyCode->text();
    d.PartyName = txtPartyName->text();
    d.TripNo = txtTripNo->text();
    d.PmtRecd = chkPmtRecd->isChecked();
    d.Remarks = txtRemarks->text();
    d.BillDetails = txtBillDetail->text();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        Dispatch::Line l;
        for (int c = ColLotNo; c <= ColRemarks; ++c)
            l.*LineCells[c - ColLotNo] = Cell(r, c);
        d.Lines.push_back(l);
    }
    for (int r = 1; r < MSHFlexGrid2->Rows(); ++r)
        d.Takas.push_back({ MSHFlexGrid2->TextMatrix(r, TakaColGreyMtrs),
            MSHFlexGrid2->TextMatrix(r, TakaColFinishMtrs), MSHFlexGrid2->TextMatrix(r, TakaColStoredRowNo),
            MSHFlexGrid2->TextMatrix(r, TakaColChallanNo) });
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
    txtChallanNo->setText(ChoiceColumn(choice, QStringLiteral("FirmCode")));
    GuardUi(Dispatch::Title, [this] { AutoChallanNo(); });
    FieldOrder::FocusIfAble(txtChallanNo);
}

void frmDygIIFmt1InvoiceEntry::FirmSkipped()
{
    FieldOrder::FocusIfAble(txtTripNo);
}

void frmDygIIFmt1InvoiceEntry::AutoChallanNo()
{
    txtChallanNo->setText(Document().ProposedChallanNo(Db()));
}

void frmDygIIFmt1InvoiceEntry::PartyChosen(const Lookup::Choice& choice)
{
    txtPartyCode->setText(choice.Code);
    txtPartyName->setText(choice.Name);
    cmdGetPartyName->setEnabled(false);
    txtGridTextBox->clear();
    lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColLotNo);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void frmDygIIFmt1InvoiceEntry::MoveToLineCell(int row, int column)
{
    txtGridTextBox->clear();
    lines_->BeginAt(row, column);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void frmDygIIFmt1InvoiceEntry::LotChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    SetCell(r, ColLotNo, choice.Name);
    SetCell(r, ColItemCode, ChoiceColumn(choice, QStringLiteral("ItemCode")));
    SetCell(r, ColItemName, ChoiceColumn(choice, QStringLiteral("ItemName")));
    const QString rate = ChoiceColumn(choice, QStringLiteral("Rate"));
    SetCell(r, ColJobRate, LeadingNumber(rate).IsZero() ? QString() : rate);
    SetCell(r, ColGreyRate, ChoiceColumn(choice, QStringLiteral("InPics")));
    SetCell(r, ColLotPaltiNo, ChoiceColumn(choice, QStringLiteral("P")));
    txtBalanceGreyMtrs->setText(LeadingNumber(ChoiceColumn(choice, QStringLiteral("BalPics")))
                                    .ToFixed(2, Rounding::Mode::HalfAwayFromZero));
    MoveToLineCell(r, ColItemName);
}

void frmDygIIFmt1InvoiceEntry::ItemChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    SetCell(r, ColItemCode, choice.Code);
    SetCell(r, ColItemName, choice.Name);
    MoveToLineCell(r, ColJobName);
}

void frmDygIIFmt1InvoiceEntry::ItemSkipped()
{
    MoveToLineCell(std::max(MSHFlexGrid1->Row(), 1), ColJobName);
}

void frmDygIIFmt1InvoiceEntry::JobChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    SetCell(r, ColJobCode, choice.Code);
    SetCell(r, ColJobName, choice.Name);
    JobRateRule(r);
    MoveToLineCell(r, ColJobRate);
}

void frmDygIIFmt1InvoiceEntry::JobSkipped()
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    JobRateRule(r);
    MoveToLineCell(r, ColJobRate);
}

void frmDygIIFmt1InvoiceEntry::JobRateRule(int row)
{
    // The item's rate for the job, when the master has one; the job type's own rate never.
    if (const auto rate = Dispatch::ItemJobRate(Db(), Cell(row, ColItemCode), Cell(row, ColJobCode)))
        SetCell(row, ColJobRate, *rate);
}

bool frmDygIIFmt1InvoiceEntry::LineEnterStep(int column)
{
    switch (column) {
    case ColLotNo:
        // The lots listed are the party's: none before a party is chosen.
        return txtPartyCode->text().trimmed().isEmpty();
    case ColOver:
        OverEntered();
        return true;
    case ColJobAmt:
        JobAmtEntered();
        return true;
    case ColFinishPics:
    case ColWFinishPics:
    case ColDamagePics: {
        // Pieces are never below 0 (a negative count would give the round pieces back): the
        // sign is dropped, as the bills' pieces boxes do.
        const QString typed = txtGridTextBox->text().trimmed();
        if (typed.startsWith(u'-') && IsNumericText(typed))
            txtGridTextBox->setText(typed.mid(1));
        return false;
    }
    default:
        return false;
    }
}

void frmDygIIFmt1InvoiceEntry::OverEntered()
{
    const int r = MSHFlexGrid1->Row();
    const QString typed = txtGridTextBox->text().trimmed();
    if (typed.isEmpty()) {
        txtGridTextBox->setText(QStringLiteral("N"));
        return;
    }
    if (typed == QStringLiteral("y") || typed == QStringLiteral("Y")) {
        txtGridTextBox->setText(QStringLiteral("Y"));
        // A new dispatch sends what is left of the round.
        if (txtSrNo->text().trimmed().isEmpty()) {
            SetCell(r, ColFinishPics,
                LeadingNumber(txtBalanceGreyMtrs->text()).ToFixed(2, Rounding::Mode::HalfAwayFromZero));
            ComputeLine(r, ColFinishPics);
            GridTotals();
        }
    } else if (typed == QStringLiteral("n") || typed == QStringLiteral("N")) {
        txtGridTextBox->setText(QStringLiteral("N"));
    } else {
        MsgBox(QStringLiteral("Please Enter 'Y' or 'N' Only..."), MsgButtons::Ok, MsgIcon::Information);
        txtGridTextBox->clear();
        return;
    }
    lines_->MoveTextBoxToNextCol();
}

void frmDygIIFmt1InvoiceEntry::JobAmtEntered()
{
    QString typed = txtGridTextBox->text().trimmed();
    if (typed.isEmpty())
        typed = QStringLiteral("0");
    if (!IsNumericText(typed)) {
        MsgBox(QStringLiteral("Please Enter A Numeric Value..."), MsgButtons::Ok, MsgIcon::Information);
        txtGridTextBox->clear();
        return;
    }
    // The pieces are worked out again; the amount typed over finish x rate stands.
    ComputeLine(MSHFlexGrid1->Row(), ColJobAmt);
    txtGridTextBox->setText(typed);
    lines_->MoveTextBoxToNextCol();
    GridTotals();
}

void frmDygIIFmt1InvoiceEntry::ComputeLine(int row, int column)
{
    const Dispatch::LineFigures f = Dispatch::Figures(
        Cell(row, ColFinishPics), Cell(row, ColWFinishPics), Cell(row, ColDamagePics), Cell(row, ColJobRate));
    if (column != ColJobRate) {
        SetCell(row, ColGreyMtrs, f.GreyMtrs);
        SetCell(row, ColTakas, f.Takas);
    }
    SetCell(row, ColJobAmt, f.JobAmt);
}

void frmDygIIFmt1InvoiceEntry::LineCellChanged()
{
    const int r = MSHFlexGrid1->Row();
    if (r < 1 || r >= MSHFlexGrid1->Rows())
        return;
    txtNoOfTakas->setText(Cell(r, ColTakas));
    GuardUi(Dispatch::Title, [this] { ShowLotBalance(); });
    txtLotPaltiNo->setText(Cell(r, ColLotPaltiNo));
    ShowTakaDetails();
}

void frmDygIIFmt1InvoiceEntry::ShowLotBalance()
{
    const int r = MSHFlexGrid1->Row();
    const QString party = txtPartyCode->text().trimmed();
    if (r < 1 || party.isEmpty())
        return;
    const QString lotNo = Cell(r, ColLotNo).trimmed();
    const int palti = LotRules::PaltiOf(Cell(r, ColLotPaltiNo));
    if (lotNo.isEmpty() || palti == 0)
        return;
    // A round no longer found leaves the box as it was.
    const auto balance = LotRules(Db()).RoundBalance(
        lotNo, palti, int64_t(LeadingNumber(party).ScaledTo(0, Rounding::Mode::HalfAwayFromZero)));
    if (balance)
        txtBalanceGreyMtrs->setText(Rounding::FormatFixed(balance->Pending(), 2));
}

void frmDygIIFmt1InvoiceEntry::ClearLineBoxes()
{
    for (QLineEdit* b : { txtTakaDetails, txtTakaDetailsTotal, txtBalanceGreyMtrs, txtLotPaltiNo })
        b->clear();
}

void frmDygIIFmt1InvoiceEntry::ShowTakaDetails()
{
    const int r = MSHFlexGrid1->Row();
    if (r < 1 || r >= MSHFlexGrid1->Rows())
        return;
    // Read again only when the text changes, as a change of the box would.
    const QString text = Cell(r, ColTakaDetails);
    if (text == txtTakaDetails->text())
        return;
    txtTakaDetails->setText(text);
    ShowTakaReading(text, false);
}

void frmDygIIFmt1InvoiceEntry::ParseTakaDetails()
{
    ShowTakaReading(txtTakaDetails->text(), true);
}

void frmDygIIFmt1InvoiceEntry::ShowTakaReading(const QString& text, bool byUser)
{
    const TakaDetails::Reading reading = TakaDetails::Read(text);
    QString accepted = text;
    if (!reading.Accepted() && byUser) {
        MsgBox(reading.Refusal, MsgButtons::Ok, MsgIcon::Critical, TakaDetails::Title);
        accepted = text.left(reading.CutAt);
        txtTakaDetails->setText(accepted);
    }
    txtTakaDetailsTotal->setText(reading.Total);
    if (reading.CountShown)
        txtNoOfTakas->setText(QString::number(reading.Count));
    // What the user typed goes into the current line; a line's stored text is only shown.
    const int r = MSHFlexGrid1->Row();
    if (!byUser || r < 1 || r >= MSHFlexGrid1->Rows())
        return;
    SetCell(r, ColTakaDetails, accepted);
    SetCell(r, ColTakaDetailsForPrint, TakaDetails::ForPrint(accepted));
}

bool frmDygIIFmt1InvoiceEntry::TakaEnterStep(int column)
{
    if (column == TakaColGreyMtrs) {
        TakaGreyEntered();
        return true;
    }
    if (column == TakaColFinishMtrs) {
        TakaFinishEntered();
        return true;
    }
    return false;
}

void frmDygIIFmt1InvoiceEntry::TakaGreyEntered()
{
    const int r = MSHFlexGrid2->Row();
    QString typed = txtGridTextBox2->text().trimmed();
    if (typed.isEmpty())
        typed = QStringLiteral("0");
    const auto grey = Rounding::Decimal::FromText(typed);
    if (!grey) {
        MsgBox(QStringLiteral("Please Enter A Numeric Value..."), MsgButtons::Ok, MsgIcon::Information);
        txtGridTextBox2->clear();
        return;
    }
    txtGridTextBox2->setText(grey->ToFixed(2, Rounding::Mode::HalfAwayFromZero));
    MSHFlexGrid2->SetTextMatrix(r, TakaColStoredRowNo, QString::number(MSHFlexGrid2->Rows() - 1));
    MSHFlexGrid2->SetTextMatrix(r, TakaColChallanNo, txtChallanNo->text());
    takas_->MoveTextBoxToNextCol();
    GridTotals2();
}

void frmDygIIFmt1InvoiceEntry::TakaFinishEntered()
{
    const int r = MSHFlexGrid2->Row();
    const QString typed = txtGridTextBox2->text();
    // Kept as typed, but a number all the same: it is stored as one.
    if (!typed.trimmed().isEmpty() && !IsNumericText(typed)) {
        MsgBox(QStringLiteral("Please Enter A Numeric Value..."), MsgButtons::Ok, MsgIcon::Information);
        txtGridTextBox2->clear();
        return;
    }
    MSHFlexGrid2->SetTextMatrix(r, TakaColFinishMtrs, typed);
    GridTotals2();
    if (r + 1 < MSHFlexGrid2->Rows()) {
        MSHFlexGrid2->SetTextMatrix(r + 1, TakaColRowNo, QString::number(r + 1));
        txtGridTextBox2->clear();
        takas_->BeginAt(r + 1, TakaColGreyMtrs);
        return;
    }
    switch (Document().CheckTakaTotals()) {
    case Dispatch::TakaCheck::Agree:
        TakaGridDone();
        return;
    case Dispatch::TakaCheck::GreyShort:
        MsgBox(QStringLiteral("Please Check Pics..."), MsgButtons::Ok, MsgIcon::Information);
        return;
    case Dispatch::TakaCheck::FinishShort:
        MsgBox(QStringLiteral("Please Check Desp. Pics..."), MsgButtons::Ok, MsgIcon::Information);
        return;
    case Dispatch::TakaCheck::Differ:
        break;
    }
    if (MsgBox(QStringLiteral("Add Another Record...?"), MsgButtons::YesNo, MsgIcon::Question,
            QStringLiteral("Add Record"), 1)
        != MsgResult::Yes) {
        TakaGridDone();
        return;
    }
    MSHFlexGrid2->SetRows(MSHFlexGrid2->Rows() + 1);
    const int added = MSHFlexGrid2->Rows() - 1;
    // Its stored row number is set again when its grey metres are confirmed.
    MSHFlexGrid2->SetTextMatrix(added, TakaColStoredRowNo, QString::number(added - 1));
    MSHFlexGrid2->SetTextMatrix(added, TakaColChallanNo, txtChallanNo->text());
    FillTheRowNo2();
    txtGridTextBox2->clear();
    takas_->BeginAt(added, TakaColGreyMtrs);
    GridTotals2();
}

void frmDygIIFmt1InvoiceEntry::TakaGridDone()
{
    txtGridTextBox2->hide();
    GridTotals2();
    FieldOrder::FocusIfAble(txtTripNo);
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
        if (!frmSaleEntry::OpenPrefilled(DispatchBilling::PrefillOf(Db(), d, details)))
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
            = DispatchBilling::MakeBillInOtherCompany(Db(), Document(), billingFolder_);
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

void frmDygIIFmt1InvoiceEntry::AddRecord()
{
    protocol_->AddRecord();
}

void frmDygIIFmt1InvoiceEntry::SaveRecord()
{
    protocol_->SaveRecord();
}

void frmDygIIFmt1InvoiceEntry::UpdateRecord()
{
    protocol_->UpdateRecord();
}

void frmDygIIFmt1InvoiceEntry::DeleteRecord()
{
    protocol_->DeleteRecord();
}

bool frmDygIIFmt1InvoiceEntry::ValidateRecord()
{
    return protocol_->ValidateRecord();
}

bool frmDygIIFmt1InvoiceEntry::ValidateGrid()
{
    return lines_->ValidateGrid();
}

bool frmDygIIFmt1InvoiceEntry::VerifyTable()
{
    return protocol_->VerifyTable();
}

void frmDygIIFmt1InvoiceEntry::LoadRecord()
{
    protocol_->LoadRecord();
}

void frmDygIIFmt1InvoiceEntry::NavigateRecordSet()
{
    protocol_->NavigateRecordSet();
}

QString frmDygIIFmt1InvoiceEntry::ConfirmNotSaved()
{
    return protocol_->ConfirmNotSaved();
}

void frmDygIIFmt1InvoiceEntry::GridTotals()
{
    lines_->GridTotals();
}

void frmDygIIFmt1InvoiceEntry::GridTotals2()
{
    const Dispatch::TakaTotals t = Document().ComputeTakaTotals();
    txtTotGreyMtrs2->setText(t.GreyMtrs);
    txtTotDespatchMtrs2->setText(t.FinishMtrs);
    txtNoOfTakas->setText(QString::number(t.Count));
}

void frmDygIIFmt1InvoiceEntry::ClearGrid()
{
    lines_->ClearGrid();
    takas_->ClearGrid();
    FillTheRowNo2();
    txtGridTextBox2->hide();
}

void frmDygIIFmt1InvoiceEntry::FillTheRowNo()
{
    lines_->FillTheRowNo();
}

void frmDygIIFmt1InvoiceEntry::FillTheRowNo2()
{
    takas_->FillTheRowNo();
}

void frmDygIIFmt1InvoiceEntry::GridDimAndTitle2()
{
    takas_->GridDimAndTitle();
}

void frmDygIIFmt1InvoiceEntry::LoadRecord2(const Dispatch& d)
{
    takas_->ClearGrid();
    MSHFlexGrid2->SetRows(std::max<int>(2, int(d.Takas.size()) + 1));
    int r = 0;
    for (const Dispatch::Taka& t : d.Takas) {
        ++r;
        MSHFlexGrid2->SetTextMatrix(r, TakaColGreyMtrs, t.GreyMtrs);
        MSHFlexGrid2->SetTextMatrix(r, TakaColFinishMtrs, t.FinishMtrs);
        MSHFlexGrid2->SetTextMatrix(r, TakaColStoredRowNo, t.RowNo);
        MSHFlexGrid2->SetTextMatrix(r, TakaColChallanNo, t.ChallanNo);
    }
    GridDimAndTitle2();
    FillTheRowNo2();
    GridTotals2();
    txtGridTextBox2->hide();
}

void frmDygIIFmt1InvoiceEntry::MoveGridTextBox()
{
    lines_->MoveGridTextBox();
}

void frmDygIIFmt1InvoiceEntry::MoveTextBoxToNextCol()
{
    lines_->MoveTextBoxToNextCol();
}

bool frmDygIIFmt1InvoiceEntry::HasUnsavedInput() const
{
    if (!protocol_->IsNewEntry())
        return false;
    for (const QLineEdit* b : { txtFirmName, txtChallanNo, txtPartyName, txtTripNo, txtRemarks })
        if (!b->text().trimmed().isEmpty())
            return true;
    return lines_->HasTypedCells(ColLotNo);
}

void frmDygIIFmt1InvoiceEntry::FindRecordFromOnLine(const QString& serial)
{
    protocol_->ShowFromSearch(
        serial, Dispatch::Title, [](qlonglong srNo) { return Dispatch::Exists(Db(), srNo); },
        [this] { return HasUnsavedInput(); });
}

// MasterFormHost

std::vector<Value> frmDygIIFmt1InvoiceEntry::ReadKeys()
{
    return Dispatch::Serials(Db());
}

void frmDygIIFmt1InvoiceEntry::ClearForNew()
{
    chkPmtRecd->setChecked(false);
    dtInvoiceDt->SetValue(Clock::Today());
    ClearGrid();
    lines_->NewDocument();
    // The invoice number and the billing company's boxes keep their text.
    for (QLineEdit* b : { txtSrNo, txtChallanNo, txtPartyCode, txtPartyName, txtTripNo, txtRemarks,
             txtFirmCode, txtFirmName, txtBillDetail, txtTakaDetails, txtTakaDetailsTotal, txtNoOfTakas,
             txtBalanceGreyMtrs, txtLotPaltiNo, txtTotDespatchMtrs, txtTotGreyMtrs, txtTotGreyAmt,
             txtTotJobAmt, txtTotGreyMtrs2, txtTotDespatchMtrs2 })
        b->clear();
    PartyButtonFollowsSerial();
}

void frmDygIIFmt1InvoiceEntry::ShowRecord(const Value& key)
{
    const auto d = Dispatch::Load(Db(), key.ToInt());
    if (!d)
        return;
    txtSrNo->setText(d->SrNo);
    txtChallanNo->setText(d->ChallanNo);
    txtInvoiceNo->setText(d->InvoiceNo);
    dtInvoiceDt->SetValue(d->InvoiceDate);
    txtPartyCode->setText(d->PartyCode);
    txtPartyName->setText(d->PartyName);
    txtFirmCode->setText(d->FirmCode);
    txtFirmName->setText(d->FirmName);
    txtTripNo->setText(d->TripNo);
    chkPmtRecd->setChecked(d->PmtRecd);
    txtRemarks->setText(d->Remarks);
    ShowBillDetails(d->BillDetails);
    PartyButtonFollowsSerial();

    ClearGrid();
    MSHFlexGrid1->SetRows(std::max<int>(2, int(d->Lines.size()) + 1));
    int r = 0;
    for (const Dispatch::Line& l : d->Lines) {
        ++r;
        for (int c = ColLotNo; c <= ColRemarks; ++c)
            SetCell(r, c, l.*LineCells[c - ColLotNo]);
    }
    lines_->GridDimAndTitle();
    FillTheRowNo();
    GridTotals();
    LoadRecord2(*d);
    lines_->HideBox();
    // The boxes of the current line wait for a line to be chosen; the taka count is the grid's.
    ClearLineBoxes();
}

QString frmDygIIFmt1InvoiceEntry::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmDygIIFmt1InvoiceEntry::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
    PartyButtonFollowsSerial();
}

QStringList frmDygIIFmt1InvoiceEntry::CheckRules()
{
    return Document().CheckRules(Db());
}

Value frmDygIIFmt1InvoiceEntry::WriteNew(const Database& db)
{
    Dispatch d = Document();
    return Value(d.WriteNew(db));
}

void frmDygIIFmt1InvoiceEntry::WriteUpdate(const Database& db, const Value& key)
{
    Document().WriteUpdate(db, key.ToInt());
}

void frmDygIIFmt1InvoiceEntry::WriteDelete(const Database& db, const Value& key)
{
    Dispatch::WriteDelete(db, key.ToInt());
}

void frmDygIIFmt1InvoiceEntry::AfterUpdate()
{
    // The dispatch as it now stands: lines numbered again, its bill details as stored.
    ShowRecord(protocol_->CurrentKey().IsNull() ? Value(txtSrNo->text().trimmed()) : protocol_->CurrentKey());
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

void frmDygIIFmt1InvoiceEntry::closeEvent(QCloseEvent* event)
{
    if (!protocol_->CanClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool frmDygIIFmt1InvoiceEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == txtInvoiceNo) {
            if (!txtInvoiceNo->text().trimmed().isEmpty())
                FieldOrder::FocusIfAble(dtInvoiceDt->Editor());
            return true;
        }
        if (enter && watched == dtInvoiceDt->Editor()) {
            FieldOrder::FocusIfAble(cmdGetPartyName);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && watched == MSHFlexGrid1)
        LineCellChanged();
    return QWidget::eventFilter(watched, event);
}
