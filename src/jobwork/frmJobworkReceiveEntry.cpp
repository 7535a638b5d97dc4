/*
 * Runs the entry window for goods received back from a job worker: a header, a grid of lots with
 * their pieces, rate and job amount, and a button that makes a purchase bill. Lookups drive the
 * entry: choosing a job worker loads that worker's lots, and choosing a lot fills the line and
 * moves on to the pieces. Document() turns the screen into a JobworkReceipt, which works out the
 * totals, the messages and the basis of the bill, and ShowRecord fills the screen from a stored
 * one. shown_ holds the stored receipt's stamp, which Make Bill passes on with the receipt.
 */
#include "jobwork/frmJobworkReceiveEntry.h"

#include "bills/frmPurchaseEntry.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ProposedText.h"
#include "common/ShowingStored.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "jobwork/ReceiptBilling.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The job worker, book and lot texts are each used twice, where the lookup is opened or tied to a
// column and where its return is registered. A choice reaches its handler only if both places use
// the same text.
const QString JobworkerKind = QStringLiteral("FnshFromJobworkJobworkName");
const QString BookKind = QStringLiteral("FnshFromJobworkBookName");
const QString LotKind = QStringLiteral("FnshFromJobworkJobworkLotNo");
const QString FinishItemKind = QStringLiteral("FnshFromJobworkGridFnshItem");
const QString ReportWindow = QStringLiteral("frmJobworkReceiveReports");
const QColor Orange(255, 128, 0); // 33023

} // namespace

