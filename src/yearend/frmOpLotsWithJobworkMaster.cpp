/*
 * Enters the grey lots lying at mills when the books open: a header, a grid of takas and their
 * totals, driven by a MasterFormProtocol that works through the host methods below. FromWindow
 * copies boxes and grid rows into an OpeningMillLots, and the totals, rule checks and saves start
 * from that copy; ShowRecord goes the other way. shown_ carries the stamp of the stored rows from
 * a load or write to the next update or delete. The constructor builds the widgets, the grid
 * editor and the protocol before it calls Open, because the host methods use them.
 */
#include "yearend/frmOpLotsWithJobworkMaster.h"
#include "common/DateRules.h"
#include "common/NumberText.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;
using Col = GridEntryEditor::Column;

// A kind string joins two places, the button that shows the lookup and the return that takes its
// choice, so both have to use the same constant.
const QString MillKind = QStringLiteral("ClothTdgOpLotsWMMstMillName");
const QString WeaverKind = QStringLiteral("ClothTdgOpLotsWMMstWeaverName");
const QString ItemKind = QStringLiteral("ClothTdgOpLotsWMMstItemName");

// Asks the program state at each call instead of keeping a connection. The write methods don't use
// it: they work on the database handed to them.
const Database& Db()
{
    return State().CompanyConnection;
}

QPushButton* Picker(QWidget* parent, const char* name)
{
    QPushButton* b = EnterButton(parent, QStringLiteral("..."), name);
    b->setFixedWidth(32);
    return b;
}

} // namespace

