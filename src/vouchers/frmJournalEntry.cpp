/*
 * Runs the journal voucher window: a main account with its amount on one side, and grid lines that
 * take the amounts on the opposite side. The constructor builds the fields, hands the grid to the
 * line editor and the buttons to the protocol, which calls back here to list, show, check, write
 * and delete vouchers. FromWindow turns fields and grid into a voucher for the rules and the
 * writes, and ShowRecord fills them from a stored one. Between the two, shown_ carries the stamp
 * of the stored rows, which update and delete hand on. Account and narration choices come back
 * through the handlers set up in RegisterLookups.
 */
#include "vouchers/frmJournalEntry.h"

#include "common/AmountRelation.h"
#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/ProposedText.h"
#include "common/WindowParts.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyRefusals.h"
#include "vouchers/JournalVoucher.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

using P = MasterFormProtocol;
using Col = GridEntryEditor::Column;

// Grid columns.
enum { ColRowNo = 0, ColCode, ColName, ColVoucherNo, ColDescription, ColDebit, ColCredit };

// Each text joins the place that opens a list to the handler registered for its choice in
// RegisterLookups, so both sides must use the same constant.
const QString MainNameKind = QStringLiteral("JournalEntryMainName");
const QString LineNameKind = QStringLiteral("JournalEntryRefName");
const QString RemarksKind = QStringLiteral("NarrationJournalEntryDescription");
const QString DescriptionKind = QStringLiteral("NarrationJournalEntryVBNo");

QLineEdit* JournalBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Filled by the window, never typed.
QLineEdit* ShownBox(QWidget* parent, const char* name, int width = 0)
{
    QLineEdit* e = JournalBox(parent, name);
    e->setReadOnly(true);
    // Neither Tab nor a click can put the cursor here.
    e->setFocusPolicy(Qt::NoFocus);
    // A width of 0 leaves the size to the layout.
    if (width)
        e->setFixedWidth(width);
    return e;
}