frmJobworkReceiveEntry::frmJobworkReceiveEntry()
{
    setObjectName(QStringLiteral("frmJobworkReceiveEntry"));
    setWindowTitle(JobworkReceipt::Title);

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    keyBox_ = txtSrNo;
    ShowOnly(txtSrNo);
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    txtInvoiceNo = Named(new QLineEdit(this), "txtInvoiceNo");
    for (QLineEdit* b : { txtChallanNo, txtInvoiceNo })
        b->setMaxLength(JobworkReceipt::NumberLength);
    dtInvoiceDt = NamedDate(this, "dtInvoiceDt");
    AnyDate(dtInvoiceDt, QStringLiteral("Challan Date"));
    txtJobworkCode = Named(new QLineEdit(this), "txtJobworkCode");
    txtJobworkCode->hide();
    txtJobworkName = Named(new QLineEdit(this), "txtJobworkName");
    ShowOnly(txtJobworkName);
    cmdGetJobworkName = EnterButton(this, QStringLiteral("..."), "cmdGetJobworkName");
    txtBookCode = Named(new QLineEdit(this), "txtBookCode");
    txtBookCode->hide();
    txtBookName = Named(new QLineEdit(this), "txtBookName");
    ShowOnly(txtBookName);
    cmdGetBookName = EnterButton(this, QStringLiteral("..."), "cmdGetBookName");
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    txtAddLessNarration = Named(new QLineEdit(this), "txtAddLessNarration");

    auto* fraLines = new QGroupBox(QStringLiteral("Finished Goods Details"), this);
    MSHFlexGrid1 = Named(new FlexGrid(fraLines), "MSHFlexGrid1");
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");
    txtTotRecdGreyMtrs = Named(new QLineEdit(this), "txtTotRecdGreyMtrs");
    txtTotRecdFnshMtrs = Named(new QLineEdit(this), "txtTotRecdFnshMtrs");
    txtTotItemAmt = Named(new QLineEdit(this), "txtTotItemAmt");
    for (QLineEdit* b : { txtTotRecdGreyMtrs, txtTotRecdFnshMtrs, txtTotItemAmt }) {
        ShowOnly(b);
        b->setAlignment(Qt::AlignRight);
    }

    MasterFormProtocol::Options o;
    o.Title = JobworkReceipt::Title;
    o.BusyCursor = true;
    // From here on protocol_ is in use: the field names, the Enter steps and the button layout all
    // depend on it, so this call stays ahead of them. The returned widget holds the buttons, and
    // Make Bill is added to the same box.
    QWidget* buttonBox = MakeEntryProtocol(this, o);
    cmdMakeBill = EnterButton(buttonBox, QStringLiteral("&Make Bill"), "cmdMakeBill");

    using K = GridEntryEditor::Column::Kind;
    lines_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, JobworkReceipt::Title, ColLotNo);
    // Thirteen entries, in the same order as the columns of LineGrid(), from the row number to the
    // remarks. The two lists are matched by position, so a column put into one has to go into the
    // same place in the other.
    std::vector<GridEntryEditor::Column> editing {
        { {}, 0, K::RowNo },
        { {}, 0, K::Computed },
        { {}, 0, K::Lookup, LotKind },
        // The lot's item and balance send the box to the lot number; the arrows pass them.
        { {}, 0, K::Computed, {}, -1, false, false, Qt::AlignLeft, false, false, true },
        { {}, 0, K::Computed, {}, 2, false, false, {}, false, false, true },
        { {}, 0, K::Numeric, {}, 0 },
        { {}, 0, K::Code },
        { {}, 0, K::Lookup, FinishItemKind },
        { {}, 0, K::Numeric },
        { {}, 0, K::YesNo, {}, 2, false, true },
        { {}, 0, K::Numeric },
        // A typed job amount is taken as typed, up to the places an amount is stored with.
        { {}, 0, K::Numeric, {}, -1 },
        { {}, 0, K::Text },
    };
    // The limits are set by column name after the list is built, and before SetColumns takes the
    // list away.
    editing[size_t(ColRate)].MaxDecimals = RatePlaces;
    editing[size_t(ColJobAmt)].MaxDecimals = AmountPlaces;
    lines_->SetColumns(LineGrid(), std::move(editing));
    lines_->FitHeadings(ColRemarks);
    // Document() leaves out a last line that was added and not filled in, so the boxes show the
    // sums of the lines that count as entered.
    lines_->Totals = [this] {
        const JobworkReceipt::Totals t = Document().ComputeTotals();
        txtTotRecdGreyMtrs->setText(t.RecPics);
        txtTotRecdFnshMtrs->setText(t.RecFnshPics);
        txtTotItemAmt->setText(t.JobAmt);
    };
    lines_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(CompanyDb()); };
    // The pieces received are the finished pieces. The job amount follows the finished pieces
    // and the rate whenever either changes, by whatever road; a typed amount stands until then.
    lines_->Follows({ ColRecPics }, { ColRecFnshPics },
        [this](int row, int) { SetCell(row, ColRecFnshPics, Cell(row, ColRecPics)); });
    // The two rules form a chain. Typing 12 as the pieces received sets the finished pieces to 12,
    // and that change in turn works out the job amount from 12 and the line's rate.
    lines_->Follows({ ColRecFnshPics, ColRate }, { ColJobAmt }, [this](int row, int) {
        SetCell(row, ColJobAmt, JobworkReceipt::JobAmount(Cell(row, ColRecFnshPics), Cell(row, ColRate)));
    });
    // The rate is proposed from the line's lot.
    lines_->Proposes(ColRate, { ColLotNo });
    lines_->EnterStep = [this](int column) { return EnterStep(column); };
    // The next line takes over the Dtls answer of the line before it, so the answer ClearForNew
    // puts in row 1 is handed down the grid. The rows are painted again because a new one has no
    // colours yet.
    lines_->CarryOver = [this](int from, int to) {
        SetCell(to, ColDtls, Cell(from, ColDtls));
        PaintRows();
    };
    lines_->AfterLastLine = [this] { FieldOrder::FocusIfAble(txtAddLessNarration); };
    // For the job worker and the book the control named is the button, since their name boxes are
    // only shown and cannot be typed into.
    protocol_->NameFields({ { QStringLiteral("Invoice No. Not Entered..."), txtInvoiceNo },
        { QStringLiteral("This Invoice No. Already Exists"), txtInvoiceNo },
        { QStringLiteral("Jobwork Not Entered..."), cmdGetJobworkName },
        { TooManyDigits(QStringLiteral("Jobwork Code")), cmdGetJobworkName },
        { QStringLiteral("Book Name Not Entered..."), cmdGetBookName },
        { TooManyDigits(QStringLiteral("Book Code")), cmdGetBookName } });
    protocol_->NameCells(lines_,
        { { QStringLiteral("Transactions Not Entered..."), ColLotNo },
            { QStringLiteral("Jobwork Lot No."), ColLotNo },
            { QStringLiteral("This Jobwork Lot No."), ColLotNo },
            { QStringLiteral("Finished Item Not Entered..."), ColFnshItemName },
            { QStringLiteral("Received Finished Mtrs"), ColRecFnshPics },
            { QStringLiteral("RecFnshPics"), ColRecFnshPics }, { QStringLiteral("RecPics"), ColRecPics },
            { QStringLiteral("Received Grey Mtrs"), ColRecPics },
            { QStringLiteral("Total Invoice Amount Cannot Be Zero..."), ColRate } });
    // The item and balance are the lot's: the box goes to the line's lot number.
    Connect(MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // BeginAt moves the current cell itself, which brings control back into this handler. The
        // column is then the lot number, the test fails and the chain stops there. The heading,
        // row 0, is left alone.
        const int r = MSHFlexGrid1->Row(), c = MSHFlexGrid1->Col();
        if (r >= 1 && (c == ColGreyItem || c == ColBalPics))
            lines_->BeginAt(r, ColLotNo);
    });

    // Layout: header, the lines with their totals, narration, then the buttons.
    auto* header = new QGridLayout;
    AddField(header, QStringLiteral("Serial Number :"), txtSrNo, 0, 0);
    AddField(header, QStringLiteral("Challan No. :"), txtChallanNo, 0, 2);
    AddField(header, QStringLiteral("Invoice No. :"), txtInvoiceNo, 0, 4);
    AddField(header, QStringLiteral("Challan Date :"), dtInvoiceDt, 0, 6);
    AddField(header, QStringLiteral("Jobwork Name :"), BoxWithButtons(txtJobworkName, { cmdGetJobworkName }),
        1, 0, 3);
    AddField(header, QStringLiteral("Book Name :"), BoxWithButtons(txtBookName, { cmdGetBookName }), 1, 4, 3);
    AddField(header, QStringLiteral("Remarks :"), txtRemarks, 2, 0, 7);
    // A label and its box take two grid columns, so 3 and 5 are the boxes of the challan and
    // invoice numbers; these share the spare width.
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 1);
    txtSrNo->setFixedWidth(Twips(1200));
    for (QPushButton* b : { cmdGetJobworkName, cmdGetBookName })
        b->setFixedWidth(Twips(450));

    auto* gridPage = new QVBoxLayout(fraLines);
    gridPage->addWidget(MSHFlexGrid1, 1);
    MSHFlexGrid1->setMinimumSize(Twips(10400), Twips(3600));
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Totals :"), this));
    for (QLineEdit* b : { txtTotRecdGreyMtrs, txtTotRecdFnshMtrs, txtTotItemAmt }) {
        totals->addWidget(b);
        b->setFixedWidth(Twips(1200));
    }
    gridPage->addLayout(totals);

    auto* narration = new QGridLayout;
    AddField(narration, QStringLiteral("Add/Less Narration :"), txtAddLessNarration, 0, 0);
    narration->setColumnStretch(1, 1);

    QGridLayout* actions = EntryButtonGrid(buttonBox, *protocol_, 4);
    actions->addWidget(protocol_->cmdExit, 1, 3);
    actions->addWidget(cmdMakeBill, 0, 4);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(fraLines, 1);
    page->addLayout(narration);
    page->addWidget(buttonBox);

    // Enter: challan and invoice numbers to the date, the date to the job worker; the narration
    // to Save (else Update).
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetEnterStep(txtChallanNo, [this] { FieldOrder::FocusIfAble(dtInvoiceDt->Editor()); });
    keys.SetEnterStep(txtInvoiceNo, [this] { FieldOrder::FocusIfAble(dtInvoiceDt->Editor()); });
    keys.SetEnterStep(txtAddLessNarration, [this] { protocol_->FocusSaveOrUpdate(); });
    keys.SetEnterStep(txtRemarks, [this] { ToTheLines(); });
    // Sends the box's events through eventFilter, which proposes the invoice number when the box
    // loses the focus.
    txtChallanNo->installEventFilter(this);
    OnEnter(dtInvoiceDt->Editor(), [this] { FieldOrder::FocusIfAble(cmdGetJobworkName); });
    SetTabChain({ txtChallanNo, txtInvoiceNo, dtInvoiceDt->Editor(), cmdGetJobworkName, cmdGetBookName,
        txtRemarks, MSHFlexGrid1, txtAddLessNarration });

    Connect(cmdGetJobworkName, &QPushButton::clicked, this,
        [] { GuardUi(JobworkReceipt::Title, [] { Lookup::Show(JobworkerKind); }); });
    Connect(cmdGetBookName, &QPushButton::clicked, this,
        [] { GuardUi(JobworkReceipt::Title, [] { Lookup::Show(BookKind); }); });
    // A saved receipt keeps its job worker.
    Connect(txtJobworkName, &QLineEdit::textChanged, this, [this] { JobworkerButtonFollowsSerial(); });
    Lookup::RegisterReturn(
        JobworkerKind, [this](const Lookup::Choice& c) { JobworkChosen(c); }, this);
    Lookup::RegisterReturn(
        BookKind, [this](const Lookup::Choice& c) { BookChosen(c); }, this);
    // Goes on to the same place as after a choice, but leaves the book's code and name as they
    // are.
    Lookup::RegisterSkip(
        BookKind, [this] { PastTheLookups(); }, this);
    Lookup::RegisterReturn(
        LotKind, [this](const Lookup::Choice& c) { LotChosen(c); }, this);

    Connect(cmdMakeBill, &QPushButton::clicked, this, [this] { MakeBill(); });
    // Back from the bill, the keys are where they were as Make Bill was pressed.
    KeysBackAfterOpening(this, cmdMakeBill);

    // Comes last, since opening may call ClearForNew or ShowRecord, and these need the boxes, the
    // grid editor and its rules in place.
    protocol_->Open();
}

