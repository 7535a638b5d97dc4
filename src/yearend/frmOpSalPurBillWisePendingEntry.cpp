/*
 * Enters the bills of one party that were pending at the opening, for the book named in the
 * program state. ApplyBook puts the book's type into txtType, and the documents are listed, loaded
 * and deleted by that type together with a serial, so the type has to be set before the protocol
 * opens. FromWindow copies boxes and grid into an OpeningBills for totals, checks and saves, and
 * ShowRecord fills them from a stored one. shown_ carries the stamp of the stored rows between a
 * load or write and the next change.
 */
#include "yearend/frmOpSalPurBillWisePendingEntry.h"
#include "common/NumberText.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using P = MasterFormProtocol;
using OpSalPurBillWisePendingEntryCol = GridEntryEditor::Column;

// The party and search kinds are shown by buttons, while the agent kind is given to the grid
// column, whose editor works with the lookup. Each has its return in RegisterLookups under the
// same constant.
const QString PartyKind = QStringLiteral("OpSalPurBillWisePenPartyName");
const QString AgentKind = QStringLiteral("OpSalPurBillWisePenAgentName");
const QString SearchKind = QStringLiteral("OpSalPurBillWisePenSearch");

const Database& OpSalPurBillWisePendingEntryDb()
{
    return State().CompanyConnection;
}

} // namespace

frmOpSalPurBillWisePendingEntry::frmOpSalPurBillWisePendingEntry()
{
    setObjectName(QStringLiteral("frmOpSalPurBillWisePendingEntry"));
    setWindowTitle(QStringLiteral("Opening - Sale / Purchase Bill Wise Pending Entry"));
    lblTitle = TitleLabel(this, windowTitle());
    txtSrNo = Named(new QLineEdit(this), "txtSrNo");
    txtType = Named(new QLineEdit(this), "txtType");
    txtPartyCode = Named(new QLineEdit(this), "txtPartyCode");
    txtPartyName = Named(new QLineEdit(this), "txtPartyName");
    txtRemarks = Named(new QLineEdit(this), "txtRemarks");
    txtTotPartyAmt = Named(new QLineEdit(this), "txtTotPartyAmt");
    txtTotRecPayAmt = Named(new QLineEdit(this), "txtTotRecPayAmt");
    // The type comes from ApplyBook, the serial from the protocol or a loaded document, the party
    // from its lookup and the totals from GridTotals, so none of them is typed.
    for (QLineEdit* e : { txtSrNo, txtType, txtPartyCode, txtPartyName, txtTotPartyAmt, txtTotRecPayAmt })
        ShowOnly(e);
    txtPartyCode->hide();
    for (QLineEdit* e : { txtTotPartyAmt, txtTotRecPayAmt })
        e->setAlignment(Qt::AlignRight);
    cmdGetPartyName = EnterButton(this, QStringLiteral("..."), "cmdGetPartyName");
    cmdGetPartyName->setFixedWidth(32);
    MSHFlexGrid1 = Named(new FlexGrid(this), "MSHFlexGrid1");
    txtGridTextBox = Named(new QLineEdit(this), "txtGridTextBox");

    editor_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, OpeningBills::Title, ColAgentName);
    // Kinds are matched by position with the columns of LineGrid, so both lists and the column
    // constants change together. The agent code has no width of its own and is filled along with
    // the name when an agent is chosen.
    editor_->SetColumns(LineGrid(),
        {
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::RowNo },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Code, {}, 2, false, true, Qt::AlignRight },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Lookup, AgentKind, 2, false, true },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Text },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Date },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Date },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Numeric },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Date },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Numeric },
            { {}, 0, OpSalPurBillWisePendingEntryCol::Kind::Text },
        });
    editor_->FitHeadings(ColRemarks);
    editor_->Totals = [this] { GridTotals(); };
    editor_->RowRules
        = [this](int row, QStringList& messages) { messages << FromWindow().LineMessages(size_t(row - 1)); };
    // The bill number check gets the whole document and the database, since a number can repeat in
    // another line as well as in what is stored.
    editor_->GridRules = [this](QStringList& messages) {
        messages << FromWindow().BillNoMessages(OpSalPurBillWisePendingEntryDb(), editor_->CurrentLine());
    };
    editor_->AfterLastLine = [this] { protocol_->FocusSaveOrUpdate(); };

    P::Options o;
    o.Title = OpeningBills::Title;
    protocol_ = new P(this, this, P::Variant::KeyList, o);
    auto defs = P::DefaultButtons();
    defs[P::Reports].Action = [] {}; // no report of its own
    defs[P::Search].Action = [] { Lookup::Show(SearchKind); };
    // The party name can't be typed, so a new document starts at the button that picks it.
    defs[P::New].Action = [this] {
        protocol_->AddRecord();
        FieldOrder::FocusIfAble(cmdGetPartyName);
    };
    defs[P::Save].Action = [this] {
        protocol_->SaveRecord();
        FieldOrder::FocusIfAble(protocol_->cmd[P::New]);
    };
    auto* buttons = new QWidget(this);
    protocol_->CreateButtons(buttons, defs);
    // After every button of the protocol but Search the line editor is put away.
    editor_->HideOnButtons(*protocol_, P::Search);
    // Messages find their field by wording, so these texts have to stay the same as those returned
    // by the rules of OpeningBills.
    protocol_->NameFields({ { QStringLiteral("Party Not Entered..."), cmdGetPartyName },
        { QStringLiteral("This Party Has Already Been Entered..."), cmdGetPartyName } });
    // A zero balance leads to the bill amount, the same cell as a missing bill amount.
    protocol_->NameCells(editor_,
        { { QStringLiteral("Transactions Not Entered..."), ColBillNo },
            { QStringLiteral("Bill No. Not Entered..."), ColBillNo },
            { QStringLiteral("This Bill No. Already Exists"), ColBillNo },
            { QStringLiteral("Bill Date Not Entered..."), ColBillDate },
            { QStringLiteral("Due Date"), ColDueDate },
            { QStringLiteral("Bill Amount Not Entered..."), ColBillAmt },
            { QStringLiteral("Balance Amount Is Zero..."), ColBillAmt } });
    Connect(cmdGetPartyName, &QPushButton::clicked, this, [] { Lookup::Show(PartyKind); });

    BuildLayout(buttons);
    FieldOrder& keys = protocol_->Keyboard();
    keys.SetOrder({ txtRemarks });
    // Enter in the remarks goes into the lines at the agent name. A grid row of 0 is raised to 1,
    // the first line below the headings.
    keys.SetEnterStep(
        txtRemarks, [this] { editor_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColAgentName); });
    setTabOrder(cmdGetPartyName, txtRemarks);
    setTabOrder(txtRemarks, MSHFlexGrid1);
    RegisterLookups();
    // Has to come before Open: ReadKeys asks for the serials of the type in txtType, which is
    // still empty until this call.
    ApplyBook();
    protocol_->AskBeforeClosing();
    protocol_->Open();
}