frmOpLotsWithJobworkMaster::frmOpLotsWithJobworkMaster()
{
    setObjectName(QStringLiteral("frmOpLotsWithJobworkMaster"));
    setWindowTitle(QStringLiteral("Opening Mills Lots Master"));
    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    txtChallanNo->setMaxLength(50); // padded to 50 for its order
    dtChallanDt = NamedDate(this, "dtChallanDt");
    AnyDate(dtChallanDt, QStringLiteral("Challan Date"));
    txtMillCode = Named(new QLineEdit(this), "txtMillCode");
    txtMillName = Named(new QLineEdit(this), "txtMillName");
    txtWeaverCode = Named(new QLineEdit(this), "txtWeaverCode");
    txtWeaverName = Named(new QLineEdit(this), "txtWeaverName");
    txtItemCode = Named(new QLineEdit(this), "txtItemCode");
    txtItemName = Named(new QLineEdit(this), "txtItemName");
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    txtTotGreyMtrs = Named(new QLineEdit(this), "txtTotGreyMtrs");
    txtTotRecGreyMtrs = Named(new QLineEdit(this), "txtTotRecGreyMtrs");
    txtTotRecFnshMtrs = Named(new QLineEdit(this), "txtTotRecFnshMtrs");
    // These boxes are filled by the program and not typed into: by a lookup, by the entry shown,
    // or by GridTotals.
    for (QLineEdit* e : { txtSrNo, txtMillCode, txtMillName, txtWeaverCode, txtWeaverName, txtItemCode,
             txtItemName, txtTotGreyMtrs, txtTotRecGreyMtrs, txtTotRecFnshMtrs })
        ShowOnly(e);
    // The codes sit in hidden boxes behind the visible names. FromWindow reads both, so whatever
    // changes a name has to change its code as well.
    for (QLineEdit* e : { txtMillCode, txtWeaverCode, txtItemCode })
        e->hide();
    for (QLineEdit* e : { txtTotGreyMtrs, txtTotRecGreyMtrs, txtTotRecFnshMtrs })
        e->setAlignment(Qt::AlignRight);
    cmdGetMillName = Picker(this, "cmdGetMillName");
    cmdGetWeaverName = Picker(this, "cmdGetWeaverName");
    cmdGetItemName = Picker(this, "cmdGetItemName");
    cmdClearWeaverName = EnterButton(this, QStringLiteral("&Clear"), "cmdClearWeaverName");
    optSingleLot = Named(new QRadioButton(QStringLiteral("Sin&gle"), this), "optSingleLot");
    optMultipleLot = Named(new QRadioButton(QStringLiteral("&Multiple"), this), "optMultipleLot");
    // The group keeps the two radios exclusive whatever parent the layout gives them. FromWindow
    // looks at optSingleLot alone and takes "not single" as multiple.
    auto* lots = new QButtonGroup(this);
    lots->addButton(optSingleLot);
    lots->addButton(optMultipleLot);
    optSingleLot->setChecked(true);
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");

    editor_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, OpeningMillLots::Title, ColTakaNo);
    // Kinds are matched by position with the columns of LineGrid, which brings the headings,
    // widths and fields. A column added or moved has to change here, in LineGrid and in the Column
    // enum.
    editor_->SetColumns(LineGrid(),
        {
            { {}, 0, Col::Kind::RowNo },
            { {}, 0, Col::Kind::Code },
            { {}, 0, Col::Kind::Text },
            { {}, 0, Col::Kind::Numeric },
            { {}, 0, Col::Kind::Numeric },
            { {}, 0, Col::Kind::Numeric },
            { {}, 0, Col::Kind::Text, {}, 2, false, true },
            { {}, 0, Col::Kind::Text, {}, 2, false, true },
            { {}, 0, Col::Kind::Text, {}, 2, false, true },
            { {}, 0, Col::Kind::Text },
        });
    editor_->FitHeadings(ColRemarks);
    editor_->Totals = [this] { GridTotals(); };
    // Grid rows count from 1 below the headings and Lines from 0, so grid row 3 is Lines[2].
    // FromWindow copies the rows without leaving out blank ones, which keeps this index right.
    editor_->RowRules = [this](int row, QStringList& messages) {
        const OpeningMillLots e = FromWindow();
        messages << OpeningMillLots::LineMessages(e.Lines[size_t(row - 1)]);
    };
    // The lot number check gets the whole entry plus the database, since one line by itself can't
    // show a clash with another.
    editor_->GridRules = [this](QStringList& messages) {
        messages << FromWindow().LotNoMessages(Db(), editor_->CurrentLine());
    };
    // A row may go unless its mill lot number is locked. False refuses the delete, and the reason
    // goes back through message.
    editor_->RowDeleteGuard = [this](int row, QString& message) {
        if (!OpeningMillLots::IsLocked(Db(), MSHFlexGrid1->TextMatrix(row, ColMillLotNo)))
            return true;
        message = OpeningMillLots::LockedText + QStringLiteral("\r\n");
        return false;
    };
    // True from LineEnter means Enter has been dealt with there; false leaves the key to the
    // editor's usual step.
    editor_->EnterStep = [this](int column) { return LineEnter(column); };
    editor_->AfterLastLine = [this] { protocol_->FocusSaveOrUpdate(); };

    P::Options o;
    o.Title = OpeningMillLots::Title;
    o.GuardsBeforeConfirm = true;
    protocol_ = new P(this, this, P::Variant::KeyList, o);
    auto defs = P::DefaultButtons();
    defs[P::Next].Caption = QStringLiteral("N&ext"); // N is New's
    defs[P::Search].Action = [this] { ShowReports(); };
    defs[P::New].Action = [this] {
        protocol_->AddRecord();
        FieldOrder::FocusIfAble(txtChallanNo);
    };
    // New is offered the focus once SaveRecord returns, so the next entry can be started from the
    // keyboard.
    defs[P::Save].Action = [this] {
        protocol_->SaveRecord();
        FieldOrder::FocusIfAble(protocol_->cmd[P::New]);
    };
    // CreateButtons fills this strip, so it has to run before HideOnButtons, which works on those
    // buttons, and before BuildLayout, which lays them out.
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);
    editor_->HideOnButtons(*protocol_);
    // Rule messages are paired with the widget they concern by their wording. A message reworded
    // in OpeningMillLots has to be reworded here too, or it loses its field.
    protocol_->NameFields({ { QStringLiteral("Mill Name Not Entered..."), cmdGetMillName },
        { QStringLiteral("Item Name Not Entered..."), cmdGetItemName },
        { QStringLiteral("This Challan No. Already Exists..."), txtChallanNo } });
    // The same pairing for messages about a line, which lead to a column of the grid. Two wordings
    // may share a column, as those for the mill lot number do.
    protocol_->NameCells(editor_,
        { { QStringLiteral("Tot. Grey Meters"), ColTotGreyMtrs },
            { QStringLiteral("Transactions Not Entered..."), ColTakaNo },
            { QStringLiteral("Received Grey Mtrs"), ColRecGreyMtrs },
            { QStringLiteral("Received Finished Mtrs"), ColRecFnshMtrs },
            { QStringLiteral("Mill Lot No."), ColMillLotNo },
            { QStringLiteral("This Mill Lot No."), ColMillLotNo },
            { QStringLiteral("This Our Lot No."), ColOurLotNo } });
    // The buttons only open the lookup; the choice comes back later through the returns set up in
    // RegisterLookups.
    Connect(cmdGetMillName, &QPushButton::clicked, this, [] { Lookup::Show(MillKind); });
    Connect(cmdGetWeaverName, &QPushButton::clicked, this, [] { Lookup::Show(WeaverKind); });
    Connect(cmdGetItemName, &QPushButton::clicked, this, [] { Lookup::Show(ItemKind); });
    // A lookup choice with an empty code is ignored, so picking can't take a weaver off an entry
    // again. This button does, and it empties code and name together.
    Connect(cmdClearWeaverName, &QPushButton::clicked, this, [this] {
        txtWeaverCode->clear();
        txtWeaverName->clear();
    });

    BuildLayout(buttons);
    // Tab follows the screen: the mill, weaver and item rows and the lots frame beside them come
    // before the remarks under them.
    SetTabChain({ txtChallanNo, dtChallanDt->Editor(), cmdGetMillName, cmdGetWeaverName, cmdClearWeaverName,
        cmdGetItemName, optSingleLot, optMultipleLot, txtRemarks, MSHFlexGrid1 });
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ txtChallanNo, txtRemarks });
    keys.SetEnterStep(txtChallanNo, [this] { FieldOrder::FocusIfAble(dtChallanDt->Editor()); });
    // Leaving the remarks enters the grid at its current row, but not above the first line: row 0
    // becomes 1, row 4 stays 4.
    keys.SetEnterStep(txtRemarks, [this] { editor_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColTakaNo); });
    // The date editor has no place in the FieldOrder list, so its Enter key is caught in
    // eventFilter instead.
    dtChallanDt->Editor()->installEventFilter(this);
    RegisterLookups();
    protocol_->AskBeforeClosing();
    // Open comes last, when the widgets, the editor and the lookup returns that the host methods
    // rely on are in place.
    protocol_->Open();
}