QString frmJobworkReceiveEntry::Cell(int row, int column) const
{
    return MSHFlexGrid1->TextMatrix(row, column);
}

void frmJobworkReceiveEntry::SetCell(int row, int column, const QString& text)
{
    MSHFlexGrid1->SetTextMatrix(row, column, text);
}

// Colours the line cells, orange for the lot's item and balance and white for the others, leaving
// out the heading row and the row number column. It walks the whole grid, so it can simply be
// called again after rows have been made, cleared or filled, as CarryOver, ClearGrid, ClearForNew
// and ShowRecord do.
void frmJobworkReceiveEntry::PaintRows()
{
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        for (int c = 1; c < MSHFlexGrid1->Cols(); ++c)
            MSHFlexGrid1->SetCellBackColor(
                r, c, c == ColGreyItem || c == ColBalPics ? Orange : QColor(Qt::white));
}

// Built on the first call and shared by all windows of this class. Columns given width 0 here
// still take part in Read and Cells, which is how the finished item, its pieces and the Dtls
// answer travel between the grid and the receipt without room of their own.
const LineTable<JobworkReceipt::Line>& frmJobworkReceiveEntry::LineGrid()
{
    using L = JobworkReceipt::Line;
    // The cells stay texts: the receipt reads its numbers as it stores them.
    static const LineTable<L> table({
        { QString(), 350 },
        { QStringLiteral("Dummy"), 0, false, &L::Dummy },
        { QStringLiteral("Lot No."), 1100, false, &L::LotNo },
        { QStringLiteral("Item Item"), 3200, false, &L::GreyItem },
        { QStringLiteral("BalPics"), 1100, true, &L::BalPics },
        { QStringLiteral("RecPics"), 1100, true, &L::RecPics },
        { QStringLiteral("Finish Item Code"), 0, false, &L::FnshItemCode },
        { QStringLiteral("Finish Item"), 0, false, &L::FnshItemName },
        { QStringLiteral("RecFnshPics"), 0, true, &L::RecFnshPics },
        { QStringLiteral("Dtls"), 0, false, &L::Dtls },
        { QStringLiteral("Rate"), 1000, true, &L::Rate },
        { QStringLiteral("JobAmt"), 1100, true, &L::JobAmt },
        { QStringLiteral("Remarks"), 1400, false, &L::Remarks },
    });
    return table;
}

