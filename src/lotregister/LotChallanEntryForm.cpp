/*
 * Runs the entry window for a lot register's challans, with a Setup supplying the tables, titles,
 * columns and lookup kinds that differ between registers. The boxes and the grid hold the document
 * while it is edited; Challan() turns them into a LotChallan, whose rules, totals and write
 * methods do the rest. MasterFormProtocol drives the record buttons through the host methods near
 * the end, and GridEntryEditor moves the text box over the grid. Lookups answer through the
 * callbacks registered in the constructor. shown_ keeps the stamp of the challan on screen, and
 * held_ a single reading of the form between HoldDocument and ReleaseDocument.
 */
#include "lotregister/LotChallanEntryForm.h"

#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ShowingStored.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "lotregister/LotInChallan.h"
#include "lotregister/LotRules.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LotChallanEntryForm::LotChallanEntryForm(const Setup& setup)
    : setup_(setup)
{
    setObjectName(setup_.Name);
    setWindowTitle(setup_.Caption);

    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    keyBox_ = txtSrNo;
    ShowOnly(txtSrNo);
    txtChallanNo = Named(new QLineEdit(this), "txtChallanNo");
    dtChallanDt = new DatePicker(this);
    AnyDate(dtChallanDt, QStringLiteral("Challan Date"));
    dtChallanDt->setObjectName(QStringLiteral("dtChallanDt"));
    txtPartyCode = Named(new QLineEdit(this), "txtPartyCode");
    ShowOnly(txtPartyCode);
    txtPartyName = Named(new QLineEdit(this), "txtPartyName");
    ShowOnly(txtPartyName);
    cmdGetPartyName = new QPushButton(QStringLiteral("..."), this);
    cmdGetPartyName->setObjectName(QStringLiteral("cmdGetPartyName"));
    cmdGetPartyName->setAutoDefault(true);
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    auto* fraLines = new QGroupBox(QStringLiteral("Transaction Details"), this);
    MSHFlexGrid1 = new FlexGrid(fraLines);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");
    txtTotTakas = Named(new QLineEdit(this), "txtTotTakas");
    txtTotMtrs = Named(new QLineEdit(this), "txtTotMtrs");
    txtTotAmt = Named(new QLineEdit(this), "txtTotAmt");
    txtLotPaltiNo = Named(new QLineEdit(this), "txtLotPaltiNo");
    for (QLineEdit* b : { txtTotTakas, txtTotMtrs, txtTotAmt, txtLotPaltiNo }) {
        ShowOnly(b);
        b->setAlignment(Qt::AlignRight);
    }

    MasterFormProtocol::Options o;
    o.Title = setup_.Title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    o.GuardsBeforeConfirm = true;
    auto buttons = MasterFormProtocol::DefaultButtons();
    // Without a report window in the setup there is nothing for Reports or Search to open, so both
    // buttons are made inert.
    buttons[MasterFormProtocol::Reports].Inert = setup_.ReportWindow.isEmpty();
    buttons[MasterFormProtocol::Search].Inert = setup_.ReportWindow.isEmpty();
    QWidget* buttonBox = MakeEntryProtocol(this, o, buttons);

    lines_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, setup_.Title, ColItemName);
    lines_->SetColumns(setup_.Columns);
    // These texts repeat the messages of LotChallan::HeaderMessages, so a change of wording there
    // has to be made here too. The party messages name the button because the party boxes are
    // display only.
    protocol_->NameFields({ { QStringLiteral("Challan No. Not Entered..."), txtChallanNo },
        { QStringLiteral("Party Not Entered..."), cmdGetPartyName },
        { TooManyDigits(QStringLiteral("Party Code")), cmdGetPartyName } });
    // The entries for a lot number already used are just the beginnings of messages, as the rest
    // of such a text varies. "Transactions Not Entered..." is a header message but belongs to the
    // item cell, where the first line starts.
    protocol_->NameCells(lines_,
        { { QStringLiteral("Item Not Entered..."), ColItemName },
            { QStringLiteral("Transactions Not Entered..."), ColItemName },
            { QStringLiteral("Lot No. Not Entered..."), ColLotNo },
            { QStringLiteral("This Lot No."), ColLotNo },
            { QStringLiteral("Cannot Change. This Lot No."), ColLotNo },
            { QStringLiteral("Pics Not Entered..."), ColPics } });
    lines_->Totals = [this] {
        // Each recalculation builds a fresh challan from the grid, so the boxes follow the cells
        // as they stand and not a document held for saving.
        const QStringList t = Challan()->TotalTexts();
        txtTotTakas->setText(t.value(0));
        txtTotMtrs->setText(t.value(1));
        txtTotAmt->setText(t.value(2));
    };
    lines_->GridRules = [this](QStringList& messages) { messages << Challan()->GridMessages(CompanyDb()); };
    lines_->RowDeleteGuard = [this](int row, QString& message) {
        message = RowDeleteRefusal(row);
        // True lets the row go; otherwise the message says why it has to stay.
        return message.isEmpty();
    };
    // The quantity and the rate work the amount out again; a typed amount stands until then.
    lines_->Follows({ ColAmountQuantity, ColRate }, { ColAmount }, [this](int row, int) {
        // Both factors come from the cells, so the amount is right whichever of the two changed:
        // 12 at a rate of 2.50 gives "30.00".
        SetCell(row, ColAmount, LotChallan::LineAmount(Cell(row, ColAmountQuantity), Cell(row, ColRate)));
    });
    // The round follows the line's lot number.
    lines_->Proposes(ColLotPaltiNo, { ColLotNo });
    lines_->EnterStep = [this](int column) { return EnterStep(column); };
    lines_->CarryOver = [this](int from, int to) {
        // The palti box still shows the line just left, and the new line has no round until its
        // lot number is entered.
        txtLotPaltiNo->clear();
        CarryOver(from, to);
    };
    lines_->AfterLastLine = [this] {
        txtLotPaltiNo->clear();
        protocol_->FocusSaveOrUpdate();
    };
    // Moving through the grid by mouse or keys changes the current cell without passing through
    // the entry steps, so the palti box is refreshed from here as well.
    Connect(
        MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowPalti(); });

    // Layout: header fields, the line grid, totals, then the buttons.
    auto* header = new QGridLayout;
    auto label = [&](const QString& text, int row, int col) {
        header->addWidget(new QLabel(text, this), row, col, Qt::AlignRight);
    };
    label(QStringLiteral("Serial Number :"), 0, 0);
    header->addWidget(txtSrNo, 0, 1);
    label(QStringLiteral("Challan No. :"), 0, 2);
    header->addWidget(txtChallanNo, 0, 3);
    label(QStringLiteral("Challan Date :"), 0, 4);
    header->addWidget(dtChallanDt, 0, 5);
    label(QStringLiteral("Party Name :"), 1, 0);
    auto* party = new QHBoxLayout;
    party->addWidget(txtPartyCode);
    party->addWidget(txtPartyName, 1);
    party->addWidget(cmdGetPartyName);
    header->addLayout(party, 1, 1, 1, 5);
    label(QStringLiteral("Remarks :"), 2, 0);
    header->addWidget(txtRemarks, 2, 1, 1, 5);
    txtSrNo->setFixedWidth(Twips(1200));
    txtPartyCode->setFixedWidth(Twips(800));
    cmdGetPartyName->setFixedWidth(Twips(450));
    header->setColumnStretch(3, 1);

    auto* grid = new QVBoxLayout(fraLines);
    grid->addWidget(MSHFlexGrid1);
    MSHFlexGrid1->setMinimumSize(Twips(10200), Twips(3600));

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Palti No. :"), this));
    totals->addWidget(txtLotPaltiNo);
    totals->addSpacing(Twips(600));
    totals->addWidget(new QLabel(QStringLiteral("Totals :"), this));
    totals->addWidget(txtTotTakas);
    totals->addWidget(txtTotMtrs);
    totals->addWidget(txtTotAmt);
    txtLotPaltiNo->setFixedWidth(Twips(700));
    for (QLineEdit* b : { txtTotTakas, txtTotMtrs, txtTotAmt })
        b->setFixedWidth(Twips(1200));

    using P = MasterFormProtocol;
    auto* fraPreview = new QGroupBox(QStringLiteral("Preview"), buttonBox);
    auto* preview = new QHBoxLayout(fraPreview);
    for (int i : { P::First, P::Previous, P::Next, P::Last })
        preview->addWidget(protocol_->cmd[size_t(i)]);
    actions_ = new QGridLayout;
    for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh, P::Reports, P::Search })
        actionButtons_.push_back(protocol_->cmd[size_t(i)]);
    // Called once here and again for each button a derived form adds, so actions_ and
    // actionButtons_ have to be filled before it.
    PlaceActionButtons();
    auto* buttonRow = new QHBoxLayout(buttonBox);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addLayout(actions_, 1);
    buttonRow->addWidget(fraPreview);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(fraLines, 1);
    page->addLayout(totals);
    page->addWidget(buttonBox);

    // Enter: challan number, date, the party button (which Enter presses).
    protocol_->Keyboard().SetEnterStep(
        txtChallanNo, [this] { FieldOrder::FocusIfAble(dtChallanDt->Editor()); });
    // Row 0 holds the column titles, so the lines are entered at row 1 at the earliest.
    protocol_->Keyboard().SetEnterStep(
        txtRemarks, [this] { lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColItemName); });
    // The date editor's Enter key is handled in eventFilter, which moves on to the party button.
    dtChallanDt->Editor()->installEventFilter(this);
    setTabOrder(txtChallanNo, dtChallanDt->Editor());
    setTabOrder(dtChallanDt->Editor(), cmdGetPartyName);
    setTabOrder(cmdGetPartyName, txtRemarks);

    Connect(cmdGetPartyName, &QPushButton::clicked, this,
        [this] { GuardUi(setup_.Title, [this] { Lookup::Show(setup_.PartyKind); }); });
    // Show only opens a list; the choice comes back later through these callbacks. They are
    // registered by kind, so the kinds in the setup must match the ones passed to Show and to the
    // item column.
    Lookup::RegisterReturn(
        setup_.PartyKind, [this](const Lookup::Choice& c) { PartyChosen(c); }, this);
    Lookup::RegisterReturn(
        setup_.ItemKind, [this](const Lookup::Choice& c) { ItemChosen(c); }, this);
    if (setup_.SkipItem)
        Lookup::RegisterSkip(
            setup_.ItemKind, [this] { ItemSkipped(); }, this);
    // A register without a lot list leaves LotKind empty, and LotNoEntered then takes the lot
    // number as typed.
    if (!setup_.LotKind.isEmpty())
        Lookup::RegisterReturn(
            setup_.LotKind, [this](const Lookup::Choice& c) { LotChosen(c); }, this);
    if (!setup_.FocusColour)
        protocol_->Keyboard().SetColouring(false);
}

