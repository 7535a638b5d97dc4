/*
 * Edits the opening stock of one item in one department as a header with dated lines in a grid.
 * The protocol object drives the window through the MasterFormHost overrides, while the Lines
 * panel moves single lines between the boxes and the grid. LineGrid() describes the columns for
 * both directions: GridLines() reads rows with it and ShowRecord() turns stored lines into cells
 * with it. shown_ carries the stamp of the stored rows from a load or write to the next update or
 * delete, so each of those steps has to keep it current.
 */
#include "stores/frmItemDeptWiseOpBal.h"
#include "common/NumberText.h"

#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/ItemDetailsPanel.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;

const QString ItemDeptWiseOpBalCaption = QStringLiteral("Departmen Wise Item Opening Balance");
// The same text goes to Lookup::Show and Lookup::RegisterReturn; if the two differed, a choice
// would not come back to its handler here.
const QString ItemDeptWiseOpBalItemKind = QStringLiteral("ItemDeptWiseOpBalItem");
const QString DeptKind = QStringLiteral("ItemDeptWiseOpBalDept");
const QString ReportWindow = QStringLiteral("frmItemDeptWiseOpBalReport");

// The order must match the entries of the table in LineGrid(), since cells are addressed by
// position: ColOpDt is 2, and the date is the table's third entry.
enum Column { ColMark = 0, ColRowNo, ColOpDt, ColOpQty, ColRemarks };

// Used for reading records and checking rules. The Write methods use the connection they are
// handed instead.
const Database& ItemDeptWiseOpBalDb()
{
    return State().CompanyConnection;
}

} // namespace