// Copies the screen into a receipt and reads nothing from the database. The texts go over as they
// stand, apart from the trimmed serial. The stamp in Stored is left empty, so a caller that needs
// it, as MakeBill does, has to set it from shown_.
JobworkReceipt frmJobworkReceiveEntry::Document() const
{
    JobworkReceipt r;
    r.SrNo = txtSrNo->text().trimmed();
    r.ChallanNo = txtChallanNo->text();
    r.InvoiceNo = txtInvoiceNo->text();
    r.InvoiceDate = dtInvoiceDt->Value();
    r.JobworkCode = txtJobworkCode->text();
    r.JobworkName = txtJobworkName->text();
    r.BookCode = txtBookCode->text();
    r.BookName = txtBookName->text();
    r.Remarks = txtRemarks->text();
    r.AddLessNarration = txtAddLessNarration->text();
    // A line added at the end and left empty is no line; its proposed mark is not typing.
    for (int row = 1, n = lines_->EnteredLineCount(ColLotNo, ColDtls); row <= n; ++row)
        r.Lines.push_back(LineGrid().Read([&](int column) { return Cell(row, column); }));
    // This is the grid's own row, with the heading as 0, so it is one more than the index in
    // Lines: row 3 is Lines[2]. It can lie past the last line taken when the cursor stands on an
    // empty one.
    r.CurrentRow = MSHFlexGrid1->Row();
    return r;
}

