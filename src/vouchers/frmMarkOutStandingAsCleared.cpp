/*
 * Lists one party's outstanding bills of one book between two dates and sets or removes the
 * cleared mark on the current row. The constructor settles the book and builds the window, and the
 * grid stays empty until the party lookup returns an account. That return fills the code and name
 * boxes and calls ReadBills, which runs FillGrid through LinesMissing so that a failed reading
 * leaves an empty grid. Marking takes the bill from the record bound to the row, and the list is
 * then read again, so the grid shows what is stored.
 */
#include "vouchers/frmMarkOutStandingAsCleared.h"
#include "common/DateRules.h"
#include "common/NumberText.h"

#include "common/FieldOrder.h"
#include "common/FormHelpers.h"
#include "common/LineColumns.h"
#include "common/Lookup.h"
#include "common/MissingLines.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Recordset.h"
#include "vouchers/CashBankVoucher.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The button's Show and the constructor's RegisterReturn must use this same key, or the chosen
// party does not come back to this window.
const QString PartyKind = QStringLiteral("MarkOutStandingAsClearedParty");

// A listed bill's row, as the columns read it.
struct MarkListedLine {
    // Only these three values are tied to columns in the table below. The other columns have a
    // title and a width alone, as the grid is filled by binding the recordset.
    int64_t SrNo = 0;
    QString BillNo;
    QString Type;
};

// The listing's columns; widths that hold the dates and amounts in the program's font.
const LineTable<MarkListedLine>& ListedColumns()
{
    using LineColumns::Reader;
    using LineColumns::Shown;
    // Built on the first call and shared afterwards. The position in the table is the grid column,
    // so SrNo must stay first: MarkCurrentRow takes an empty column 0 in row 1 to mean that
    // nothing is listed.
    static const LineTable<MarkListedLine> table({
        { QStringLiteral("SrNo"), 600, false, &MarkListedLine::SrNo, Reader::Whole, Shown::Plain },
        { QStringLiteral("Date"), 1300 },
        { QStringLiteral("Bill No."), 1200, false, &MarkListedLine::BillNo },
        { QStringLiteral("Amount"), 1200, true },
        { QStringLiteral("TotRecAmt"), 1200, true },
        { QStringLiteral("BalAmt"), 1200, true },
        { QStringLiteral("Type"), 1100, false, &MarkListedLine::Type },
        { QStringLiteral("Clear"), 700 },
    });
    return table;
}

// Fetched from the program state at each use, so the window keeps no connection of its own.
const Database& MarkOutStandingAsClearedDb()
{
    return State().CompanyConnection;
}

// With autoDefault set, Enter presses the button that has the focus, as Space does.
QPushButton* MarkOutStandingAsClearedButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(true);
    return b;
}

} // namespace

