#include "lotregister/frmDygIIFmt1LotRegisterInEntry.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/NumberText.h"
#include "db/ProgramState.h"
#include "lotregister/LotRules.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QCloseEvent>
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

namespace {

const QString Caption = QStringLiteral("Lot Register (In) Entry");
const QString PartyKind = QStringLiteral("DygIIFmt1LotInEntryPartyName");
const QString ItemKind = QStringLiteral("DygIIFmt1LotInEntryItemName");
const QString ReportWindow = QStringLiteral("frmDygIIFmt1LotRegisterInEntryReport");

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Filled by the window or the lookup dialog, never typed.
void ShowOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window).lighter(104));
    box->setPalette(p);
}

const Database& Db()
{
    return State().CompanyConnection;
}

} // namespace

frmDygIIFmt1LotRegisterInEntry::frmDygIIFmt1LotRegisterInEntry()
{
    setObjectName(QStringLiteral("frmDygIIFmt1LotRegisterInEntry"));
    setWindowTitle(Caption);

    txtSrNo = Box(this, "txtSrNo");
    ShowOnly(txtSrNo);
    txtChallanNo = Box(this, "txtChallanNo");
    dtChallanDt = new DatePicker(this);
    dtChallanDt->setObjectName(QStringLiteral("dtChallanDt"));
    txtPartyCode = Box(this, "txtPartyCode");
    ShowOnly(txtPartyCode);
    txtPartyName = Box(this, "txtPartyName");
    ShowOnly(txtPartyName);
    cmdGetPartyName = new QPushButton(QStringLiteral("..."), this);
    cmdGetPartyName->setObjectName(QStringLiteral("cmdGetPartyName"));
    cmdGetPartyName->setAutoDefault(true);
    txtRemarks = Box(this, "txtRemarks");
    auto* fraLines = new QGroupBox(QStringLiteral("Transaction Details"), this);
    MSHFlexGrid1 = new FlexGrid(fraLines);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    txtGridTextBox = Box(this, "txtGridTextBox");
    txtTotTakas = Box(this, "txtTotTakas");
    txtTotMtrs = Box(this, "txtTotMtrs");
    txtTotAmt = Box(this, "txtTotAmt");
    txtLotPaltiNo = Box(this, "txtLotPaltiNo");
    for (QLineEdit* b : { txtTotTakas, txtTotMtrs, txtTotAmt, txtLotPaltiNo }) {
        ShowOnly(b);
        b->setAlignment(Qt::AlignRight);
    }

    MasterFormProtocol::Options o;
    o.Title = LotInChallan::Title;
    o.Confirm = QStringLiteral("Are You Sure?");
    o.FirstRecord = QStringLiteral("You are already on the first record...");
    o.LastRecord = QStringLiteral("You are already on the last record...");
    o.GatherGuardMessages = true;
    o.GuardsBeforeConfirm = true;
    protocol_ = new MasterFormProtocol(this, this, MasterFormProtocol::Variant::KeyList, o);
    auto buttons = MasterFormProtocol::DefaultButtons();
    buttons[MasterFormProtocol::Search].Action = [this] { ShowReports(); };
    auto* buttonBox = new QWidget(this);
    protocol_->CreateButtons(buttonBox, buttons);

    using Col = GridEntryEditor::Column;
    using K = Col::Kind;
    lines_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, LotInChallan::Title, ColItemName);
    lines_->SetColumns({
        { QString(), 400, K::RowNo },
        { QStringLiteral("Code"), 0, K::Code },
        { QStringLiteral("Item Name"), 1700, K::Lookup, ItemKind },
        { QStringLiteral("Lot No."), 1050, K::Text },
        { QStringLiteral("Cut"), 1050, K::Numeric },
        { QStringLiteral("Pics"), 1050, K::Numeric, {}, 2, true },
        { QStringLiteral("DesignNo"), 1050, K::Text },
        { QStringLiteral("Rate"), 1050, K::Numeric },
        { QStringLiteral("Amount"), 1050, K::Numeric },
        { QStringLiteral("LotPaltiNo"), 0, K::Computed },
        { QStringLiteral("Remarks"), 1350, K::Text },
    });
    lines_->Totals = [this] {
        const LotInChallan::Totals t = Document().ComputeTotals();
        txtTotTakas->setText(t.Cut);
        txtTotMtrs->setText(t.Pics);
        txtTotAmt->setText(t.Amount);
    };
    lines_->GridRules = [this](QStringList& messages) { messages << Document().GridMessages(Db()); };
    lines_->RowDeleteGuard = [this](int row, QString& message) {
        message
            = LotRules(Db()).RowDeleteGuard(Cell(row, ColLotNo), LotRules::PaltiOf(Cell(row, ColLotPaltiNo)));
        return message.isEmpty();
    };
    lines_->Recompute = [this](int row) {
        // Pics and Rate work the amount out again; a typed amount stands until then.
        const int c = MSHFlexGrid1->Col();
        if (c == ColPics || c == ColRate)
            MSHFlexGrid1->SetTextMatrix(
                row, ColAmount, LotInChallan::LineAmount(Cell(row, ColPics), Cell(row, ColRate)));
    };
    lines_->EnterStep = [this](int column) { return EnterStep(column); };
    lines_->CarryOver = [this](int from, int to) {
        txtLotPaltiNo->clear();
        for (int c : { int(ColItemCode), int(ColItemName), int(ColDesignNo) })
            MSHFlexGrid1->SetTextMatrix(to, c, Cell(from, c));
        MSHFlexGrid1->SetTextMatrix(to, ColLotNo, LotInChallan::NextLotNo(Cell(from, ColLotNo)));
        MSHFlexGrid1->SetTextMatrix(
            to, ColRate, LeadingNumber(Cell(from, ColRate)).ToFixed(2, Rounding::Mode::HalfAwayFromZero));
    };
    lines_->AfterLastLine = [this] {
        txtLotPaltiNo->clear();
        if (!FieldOrder::FocusIfAble(protocol_->cmd[MasterFormProtocol::Save]))
            FieldOrder::FocusIfAble(protocol_->cmd[MasterFormProtocol::Update]);
    };
    connect(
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
    auto* actions = new QGridLayout;
    int at = 0;
    for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh, P::Reports, P::Search })
        actions->addWidget(protocol_->cmd[size_t(i)], at / 4, at % 4), ++at;
    actions->addWidget(protocol_->cmdExit, 1, 3);
    auto* buttonRow = new QHBoxLayout(buttonBox);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addLayout(actions, 1);
    buttonRow->addWidget(fraPreview);

    auto* page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(fraLines, 1);
    page->addLayout(totals);
    page->addWidget(buttonBox);

    // Enter: challan number, date, the party button (which Enter presses).
    protocol_->Keyboard().SetEnterStep(
        txtChallanNo, [this] { FieldOrder::FocusIfAble(dtChallanDt->Editor()); });
    protocol_->Keyboard().Highlight(cmdGetPartyName);
    dtChallanDt->Editor()->installEventFilter(this);
    setTabOrder(txtChallanNo, dtChallanDt->Editor());
    setTabOrder(dtChallanDt->Editor(), cmdGetPartyName);
    setTabOrder(cmdGetPartyName, txtRemarks);

    connect(cmdGetPartyName, &QPushButton::clicked, this,
        [this] { GuardUi(LotInChallan::Title, [] { Lookup::Show(PartyKind); }); });
    Lookup::RegisterReturn(
        PartyKind, [this](const Lookup::Choice& c) { PartyChosen(c); }, this);
    Lookup::RegisterReturn(
        ItemKind, [this](const Lookup::Choice& c) { ItemChosen(c); }, this);
    Lookup::RegisterSkip(
        ItemKind, [this] { ItemSkipped(); }, this);

    protocol_->Open();
}