// Lays the header out on six columns: the name boxes span columns 1 to 3, and the lots frame
// stands beside them in rows 1 to 3 of columns 4 and 5. The protocol's buttons must exist by now.
void frmOpLotsWithJobworkMaster::BuildLayout(QWidget* buttons)
{
    auto* header = new QGridLayout;
    auto label = [&](const char* text, int row, int col) {
        header->addWidget(new QLabel(QString::fromLatin1(text), this), row, col, Qt::AlignRight);
    };
    // The row it returns has no owner until a layout takes it, so the result has to go straight
    // into header->addLayout.
    auto pick = [&](QLineEdit* name, std::initializer_list<QWidget*> after) {
        auto* row = new QHBoxLayout;
        row->addWidget(name, 1);
        for (QWidget* w : after)
            row->addWidget(w);
        return row;
    };
    label("Serial No :", 0, 0);
    header->addWidget(txtSrNo, 0, 1);
    label("Challan No. :", 0, 2);
    header->addWidget(txtChallanNo, 0, 3);
    label("Challan Date :", 0, 4);
    header->addWidget(dtChallanDt, 0, 5);
    label("Mill Name :", 1, 0);
    header->addLayout(pick(txtMillName, { cmdGetMillName }), 1, 1, 1, 3);
    label("Weaver Name :", 2, 0);
    header->addLayout(pick(txtWeaverName, { cmdGetWeaverName, cmdClearWeaverName }), 2, 1, 1, 3);
    label("Item Name :", 3, 0);
    header->addLayout(pick(txtItemName, { cmdGetItemName }), 3, 1, 1, 3);
    label("Remarks :", 4, 0);
    header->addWidget(txtRemarks, 4, 1, 1, 3);
    auto* fraLots = Named(new QGroupBox(QStringLiteral("Lots"), this), "fraLots");
    auto* lotRow = new QVBoxLayout(fraLots);
    lotRow->addWidget(optSingleLot);
    lotRow->addWidget(optMultipleLot);
    header->addWidget(fraLots, 1, 4, 3, 2);
    txtSrNo->setFixedWidth(Twips(1200));
    // Column 3 alone has a stretch factor, so spare width goes to the challan number and to the
    // name and remarks boxes that span it.
    header->setColumnStretch(3, 1);

    auto* frame = LinesFrame(this, QStringLiteral("Lots Details"), MSHFlexGrid1,
        { txtTotGreyMtrs, txtTotRecGreyMtrs, txtTotRecFnshMtrs }, Twips(1300));
    MSHFlexGrid1->setMinimumSize(Twips(11400), Twips(3600));

    LayOutEntryButtons(buttons, *protocol_, nullptr);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(frame, 1);
    page->addWidget(buttons);
}