QLabel* Label(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

// The order of the steps matters: the editor exists before the buttons are connected to it, and
// the fields, the grid columns and the lookup handlers are ready before Open starts the window on
// a voucher. The widgets are children of the window, so Qt deletes them with it.
frmJournalEntry::frmJournalEntry()
{
    setObjectName(QStringLiteral("frmJournalEntry"));
    setWindowTitle(JournalVoucher::Title);

    txtSrNo = ShownBox(this, "txtSrNo", 80);
    txtType = ShownBox(this, "txtType", 50);
    DTPicker1 = new DatePicker(this);
    DateInYear(DTPicker1, QStringLiteral("Date"), QStringLiteral("Date Out Of Range..."));
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    // The inner editor carries the picker's name too, so a search by name has to give the type as
    // well to tell them apart.
    DTPicker1->Editor()->setObjectName(QStringLiteral("DTPicker1"));
    txtMainCode = ShownBox(this, "txtMainCode", 60);
    txtMainName = ShownBox(this, "txtMainName");
    cmdGetPartyName = new QPushButton(QStringLiteral("..."), this);
    cmdGetPartyName->setObjectName(QStringLiteral("cmdGetPartyName"));
    cmdGetPartyName->setAutoDefault(true); // Enter on the focused button opens its list
    cmdGetPartyName->setFixedWidth(32);
    txtDebitMainAmt = JournalBox(this, "txtDebitMainAmt");
    txtCreditMainAmt = JournalBox(this, "txtCreditMainAmt");
    for (QLineEdit* e : { txtDebitMainAmt, txtCreditMainAmt }) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(120);
        e->setText(QStringLiteral("0"));
        MakeAmountKeys(e, true, 2); // "#0.00" when left
        // This window's eventFilter refuses keys that fit no number and rewrites the amount when
        // the box is left. Qt runs the filter installed last first, so this one comes before any
        // that MakeAmountKeys put on the box.
        e->installEventFilter(this);
    }
    txtCurBal = ShownBox(this, "txtCurBal");
    txtCurBal->setAlignment(Qt::AlignRight);
    BalanceBox(txtCurBal);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMinimumWidth(60);
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // One box serves the whole grid: the editor lays it over the current cell, so what its text
    // means depends on the current column.
    txtGridTextBox = JournalBox(this, "txtGridTextBox");
    txtDbTotal = ShownBox(this, "txtDbTotal", 120);
    txtCrTotal = ShownBox(this, "txtCrTotal", 120);
    for (QLineEdit* e : { txtDbTotal, txtCrTotal })
        e->setAlignment(Qt::AlignRight);
    txtDiscr = JournalBox(this, "txtDiscr");
    // Qt cuts text put in by code at this length as well, so a longer narration chosen from the
    // list is shortened to 255 characters.
    txtDiscr->setMaxLength(255);
    cmdNarrationDescription = new QPushButton(QStringLiteral("..."), this);
    cmdNarrationDescription->setObjectName(QStringLiteral("cmdNarrationDescription"));
    cmdNarrationDescription->setAutoDefault(true);
    cmdNarrationDescription->setFixedWidth(32);
    // Set once here; neither ClearForNew nor ShowRecord touches it.
    txtType->setText(LedgerRows::Types::Journal);

    editor_ = new GridEntryEditor(this, MSHFlexGrid1, txtGridTextBox, QStringLiteral("Invoice Entry"));
    // The seven kinds stand in the order of the grid column enum and of LineGrid. A column added
    // or moved in one of the three has to be added or moved in the others.
    editor_->SetColumns(LineGrid(),
        { { {}, 0, Col::Kind::RowNo }, { {}, 0, Col::Kind::Code }, { {}, 0, Col::Kind::Lookup, LineNameKind },
            { {}, 0, Col::Kind::Text }, { {}, 0, Col::Kind::Text }, { {}, 0, Col::Kind::Numeric },
            { {}, 0, Col::Kind::Numeric } });
    // Description gives up what a cut heading ("Voucher No.") needs.
    editor_->FitHeadings(4);
    editor_->Totals = [this] { GridTotals(); };
    // Each side's total follows the main account's amount on that side as it is typed or put.
    for (auto [total, mainAmount, column] : { std::tuple { txtDbTotal, txtDebitMainAmt, int(ColDebit) },
             std::tuple { txtCrTotal, txtCreditMainAmt, int(ColCredit) } })
        AmountFollows(
            total, { mainAmount },
            [this, mainAmount, column]() -> std::optional<QString> {
                // The box and the column are captured by value, because the loop's variables are
                // gone when this runs later.
                return SideTotal(mainAmount, column).Format(2);
            },
            QString());
    editor_->EnterStep = [this](int column) { return LineEnter(column); };
    editor_->AfterLastLine = [this] { protocol_->FocusSaveOrUpdate(); };
    // The column of the main account's side is closed to the lines by keys as by a click: the
    // debit column takes nothing while the main account is debited, the credit column nothing
    // while it is credited alone.
    editor_->ColumnClosed = [this](int column) {
        // A figure beyond the books is refused where it was typed; here it counts as one typed.
        const auto amount = [](const QLineEdit* box) {
            try {
                return Money::FromTextOrZero(box->text());
            } catch (const MoneyRangeError&) {
                return Money::Rupees(1);
            }
        };
        // With debit 500 and credit 0 the debit column is closed and credit is open; with debit 0
        // and credit 500 it is the other way round. With both zero neither is closed. With both
        // filled only debit is closed here, while LineEnter and the click filter hold back line
        // entry.
        const bool debited = !amount(txtDebitMainAmt).IsZero();
        if (column == ColDebit)
            return debited;
        return column == ColCredit && !debited && !amount(txtCreditMainAmt).IsZero();
    };
    // The user cannot drag the column borders, so the widths stay as the column table and
    // FitHeadings set them.
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Installed after the editor's, so it sees a click first.
    MSHFlexGrid1->viewport()->installEventFilter(this);

    P::Options o;
    o.Title = JournalVoucher::Title;
    o.Confirm = QStringLiteral("Are You Sure..?");
    o.SearchPrompt = QStringLiteral("Enter Serial Number :");
    o.SearchNotFound = QStringLiteral("This Serial Does Not Exists...");
    o.NewAfterDelete = true;
    // The window is passed twice: as the widget the protocol works on and as the host whose
    // methods it calls back.
    protocol_ = new MasterFormProtocol(this, this, P::Variant::HeldRows, o);
    protocol_->AskBeforeClosing();
    auto defs = MasterFormProtocol::DefaultButtons();
    // The empty line "Add Another Record...?" left is dropped before the rules run.
    defs[P::Save].Action = [this] {
        DropTrailingEmptyLine();
        protocol_->SaveRecord();
    };
    defs[P::Update].Action = [this] {
        DropTrailingEmptyLine();
        protocol_->UpdateRecord();
    };
    auto* buttons = new QWidget(this);
    // The buttons must exist before BuildLayout places them. An entry of cmd can be null, which is
    // why the loops over it test each one.
    protocol_->CreateButtons(buttons, defs);
    // After every button of the protocol the line editor is put away (a failed search leaves it).
    for (int i = 0; i < 11; ++i)
        if (QPushButton* b = protocol_->cmd[size_t(i)]; b && i != P::Search)
            Connect(b, &QPushButton::clicked, editor_, &GridEntryEditor::HideBox);

    BuildLayout();
    SetKeyboardOrder();
    RegisterLookups();
    // Ties the message texts to the field each one concerns. The date text is the same one given
    // to DateInYear above, so a change of wording has to be made in both places.
    protocol_->NameFields({ { QStringLiteral("Date Out Of Range..."), DTPicker1->Editor() },
        { QStringLiteral("Main Account Not Entered..."), cmdGetPartyName },
        { QStringLiteral("Main Account Cannot Have Both"), txtDebitMainAmt } });

    Connect(cmdGetPartyName, &QPushButton::clicked, this, [] { Lookup::Show(MainNameKind); });
    Connect(cmdNarrationDescription, &QPushButton::clicked, this, [] { Lookup::Show(RemarksKind); });
    // Listens to the name but reads the code, so whoever fills the two must set the code first.
    // Otherwise the balance would be looked up for the account shown before.
    Connect(txtMainName, &QLineEdit::textChanged, this, [this] {
        if (txtMainCode->text().trimmed().isEmpty()) {
            txtCurBal->clear();
            lblStatus->clear();
            return;
        }
        GuardUi(JournalVoucher::Title, [this] { GetPartyCurBalance(); });
    });

    // Opened by a drill-down: the voucher of the opener's serial, or no window.
    using O = DrillDown::Opener;
    std::optional<Value> start;
    if (const auto serial = drill_.Take({ O::OnLineReport, O::SearchPanel, O::TreeView });
        serial && !serial->isEmpty())
        start = Value(CodeNumber(*serial));
    protocol_->Open(start, drill_.ShownAs());
    // This is program-wide state, not the window's own, so it stays in force until something else
    // sets it.
    State().MessageSeparator = Separators::Journal;
}

