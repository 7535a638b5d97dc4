/*
 * Runs the entry window for an item consumption bill: a few header boxes and a grid whose lines
 * are typed through one text box that the line editor places. ConsumptionColumns() ties grid
 * columns to line fields, and the same table serves to read the grid into a bill and to show a
 * stored bill. The protocol calls the host methods to list, show, check and write bills. Checks,
 * new bills and updates start from FromWindow(), while shown_ carries the stamp of the last load
 * or write to the next update or delete.
 */
#include "stores/frmItemConsumptionEntry.h"
#include "common/NumberText.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/LineColumns.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/ProposedDate.h"
#include "common/ShowingStored.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "stores/ItemConsumptionBill.h"
#include "stores/ItemConsumptionReports.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;
using Col = GridEntryEditor::Column;

// These names join the grid's lookup columns to the callbacks in RegisterLookups(), so both sides
// have to use the same constant.
const QString ItemKind = QStringLiteral("ItemConsumptionItemName");
const QString PartyKind = QStringLiteral("ItemConsumptionPartyName");

const Database& ItemConsumptionEntryDb()
{
    return State().CompanyConnection;
}

using ConsumptionLine = ItemConsumptionBill::Line;

// Every cell keeps its text: the bill reads and stores the lines as typed.
const LineTable<ConsumptionLine>& ConsumptionColumns()
{
    // Built at the first call and shared by later ones. The order is the grid's column order:
    // entry 0 is the row number and has no field, entry 1 is the challan number, entry 9 the
    // quantity. The two code columns have width 0, so they are out of sight but still read and
    // stored.
    static const LineTable<ConsumptionLine> table({
        { QString(), 400 },
        { QStringLiteral("Challan No."), 1000, false, &ConsumptionLine::PartyChallanNo },
        { QStringLiteral("Challan Date."), 1100, false, &ConsumptionLine::PartyChallanDate },
        { QStringLiteral("Item Code"), 0, false, &ConsumptionLine::ItemCode },
        { QStringLiteral("ItemName"), 2400, false, &ConsumptionLine::ItemName },
        { QStringLiteral("PartyCode"), 0, false, &ConsumptionLine::PartyCode },
        { QStringLiteral("PartyName"), 2400, false, &ConsumptionLine::PartyName },
        { QStringLiteral("Cut"), 800, true, &ConsumptionLine::Cut },
        { QStringLiteral("Pics"), 800, true, &ConsumptionLine::Pics },
        { QStringLiteral("Qty"), 800, false, &ConsumptionLine::Qty },
        { QStringLiteral("Remarks"), 900, false, &ConsumptionLine::Remarks },
    });
    return table;
}

} // namespace