frmItemDeptWiseOpBal::frmItemDeptWiseOpBal()
{
    setObjectName(QStringLiteral("frmItemDeptWiseOpBal"));
    setWindowTitle(ItemDeptWiseOpBalCaption);

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    txtItemCode = Named(new QLineEdit(this), "txtItemCode");
    txtItemName = Named(new QLineEdit(this), "txtItemName");
    txtDeptCode = Named(new QLineEdit(this), "txtDeptCode");
    txtDeptName = Named(new QLineEdit(this), "txtDeptName");
    // Item and department come only from their lookups, codes with them.
    for (QLineEdit* box : { txtSrNo, txtItemCode, txtItemName, txtDeptCode, txtDeptName })
        ShowOnly(box);
    cmdGetItemName = EnterButton(this, QStringLiteral("..."), "cmdGetItemName");
    cmdGetDeptName = EnterButton(this, QStringLiteral("..."), "cmdGetDeptName");
    dtOpDt = NamedDate(this, "dtOpDt");
    DateInYear(dtOpDt, QStringLiteral("Opening Date"), ItemDeptOpeningStock::DateOutOfRange);
    txtOpQty = Named(new QLineEdit(this), "txtOpQty");
    txtOpQty->setAccessibleName(QStringLiteral("Opening Qty"));
    MakeKeyFilteredBox(txtOpQty, 3);
    txtOpQty->setAlignment(Qt::AlignRight);
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");

    P::Options o;
    o.Title = ItemDeptOpeningStock::Title;
    protocol_ = new MasterFormProtocol(this, this, P::Variant::KeyList, o);
    auto* buttons = new QWidget(this);
    // A copy of the default set, so the change to Search stays in this window. It has to be made
    // before CreateButtons takes the set.
    auto defs = P::DefaultButtons();
    // Reports and Search both show the report window.
    defs[P::Search].Action = [this] { ShowReports(); };
    protocol_->CreateButtons(buttons, defs);

    auto* panelButtons = new QWidget(this);
    ItemDetailsPanel::Hooks hooks;
    // The item belongs to the header here and not to the line, so the date box is given where the
    // panel takes an item lookup button.
    hooks.ItemLookupButton = dtOpDt->Editor();
    // The check gets the lines already in the grid along with the date and quantity still in the
    // boxes, so a new line can be judged against the others.
    hooks.LineRules = [this](QStringList& failed) {
        failed << ItemDeptOpeningStock::LineMessages(GridLines(), dtOpDt->Value(), txtOpQty->text());
    };
    hooks.AfterNo = [this] { protocol_->FocusSaveOrUpdate(); };
    hooks.AfterUpdate = [this] { FieldOrder::FocusIfAble(protocol_->cmd[P::Update]); };
    // Created before BuildLayout(), the Enter steps and the tab chain, which all use the panel or
    // its buttons.
    Lines = new ItemDetailsPanel(this, MSHFlexGrid1, panelButtons, ItemDetailsPanel::Captions::Transaction,
        ItemDeptOpeningStock::Title, ColRowNo, std::move(hooks));
    Lines->SetColumns(LineGrid());
    // Pairs each box with the grid column it edits. The row number has no box and is left out.
    Lines->SetDetails(
        { { dtOpDt, ColOpDt, -1, false, true }, { txtOpQty, ColOpQty, 3 }, { txtRemarks, ColRemarks } });

    // Each choice moves the focus on: the item to the department button, the department to the
    // opening date, where the lines begin.
    Connect(cmdGetItemName, &QPushButton::clicked, this, [] { Lookup::Show(ItemDeptWiseOpBalItemKind); });
    Lookup::RegisterReturn(
        ItemDeptWiseOpBalItemKind,
        [this](const Lookup::Choice& c) {
            txtItemCode->setText(c.Code.trimmed());
            txtItemName->setText(c.Name);
            FieldOrder::FocusIfAble(cmdGetDeptName);
        },
        this);
    Connect(cmdGetDeptName, &QPushButton::clicked, this, [] { Lookup::Show(DeptKind); });
    Lookup::RegisterReturn(
        DeptKind,
        [this](const Lookup::Choice& c) {
            txtDeptCode->setText(c.Code.trimmed());
            txtDeptName->setText(c.Name);
            FieldOrder::FocusIfAble(dtOpDt->Editor());
        },
        this);

    BuildLayout(buttons, panelButtons);

    // Enter: the date, the quantity, then Save Transaction (else Update Transaction); the remarks
    // lead there too.
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ dtOpDt->Editor(), txtOpQty, txtRemarks });
    // These steps take precedence over the order above for the two boxes, so Enter in the quantity
    // passes over the remarks. Tab still stops there.
    for (QWidget* box : std::initializer_list<QWidget*> { txtOpQty, txtRemarks })
        keys.SetEnterStep(box, [this] { Lines->FocusSaveOrUpdateLine(); });
    SetTabChain({ cmdGetItemName, cmdGetDeptName, dtOpDt->Editor(), txtOpQty, txtRemarks, Lines->cmdTrnNew,
        Lines->cmdTrnSave, Lines->cmdTrnUpdate, Lines->cmdTrnDelete, Lines->cmdTrnRefresh, MSHFlexGrid1 });
    // Pairs the wording of a message with the control it concerns, so a change to the wording of a
    // rule has to be repeated here. A message about the item and department together leads to the
    // item button.
    protocol_->NameFields({ { QStringLiteral("Item Not Entered..."), cmdGetItemName },
        { QStringLiteral("This Combination Of (Item and Department)"), cmdGetItemName },
        { QStringLiteral("Department Not Entered..."), cmdGetDeptName },
        { QStringLiteral("Opening Balance Not Entered..."), dtOpDt->Editor() },
        { QStringLiteral("Opening Qty"), MSHFlexGrid1 } });
    protocol_->AskBeforeClosing();
    // Comes last, because the overrides the protocol works through need the boxes, the panel and
    // its columns to be set up.
    protocol_->Open();
}