void LotChallanEntryForm::Open()
{
    protocol_->Open();
}

void LotChallanEntryForm::AddActionButton(QPushButton* button)
{
    actionButtons_.push_back(button);
    PlaceActionButtons();
}

void LotChallanEntryForm::PlaceActionButtons()
{
    // Two rows, Exit last.
    std::vector<QPushButton*> all = actionButtons_;
    all.push_back(protocol_->cmdExit);
    // Half the buttons, rounded up, go in the first row: the seven standard ones and Exit make 4
    // and 4, and one added button makes 5 and 4.
    const int perRow = int(all.size() + 1) / 2;
    // One more button can change perRow and so the cell of nearly any button, and it moves Exit
    // along. The grid is therefore emptied and laid out again instead of being added to.
    for (QPushButton* b : all)
        actions_->removeWidget(b);
    for (int i = 0; i < int(all.size()); ++i)
        actions_->addWidget(all[size_t(i)], i / perRow, i % perRow);
}

std::vector<GridEntryEditor::Column> LotChallanEntryForm::PiecesColumns(const QString& itemKind)
{
    using K = GridEntryEditor::Column::Kind;
    // The order here is the column numbering that the Col constants stand for, so a column
    // inserted or moved has to be changed in both places. Width 0 hides the item code and the
    // palti, which the lines still need: the code is filled by the lookup and the palti by
    // AssignLotPaltiNo.
    return {
        { QString(), 400, K::RowNo },
        { QStringLiteral("Code"), 0, K::Code },
        { QStringLiteral("Item Name"), 1700, K::Lookup, itemKind },
        { QStringLiteral("Lot No."), 1050, K::Text },
        { QStringLiteral("Cut"), 1050, K::Numeric },
        { QStringLiteral("Pics"), 1050, K::Numeric, {}, 2, true },
        { QStringLiteral("DesignNo"), 1050, K::Text },
        { .Title = QStringLiteral("Rate"),
            .WidthTwips = 1050,
            .Type = K::Numeric,
            .MaxDecimals = RatePlaces },
        // An amount typed over quantity x rate is kept as typed (AmountEntered), up to the places
        // an amount is stored with.
        { .Title = QStringLiteral("Amount"),
            .WidthTwips = 1050,
            .Type = K::Numeric,
            .Decimals = -1,
            .MaxDecimals = AmountPlaces },
        { QStringLiteral("LotPaltiNo"), 0, K::Computed },
        { QStringLiteral("Remarks"), 1350, K::Text },
    };
}