// Party name and remarks span columns 1 to 4, and column 4 alone stretches, so those two grow with
// the window while the serial and type boxes keep their fixed widths. The protocol's buttons must
// have been created before.
void frmOpSalPurBillWisePendingEntry::BuildLayout(QWidget* buttons)
{
    auto* header = new QGridLayout;
    auto label = [&](const char* text, int row, int col) {
        header->addWidget(new QLabel(QString::fromLatin1(text), this), row, col, Qt::AlignRight);
    };
    label("Serial Number :", 0, 0);
    header->addWidget(txtSrNo, 0, 1);
    label("Type :", 0, 2);
    header->addWidget(txtType, 0, 3);
    label("Party Name :", 1, 0);
    auto* party = new QHBoxLayout;
    party->addWidget(txtPartyName, 1);
    party->addWidget(cmdGetPartyName);
    header->addLayout(party, 1, 1, 1, 4);
    label("Remarks :", 2, 0);
    header->addWidget(txtRemarks, 2, 1, 1, 4);
    txtSrNo->setFixedWidth(Twips(1200));
    txtType->setFixedWidth(Twips(1600));
    header->setColumnStretch(4, 1);

    auto* frame = LinesFrame(
        this, QStringLiteral("Bill Details"), MSHFlexGrid1, { txtTotPartyAmt, txtTotRecPayAmt }, Twips(1500));
    MSHFlexGrid1->setMinimumSize(Twips(13400), Twips(3600));

    LayOutEntryButtons(buttons, *protocol_, nullptr);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblTitle);
    page->addLayout(header);
    page->addWidget(frame, 1);
    page->addWidget(buttons);
}