// The three master lookups share one handler, and the last argument of fill chains them: a mill
// leads to the weaver button, a weaver to the item button, an item to the remarks. A choice with
// an empty code returns early and leaves the boxes, the focus and LookupKind as they were.
void frmOpLotsWithJobworkMaster::RegisterLookups()
{
    auto fill = [this](const QString& kind, QLineEdit* code, QLineEdit* name, QWidget* next) {
        // The choice arrives after fill has ended, so the handler captures the widget pointers by
        // value and not by reference.
        Lookup::RegisterReturn(
            kind,
            [code, name, next](const Lookup::Choice& c) {
                if (c.Code.trimmed().isEmpty())
                    return;
                code->setText(c.Code.trimmed());
                name->setText(c.Name);
                FieldOrder::FocusIfAble(next);
                State().Params.LookupKind.clear();
            },
            this);
    };
    fill(MillKind, txtMillCode, txtMillName, cmdGetWeaverName);
    fill(WeaverKind, txtWeaverCode, txtWeaverName, cmdGetItemName);
    fill(ItemKind, txtItemCode, txtItemName, txtRemarks);
}

// Deals with Enter on a mill lot number that may no longer change: it refuses, puts the old number
// back and goes on to the next column. In another column, with unchanged text or with an old
// number that isn't locked, it returns false and the editor carries on.
bool frmOpLotsWithJobworkMaster::LineEnter(int column)
{
    if (column != ColMillLotNo)
        return false;
    const int r = MSHFlexGrid1->Row();
    const QString previous = MSHFlexGrid1->TextMatrix(r, ColMillLotNo);
    // The cell still holds the earlier number while the text box holds what was typed. With L1 in
    // the cell and L2 in the box, it is L1 whose lock is asked for. Comparing the texts first
    // spares the database read when nothing was changed.
    if (txtGridTextBox->text() == previous || !OpeningMillLots::IsLocked(Db(), previous))
        return false;
    editor_->Refuse(QStringLiteral("This MillLotNo. Already Exists In (Finished Goods Received From Mill "
                                   "Entry) And Cannot Be Changed..."),
        MsgIcon::Critical);
    // The box gets the old number before it moves on, so the refused text isn't there to be
    // carried into the cell.
    txtGridTextBox->setText(previous);
    editor_->MoveTextBoxToNextCol();
    return true;
}

// Gives ShowFromSearch the two answers it needs from this window: whether an entry of that serial
// exists in the database, and whether the serial box is empty.
bool frmOpLotsWithJobworkMaster::FindRecordFromOnLine(const QString& tag)
{
    return protocol_->ShowFromSearch(
        tag, OpeningMillLots::Title, [](qlonglong srNo) { return OpeningMillLots::Exists(Db(), srNo); },
        [this] { return txtSrNo->text().trimmed().isEmpty(); });
}

// Sums the grid afresh at each call instead of adjusting running totals, so it can follow any
// change of the lines. The sums show two decimals: 12.5 appears as 12.50.
void frmOpLotsWithJobworkMaster::GridTotals()
{
    const OpeningMillLots e = FromWindow();
    txtTotGreyMtrs->setText(QString::number(e.TotalGreyMtrs(), 'f', 2));
    txtTotRecGreyMtrs->setText(QString::number(e.TotalRecGreyMtrs(), 'f', 2));
    txtTotRecFnshMtrs->setText(QString::number(e.TotalRecFnshMtrs(), 'f', 2));
}