QString frmDygIIFmt1LotRegisterInEntry::Cell(int row, int column) const
{
    return MSHFlexGrid1->TextMatrix(row, column);
}

LotInChallan frmDygIIFmt1LotRegisterInEntry::Document() const
{
    LotInChallan c;
    c.SrNo = txtSrNo->text().trimmed();
    c.ChallanNo = txtChallanNo->text();
    c.ChallanDate = dtChallanDt->Value();
    c.PartyCode = txtPartyCode->text();
    c.PartyName = txtPartyName->text();
    c.Remarks = txtRemarks->text();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        c.Lines.push_back({ Cell(r, ColItemCode), Cell(r, ColItemName), Cell(r, ColLotNo), Cell(r, ColCut),
            Cell(r, ColPics), Cell(r, ColDesignNo), Cell(r, ColRate), Cell(r, ColAmount),
            Cell(r, ColLotPaltiNo), Cell(r, ColRemarks) });
    return c;
}

bool frmDygIIFmt1LotRegisterInEntry::EnterStep(int column)
{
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

void frmDygIIFmt1LotRegisterInEntry::LotNoEntered()
{
    const int r = MSHFlexGrid1->Row();
    const QString held = Cell(r, ColLotNo);
    const int palti = LotRules::PaltiOf(Cell(r, ColLotPaltiNo));
    if (!held.trimmed().isEmpty() && palti != 0) {
        const QString refusal = LotRules(Db()).ChangeGuard(held, palti);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, LotInChallan::Title);
            txtGridTextBox->setText(held);
            return;
        }
    }
    lines_->MoveTextBoxToNextCol();
    AssignLotPaltiNo(r);
}