void LotChallanEntryForm::CarryOverPieces(int from, int to)
{
    // Cut, pieces, amount, palti and remarks are not carried over, as they belong to the single
    // line. The lot number is not copied but moved on to the next one.
    for (int c : { int(ColItemCode), int(ColItemName), int(ColDesignNo) })
        SetCell(to, c, Cell(from, c));
    SetCell(to, ColLotNo, LotInChallan::NextLotNo(Cell(from, ColLotNo)));
    // The rate gets at least two decimals and loses none: "12" becomes "12.00" and "12.125" stays.
    SetCell(to, ColRate, FormatAtLeast(LeadingNumber(Cell(from, ColRate)), 2));
}

QString LotChallanEntryForm::LotChangeRefusal(const QString& lotNo, int palti)
{
    return LotRules(CompanyDb()).ChangeGuard(lotNo, palti);
}

QString LotChallanEntryForm::RowDeleteRefusal(int row)
{
    // An empty answer allows the deletion. The guard gets lot number and palti together, since one
    // lot number can have several rounds.
    return LotRules(CompanyDb())
        .RowDeleteGuard(Cell(row, ColLotNo), LotRules::PaltiOf(Cell(row, ColLotPaltiNo)));
}

QString LotChallanEntryForm::Cell(int row, int column) const
{
    return MSHFlexGrid1->TextMatrix(row, column);
}