// Takes over Enter for the lot number and the pieces received. Returning true means the key has
// been dealt with, even if only by a message; false leaves the column to the editor's usual step.
bool frmJobworkReceiveEntry::EnterStep(int column)
{
    const int r = MSHFlexGrid1->Row();
    // The lots on offer depend on the job worker, so no lot can be entered before one is chosen.
    // Once there is a name, Enter in this column goes on to the editor's own lookup step.
    if (column == ColLotNo && txtJobworkName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Jobwork Not Entered..."), MsgButtons::Ok, MsgIcon::Critical,
            JobworkReceipt::Title);
        return true;
    }
    if (column == ColRecPics) {
        // The pieces, whole; then on to the rate.
        QString text = txtGridTextBox->text().trimmed();
        // An empty box counts as zero pieces and passes the number test below instead of being
        // refused.
        if (text.isEmpty())
            text = QStringLiteral("0");
        if (!IsNumericText(text)) {
            lines_->Refuse(QStringLiteral("Please Enter A Numeric Value..."));
            return true;
        }
        // The text is made a whole number before it goes into the cell. A commit that fails ends
        // the step here, with the cursor not moved to the rate; one that succeeds also brings the
        // finished pieces and the job amount up to date.
        if (!lines_->CommitCell(r, ColRecPics, FormatWhole(text)))
            return true;
        // The box still holds the pieces. It is emptied before it moves, and BeginAt then loads it
        // with the line's rate.
        txtGridTextBox->clear();
        lines_->BeginAt(r, ColRate);
        return true;
    }
    return false;
}

// Needed whenever the job worker or the receipt on show changes, as the list depends on both the
// worker's code and the receipt's own serial. Both are read from the boxes through Document(), so
// these must be filled before the call.
void frmJobworkReceiveEntry::FillLotList()
{
    // The lots of the job worker of the receipt on show: a stored one may take its own back.
    GuardUi(JobworkReceipt::Title, [this] {
        const JobworkReceipt r = Document();
        JobworkReceipt::FillLotList(CompanyDb(), r.JobworkCode, r.StoredSerial());
    });
}

// A filled serial box marks a stored receipt, and the button is then off. Only the job worker's
// name is watched for changes, so code that sets the serial has to call this itself, as
// ClearForNew, ShowRecord and KeyBoxSet do.
void frmJobworkReceiveEntry::JobworkerButtonFollowsSerial()
{
    cmdGetJobworkName->setEnabled(txtSrNo->text().trimmed().isEmpty());
}

// The lines are the fallback: they are taken directly when the remarks box cannot accept the
// focus.
void frmJobworkReceiveEntry::PastTheLookups()
{
    // The remarks are the header's box after its lookups; Enter there goes on into the lines.
    if (!FieldOrder::FocusIfAble(txtRemarks))
        ToTheLines();
}

void frmJobworkReceiveEntry::ToTheLines()
{
    txtGridTextBox->clear();
    lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColLotNo);
    txtGridTextBox->clear();
    FieldOrder::FocusIfAble(txtGridTextBox);
}

// The code has to be in its box before the lot list is filled, because FillLotList takes it from
// there. Lines already in the grid are not touched.
void frmJobworkReceiveEntry::JobworkChosen(const Lookup::Choice& choice)
{
    txtJobworkCode->setText(choice.Code);
    txtJobworkName->setText(choice.Name);
    // The lot list is always the chosen job worker's.
    FillLotList();
    // A new receipt usually has its book proposed already, and the book button is then passed
    // over; the keyboard stops at it only while no book is named.
    if (txtBookName->text().trimmed().isEmpty())
        FieldOrder::FocusIfAble(cmdGetBookName);
    else
        PastTheLookups();
}