// The order matters in places: the book comes first because the captions are taken from it, and
// GridDimensions comes last because it writes into the finished grid.
frmMarkOutStandingAsCleared::frmMarkOutStandingAsCleared()
    : lblTitle(new QLabel(this))
    , txtCode(new QLineEdit(this))
    , txtName(new QLineEdit(this))
    , cmdGetPartyName(
          MarkOutStandingAsClearedButton(this, QStringLiteral("..."), QStringLiteral("cmdGetPartyName")))
    , dtFrom(new DatePicker(this))
    , dtTo(new DatePicker(this))
    , MSHFlexGrid1(new FlexGrid(this))
    , cmdClear(MarkOutStandingAsClearedButton(this, QStringLiteral("&Clear"), QStringLiteral("cmdClear")))
    , cmdUnClear(
          MarkOutStandingAsClearedButton(this, QStringLiteral("&UnClear"), QStringLiteral("cmdUnClear")))
    , cmdExit(MarkOutStandingAsClearedButton(this, QStringLiteral("E&xit"), QStringLiteral("cmdExit")))
{
    // A mode no menu item sets shows the sales book.
    book_ = MarkOutStandingAsCleared::ForMode(State().Params.OnLineMode);
    // From here on book_ must point to a book, since Book() and the captions dereference it
    // without a test.
    if (!book_)
        book_ = &MarkOutStandingAsCleared::Sales();
    setObjectName(QStringLiteral("frmMarkOutStandingAsCleared"));
    AnyDate(dtFrom, QStringLiteral("From Date"));
    AnyDate(dtTo, QStringLiteral("To Date"));
    setWindowTitle(book_->Caption);
    State().MessageSeparator = Separators::Report;

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(book_->Caption);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtName->setObjectName(QStringLiteral("txtName"));
    // The party is chosen through the list only; the window opens on its button.
    for (QLineEdit* b : { txtCode, txtName }) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    txtCode->setFixedWidth(60);
    txtName->setMinimumWidth(260);
    cmdGetPartyName->setFixedWidth(32);
    dtFrom->setObjectName(QStringLiteral("dtFrom"));
    dtTo->setObjectName(QStringLiteral("dtTo"));
    // The dates are read at the moment the bills are listed. Changing one does not list again by
    // itself; choosing a party or marking a row does.
    dtFrom->SetValue(QDate(2010, 1, 1));
    dtTo->SetValue(State().Company.CompanyToDate);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->SetFixedCols(0);
    // Row 0 holds the titles and bills begin at row 1, which is why MarkCurrentRow never works on
    // a row below 1.
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    auto* party = new QGroupBox(QStringLiteral("Select Party"), this);
    auto* partyRow = new QHBoxLayout(party);
    partyRow->addWidget(txtCode);
    partyRow->addWidget(txtName, 1);
    partyRow->addWidget(cmdGetPartyName);
    auto* dates = new QGroupBox(QStringLiteral("Date Selection"), this);
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(new QLabel(QStringLiteral("From :"), dates));
    dateRow->addWidget(dtFrom);
    dateRow->addSpacing(12);
    dateRow->addWidget(new QLabel(QStringLiteral("To :"), dates));
    dateRow->addWidget(dtTo);
    auto* bills = new QGroupBox(QStringLiteral("OutStanding Bills"), this);
    auto* billsBox = new QVBoxLayout(bills);
    // The note gets ReadBills as its way to try again, so a repeated attempt takes the same path
    // as the first one.
    LinesMissing = new MissingLines(bills, [this] { ReadBills(); });
    billsBox->addWidget(LinesMissing);
    billsBox->addWidget(MSHFlexGrid1);
    MSHFlexGrid1->setParent(bills);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : { cmdClear, cmdUnClear, cmdExit }) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(party, 1);
    top->addWidget(dates);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(top);
    layout->addWidget(bills, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    SetTabChain(
        { cmdGetPartyName, dtFrom->Editor(), dtTo->Editor(), MSHFlexGrid1, cmdClear, cmdUnClear, cmdExit });

    Connect(cmdGetPartyName, &QPushButton::clicked, this, [] { Lookup::Show(PartyKind); });
    Connect(cmdClear, &QPushButton::clicked, this, [this] { MarkCurrentRow(true); });
    Connect(cmdUnClear, &QPushButton::clicked, this, [this] { MarkCurrentRow(false); });
    Connect(cmdExit, &QPushButton::clicked, this, [this] {
        // The mode is shared program state, so it is emptied before the window goes. The frame is
        // closed rather than this widget, which may sit inside it.
        State().Params.OnLineMode.clear();
        FrameOf(this)->close();
    });
    // Takes only the code from the choice and reads the name from the accounts. A code without an
    // account leaves both boxes and the listed bills as they were.
    Lookup::RegisterReturn(
        PartyKind,
        [this](const Lookup::Choice& c) {
            // Set only once both boxes are filled. ReadBills waits until the guard is left because
            // it reports its own failures through LinesMissing.
            bool chosen = false;
            GuardUi(book_->Caption, [&] {
                const int64_t code = CodeNumber(c.Code);
                const auto name = CashBankVoucher::AccountName(MarkOutStandingAsClearedDb(), code);
                if (!name)
                    return;
                txtCode->setText(QString::number(code));
                txtName->setText(*name);
                chosen = true;
            });
            if (chosen)
                ReadBills();
            // Done whether or not an account was found: the lookup is over, and the focus goes on
            // to the grid.
            State().Params.LookupKind.clear();
            FieldOrder::FocusIfAble(MSHFlexGrid1);
        },
        this);

    GridDimensions();
}