frmJournalEntry::~frmJournalEntry()
{
    // The relations hold lambdas that use this window and its boxes. They are ended here, while
    // the boxes still exist, as Qt deletes the child widgets only after this body has run.
    EndAmountRelations(this);
}

// The grid's edit box is left out of the layouts on purpose: the editor places it over the cells
// itself.
void frmJournalEntry::BuildLayout()
{
    auto* head = new QGridLayout;
    head->addWidget(Label(this, "Sr. No. :"), 0, 0, Qt::AlignRight);
    auto* serial = new QHBoxLayout;
    serial->addWidget(txtSrNo);
    serial->addWidget(Label(this, "Type :"));
    serial->addWidget(txtType);
    serial->addStretch();
    serial->addWidget(Label(this, "Date :"));
    serial->addWidget(DTPicker1);
    head->addLayout(serial, 0, 1);
    head->addWidget(Label(this, "Main Account :"), 1, 0, Qt::AlignRight);
    auto* main = new QHBoxLayout;
    main->addWidget(txtMainCode);
    main->addWidget(txtMainName, 1);
    main->addWidget(cmdGetPartyName);
    head->addLayout(main, 1, 1);
    head->addWidget(Label(this, "Debit :"), 2, 0, Qt::AlignRight);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(txtDebitMainAmt);
    amounts->addWidget(Label(this, "Credit :"));
    amounts->addWidget(txtCreditMainAmt);
    amounts->addStretch();
    amounts->addWidget(Label(this, "Current Balance :"));
    amounts->addWidget(txtCurBal);
    amounts->addWidget(lblStatus);
    head->addLayout(amounts, 2, 1);

    // The totals stand under the two amount columns.
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(Label(this, "Total :"));
    totals->addWidget(txtDbTotal);
    totals->addWidget(txtCrTotal);

    auto* remarks = new QHBoxLayout;
    remarks->addWidget(Label(this, "Remarks :"));
    remarks->addWidget(txtDiscr, 1);
    remarks->addWidget(cmdNarrationDescription);

    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    // Buttons 0 to 5 fill the first row and 6 to 10 the second, where Exit follows as the last
    // one.
    for (int i = 0; i < 11; ++i)
        if (QPushButton* b = protocol_->cmd[size_t(i)])
            (i < 6 ? first : second)->addWidget(b);
    second->addWidget(protocol_->cmdExit);

    MSHFlexGrid1->setMinimumSize(760, 260);
    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    // Only the grid has a stretch factor, so extra height of the window goes to the lines.
    v->addWidget(MSHFlexGrid1, 1);
    v->addLayout(totals);
    v->addLayout(remarks);
    v->addLayout(first);
    v->addLayout(second);
}