void frmJobworkReceiveEntry::BookChosen(const Lookup::Choice& choice)
{
    txtBookCode->setText(choice.Code);
    txtBookName->setText(choice.Name);
    PastTheLookups();
}

// Fills the current line from the chosen lot and moves to the pieces. The lot's own item serves as
// the finished item too, by code and name, so one choice settles both. Pieces already in the line
// are kept.
void frmJobworkReceiveEntry::LotChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    const QString lot = choice.Text(QStringLiteral("JobworkLotNo"));
    const QString item = choice.Text(QStringLiteral("ItemName"));
    // The lot number column of the lookup is preferred; when it is empty, the name of the choice
    // stands in for it.
    SetCell(r, ColLotNo, lot.isEmpty() ? choice.Name : lot);
    SetCell(r, ColGreyItem, item);
    SetCell(r, ColFnshItemCode, choice.Text(QStringLiteral("Itemcode")));
    SetCell(r, ColFnshItemName, item);
    SetCell(r, ColBalPics, choice.Figure(QStringLiteral("BalPics"), 0));
    // The lot's rate as stored: the amount follows it. A rate typed stays, and so does the stored
    // line's own when its lot is picked again; a lot sent without a rate leaves the rate as it is.
    const QString rate = choice.Figure(QStringLiteral("Rate"), 2);
    // A rate that reads as zero, such as 0.00, is turned into an empty text, while one such as
    // 12.50 is proposed as it is. Without this, a lot with no rate would propose zero for the
    // line.
    lines_->Propose(r, ColRate, 0, LeadingNumber(rate).IsZero() ? QString() : rate);
    // The pieces the line holds stand in the box, selected for typing over: a lot picked again
    // keeps them.
    lines_->BeginAt(r, ColRecPics);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

// The shared members.

bool frmJobworkReceiveEntry::ValidateGrid()
{
    return lines_->ValidateGrid();
}

void frmJobworkReceiveEntry::GridTotals()
{
    lines_->GridTotals();
}

// Clearing alone would leave the colours to chance, so the rows are painted again each time.
void frmJobworkReceiveEntry::ClearGrid()
{
    lines_->ClearGrid();
    PaintRows();
}

// Speaks only for a new entry and answers no for a stored receipt, changed or not. The book and
// the date are left out because ClearForNew fills them, so finding them filled does not show that
// anyone has typed.
bool frmJobworkReceiveEntry::HasUnsavedInput() const
{
    if (!protocol_->IsNewEntry())
        return false;
    for (const QLineEdit* b : { txtJobworkName, txtRemarks, txtAddLessNarration })
        if (!b->text().trimmed().isEmpty())
            return true;
    // Dtls of a new receipt holds the proposed answer, not input.
    return lines_->HasTypedCells(ColLotNo, ColDtls);
}

// MasterFormHost

void frmJobworkReceiveEntry::ClearForNew()
{
    // Dropped first, so that the stamp of the receipt shown before cannot be taken for one of the
    // new entry.
    shown_ = {};
    for (QLineEdit* b :
        { txtSrNo, txtChallanNo, txtInvoiceNo, txtJobworkCode, txtJobworkName, txtBookCode, txtBookName,
            txtRemarks, txtAddLessNarration, txtTotRecdGreyMtrs, txtTotRecdFnshMtrs, txtTotItemAmt })
        b->clear();
    dtInvoiceDt->SetValue(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QStringLiteral("tbl_FnshFromJobworkMan"), QStringLiteral("InvoiceDate")));
    // Declared outside the guarded call so that the clearing goes on if the proposals cannot be
    // read; the book and Dtls then get the initial values of this object.
    JobworkReceipt::Defaults d;
    GuardUi(JobworkReceipt::Title, [&d] { d = JobworkReceipt::Proposed(CompanyDb()); });
    txtBookCode->setText(d.BookCode);
    txtBookName->setText(d.BookName);
    lines_->NewDocument();
    // Has to follow NewDocument, which starts the grid afresh. Only row 1 is set here, as
    // CarryOver hands the answer to each further line.
    SetCell(1, ColDtls, d.Dtls);
    PaintRows();
    JobworkerButtonFollowsSerial();
}