void frmDygIIFmt1LotRegisterInEntry::AssignLotPaltiNo(int row)
{
    const LotRules::Palti p = LotRules(Db()).AssignLotPaltiNo(Cell(row, ColLotNo));
    using O = LotRules::Palti::Outcome;
    if (p.Result == O::First || p.Result == O::Next) {
        MSHFlexGrid1->SetTextMatrix(row, ColLotPaltiNo, QString::number(p.Number));
    } else if (p.Result == O::InUse) {
        MsgBox(LotRules::InUse, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Lot No."));
        lines_->BeginAt(row, ColLotNo);
    }
    txtLotPaltiNo->setText(Cell(row, ColLotPaltiNo));
}

void frmDygIIFmt1LotRegisterInEntry::AmountEntered()
{
    // An amount typed over Pics x Rate is stored as typed.
    QString text = txtGridTextBox->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (!IsNumericText(text)) {
        MsgBox(QStringLiteral("Please Enter A Numeric Value..."), MsgButtons::Ok, MsgIcon::Information);
        txtGridTextBox->clear();
        return;
    }
    txtGridTextBox->setText(text);
    lines_->MoveTextBoxToNextCol();
    GridTotals();
}

void frmDygIIFmt1LotRegisterInEntry::ShowPalti()
{
    txtLotPaltiNo->setText(MSHFlexGrid1->Row() >= 1 ? Cell(MSHFlexGrid1->Row(), ColLotPaltiNo) : QString());
}

void frmDygIIFmt1LotRegisterInEntry::PartyChosen(const Lookup::Choice& choice)
{
    txtPartyCode->setText(choice.Code);
    txtPartyName->setText(choice.Name);
    txtGridTextBox->clear();
    lines_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColItemName);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void frmDygIIFmt1LotRegisterInEntry::ItemChosen(const Lookup::Choice& choice)
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    if (r == 1) {
        // Line 1 takes the lot number after the latest challan's, unless its round has gone out
        // already: that lot number stays with the dispatch lines that name it.
        const QString held = Cell(r, ColLotNo);
        const int palti = LotRules::PaltiOf(Cell(r, ColLotPaltiNo));
        const bool dispatched
            = !held.trimmed().isEmpty() && palti != 0 && LotRules(Db()).IsDispatched(held, palti);
        if (!dispatched)
            MSHFlexGrid1->SetTextMatrix(r, ColLotNo, LotInChallan::ProposedLotNo(Db()));
    }
    lines_->BeginAt(r, ColItemName);
    lines_->TakeLookup(choice.Code, choice.Name);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

void frmDygIIFmt1LotRegisterInEntry::ItemSkipped()
{
    const int r = std::max(MSHFlexGrid1->Row(), 1);
    if (Cell(r, ColItemName).isEmpty())
        return;
    txtGridTextBox->clear();
    lines_->BeginAt(r, ColLotNo);
    FieldOrder::FocusIfAble(txtGridTextBox);
}

// The shared members.

void frmDygIIFmt1LotRegisterInEntry::AddRecord()
{
    protocol_->AddRecord();
}

void frmDygIIFmt1LotRegisterInEntry::SaveRecord()
{
    protocol_->SaveRecord();
}

void frmDygIIFmt1LotRegisterInEntry::UpdateRecord()
{
    protocol_->UpdateRecord();
}

void frmDygIIFmt1LotRegisterInEntry::DeleteRecord()
{
    protocol_->DeleteRecord();
}

bool frmDygIIFmt1LotRegisterInEntry::ValidateRecord()
{
    return protocol_->ValidateRecord();
}

bool frmDygIIFmt1LotRegisterInEntry::ValidateGrid()
{
    return lines_->ValidateGrid();
}

bool frmDygIIFmt1LotRegisterInEntry::VerifyTable()
{
    return protocol_->VerifyTable();
}

void frmDygIIFmt1LotRegisterInEntry::LoadRecord()
{
    protocol_->LoadRecord();
}

void frmDygIIFmt1LotRegisterInEntry::NavigateRecordSet()
{
    protocol_->NavigateRecordSet();
}

QString frmDygIIFmt1LotRegisterInEntry::ConfirmNotSaved()
{
    return protocol_->ConfirmNotSaved();
}

void frmDygIIFmt1LotRegisterInEntry::GridTotals()
{
    lines_->GridTotals();
}

void frmDygIIFmt1LotRegisterInEntry::ClearGrid()
{
    lines_->ClearGrid();
}

void frmDygIIFmt1LotRegisterInEntry::FillTheRowNo()
{
    lines_->FillTheRowNo();
}

void frmDygIIFmt1LotRegisterInEntry::MoveGridTextBox()
{
    lines_->MoveGridTextBox();
}

void frmDygIIFmt1LotRegisterInEntry::MoveTextBoxToNextCol()
{
    lines_->MoveTextBoxToNextCol();
}

bool frmDygIIFmt1LotRegisterInEntry::HasUnsavedInput() const
{
    if (!protocol_->IsNewEntry())
        return false;
    if (!txtChallanNo->text().trimmed().isEmpty() || !txtPartyName->text().isEmpty()
        || !txtRemarks->text().trimmed().isEmpty())
        return true;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        for (int c = ColItemCode; c < MSHFlexGrid1->Cols(); ++c)
            if (!Cell(r, c).trimmed().isEmpty())
                return true;
    return false;
}

void frmDygIIFmt1LotRegisterInEntry::FindRecordFromOnLine(const QString& serial)
{
    GuardUi(LotInChallan::Title, [&] {
        const QString s = serial.trimmed();
        if (s.isEmpty()) {
            FrameOf(this)->close();
            return;
        }
        bool ok = false;
        const qlonglong srNo = s.toLongLong(&ok);
        if (!ok || !LotInChallan::Exists(Db(), srNo)) {
            MsgBox(QStringLiteral("This SrNo. Does Not Exists..."), MsgButtons::Ok, MsgIcon::Information,
                LotInChallan::Title);
            return;
        }
        // A challan being entered is not dropped without the question.
        if (HasUnsavedInput() && ConfirmNotSaved() != QStringLiteral("YES"))
            return;
        txtSrNo->setText(QString::number(srNo));
        protocol_->LoadRecord();
    });
}

// MasterFormHost

std::vector<Value> frmDygIIFmt1LotRegisterInEntry::ReadKeys()
{
    return LotInChallan::Serials(Db());
}

void frmDygIIFmt1LotRegisterInEntry::ClearForNew()
{
    for (QLineEdit* b : { txtSrNo, txtChallanNo, txtPartyCode, txtPartyName, txtRemarks, txtTotTakas,
             txtTotMtrs, txtTotAmt, txtLotPaltiNo })
        b->clear();
    dtChallanDt->SetValue(Clock::Today());
    lines_->NewDocument();
}

void frmDygIIFmt1LotRegisterInEntry::ShowRecord(const Value& key)
{
    const auto challan = LotInChallan::Load(Db(), key.ToInt());
    if (!challan)
        return;
    txtSrNo->setText(challan->SrNo);
    txtChallanNo->setText(challan->ChallanNo);
    dtChallanDt->SetValue(challan->ChallanDate);
    txtPartyCode->setText(challan->PartyCode);
    txtPartyName->setText(challan->PartyName);
    txtRemarks->setText(challan->Remarks);
    txtLotPaltiNo->clear();
    lines_->ClearGrid();
    MSHFlexGrid1->SetRows(std::max<int>(2, int(challan->Lines.size()) + 1));
    int r = 0;
    for (const LotInChallan::Line& l : challan->Lines) {
        ++r;
        const QString cells[] = { QString(), l.ItemCode, l.ItemName, l.LotNo, l.Cut, l.Pics, l.DesignNo,
            l.Rate, l.Amount, l.LotPaltiNo, l.Remarks };
        for (int c = 1; c < int(std::size(cells)); ++c)
            MSHFlexGrid1->SetTextMatrix(r, c, cells[c]);
    }
    FillTheRowNo();
    GridTotals();
    lines_->HideBox();
}

QString frmDygIIFmt1LotRegisterInEntry::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmDygIIFmt1LotRegisterInEntry::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

QStringList frmDygIIFmt1LotRegisterInEntry::CheckRules()
{
    return Document().CheckRules(Db());
}

Value frmDygIIFmt1LotRegisterInEntry::WriteNew(const Database& db)
{
    LotInChallan c = Document();
    return Value(c.WriteNew(db));
}

void frmDygIIFmt1LotRegisterInEntry::WriteUpdate(const Database& db, const Value& key)
{
    Document().WriteUpdate(db, key.ToInt());
}

void frmDygIIFmt1LotRegisterInEntry::WriteDelete(const Database& db, const Value& key)
{
    LotInChallan::WriteDelete(db, key.ToInt());
}

QStringList frmDygIIFmt1LotRegisterInEntry::FailedGuards(const Value& key)
{
    const QString guard = LotInChallan::DeleteGuard(Db(), key.ToInt());
    return guard.isEmpty() ? QStringList() : QStringList { guard };
}

void frmDygIIFmt1LotRegisterInEntry::AfterUpdate()
{
    // The challan as it now stands: lines numbered again, amounts as stored.
    ShowRecord(protocol_->CurrentKey().IsNull() ? Value(txtSrNo->text().trimmed()) : protocol_->CurrentKey());
}

QWidget* frmDygIIFmt1LotRegisterInEntry::FirstField()
{
    return txtChallanNo;
}

void frmDygIIFmt1LotRegisterInEntry::ShowReports()
{
    // The lot register in entry reports, when the program has that window.
    if (!Forms::HasFactory(ReportWindow))
        return;
    QWidget* w = Forms::GetByName(ReportWindow);
    ShowChild(w);
    CentreInMainWindow(w);
}

void frmDygIIFmt1LotRegisterInEntry::closeEvent(QCloseEvent* event)
{
    if (!protocol_->CanClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool frmDygIIFmt1LotRegisterInEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dtChallanDt->Editor() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FieldOrder::FocusIfAble(cmdGetPartyName);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