void frmJournalEntry::SetKeyboardOrder()
{
    FieldOrder& keys = protocol_->Keyboard();
    // The grid is not part of this order; entry reaches the lines through MainAmountEnter and
    // StartLines. The two main amounts get their own Enter step below, because the next place
    // depends on what was typed.
    keys.SetOrder({ DTPicker1->Editor(), cmdGetPartyName, txtDebitMainAmt, txtCreditMainAmt, txtDiscr });
    keys.SetEnterStep(txtDebitMainAmt, [this] { MainAmountEnter(txtDebitMainAmt, txtCreditMainAmt, true); });
    keys.SetEnterStep(
        txtCreditMainAmt, [this] { MainAmountEnter(txtCreditMainAmt, txtDebitMainAmt, false); });
}

void frmJournalEntry::RegisterLookups()
{
    Lookup::RegisterReturn(
        MainNameKind,
        [this](const Lookup::Choice& c) {
            // The code goes in before the name: the name's change signal reads the code to fetch
            // the balance.
            txtMainCode->setText(c.Code.trimmed());
            txtMainName->setText(c.Name);
            FieldOrder::FocusIfAble(txtDebitMainAmt);
        },
        this);
    Lookup::RegisterReturn(
        LineNameKind, [this](const Lookup::Choice& c) { editor_->TakeLookup(c.Code.trimmed(), c.Name); },
        this);
    Lookup::RegisterReturn(
        RemarksKind,
        [this](const Lookup::Choice& c) {
            txtDiscr->setText(c.Name);
            FieldOrder::FocusIfAble(txtDiscr);
            txtDiscr->setCursorPosition(int(txtDiscr->text().size()));
        },
        this);
    // The narration chosen from an empty Description fills that line's Description.
    Lookup::RegisterReturn(
        DescriptionKind,
        [this](const Lookup::Choice& c) {
            // The row may be gone, or another voucher shown, by the time the choice arrives. With
            // 4 grid rows only 1 to 3 are lines, and -1 means that no line is waiting.
            if (narrationRow_ < 1 || narrationRow_ >= MSHFlexGrid1->Rows())
                return;
            // Written to the cell and not to the edit box, since LineEnter moved the box on to an
            // amount column before it opened the list.
            MSHFlexGrid1->SetTextMatrix(narrationRow_, ColDescription, c.Name);
            // The wait is over, so a later choice cannot overwrite this line's text.
            narrationRow_ = -1;
            if (txtGridTextBox->isVisible())
                editor_->MoveGridTextBox();
        },
        this);
}