void frmOpSalPurBillWisePendingEntry::RegisterLookups()
{
    // The line a choice is meant for: the grid's current row, or 1 when the grid stands on its
    // heading row. It is worked out when the choice arrives and not when the return is registered.
    auto line = [this] { return std::max(MSHFlexGrid1->Row(), 1); };
    Lookup::RegisterReturn(
        PartyKind,
        [this, line](const Lookup::Choice& c) {
            // A choice without a code leaves the party already shown.
            if (c.Code.trimmed().isEmpty())
                return;
            txtPartyCode->setText(c.Code.trimmed());
            txtPartyName->setText(c.Name);
            // The remarks are the next box of the header: what is typed for them goes there, and
            // Enter there goes on into the lines.
            if (!FieldOrder::FocusIfAble(txtRemarks))
                editor_->BeginAt(line(), ColAgentName);
        },
        this);
    Lookup::RegisterReturn(
        AgentKind,
        [this, line](const Lookup::Choice& c) {
            // The editor is put on the agent cell first, because the choice is taken into the cell
            // being edited and the focus has been away in the lookup.
            editor_->BeginAt(line(), ColAgentName);
            editor_->TakeLookup(c.Code.trimmed(), c.Name);
        },
        this);
    // Enter on the empty filter: no agent, on to the bill number.
    Lookup::RegisterSkip(
        AgentKind, [this, line] { editor_->BeginAt(line(), ColBillNo); }, this);
    Lookup::RegisterReturn(
        SearchKind, [this](const Lookup::Choice& c) { FindRecordSearch(c.Code); }, this);
}

// Takes type and caption from the book in the program state. A book that BookOf doesn't know gives
// an empty type, and the window then keeps the type and titles it has.
void frmOpSalPurBillWisePendingEntry::ApplyBook()
{
    const OpeningBills::Book book = OpeningBills::BookOf(State().Params.OpeningBillBook);
    if (book.Type.isEmpty())
        return;
    setWindowTitle(book.Caption);
    lblTitle->setText(book.Caption);
    txtType->setText(book.Type);
}

// The book is applied again whenever the window is shown, so type and titles follow a change made
// in the program state since the constructor ran. It comes before the base call, so the window
// appears with the right title.
void frmOpSalPurBillWisePendingEntry::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        ApplyBook();
        QWidget::showEvent(event);
    });
}

// Takes the party code chosen in the search and shows that party's document. The code is first
// turned into a serial within the current type, because the protocol loads by serial; a party
// without a document gets a message and the window stays as it was.
void frmOpSalPurBillWisePendingEntry::FindRecordSearch(const QString& tag)
{
    GuardUi(OpeningBills::Title, [&] {
        // An empty choice closes the window itself and not just the search.
        if (tag.trimmed().isEmpty()) {
            FrameOf(this)->close();
            return;
        }
        const auto srNo = OpeningBills::SerialOfParty(OpSalPurBillWisePendingEntryDb(), txtType->text(), tag);
        if (!srNo) {
            MsgBox(QStringLiteral("This Party Does Not Exists..."), MsgButtons::Ok, MsgIcon::Information,
                OpeningBills::Title);
            return;
        }
        // The key goes into its box first, since LoadRecord is given no key and has to find it
        // there.
        SetKeyBox(Value(*srNo));
        protocol_->LoadRecord();
    });
    // Stands after the guarded block, so it runs for the early returns as well: they leave the
    // lambda, not this method.
    State().Params.LookupKind.clear();
}

// Sums the grid afresh through FromWindow, so it can be called after any change of the lines and
// after a load.
void frmOpSalPurBillWisePendingEntry::GridTotals()
{
    const OpeningBills d = FromWindow();
    txtTotPartyAmt->setText(d.TotalBillAmt().Format(2));
    txtTotRecPayAmt->setText(d.TotalRecPayAmt().Format(2));
}

// Copies the window unchecked and leaves Stored empty; WriteUpdate adds the stamp.
OpeningBills frmOpSalPurBillWisePendingEntry::FromWindow() const
{
    OpeningBills d;
    d.SrNo = CodeNumber(txtSrNo->text());
    d.Type = txtType->text();
    d.PartyCode = txtPartyCode->text();
    d.PartyName = txtPartyName->text();
    d.Remarks = txtRemarks->text();
    // Starts below the heading row and keeps blank rows, so the line for grid row r stays at r -
    // 1.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        d.Lines.push_back(LineGrid().Read([&](int c) { return MSHFlexGrid1->TextMatrix(r, c); }));
    return d;
}

// Used to read lines from cells and to make cells from lines, so a field is tied to its column
// here alone. The order has to follow the column constants, and the row number column has no
// field.
const LineTable<OpeningBills::Line>& frmOpSalPurBillWisePendingEntry::LineGrid()
{
    using L = OpeningBills::Line;
    // The cells stay texts: the document's rules read the dates and amounts.
    static const LineTable<L> table({
        { QString(), 500 },
        { QStringLiteral("Agent Code"), 0, true, &L::AgentCode },
        { QStringLiteral("Agent Name"), 1500, false, &L::AgentName },
        { QStringLiteral("Bill No."), 1150, false, &L::BillNo },
        { QStringLiteral("BillDate"), 1300, false, &L::BillDate },
        { QStringLiteral("DueDate"), 1300, false, &L::DueDate },
        { QStringLiteral("BillAmt"), 1100, true, &L::BillAmt },
        { QStringLiteral("RecPayDate"), 1300, false, &L::RecPayDate },
        { QStringLiteral("RecPayAmt"), 1100, true, &L::RecPayAmt },
        { QStringLiteral("Remarks"), 1000, false, &L::Remarks },
    });
    return table;
}