frmItemConsumptionEntry::frmItemConsumptionEntry()
{
    setObjectName(QStringLiteral("frmItemConsumptionEntry"));
    setWindowTitle(QStringLiteral("Item Consumption Entry"));

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    ShowOnly(txtSrNo);
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    dtInvoiceDt = NamedDate(this, "dtInvoiceDt");
    DateInYear(dtInvoiceDt, QStringLiteral("Date"), QStringLiteral("Date (Challan) Out Of Range..."));
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");

    editor_
        = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, ItemConsumptionBill::Title, ColChallanNo);
    // One entry for each column of ConsumptionColumns(), in the same order: 4 is the item lookup,
    // 6 the party lookup, 9 the quantity. Headings and widths stay blank here, since SetColumns()
    // is given that table as well. A column added to one list has to be added to the other at the
    // same place.
    std::vector<Col> columns {
        { {}, 0, Col::Kind::RowNo },
        { {}, 0, Col::Kind::Text, {}, 2, false, false, Qt::AlignRight },
        { {}, 0, Col::Kind::Text },
        { {}, 0, Col::Kind::Code },
        { {}, 0, Col::Kind::Lookup, ItemKind },
        { {}, 0, Col::Kind::Code, {}, 2, false, false, Qt::AlignRight },
        { {}, 0, Col::Kind::Lookup, PartyKind },
        { {}, 0, Col::Kind::Numeric },
        { {}, 0, Col::Kind::Numeric },
        { {}, 0, Col::Kind::Text },
        { {}, 0, Col::Kind::Text },
    };
    // The quantity, worked out or typed over, keeps its text and is stored as a number.
    columns[ColQty].Number = true;
    columns[ColChallanDate].DateText = true;
    // The flags above have to be set before this call, because the vector is moved away here.
    editor_->SetColumns(ConsumptionColumns(), std::move(columns));
    // The item's name gives up what a cut heading needs.
    editor_->FitHeadings(ColItemName);
    // A click on the challan number starts typing there.
    editor_->FirstColumnClickHidesBox = false;
    // A change of cut or pieces works the row's quantity out again and writes it over the cell,
    // even where a quantity had been typed by hand.
    editor_->Follows({ ColCut, ColPics }, { ColQty }, [this](int row, int) {
        MSHFlexGrid1->SetTextMatrix(row, ColQty,
            ItemConsumptionBill::Quantity(
                MSHFlexGrid1->TextMatrix(row, ColCut), MSHFlexGrid1->TextMatrix(row, ColPics)));
    });
    // Appends to the messages already gathered. The row is read through LineAt(), as FromWindow()
    // does, so the check of one row and the check of the whole bill see the same line.
    editor_->RowRules = [this](int row, QStringList& messages) {
        messages << ItemConsumptionBill::LineMessages(LineAt(row));
    };
    editor_->EnterStep = [this](int column) { return LineEnter(column); };
    // The protocol is not made yet at this point. The lambda reads the member when it runs, not
    // now, so it may be set before the protocol exists.
    editor_->AfterLastLine = [this] { protocol_->FocusSaveOrUpdate(); };

    P::Options o;
    o.Title = ItemConsumptionBill::Title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    o.SearchPrompt = QStringLiteral("Enter Bill Number :");
    o.SearchNotFound = QStringLiteral("This Bill Number Does Not Exists...");
    // The search takes the bill number as text, and FindDocument() turns it into the serial that
    // serves as key.
    o.SearchByText = true;
    protocol_ = new MasterFormProtocol(this, this, P::Variant::KeyList, o);
    protocol_->AskBeforeClosing();
    // The date message repeats the text given to DateInYear() above; change the two together.
    protocol_->NameFields({ { QStringLiteral("Date (Challan) Out Of Range..."), dtInvoiceDt->Editor() },
        { QStringLiteral("Bill No. Not Entered..."), txtChallanNo } });
    // The item and party messages lead to the name columns, since the code columns have no width
    // to show.
    protocol_->NameCells(editor_,
        { { QStringLiteral("Party Challan."), ColChallanNo },
            { QStringLiteral("Item Not Entered..."), ColItemName },
            { QStringLiteral("Party Not Entered..."), ColPartyName }, { QStringLiteral("Cut"), ColCut },
            { QStringLiteral("Pics"), ColPics }, { QStringLiteral("Qty"), ColQty } });
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons);
    cmdInvoice = EnterButton(buttons, QStringLiteral("Pr&int"), "cmdInvoice");
    // After every button of the protocol the line editor is put away (a failed search leaves it).
    editor_->HideOnButtons(*protocol_, P::Search);
    Connect(cmdInvoice, &QPushButton::clicked, this,
        [this] { GuardUi(ItemConsumptionBill::Title, [this] { PrintBill(); }); });

    BuildLayout(buttons);
    SetKeyboardOrder();
    RegisterLookups();
    // Comes last because the host methods need the grid, the editor and its columns, all set up
    // above.
    protocol_->Open();
}

void frmItemConsumptionEntry::BuildLayout(QWidget* buttons)
{
    auto* header = new QGridLayout;
    auto label = [&](const char* text, int row, int col) {
        header->addWidget(new QLabel(QString::fromLatin1(text), this), row, col, Qt::AlignRight);
    };
    label("Sr No :", 0, 0);
    header->addWidget(txtSrNo, 0, 1);
    label("Bill No. :", 0, 2);
    header->addWidget(txtChallanNo, 0, 3);
    label("Date :", 0, 5);
    header->addWidget(dtInvoiceDt, 0, 6);
    label("Remarks :", 1, 0);
    header->addWidget(txtRemarks, 1, 1, 1, 6);
    txtSrNo->setFixedWidth(Twips(1200));
    txtChallanNo->setFixedWidth(Twips(2400));
    // Column 4 is left empty in the first row and takes the spare width, which moves the date to
    // the right edge. The remarks span columns 1 to 6 and grow with it.
    header->setColumnStretch(4, 1);

    auto* fraLines = Named(new QGroupBox(QStringLiteral("Consumption Details"), this), "Frame1");
    auto* lines = new QVBoxLayout(fraLines);
    lines->addWidget(MSHFlexGrid1);
    MSHFlexGrid1->setMinimumSize(Twips(11300), Twips(3600));

    LayOutEntryButtons(buttons, *protocol_, cmdInvoice);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    // Only the frame with the lines has a stretch here, so extra height goes to the grid.
    page->addWidget(fraLines, 1);
    page->addWidget(buttons);
}