// Enter on either main amount, where a blank counts as 0. A debit of 500 proposes 0 for the credit
// and goes to the lines; a debit of 0 goes to the credit box; a credit of 0 stays where it is.
void frmJournalEntry::MainAmountEnter(QLineEdit* box, QLineEdit* other, bool debit)
{
    if (box->text().trimmed().isEmpty())
        box->setText(QStringLiteral("0"));
    try {
        // Called only for the exception it throws on a figure out of range; the result is not
        // needed. Once it has passed, the same reading below cannot throw.
        Money::FromTextOrZero(box->text());
    } catch (const MoneyRangeError& e) {
        // Refused here, before the lines' totals read it.
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical);
        // The focus stays and the whole text is selected, so the next key replaces the refused
        // figure.
        box->selectAll();
        return;
    }
    if (!Money::FromTextOrZero(box->text()).IsZero()) {
        // The other side is emptied unless the user typed it: then Save refuses both.
        Propose(other, QStringLiteral("0"));
        StartLines();
        return;
    }
    // A zero debit moves on to the credit; a zero credit keeps the focus.
    if (debit)
        FieldOrder::FocusIfAble(other);
}

void frmJournalEntry::StartLines()
{
    // Entry goes on at the current line: with row 3 current it starts there. Row 0 is the heading,
    // so anything below 1 becomes 1.
    editor_->BeginAt(std::max(MSHFlexGrid1->Row(), 1), ColName);
}

// Both amounts can be filled while the user is typing, though Save refuses it. Until one is zero
// the lines have no side of their own, so LineEnter and the click filter stop line entry.
bool frmJournalEntry::MainOnBothSides() const
{
    return !Money::FromTextOrZero(txtDebitMainAmt->text()).IsZero()
        && !Money::FromTextOrZero(txtCreditMainAmt->text()).IsZero();
}

// Gives the credit column only when the main account is credited alone, and the debit column in
// every other case, even with both amounts zero. The click filter has already dealt with both
// sides filled before it asks.
int frmJournalEntry::LockedColumn() const
{
    const bool mainOnCredit = Money::FromTextOrZero(txtDebitMainAmt->text()).IsZero()
        && !Money::FromTextOrZero(txtCreditMainAmt->text()).IsZero();
    return mainOnCredit ? ColCredit : ColDebit;
}

// Handles Enter in the line's Description and Debit columns and answers true there, even when the
// text was refused. For any other column, Credit included, it answers false and leaves the key to
// the editor.
bool frmJournalEntry::LineEnter(int column)
{
    const int row = MSHFlexGrid1->Row();
    if (column == ColDescription) {
        const bool empty = txtGridTextBox->text().trimmed().isEmpty();
        // Stored before the check on both sides, so the description is kept even if entry stops
        // there.
        MSHFlexGrid1->SetTextMatrix(row, column, txtGridTextBox->text());
        if (MainOnBothSides())
            return true; // the editor stays
        // The lines take the column opposite the main account.
        txtGridTextBox->clear();
        editor_->BeginAt(row, Money::FromTextOrZero(txtDebitMainAmt->text()).IsZero() ? ColDebit : ColCredit);
        if (empty && !editor_->Leaving()) {
            // The choice arrives later through the DescriptionKind handler, when another row may
            // be current, so the row is remembered here.
            narrationRow_ = row;
            Lookup::Show(DescriptionKind);
        }
        return true;
    }
    if (column == ColDebit) {
        if (txtGridTextBox->text().trimmed().isEmpty())
            txtGridTextBox->setText(QStringLiteral("0"));
        // An empty result marks a text that is no number: "250" gives "250.00", while "abc" gives
        // nothing and is refused.
        const QString amount = FormatTwoDecimals(txtGridTextBox->text());
        if (amount.isEmpty()) {
            editor_->Refuse(QStringLiteral("Please Enter A Numeric Value..."));
            return true;
        }
        // With the main account on the debit side the debit column is not the lines': what was
        // typed there is not taken.
        if (!Money::FromTextOrZero(txtDebitMainAmt->text()).IsZero()) {
            // When the box is being left it gets the cell's own text back, so the refused amount
            // does not linger in it.
            if (editor_->Leaving())
                txtGridTextBox->setText(MSHFlexGrid1->TextMatrix(row, ColDebit));
            return true;
        }
        // A line carries an amount on one side only, so taking a debit sets its credit to zero.
        MSHFlexGrid1->SetTextMatrix(row, ColCredit, QStringLiteral("0"));
        // False means the amount was not taken; the line is then not finished and no further line
        // is begun.
        if (!editor_->CommitCell(row, ColDebit, amount))
            return true;
        editor_->FinishLine();
        return true;
    }
    return false;
}