// Copies the window as it stands, without checking it. Stored is left empty, so a caller that
// rewrites an entry has to put shown_ into it first.
OpeningMillLots frmOpLotsWithJobworkMaster::FromWindow() const
{
    OpeningMillLots e;
    e.SrNo = CodeNumber(txtSrNo->text());
    e.ChallanNo = txtChallanNo->text();
    e.ChallanDate = dtChallanDt->Value();
    e.MillCode = txtMillCode->text();
    e.MillName = txtMillName->text();
    e.WeaverCode = txtWeaverCode->text();
    e.WeaverName = txtWeaverName->text();
    e.ItemCode = txtItemCode->text();
    e.ItemName = txtItemName->text();
    e.Remarks = txtRemarks->text();
    e.SingleLot = optSingleLot->isChecked();
    // Row 0 is the heading. Blank rows are copied as well, so grid row r is Lines[r - 1], which
    // the row rules count on.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        e.Lines.push_back(LineGrid().Read([&](int c) { return MSHFlexGrid1->TextMatrix(r, c); }));
    return e;
}

// One table serves both directions: Read makes a line from cells, Cells makes cells from a line.
// Its order has to follow the Column enum. The row number column has no field, and the table is
// built once, at the first call.
const LineTable<OpeningMillLots::Line>& frmOpLotsWithJobworkMaster::LineGrid()
{
    using L = OpeningMillLots::Line;
    // The hidden key column shows the taka number too; the taka number column is the one read.
    // The cells stay texts for the document's rules.
    static const LineTable<L> table({
        { QString(), 500 },
        { QStringLiteral("Dummy"), 0, false, &L::TakaNo },
        { QStringLiteral("Taka No"), 1100, false, &L::TakaNo },
        { QStringLiteral("TotGreyMtrs"), 1100, true, &L::TotGreyMtrs },
        { QStringLiteral("RecGreyMtrs"), 1100, true, &L::RecGreyMtrs },
        { QStringLiteral("RecFnshMtrs"), 1100, true, &L::RecFnshMtrs },
        { QStringLiteral("Design No"), 1200, false, &L::DesignNo },
        { QStringLiteral("Our Lot No"), 1375, false, &L::OurLotNo },
        { QStringLiteral("Mill Lot No"), 1375, false, &L::MillLotNo },
        { QStringLiteral("Remarks"), 1050, false, &L::Remarks },
    });
    return table;
}

// The serials become the protocol's keys in the order in which Serials returns them.
std::vector<Value> frmOpLotsWithJobworkMaster::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : OpeningMillLots::Serials(Db()))
        keys.emplace_back(s);
    return keys;
}

void frmOpLotsWithJobworkMaster::ClearForNew()
{
    // Read before anything is cleared: a read that fails refuses New with the window as it was.
    const bool single = OpeningMillLots::NextIsSingleLot(Db());
    for (QLineEdit* e : { txtSrNo, txtChallanNo, txtMillCode, txtMillName, txtWeaverCode, txtWeaverName,
             txtItemCode, txtItemName, txtRemarks, txtTotGreyMtrs, txtTotRecGreyMtrs, txtTotRecFnshMtrs })
        e->clear();
    // A new entry has no stored rows yet, so the stamp of the entry shown before must not stay
    // behind; WriteNew sets the next one.
    shown_ = {};
    dtChallanDt->SetValue(ProposedDate::Today(State().Company));
    (single ? optSingleLot : optMultipleLot)->setChecked(true);
    editor_->NewDocument();
    // ShowRecord may have switched this button off for a locked entry, and a new one needs its
    // mill.
    cmdGetMillName->setEnabled(true);
}