void LotChallanEntryForm::SetCell(int row, int column, const QString& text)
{
    MSHFlexGrid1->SetTextMatrix(row, column, text);
}

int LotChallanEntryForm::RowCount() const
{
    return MSHFlexGrid1->Rows();
}

void LotChallanEntryForm::TakeHeader(LotChallan& c) const
{
    // Stored is not set here, because the form keeps the stamp in shown_ and WriteUpdate hands it
    // over. Number and remarks go in untrimmed; WriteHeader trims them.
    c.SrNo = txtSrNo->text().trimmed();
    c.ChallanNo = txtChallanNo->text();
    c.ChallanDate = dtChallanDt->Value();
    c.PartyCode = txtPartyCode->text();
    c.PartyName = txtPartyName->text();
    c.Remarks = txtRemarks->text();
}

bool LotChallanEntryForm::EnterStep(int column)
{
    // Lot number and amount have steps of their own; false leaves the Enter key in other columns
    // to the editor.
    if (column == ColLotNo) {
        LotNoEntered();
        return true;
    }
    if (column == ColAmount) {
        AmountEntered();
        return true;
    }
    return false;
}

void LotChallanEntryForm::LotNoEntered()
{
    // The row is noted first because MoveTextBoxToNextCol changes the current cell, and the palti
    // must go to the line that was typed in.
    const int r = MSHFlexGrid1->Row();
    const QString held = Cell(r, ColLotNo);
    const int palti = LotRules::PaltiOf(Cell(r, ColLotPaltiNo));
    // A line with no lot number or with palti 0 has no round yet that a change could disturb, so
    // the guard is not asked.
    if (!held.trimmed().isEmpty() && palti != 0) {
        const QString refusal = LotChangeRefusal(held, palti);
        if (!refusal.isEmpty()) {
            lines_->Refuse(refusal, MsgIcon::Information, setup_.Title);
            // The cell was never changed; putting its number back in the text box makes the two
            // agree again.
            txtGridTextBox->setText(held);
            return;
        }
    }
    // Over an empty cell the list of lots opens, on the lots that begin with what was typed; its
    // choice takes the line. With nothing typed it waits for that choice; a typed lot is taken
    // meanwhile, so that one the list does not hold goes in as typed.
    const QString typed = txtGridTextBox->text().trimmed();
    const bool listed
        = !setup_.LotKind.isEmpty() && held.trimmed().isEmpty() && !txtPartyName->text().isEmpty();
    if (listed && typed.isEmpty()) {
        Lookup::Show(setup_.LotKind);
        return;
    }
    // The typed lot has to be in its cell before the palti is assigned, because AssignLotPaltiNo
    // reads the cell and not the text box.
    lines_->MoveTextBoxToNextCol();
    AssignLotPaltiNo(r);
    // A typed lot refused for its round keeps the keys on it, with no list over them.
    if (listed && MSHFlexGrid1->Col() != ColLotNo)
        Lookup::Show(setup_.LotKind, typed);
}