// Limited to the type in txtType, so moving through the documents stays within one book.
std::vector<Value> frmOpSalPurBillWisePendingEntry::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : OpeningBills::Serials(OpSalPurBillWisePendingEntryDb(), txtType->text()))
        keys.emplace_back(s);
    return keys;
}

// txtType is left out on purpose: it belongs to the window's book and not to the document, and the
// next read or save still needs it.
void frmOpSalPurBillWisePendingEntry::ClearForNew()
{
    for (QLineEdit* e : { txtSrNo, txtPartyCode, txtPartyName, txtRemarks, txtTotPartyAmt, txtTotRecPayAmt })
        e->clear();
    // The stamp of the document shown before must not be carried into a new one.
    shown_ = {};
    editor_->NewDocument();
    editor_->HideBox();
}

void frmOpSalPurBillWisePendingEntry::ShowRecord(const Value& key)
{
    const auto d = OpeningBills::Load(OpSalPurBillWisePendingEntryDb(), txtType->text(), key.ToInt());
    // A document that can't be loaded leaves the window and its stamp as they were.
    if (!d)
        return;
    shown_ = d->Stored;
    editor_->HideBox();
    txtSrNo->setText(QString::number(d->SrNo));
    txtPartyCode->setText(d->PartyCode);
    txtPartyName->setText(d->PartyName);
    txtRemarks->setText(d->Remarks);
    std::vector<QStringList> lines;
    // Takes a copy of the line, because the loaded document is const and the agent code may be
    // blanked for display.
    for (OpeningBills::Line l : d->Lines) {
        // A skipped agent is stored as 0 and shown empty.
        if (l.AgentCode.trimmed() == QStringLiteral("0"))
            l.AgentCode.clear();
        // Drops the row number that Cells puts first, so the texts begin at the agent code, the
        // column named to ShowLines.
        lines.push_back(LineGrid().Cells(l).mid(ColAgentCode));
    }
    editor_->ShowLines(lines, ColAgentCode, ColAgentName);
    GridTotals();
}

QString frmOpSalPurBillWisePendingEntry::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmOpSalPurBillWisePendingEntry::SetKeyBox(const Value& key)
{
    txtSrNo->setText(KeyText(key));
}

// Returns the messages of one stage: a bad line together with a missing party gives the line's
// messages alone, and the party is reported once the lines pass. An empty list lets the save go
// on.
QStringList frmOpSalPurBillWisePendingEntry::CheckRules()
{
    const OpeningBills d = FromWindow();
    // The lines first; the document's own rules only once they pass.
    const QStringList lines = d.GridMessages(OpSalPurBillWisePendingEntryDb(), editor_->CurrentLine());
    return lines.isEmpty() ? d.HeaderMessages(OpSalPurBillWisePendingEntryDb()) : lines;
}

// The new serial becomes the key, and the stamp of the rows just written lets an update follow
// without loading the document again.
Value frmOpSalPurBillWisePendingEntry::WriteNew(const Database& db)
{
    OpeningBills d = FromWindow();
    const Value key(d.SaveNew(db, editor_->CurrentLine()));
    shown_ = d.Stored;
    return key;
}

// The stamp goes in before Rewrite, because FromWindow leaves it empty, and the new one is taken
// only after Rewrite has returned. An exception there leaves shown_ as it was.
void frmOpSalPurBillWisePendingEntry::WriteUpdate(const Database& db, const Value& key)
{
    OpeningBills d = FromWindow();
    d.Stored = shown_;
    d.Rewrite(db, key.ToInt(), editor_->CurrentLine());
    shown_ = d.Stored;
}

// Needs the type beside the serial, as loading does; the lines in the window aren't read.
void frmOpSalPurBillWisePendingEntry::WriteDelete(const Database& db, const Value& key)
{
    OpeningBills::Delete(db, txtType->text(), key.ToInt(), shown_);
}

QStringList frmOpSalPurBillWisePendingEntry::FailedGuards(const Value& key)
{
    // A bill with receipts or payments recorded against it keeps its document.
    return OpeningBills::DeleteMessages(OpSalPurBillWisePendingEntryDb(), txtType->text(), key.ToInt());
}

// The party name box is show-only, so entry begins at the button that opens its lookup.
QWidget* frmOpSalPurBillWisePendingEntry::FirstField()
{
    return cmdGetPartyName;
}