void frmItemDeptWiseOpBal::BuildLayout(QWidget* buttons, QWidget* panelButtons)
{
    auto* fields = new QGridLayout;
    AddField(fields, QStringLiteral("Serial Number :"), txtSrNo, 0, 0);
    AddField(fields, QStringLiteral("Item Code :"), txtItemCode, 1, 0);
    AddField(fields, QStringLiteral("Item Name :"), txtItemName, 1, 2);
    fields->addWidget(cmdGetItemName, 1, 4);
    AddField(fields, QStringLiteral("Dept. Code :"), txtDeptCode, 2, 0);
    AddField(fields, QStringLiteral("Dept. Name :"), txtDeptName, 2, 2);
    fields->addWidget(cmdGetDeptName, 2, 4);
    fields->setColumnStretch(3, 1);
    for (QLineEdit* box : { txtSrNo, txtItemCode, txtDeptCode })
        box->setFixedWidth(Twips(1200));
    txtItemName->setMinimumWidth(Twips(4500));
    for (QPushButton* b : { cmdGetItemName, cmdGetDeptName })
        b->setFixedWidth(Twips(450));

    auto* boxes = new QGridLayout;
    auto boxLabel = [&](const QString& text, int col) {
        boxes->addWidget(new QLabel(text, this), 0, col, Qt::AlignRight);
    };
    boxLabel(QStringLiteral("Opening Date :"), 0);
    boxes->addWidget(dtOpDt, 0, 1);
    boxLabel(QStringLiteral("Opening Qty :"), 2);
    boxes->addWidget(txtOpQty, 0, 3);
    boxLabel(QStringLiteral("Remarks :"), 4);
    boxes->addWidget(txtRemarks, 0, 5);
    boxes->setColumnStretch(5, 1);
    txtOpQty->setFixedWidth(Twips(1500));
    txtRemarks->setMinimumWidth(Twips(3000));
    MSHFlexGrid1->setMinimumSize(Twips(8400), Twips(2600));
    // The panel puts the row of boxes and its own buttons in one frame, so Lines must exist by
    // now.
    QGroupBox* details = Lines->TransactionFrame(boxes, panelButtons);

    LayOutEntryButtons(buttons, *protocol_, nullptr);

    auto* page = new QVBoxLayout(this);
    page->addWidget(TitleLabel(this, ItemDeptWiseOpBalCaption));
    page->addLayout(fields);
    page->addWidget(details, 1);
    page->addWidget(buttons);
}

// The table is built on the first call and then shared by every window of this class. Its first
// entry is the mark column, which has no heading and maps to no field of the line.
const LineTable<ItemDeptOpeningStock::Line>& frmItemDeptWiseOpBal::LineGrid()
{
    using L = ItemDeptOpeningStock::Line;
    using LineColumns::Reader;
    using LineColumns::Shown;
    // The quantity stays the grid's text: the document reads it as it stores it.
    static const LineTable<L> table({
        { QString(), 285 },
        { QStringLiteral("RowNo"), 650, false, &L::RowNo, Reader::Trimmed },
        { QStringLiteral("Op. Date"), 1500, false, &L::OpDt, Reader::ShortDate, Shown::ShortDate },
        { QStringLiteral("Op. Qty"), 1500, true, &L::OpQty },
        { QStringLiteral("Remarks"), 4000, false, &L::Remarks },
    });
    return table;
}

// Row 0 holds the headings, so reading starts at 1: a grid of three rows gives two lines, and one
// with headings alone gives an empty list. Rows are not filtered here.
std::vector<ItemDeptOpeningStock::Line> frmItemDeptWiseOpBal::GridLines() const
{
    std::vector<ItemDeptOpeningStock::Line> lines;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        lines.push_back(LineGrid().Read([&](int c) { return MSHFlexGrid1->TextMatrix(r, c); }));
    return lines;
}

// Leaves Stored unset, because the stamp is not something the window shows. WriteUpdate() has to
// add it.
ItemDeptOpeningStock frmItemDeptWiseOpBal::Entry() const
{
    ItemDeptOpeningStock e;
    e.SrNo = CodeNumber(txtSrNo->text());
    e.ItemCode = txtItemCode->text();
    e.ItemName = txtItemName->text();
    e.DeptCode = txtDeptCode->text();
    e.DeptName = txtDeptName->text();
    e.Lines = GridLines();
    return e;
}

// Called when an entry is picked in the report window. The last function tells whether a new entry
// has been begun: an item, a department or one line in the grid is enough.
bool frmItemDeptWiseOpBal::FindRecordFromOnLine(const QString& serial)
{
    return protocol_->ShowFromSearch(
        serial, ItemDeptOpeningStock::Title,
        [](qlonglong srNo) { return ItemDeptOpeningStock::Exists(ItemDeptWiseOpBalDb(), srNo); },
        [this] {
            return protocol_->IsNewEntry()
                && (!txtItemName->text().isEmpty() || !txtDeptName->text().isEmpty() || Lines->HasLines());
        });
}