void LotChallanEntryForm::AssignLotPaltiNo(int row)
{
    // A stored line on its own lot number keeps its own round, which no rule numbers afresh (back
    // on it after another lot number, the line shows it again).
    lines_->Propose(row, ColLotPaltiNo, 0, std::nullopt);
    const LotRules::Palti p = LotRules(CompanyDb()).AssignLotPaltiNo(Cell(row, ColLotNo), setup_.Where.Palti);
    using O = LotRules::Palti::Outcome;
    // A first or a following round fills in its number. A lot in use is refused and the keys go
    // back to its cell. Any other outcome leaves the palti as the withdrawn proposal left it.
    if (p.Result == O::First || p.Result == O::Next) {
        lines_->Propose(row, ColLotPaltiNo, 0, QString::number(p.Number));
    } else if (p.Result == O::InUse) {
        lines_->Refuse(LotRules::InUse, MsgIcon::Critical, QStringLiteral("Lot No."));
        lines_->BeginAt(row, ColLotNo);
    }
    // The box is filled from the cell and not from p, so it also shows the round of a line that
    // kept its own.
    txtLotPaltiNo->setText(Cell(row, ColLotPaltiNo));
}

void LotChallanEntryForm::AmountEntered()
{
    // An amount typed over quantity x rate is stored as typed.
    QString text = txtGridTextBox->text().trimmed();
    // An emptied amount is entered as 0, so clearing the cell does not leave the line without a
    // number.
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (!IsNumericText(text)) {
        lines_->Refuse(QStringLiteral("Please Enter A Numeric Value..."));
        return;
    }
    // The trimmed text or the "0" goes back into the text box because the move takes the cell's
    // new content from there. The totals come after it, as they are read from the cells.
    txtGridTextBox->setText(text);
    lines_->MoveTextBoxToNextCol();
    GridTotals();
}

void LotChallanEntryForm::ShowPalti()
{
    // Above the first line there is no palti to show, so the box is blanked there.
    txtLotPaltiNo->setText(MSHFlexGrid1->Row() >= 1 ? Cell(MSHFlexGrid1->Row(), ColLotPaltiNo) : QString());
}

void LotChallanEntryForm::PartyChosen(const Lookup::Choice& choice)
{
    // Both boxes matter to the save: the rules test the name to see whether a party was entered,
    // while the header row stores the code.
    txtPartyCode->setText(choice.Code);
    txtPartyName->setText(choice.Name);
    txtGridTextBox->clear();
    lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColItemName);
    // The next box in order is the remarks: what is typed for them goes there, and Enter brings
    // the keys on into the lines.
    if (!FieldOrder::FocusIfAble(txtRemarks))
        FieldOrder::FocusIfAble(txtGridTextBox);
}