// Adds the main amount to the column's lines, starting at row 1 below the heading; blank cells
// count as zero. A main debit of 500 against line credits of 300 and 200 gives 500.00 on both
// sides. A figure out of range throws MoneyRangeError to the caller.
Money frmJournalEntry::SideTotal(const QLineEdit* mainAmount, int column) const
{
    Money total = Money::FromTextOrZero(mainAmount->text());
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        total += Money::FromTextOrZero(MSHFlexGrid1->TextMatrix(r, column));
    return total;
}

// Sums both sides afresh from the boxes and cells rather than adjusting the old totals, so it can
// be called at any moment and any number of times.
void frmJournalEntry::GridTotals()
{
    txtDbTotal->setText(SideTotal(txtDebitMainAmt, ColDebit).Format(2));
    txtCrTotal->setText(SideTotal(txtCreditMainAmt, ColCredit).Format(2));
}

void frmJournalEntry::GetPartyCurBalance()
{
    const LedgerRows::Balance b
        = LedgerRows::CurrentBalance(State().CompanyConnection, CodeNumber(txtMainCode->text()));
    // An account without a balance shows 0.00 and "Nill" instead of keeping the figures of the
    // account before it.
    if (!b.Found) {
        txtCurBal->setText(Money().Format(2));
        lblStatus->setText(QStringLiteral("Nill"));
        return;
    }
    txtCurBal->setText(b.Shown().Format(2));
    lblStatus->setText(b.Side());
}

// Removes at most the last line, and never the only one: with 2 grid rows the last is row 1 and it
// stays. A line counts as empty when it has no code and no amount, even if a voucher number or
// description was typed in it.
void frmJournalEntry::DropTrailingEmptyLine()
{
    const int last = MSHFlexGrid1->Rows() - 1;
    if (last < 2)
        return;
    if (MSHFlexGrid1->TextMatrix(last, ColCode).trimmed().isEmpty()
        && Money::FromTextOrZero(MSHFlexGrid1->TextMatrix(last, ColDebit)).IsZero()
        && Money::FromTextOrZero(MSHFlexGrid1->TextMatrix(last, ColCredit)).IsZero()) {
        // The edit box may lie over the row about to go, so it is put away first.
        editor_->HideBox();
        editor_->DeleteRow(last);
    }
}

// One table gives the grid its headings and widths, reads a row into a line and turns a line back
// into cells. It is built on the first call and shared by every window of this class. An entry's
// position is its grid column; the first has no field, because the editor numbers the rows.
const LineTable<JournalVoucher::Line>& frmJournalEntry::LineGrid()
{
    using L = JournalVoucher::Line;
    using R = LineColumns::Reader;
    using S = LineColumns::Shown;
    static const LineTable<L> table({
        { QString(), 285 },
        { QStringLiteral("Code"), 675, false, &L::AccCode, R::Whole },
        { QStringLiteral("Account Name"), 2600, false, &L::AccName },
        { QStringLiteral("Voucher No."), 1100, false, &L::BVNo },
        { QStringLiteral("Description"), 3300, false, &L::Discr },
        { QStringLiteral("Debit Amt"), 1800, true, &L::Damt, R::Amount, S::Amount, 2 },
        { QStringLiteral("Credit Amt"), 1200, true, &L::Camt, R::Amount, S::Amount, 2 },
    });
    return table;
}