// Run after each filling or emptying of the grid, so titles, widths and alignment hold whatever
// happened to the cells before.
void frmMarkOutStandingAsCleared::GridDimensions()
{
    const auto& columns = ListedColumns().Columns();
    MSHFlexGrid1->SetCols(int(columns.size()));
    // Keeps one row under the titles even with no bills, so the test of row 1 in MarkCurrentRow
    // has a cell to read.
    if (MSHFlexGrid1->Rows() < 2)
        MSHFlexGrid1->SetRows(2);
    for (int c = 0; c < int(columns.size()); ++c) {
        MSHFlexGrid1->SetTextMatrix(0, c, columns[size_t(c)].Title);
        MSHFlexGrid1->SetColWidth(c, columns[size_t(c)].WidthTwips);
        if (columns[size_t(c)].Numeric)
            MSHFlexGrid1->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Catches nothing itself: a failing query reaches LinesMissing through ReadBills. Binding the
// recordset, rather than copying texts, is what lets MarkCurrentRow get the whole record back.
void frmMarkOutStandingAsCleared::FillGrid()
{
    const Recordset rs = MarkOutStandingAsCleared::List(
        MarkOutStandingAsClearedDb(), *book_, CodeNumber(txtCode->text()), dtFrom->Value(), dtTo->Value());
    if (rs.RecordCount() > 0) {
        MSHFlexGrid1->BindRecordset(rs, MarkOutStandingAsCleared::MoneyColumns(*book_));
    } else {
        // No bills in the period leaves a single blank row; GridDimensions then writes the titles
        // again after the clearing.
        MSHFlexGrid1->SetRows(2);
        MSHFlexGrid1->Clear();
    }
    GridDimensions();
}

void frmMarkOutStandingAsCleared::ReadBills()
{
    if (LinesMissing->Read(book_->Caption, [this] { FillGrid(); }))
        return;
    // The bills of the party chosen before are not this party's.
    MSHFlexGrid1->SetRows(2);
    MSHFlexGrid1->Clear();
    GridDimensions();
}

// Both buttons come here and differ only in the flag. Without a party, a listed bill or write
// access nothing is changed.
void frmMarkOutStandingAsCleared::MarkCurrentRow(bool cleared)
{
    if (txtName->text().trimmed().isEmpty() || MSHFlexGrid1->TextMatrix(1, 0).trimmed().isEmpty())
        return;
    if (!CheckWriteAccess(book_->Caption))
        return;
    // A current row of 0 or less counts as row 1. The number is kept for the end of the method:
    // marking row 5 when the new list leaves a grid of 4 rows puts the user on row 3, the last
    // one.
    const int row = std::max(MSHFlexGrid1->Row(), 1);
    // The bill as the row listed it, its amount as read rather than as shown.
    const RecordCells listed = MSHFlexGrid1->BoundRecord(row);
    // A row with no record bound to it has no bill to mark.
    if (listed.empty())
        return;
    // The cells are found by the recordset's field names, not by the grid's titles: the column
    // titled "Bill No." is InvoiceNo here and "Amount" is InvAmt.
    const ListedBill bill { CellOf(listed, QStringLiteral("Type")).ToText(),
        CellOf(listed, QStringLiteral("SrNo")).ToInt(), CellOf(listed, QStringLiteral("InvoiceNo")).ToText(),
        CodeNumber(txtCode->text()), CellOf(listed, QStringLiteral("InvAmt")).ToMoney() };
    // The two flags carry the outcome out of the guard. RecordChangedError is caught inside it to
    // get its own message and a new listing; after another failure both stay false and the list is
    // left as it is.
    bool marked = false;
    bool changed = false;
    GuardUi(book_->Caption, [&] {
        try {
            MarkOutStandingAsCleared::SetMark(MarkOutStandingAsClearedDb(), bill, cleared);
            marked = true;
        } catch (const RecordChangedError&) {
            changed = true;
        }
    });
    if (changed)
        MsgBox(RecordChangedError::Text, MsgButtons::Ok, MsgIcon::Information, book_->Caption);
    // Marked, or no longer as listed: the list is read again either way.
    if (marked || changed)
        ReadBills();
    // The list is built again; the user stays on the row.
    MSHFlexGrid1->SetCurrentCell(std::min(row, MSHFlexGrid1->Rows() - 1), 0);
}