void LotChallanEntryForm::ItemChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    BeforeItem(r);
    // TakeLookup is given no row, so the editor has to stand on the item cell of the right line
    // first. BeforeItem gets the row before that cell is changed.
    lines_->BeginAt(r, ColItemName);
    lines_->TakeLookup(choice.Code, choice.Name);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void LotChallanEntryForm::LotChosen(const Lookup::Choice& choice)
{
    // Lot, item code and name as listed, and the line's palti at once: a lot taken from the
    // list never goes out under palti 0.
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    // The cells are written directly, without the text box. The lot number must be in place before
    // AssignLotPaltiNo, which looks up the round by it.
    SetCell(r, ColLotNo, choice.Name);
    SetCell(r, ColItemCode, choice.Columns.value(QStringLiteral("ItemCode")).ToText());
    SetCell(r, ColItemName, choice.Columns.value(QStringLiteral("ItemName")).ToText());
    AssignLotPaltiNo(r);
    txtGridTextBox->clear();
    lines_->BeginAt(r, ColLotNo + 1);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void LotChallanEntryForm::ItemSkipped()
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    // Leaving the list without a choice moves on to the lot number only where the line already has
    // an item; an empty line stays where it is.
    if (Cell(r, ColItemName).isEmpty())
        return;
    txtGridTextBox->clear();
    lines_->BeginAt(r, ColLotNo);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

// The shared members.

bool LotChallanEntryForm::ValidateGrid()
{
    return lines_->ValidateGrid();
}

void LotChallanEntryForm::GridTotals()
{
    lines_->GridTotals();
}

void LotChallanEntryForm::ClearGrid()
{
    lines_->ClearGrid();
}

void LotChallanEntryForm::FillTheRowNo()
{
    lines_->FillTheRowNo();
}

void LotChallanEntryForm::MoveGridTextBox()
{
    lines_->MoveGridTextBox();
}

void LotChallanEntryForm::MoveTextBoxToNextCol()
{
    lines_->MoveTextBoxToNextCol();
}

bool LotChallanEntryForm::HasUnsavedInput() const
{
    // Changes to a stored challan are not reported here; the answer is about a new entry only.
    if (!protocol_->IsNewEntry())
        return false;
    // A proposed number left as it is does not count as input: with "15" proposed, "15" gives
    // false and "16" gives true. The date is not compared.
    return txtChallanNo->text().trimmed() != proposedChallanNo_ || !txtPartyName->text().isEmpty()
        || !txtRemarks->text().trimmed().isEmpty() || lines_->HasTypedCells(ColItemCode);
}

bool LotChallanEntryForm::FindRecordFromOnLine(const QString& serial)
{
    // The search gets both questions as callbacks: whether the serial is stored in this register,
    // and whether a new entry would be lost by leaving it.
    return protocol_->ShowFromSearch(
        serial, setup_.Title,
        [this](qlonglong srNo) { return LotChallan::Exists(CompanyDb(), setup_.Where, srNo); },
        [this] { return HasUnsavedInput(); });
}

// MasterFormHost

std::vector<Value> LotChallanEntryForm::ReadKeys()
{
    return LotChallan::Serials(CompanyDb(), setup_.Where);
}

void LotChallanEntryForm::ClearForNew()
{
    for (QLineEdit* b : { txtSrNo, txtChallanNo, txtPartyCode, txtPartyName, txtRemarks, txtTotTakas,
             txtTotMtrs, txtTotAmt, txtLotPaltiNo })
        b->clear();
    // The stamp of the challan shown before must not stay with a new document.
    shown_ = {};
    dtChallanDt->SetValue(ProposedDate::ForDocument(
        State().Company, State().CompanyConnection, setup_.Where.Man, QStringLiteral("ChallanDate")));
    // Trimmed because HasUnsavedInput compares it with the trimmed box; a proposal with spaces
    // around it would otherwise look like typed input. A setup without a proposer starts with an
    // empty number.
    proposedChallanNo_ = setup_.ProposeChallanNo ? setup_.ProposeChallanNo(CompanyDb()).trimmed() : QString();
    txtChallanNo->setText(proposedChallanNo_);
    lines_->NewDocument();
}

void LotChallanEntryForm::ShowRecord(const Value& key)
{
    // The lines' amounts as stored, whoever asks for the entry.
    const ShowingStored shown(this);
    ShowChallan(key.ToInt());
}

void LotChallanEntryForm::ShowHeader(const LotChallan& c)
{
    // Update and delete compare the stored rows with this stamp, so it has to come from the same
    // load as the texts put on screen.
    shown_ = c.Stored;
    txtSrNo->setText(c.SrNo);
    txtChallanNo->setText(c.ChallanNo);
    dtChallanDt->SetValue(c.ChallanDate);
    txtPartyCode->setText(c.PartyCode);
    txtPartyName->setText(c.PartyName);
    txtRemarks->setText(c.Remarks);
    txtLotPaltiNo->clear();
}

void LotChallanEntryForm::SetLineCount(int lines)
{
    lines_->ClearGrid();
    // One row more than the lines, for the titles, and at least one line to type in: 0 lines give
    // 2 rows and 3 lines give 4.
    MSHFlexGrid1->SetRows(std::max(2, lines + 1));
}

void LotChallanEntryForm::ShownLines()
{
    // Comes after the cells are filled, since the totals are worked out from them.
    FillTheRowNo();
    GridTotals();
    lines_->HideBox();
}

void LotChallanEntryForm::HoldDocument()
{
    // From here until the release, checking and writing use this one reading of the form, so what
    // is stored is what passed the rules.
    held_ = Challan();
}

void LotChallanEntryForm::ReleaseDocument()
{
    held_.reset();
}

LotChallan& LotChallanEntryForm::HeldOrMade(std::unique_ptr<LotChallan>& made) const
{
    // Without a held document a fresh one is made, and the caller's pointer owns it. The reference
    // returned is valid only as long as that pointer, or held_, keeps its challan.
    if (held_)
        return *held_;
    made = Challan();
    return *made;
}

QStringList LotChallanEntryForm::CheckRules()
{
    std::unique_ptr<LotChallan> made;
    return HeldOrMade(made).CheckRules(CompanyDb());
}

Value LotChallanEntryForm::WriteNew(const Database& db)
{
    std::unique_ptr<LotChallan> made;
    LotChallan& c = HeldOrMade(made);
    const Value key(c.WriteNew(db));
    // Taken over once the write has succeeded, so the new challan can be updated or deleted
    // without being loaded again.
    shown_ = c.Stored;
    return key;
}

void LotChallanEntryForm::WriteUpdate(const Database& db, const Value& key)
{
    std::unique_ptr<LotChallan> made;
    LotChallan& c = HeldOrMade(made);
    // A challan read from the boxes has no stamp, so the one from the last load or write is handed
    // in for the comparison. The stamp of the rewritten rows then replaces it, which lets a second
    // update on the same screen pass.
    c.Stored = shown_;
    c.WriteUpdate(db, key.ToInt());
    shown_ = c.Stored;
}

void LotChallanEntryForm::WriteDelete(const Database& db, const Value& key)
{
    // Needs the serial and the stamp but not the boxes, so unsaved edits on screen play no part in
    // a delete.
    LotChallan::WriteDelete(db, setup_.Where, key.ToInt(), shown_);
}

QWidget* LotChallanEntryForm::FirstField()
{
    return txtChallanNo;
}

void LotChallanEntryForm::ShowReports()
{
    // The register's entry reports, when it has them and the program has that window.
    ShowChildByName(setup_.ReportWindow);
}

bool LotChallanEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == dtChallanDt->Editor() && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return and the keypad's Enter are different keys in Qt, so both are tested.
            // Returning true ends the key press here, before the date editor gets it.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                FieldOrder::FocusIfAble(cmdGetPartyName);
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}