void frmOpLotsWithJobworkMaster::ShowRecord(const Value& key)
{
    // An entry that can't be loaded leaves the window and shown_ untouched.
    const auto e = OpeningMillLots::Load(Db(), key.ToInt());
    if (!e)
        return;
    // Kept for WriteUpdate and WriteDelete, which pass it on with the write.
    shown_ = e->Stored;
    // The cell editor still belongs to a cell of the earlier entry, so it is put away before the
    // grid is refilled.
    editor_->HideBox();
    txtSrNo->setText(QString::number(e->SrNo));
    txtChallanNo->setText(e->ChallanNo);
    dtChallanDt->SetValue(e->ChallanDate);
    txtMillCode->setText(e->MillCode);
    txtMillName->setText(e->MillName);
    txtWeaverCode->setText(e->WeaverCode);
    txtWeaverName->setText(e->WeaverName);
    txtItemCode->setText(e->ItemCode);
    txtItemName->setText(e->ItemName);
    txtRemarks->setText(e->Remarks);
    (e->SingleLot ? optSingleLot : optMultipleLot)->setChecked(true);
    std::vector<QStringList> lines;
    // Cells starts with the row number; mid(ColDummy), here mid(1), drops it, so the texts begin
    // at the column that ShowLines is told to start from.
    for (const OpeningMillLots::Line& l : e->Lines)
        lines.push_back(LineGrid().Cells(l).mid(ColDummy));
    editor_->ShowLines(lines, ColDummy, ColTakaNo);
    GridTotals();
    // The mill of a locked entry can't be picked again. The button is set both ways, because the
    // entry shown before may have left it off.
    cmdGetMillName->setEnabled(!OpeningMillLots::EntryLocked(Db(), e->SrNo));
}

// The serial box doubles as the protocol's key box; it is empty while a new entry has no serial.
QString frmOpLotsWithJobworkMaster::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmOpLotsWithJobworkMaster::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

// Three stages, and a later one runs only when the earlier found nothing: lines, header, lock.
// With a bad line and no mill, just the line's messages come back. An empty list means the entry
// passed.
QStringList frmOpLotsWithJobworkMaster::CheckRules()
{
    const OpeningMillLots e = FromWindow();
    const QStringList lines = e.GridMessages(Db(), editor_->CurrentLine());
    if (!lines.isEmpty())
        return lines;
    const QStringList header = e.HeaderMessages(Db());
    return header.isEmpty() ? e.LockMessages(Db()) : header;
}

// SaveNew returns the serial that becomes the key. The stamp is taken over after the save, so the
// same entry can be updated next without being loaded again.
Value frmOpLotsWithJobworkMaster::WriteNew(const Database& db)
{
    OpeningMillLots e = FromWindow();
    const Value key(e.SaveNew(db, editor_->CurrentLine()));
    shown_ = e.Stored;
    return key;
}

// FromWindow leaves Stored empty, so the stamp goes in before Rewrite. The new one is taken
// afterwards, so a second update in a row starts from the rows just written.
void frmOpLotsWithJobworkMaster::WriteUpdate(const Database& db, const Value& key)
{
    OpeningMillLots e = FromWindow();
    e.Stored = shown_;
    e.Rewrite(db, key.ToInt(), editor_->CurrentLine());
    shown_ = e.Stored;
}

// Works from the key and the stamp alone; what the boxes hold at that moment plays no part.
void frmOpLotsWithJobworkMaster::WriteDelete(const Database& db, const Value& key)
{
    OpeningMillLots::Delete(db, key.ToInt(), shown_);
}

// An empty list means nothing stands in the way. The lock is read from the database at each call
// and not taken from the state of the mill button.
QStringList frmOpLotsWithJobworkMaster::FailedGuards(const Value& key)
{
    if (OpeningMillLots::EntryLocked(Db(), key.ToInt()))
        return { OpeningMillLots::LockedText };
    return {};
}

QWidget* frmOpLotsWithJobworkMaster::FirstField()
{
    return txtChallanNo;
}

// The Search button leads here as well, since the constructor replaces its action.
void frmOpLotsWithJobworkMaster::ShowReports()
{
    ShowChildByName(QStringLiteral("frmOpLotsWithJobworkMasterReport"));
}

// Enter on the challan date goes to the mill button, or to the weaver button when a locked entry
// has the mill's switched off. Qt reports the main and the keypad Enter as different keys, so both
// are tested. Returning true keeps the key from the date editor.
bool frmOpLotsWithJobworkMaster::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == dtChallanDt->Editor() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (!FieldOrder::FocusIfAble(cmdGetMillName))
                    FieldOrder::FocusIfAble(cmdGetWeaverName);
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}