std::vector<Value> frmItemDeptWiseOpBal::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : ItemDeptOpeningStock::Serials(ItemDeptWiseOpBalDb()))
        keys.emplace_back(s);
    return keys;
}

void frmItemDeptWiseOpBal::ClearForNew()
{
    for (QLineEdit* box : { txtSrNo, txtItemCode, txtItemName, txtDeptCode, txtDeptName, txtRemarks })
        box->clear();
    // A new entry has no stored rows, so the stamp of the entry shown before must not stay behind.
    shown_ = {};
    dtOpDt->SetValue(ProposedDate::Today(State().Company));
    txtOpQty->setText(QStringLiteral("0"));
    Lines->DocumentNew();
}

void frmItemDeptWiseOpBal::ShowRecord(const Value& key)
{
    // If the serial no longer loads, the window and its stamp stay as they were.
    const auto e = ItemDeptOpeningStock::Load(ItemDeptWiseOpBalDb(), key.ToInt());
    if (!e)
        return;
    shown_ = e->Stored;
    txtSrNo->setText(QString::number(e->SrNo));
    txtItemCode->setText(e->ItemCode);
    txtItemName->setText(e->ItemName);
    txtDeptCode->setText(e->DeptCode);
    txtDeptName->setText(e->DeptName);
    // The boxes below the grid are for editing one line, so they start blank instead of showing a
    // loaded line.
    txtOpQty->setText(QStringLiteral("0"));
    txtRemarks->clear();
    std::vector<QStringList> lines;
    // Cells() gives five texts, the mark first. mid(1) drops the mark and leaves number, date,
    // quantity and remarks, which ShowLines places from column 1 on.
    for (const ItemDeptOpeningStock::Line& l : e->Lines)
        lines.push_back(LineGrid().Cells(l).mid(ColRowNo));
    Lines->ShowLines(lines, ColRowNo);
    Lines->DocumentLoaded();
}

QString frmItemDeptWiseOpBal::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmItemDeptWiseOpBal::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

// Tests the entry as the window shows it, with the company's from and to dates as the limits of
// the year.
QStringList frmItemDeptWiseOpBal::CheckRules()
{
    const CompanyContext& c = State().Company;
    return Entry().Rules(ItemDeptWiseOpBalDb(), c.CompanyFromDate, c.CompanyToDate);
}

Value frmItemDeptWiseOpBal::WriteNew(const Database& db)
{
    ItemDeptOpeningStock e = Entry();
    const Value key(e.SaveNew(db));
    // Read only after SaveNew, so that an update straight after saving starts from the rows just
    // written, without a reload.
    shown_ = e.Stored;
    return key;
}

void frmItemDeptWiseOpBal::WriteUpdate(const Database& db, const Value& key)
{
    ItemDeptOpeningStock e = Entry();
    // Entry() brings no stamp, so the one from the last load or write is put in before Rewrite
    // gets the entry.
    e.Stored = shown_;
    e.Rewrite(db, key.ToInt());
    // Without this, a second update in a row would go out with the stamp of the rows that the
    // first one replaced.
    shown_ = e.Stored;
}

void frmItemDeptWiseOpBal::WriteDelete(const Database& db, const Value& key)
{
    // Only the key and the stamp count here; what the boxes and the grid show plays no part in the
    // delete.
    ItemDeptOpeningStock::Delete(db, key.ToInt(), shown_);
}

void frmItemDeptWiseOpBal::AfterUpdate()
{
    Lines->BlankGridTextBoxes();
    FieldOrder::FocusIfAble(protocol_->cmd[P::Next]);
}

QWidget* frmItemDeptWiseOpBal::FirstField()
{
    // The item and department boxes are display-only, so an entry starts at the item lookup
    // button.
    return cmdGetItemName;
}

void frmItemDeptWiseOpBal::ShowReports()
{
    // Opened by name, so this source does not need the header of the report window, which itself
    // includes this window's header.
    ShowChildByName(ReportWindow);
}