void frmItemConsumptionEntry::SetKeyboardOrder()
{
    FieldOrder& keys = protocol_->Keyboard();
    // Enter: bill number (not while empty), date, the lines; the remarks end at Save or Update.
    keys.SetOrder({ txtChallanNo, txtRemarks });
    // With an empty or blank bill number the step does nothing, so the focus stays in the box. The
    // date is missing from the order above because eventFilter() handles Enter there.
    keys.SetEnterStep(txtChallanNo, [this] {
        if (!txtChallanNo->text().trimmed().isEmpty())
            FieldOrder::FocusIfAble(dtInvoiceDt->Editor());
    });
    // Enter in the date has to open a grid cell instead of moving to a next field. Without this
    // filter eventFilter() would not see the date editor's keys.
    dtInvoiceDt->Editor()->installEventFilter(this);
    // Tab goes from the date to the remarks and then to the grid, whereas Enter goes from the date
    // straight to the lines.
    setTabOrder(txtChallanNo, dtInvoiceDt->Editor());
    setTabOrder(dtInvoiceDt->Editor(), txtRemarks);
    setTabOrder(txtRemarks, MSHFlexGrid1);
}

void frmItemConsumptionEntry::RegisterLookups()
{
    // Row 0 holds the headings, so a current row of 0 becomes 1 while row 3 stays 3. The row is
    // read when a choice comes back, not when the lookup is registered.
    auto line = [this] { return std::max(MSHFlexGrid1->Row(), 1); };
    Lookup::RegisterReturn(
        ItemKind,
        [this, line](const Lookup::Choice& c) {
            const int r = line();
            MSHFlexGrid1->SetTextMatrix(r, ColItemCode, c.Code.trimmed());
            MSHFlexGrid1->SetTextMatrix(r, ColItemName, c.Name);
            // On past the hidden party code.
            txtGridTextBox->clear();
            editor_->BeginAt(r, ColPartyName);
        },
        this);
    // Enter on the empty filter leaves the item as it is and goes on to the party.
    Lookup::RegisterSkip(
        ItemKind, [this, line] { editor_->BeginAt(line(), ColPartyName); }, this);
    // The party goes through the editor: its cell is opened first so that TakeLookup() works on
    // it. The item return above writes its two cells directly and then moves on.
    Lookup::RegisterReturn(
        PartyKind,
        [this, line](const Lookup::Choice& c) {
            editor_->BeginAt(line(), ColPartyName);
            editor_->TakeLookup(c.Code.trimmed(), c.Name);
        },
        this);
}

// Takes over Enter in the challan date column alone and answers true there; false leaves the step
// to the editor.
bool frmItemConsumptionEntry::LineEnter(int column)
{
    if (column != ColChallanDate)
        return false;
    // On past the hidden item code to the item.
    const int r = MSHFlexGrid1->Row();
    // The typed date goes into its cell before the box is cleared; the other way round it would be
    // lost.
    MSHFlexGrid1->SetTextMatrix(r, column, txtGridTextBox->text());
    txtGridTextBox->clear();
    editor_->BeginAt(r, ColItemName);
    return true;
}

ItemConsumptionBill frmItemConsumptionEntry::FromWindow() const
{
    ItemConsumptionBill b;
    b.SrNo = CodeNumber(txtSrNo->text());
    b.ChallanNo = txtChallanNo->text();
    b.InvoiceDate = dtInvoiceDt->Value();
    b.Remarks = txtRemarks->text();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        b.Lines.push_back(LineAt(r));
    return b;
}

// Reads the grid's cells only, so text still in txtGridTextBox counts once it has been put into
// its cell.
ItemConsumptionBill::Line frmItemConsumptionEntry::LineAt(int row) const
{
    return ConsumptionColumns().Read([this, row](int c) { return MSHFlexGrid1->TextMatrix(row, c); });
}

void frmItemConsumptionEntry::PrintBill()
{
    // ClearForNew() empties this box, so a bill not yet saved stops at the test below.
    const QString serial = txtSrNo->text().trimmed();
    // The bill shown, as it is stored, or nothing.
    if (serial.isEmpty() || !protocol_->ActOnStored([] {}))
        return;
    ReportJob job;
    job.Caption = windowTitle();
    // The serial is captured as a number, so the job does not read the box again when it runs.
    job.Prepare = [srNo = CodeNumber(serial)](ReportRunner& r) {
        r.SetReportFile(ItemConsumptionReports::BillFile);
        r.Control.SelectionFormula = ItemConsumptionReports::BillSelection(srNo);
    };
    CrystalReport1.Run(job);
}