void frmJobworkReceiveEntry::ShowRecord(const Value& key)
{
    // The lines' amounts as stored, whoever asks for the entry.
    const ShowingStored shown(this);
    const auto r = JobworkReceipt::Load(CompanyDb(), key.ToInt());
    // With no receipt under this key the window is left as it was, since no box has been changed
    // yet.
    if (!r)
        return;
    shown_ = r->Stored;
    txtSrNo->setText(r->SrNo);
    txtChallanNo->setText(r->ChallanNo);
    txtInvoiceNo->setText(r->InvoiceNo);
    dtInvoiceDt->SetValue(r->InvoiceDate);
    txtJobworkCode->setText(r->JobworkCode);
    txtJobworkName->setText(r->JobworkName);
    txtBookCode->setText(r->BookCode);
    txtBookName->setText(r->BookName);
    txtRemarks->setText(r->Remarks);
    txtAddLessNarration->setText(r->AddLessNarration);
    lines_->ClearGrid();
    // One row for the heading and one for each line, but at least one line: three lines give four
    // rows, and a receipt without lines gives max(2, 1) = 2.
    MSHFlexGrid1->SetRows(std::max<int>(2, int(r->Lines.size()) + 1));
    int row = 0;
    for (const JobworkReceipt::Line& l : r->Lines) {
        ++row;
        // Indexed by grid column, with the row number at 0; the loop skips that one, and
        // FillTheRowNo writes it afterwards.
        const QStringList cells = LineGrid().Cells(l);
        for (int c = ColDummy; c <= ColRemarks; ++c)
            SetCell(row, c, cells[c]);
    }
    lines_->GridDimAndTitle();
    lines_->FillTheRowNo();
    // Writes all three total boxes from the lines, so it has to run before the stored job amount
    // is put into its box; the other way round, the stored figure would be lost.
    lines_->GridTotals();
    // The header's total as stored, not the lines summed again.
    txtTotItemAmt->setText(r->TotalItemAmt);
    PaintRows();
    lines_->HideBox();
    JobworkerButtonFollowsSerial();
    // Runs once the code and serial boxes are filled, because the list is asked for with both of
    // them.
    FillLotList();
}

// A serial placed in the key box turns the entry into a stored receipt as far as the job worker's
// button is concerned, so its state is set again at once.
void frmJobworkReceiveEntry::KeyBoxSet()
{
    JobworkerButtonFollowsSerial();
}

void frmJobworkReceiveEntry::AfterSave()
{
    // The receipt as stored: balances of its lots as they now stand.
    ShowRecord(Value(txtSrNo->text().trimmed()));
}

QWidget* frmJobworkReceiveEntry::FirstField()
{
    return txtChallanNo;
}

void frmJobworkReceiveEntry::ShowReports()
{
    ShowChildByName(ReportWindow, 150);
}

bool frmJobworkReceiveEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        // Leaving the challan number proposes it as the invoice number: one typed there stays.
        if (watched == txtChallanNo && event->type() == QEvent::FocusOut)
            Propose(txtInvoiceNo, txtChallanNo->text().trimmed());
        // The event is handed on whether or not a number was proposed, so the box still handles
        // its own loss of focus.
        return QWidget::eventFilter(watched, event);
    });
}

// Make Bill is off while a new receipt is being entered. MakeBill tests for a stored serial as
// well, so it does not rely on the button's state alone.
void frmJobworkReceiveEntry::ButtonsChanged(bool addState)
{
    cmdMakeBill->setEnabled(!addState);
}

void frmJobworkReceiveEntry::MakeBill()
{
    GuardUi(ReceiptBilling::Title, [this] {
        // Only a stored receipt is billed: its bill names it when saved.
        JobworkReceipt r = Document();
        if (!r.StoredSerial())
            return;
        // Document() leaves the stamp out, so it is added before the receipt goes to billing.
        r.Stored = shown_;
        // The total is passed as the box shows it. After a load that is the header's stored
        // figure; once the lines have been totalled again, it is their sum.
        const ReceiptBilling::Made made = ReceiptBilling::BillOfShown(CompanyDb(), r, txtTotItemAmt->text());
        // A refusal is told under the billing title and ends the step, so the purchase entry is
        // opened only with a bill that was really made.
        if (made.Refusal) {
            protocol_->TellRefusal(*made.Refusal, MsgIcon::Information, ReceiptBilling::Title);
            return;
        }
        frmPurchaseEntry::MakeBill(made.Bill);
    });
}