// Builds a new voucher from the screen on each call. Its Stored stamp is not filled, so a caller
// that rewrites a stored voucher has to put shown_ into it first.
JournalVoucher frmJournalEntry::FromWindow() const
{
    JournalVoucher v;
    v.SrNo = CodeNumber(txtSrNo->text());
    v.Date = DTPicker1->Value();
    v.MainCode = CodeNumber(txtMainCode->text());
    v.MainName = txtMainName->text();
    v.DbAmts = Money::FromTextOrZero(txtDebitMainAmt->text());
    v.CrAmts = Money::FromTextOrZero(txtCreditMainAmt->text());
    v.Discr = txtDiscr->text();
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        v.Lines.push_back(LineGrid().Read([&](int c) { return MSHFlexGrid1->TextMatrix(r, c); }));
    // Works on the copy, so the rules and the writes disregard an empty last line even where the
    // grid still shows one.
    v.DropTrailingEmptyLine();
    return v;
}

std::vector<Value> frmJournalEntry::ReadKeys()
{
    std::vector<Value> keys;
    for (int64_t s : JournalVoucher::Serials(State().CompanyConnection))
        keys.emplace_back(s);
    return keys;
}

void frmJournalEntry::ClearForNew()
{
    txtSrNo->clear();
    // The stamp of the voucher shown before must not be carried into the new one.
    shown_ = {};
    DTPicker1->SetValue(ProposedDate::ForDocument(State().Company, State().CompanyConnection,
        QStringLiteral("tbl_JournalMan"), QStringLiteral("Date")));
    // Code first: the name's change signal then finds it blank and clears the balance and its
    // side.
    txtMainCode->clear();
    txtMainName->clear();
    txtDebitMainAmt->setText(QStringLiteral("0"));
    txtCreditMainAmt->setText(QStringLiteral("0"));
    txtDiscr->clear();
    // Cleared after the main amounts, because putting those can refill the totals through the
    // amount relations.
    txtDbTotal->clear();
    txtCrTotal->clear();
    // A narration list still open for the former voucher can no longer write into the new one.
    narrationRow_ = -1;
    editor_->NewDocument();
}

// If the serial is not found, the window, the grid and shown_ stay as they were.
void frmJournalEntry::ShowRecord(const Value& key)
{
    const auto v = JournalVoucher::Load(State().CompanyConnection, key.ToInt());
    if (!v)
        return;
    shown_ = v->Stored;
    // Put away before the grid is refilled, so that the box does not stand over a cell of the
    // former voucher.
    editor_->HideBox();
    narrationRow_ = -1;
    txtSrNo->setText(QString::number(v->SrNo));
    DTPicker1->SetValue(v->Date);
    // A main code of 0 means no account and shows as blank, which makes the name's signal clear
    // the balance.
    txtMainCode->setText(v->MainCode ? QString::number(v->MainCode) : QString());
    txtMainName->setText(v->MainName);
    // "#0.00", with any further digit stored: a voucher updated as loaded keeps them.
    txtDebitMainAmt->setText(FormatAtLeast(v->DbAmts, 2));
    txtCreditMainAmt->setText(FormatAtLeast(v->CrAmts, 2));
    txtDiscr->setText(v->Discr);
    editor_->ClearGrid();
    // One heading row plus the lines, with at least one line to type in: 3 lines give 4 rows, none
    // gives 2.
    MSHFlexGrid1->SetRows(std::max<int>(2, int(v->Lines.size()) + 1));
    for (int i = 0; i < int(v->Lines.size()); ++i) {
        // The row numbers in column 0 stay the editor's.
        const QStringList cells = LineGrid().Cells(v->Lines[size_t(i)]);
        for (int c = ColCode; c < cells.size(); ++c)
            MSHFlexGrid1->SetTextMatrix(i + 1, c, cells[c]);
    }
    MSHFlexGrid1->SetCurrentCell(1, ColName);
    // The main amounts were put in while the grid still held the former lines, so the totals are
    // summed again now that the new lines stand.
    GridTotals();
}

QString frmJournalEntry::KeyBoxText() const
{
    return txtSrNo->text();
}

void frmJournalEntry::SetKeyBox(const Value& key)
{
    txtSrNo->setText(key.ToText());
}

// Checks what the fields show at this moment, with the company's first and last dates as limits
// for the voucher.
QStringList frmJournalEntry::CheckRules()
{
    const CompanyContext& c = State().Company;
    return FromWindow().Rules(c.CompanyFromDate, c.CompanyToDate);
}