std::vector<Value> frmItemConsumptionEntry::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : ItemConsumptionBill::Serials(ItemConsumptionEntryDb()))
        keys.emplace_back(s);
    return keys;
}

// The stamp is emptied with the serial, so that a new bill does not carry the stored rows of the
// one shown before. Bill number and date are proposed instead of left blank.
void frmItemConsumptionEntry::ClearForNew()
{
    txtSrNo->clear();
    shown_ = {};
    txtChallanNo->setText(ItemConsumptionBill::ProposedNumber(ItemConsumptionEntryDb()));
    dtInvoiceDt->SetValue(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QStringLiteral("tbl_ItemConsumptionMan"), QStringLiteral("InvoiceDate")));
    txtRemarks->clear();
    editor_->NewDocument();
}

// A key without a stored bill leaves the boxes, the lines and shown_ as they were. The guard
// object lives until the method ends, so it also covers the filling of the grid.
void frmItemConsumptionEntry::ShowRecord(const Value& key)
{
    // The lines' amounts as stored, whoever asks for the entry.
    const ShowingStored shown(this);
    const auto bill = ItemConsumptionBill::Load(ItemConsumptionEntryDb(), key.ToInt());
    if (!bill)
        return;
    shown_ = bill->Stored;
    // The cell box is put away before the rows change, so that it does not stay open over a line
    // of another bill.
    editor_->HideBox();
    txtSrNo->setText(QString::number(bill->SrNo));
    txtChallanNo->setText(bill->ChallanNo);
    dtInvoiceDt->SetValue(bill->InvoiceDate);
    txtRemarks->setText(bill->Remarks);
    // Each line drops the texts before the challan number, that is the row number, and ShowLines()
    // is given the same column to match. The table's 11 entries leave 10 texts a line, from
    // challan number to remarks.
    std::vector<QStringList> lines;
    for (const ConsumptionLine& l : bill->Lines)
        lines.push_back(ConsumptionColumns().Cells(l).mid(ColChallanNo));
    editor_->ShowLines(lines, ColChallanNo, ColChallanNo);
}

QString frmItemConsumptionEntry::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmItemConsumptionEntry::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

// The bill is read from the window anew, so the rules see what a write would take. The company's
// period goes along as the bounds for them.
QStringList frmItemConsumptionEntry::CheckRules()
{
    const CompanyContext& c = State().Company;
    return FromWindow().Rules(c.CompanyFromDate, c.CompanyToDate);
}

// The key comes from SaveNew(), as a new bill has no serial in its box. The stamp kept here lets
// an update follow without loading the bill again.
Value frmItemConsumptionEntry::WriteNew(const Database& db)
{
    ItemConsumptionBill b = FromWindow();
    const Value key(b.SaveNew(db));
    shown_ = b.Stored;
    return key;
}

// FromWindow() leaves the stamp empty, so it is set before Rewrite() and taken back afterwards for
// the next write. If Rewrite() throws, shown_ still has the stamp from before.
void frmItemConsumptionEntry::WriteUpdate(const Database& db, const Value& key)
{
    ItemConsumptionBill b = FromWindow();
    b.Stored = shown_;
    b.Rewrite(db, key.ToInt());
    shown_ = b.Stored;
}

// Uses the key and the stamp, not the boxes, so unsaved typing does not matter.
void frmItemConsumptionEntry::WriteDelete(const Database& db, const Value& key)
{
    ItemConsumptionBill::Delete(db, key.ToInt(), shown_);
}

void frmItemConsumptionEntry::ButtonsChanged(bool addState)
{
    // A bill prints once it is stored.
    cmdInvoice->setEnabled(!addState);
}

QWidget* frmItemConsumptionEntry::FirstField()
{
    return txtChallanNo;
}

void frmItemConsumptionEntry::ShowReports()
{
    ShowChildByName(QStringLiteral("frmItemConsumptionReports"));
}

// Looks the typed bill number up and gives the bill's serial as key, or no value when there is no
// match.
std::optional<Value> frmItemConsumptionEntry::FindDocument(const QString& number)
{
    const auto srNo = ItemConsumptionBill::FindByNumber(ItemConsumptionEntryDb(), number);
    return srNo ? std::optional<Value>(Value(*srNo)) : std::nullopt;
}

bool frmItemConsumptionEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == dtInvoiceDt->Editor() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are
            // tested.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The lines start at the current line's challan number.
                editor_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColChallanNo);
                // True marks the key as handled, so the date editor does not receive it as well.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}