// SaveNew returns the serial, which becomes the key, and leaves the stamp of the written rows in
// the voucher. Keeping that stamp lets the user update or delete the voucher straight away without
// loading it again.
Value frmJournalEntry::WriteNew(const Database& db)
{
    JournalVoucher v = FromWindow();
    const Value key(v.SaveNew(db));
    shown_ = v.Stored;
    return key;
}

void frmJournalEntry::WriteUpdate(const Database& db, const Value& key)
{
    JournalVoucher v = FromWindow();
    // FromWindow knows nothing of the stored rows, so the stamp from the last load or write is
    // handed over here.
    v.Stored = shown_;
    v.Rewrite(db, key.ToInt());
    // The rewrite changed the stored rows; with the old stamp the next update or delete would
    // refer to rows that no longer stand.
    shown_ = v.Stored;
}

void frmJournalEntry::WriteDelete(const Database& db, const Value& key)
{
    JournalVoucher::Delete(db, key.ToInt(), shown_);
}

void frmJournalEntry::AfterSave()
{
    editor_->HideBox();
    GridTotals();
    // The balance shown takes in the voucher just posted.
    GetPartyCurBalance();
}

void frmJournalEntry::AfterUpdate()
{
    // As stored: the line numbers and amounts in their saved form.
    ShowRecord(Value(int64_t(CodeNumber(txtSrNo->text()))));
    // Showing the same voucher again puts in the same name, and Qt sends no change signal for an
    // unchanged text. The balance therefore has to be read explicitly.
    GetPartyCurBalance();
}

QWidget* frmJournalEntry::FirstField()
{
    return DTPicker1->Editor();
}

void frmJournalEntry::ShowReports()
{
    // The journal report window reads its kind only when it loads, so it is opened afresh.
    State().Params.ReportKind = QStringLiteral("JournalReport");
    const QString name = QStringLiteral("frmDataEntryReports");
    // Tested before anything is unloaded, so a report window already open is not closed when none
    // could be opened in its place.
    if (!Forms::HasFactory(name))
        return;
    for (QWidget* w : Forms::Loaded())
        if (w && w->objectName() == name)
            Forms::Unload(w);
    ShowChildByName(name);
}

// The whole text has to be a number: " 12 " looks for serial 12, while "12a" or a blank gives no
// result without asking the database.
std::optional<Value> frmJournalEntry::FindDocument(const QString& number)
{
    bool ok = false;
    const int64_t srNo = number.trimmed().toLongLong(&ok);
    if (!ok || !JournalVoucher::Exists(State().CompanyConnection, srNo))
        return std::nullopt;
    return Value(srNo);
}

void frmJournalEntry::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        // Reached once the protocol let the window close.
        event->accept();
        drill_.ReturnFocus();
    });
}

// Watches the two main amounts and the grid's clicks. True swallows the event; false lets the
// widget handle it as usual.
bool frmJournalEntry::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == txtDebitMainAmt || watched == txtCreditMainAmt) {
            auto* box = static_cast<QLineEdit*>(watched);
            if (event->type() == QEvent::KeyPress) {
                if (NumericBoxRefusesKey(static_cast<QKeyEvent*>(event)->text())) {
                    KeyRefusals::Signal(box);
                    return true;
                }
            } else if (LeftForTheWindow(event)) {
                // A blank box becomes "0.00" and "1250" becomes "1250.00"; a text that cannot be
                // read as a number gives an empty result and is replaced by "0.00".
                const QString formatted
                    = FormatTwoDecimals(box->text().trimmed().isEmpty() ? QStringLiteral("0") : box->text());
                ReformText(box, formatted.isEmpty() ? QStringLiteral("0.00") : formatted);
                GridTotals();
            }
            return false;
        }
        if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // With the main account on both sides no line column is open; otherwise the column of
            // the main account's side is closed to the lines.
            if (MainOnBothSides())
                return true;
            // Set again at each left click, since the main account may have changed sides since
            // the last one. It has to be in place before the editor's own filter sees this click.
            editor_->HideBoxOnClickColumns = { LockedColumn() };
        }
        return QWidget::eventFilter(watched, event);
    });
}
