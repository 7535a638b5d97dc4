/*
 * Shows a month's attendance as a sheet, one row per employee and one column per day, and saves it
 * through AttendanceMonth. GetMonthDates puts the chosen month into month_, and LoadRecord fills
 * the grid from it. From then on the grid's text holds the edits: RowAt reads a row back, and
 * month_ works out its amount. Days typed through txtDay, days set from the menu and a changed
 * rate end in TotalsOrUndo, which restores the cells when an amount is out of range. changes_
 * tracks unsaved edits, from MarkTyped to the next MarkShown.
 */
#include "payroll/frmAttenEntryNew.h"

#include "common/BoxKeys.h"
#include "common/FormHelpers.h"
#include "common/LineColumns.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/TypedChanges.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/KeyRefusals.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Day wise Attendance Entry");
const QString EmployeeKind = QStringLiteral("AttendanceEntryEmployeeNameNew");
const QColor FixedBack(255, 192, 128); // &H80C0FF
const QString NotNumeric = QStringLiteral("Please Enter A Numeric Value...");

// Column 0 holds the row number, so these start at 1. They index the table in FixedColumns as well
// as the grid; both must keep one order, and the days follow from FirstDayColumn.
enum AttenNewColumn {
    AttenNewCode = 1,
    AttenNewName,
    AttenNewType,
    AttenNewTotalDays,
    AttenNewRate,
    AttenNewAmount
};

using Row = AttendanceMonth::Row;

const Database& Db()
{
    return State().CompanyConnection;
}

// A value typed into the input box: here nothing typed is no value either.
std::optional<double> TypedValue(const std::optional<QString>& text)
{
    // A cancelled box, blank text and text that is not a number come back alike as no value, so
    // callers show one message for the three. StrictReal is reached with numeric text alone.
    if (!text || text->trimmed().isEmpty() || !IsNumericText(*text))
        return std::nullopt;
    return StrictReal(*text);
}

QString AttenEntryNewTwoDecimals(double value)
{
    return Rounding::FormatFixed(value, 2);
}

// The columns before the days; the day columns follow, one per day of the month.
const LineTable<Row>& FixedColumns()
{
    using LineColumns::Reader;
    using LineColumns::Shown;
    // Wide enough for a long name and for rates and amounts in thousands.
    static const LineTable<Row> table({
        { QString(), 400 },
        { QStringLiteral("Code"), 0, false, &Row::EmployeeCode, Reader::Whole, Shown::Plain },
        { QStringLiteral("Name"), 2600, false, &Row::EmployeeName },
        { QStringLiteral("Emp. Type"), 1000, false, &Row::EmployeeTypeName },
        { QStringLiteral("T. Days"), 700, true, {}, Reader::Text, Shown::Text, 2,
            [](const Row& row) { return AttenEntryNewTwoDecimals(AttendanceMonth::RowDays(row)); } },
        { QStringLiteral("Rate"), 900, true, &Row::Rate },
        // What the row's lines store, worked out by the month (ComputeRowTotals).
        { QStringLiteral("Amount"), 1100, true },
    });
    return table;
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

frmAttenEntryNew::frmAttenEntryNew()
{
    setObjectName(QStringLiteral("frmAttenEntryNew"));
    setWindowTitle(QStringLiteral("Attendance Entry"));

    cboMonth = Named(new QComboBox(this), "cboMonth");
    cboMonth->setEditable(true);
    // Two digits, 01 to 12. The month checks look the typed text up in this list, so 04 is
    // accepted and 4 is refused.
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // Typed text must not join the list, or the lookup would accept it as a month the next time.
    cboMonth->setInsertPolicy(QComboBox::NoInsert);
    txtYear = Named(new QLineEdit(this), "txtYear");
    // Its own rule refuses a year outside the company's, one below 0 among them.
    MakeKeyFilteredBox(txtYear, 0, true);
    txtYear->setMaxLength(4);
    dbcEmpType = Named(new DataCombo(this), "dbcEmpType");
    dbcEmpType->SetLeaveCheck(QStringLiteral("Invalid Name..."), QStringLiteral("Report"));
    // Refresh answers the key every window's Refresh answers.
    cmd = EnterButton(this, QStringLiteral("Refres&h"), "cmd");
    cmdGetEmployeeName = EnterButton(this, QStringLiteral("&Add New Employee"), "cmdGetEmployeeName");
    cmdUpdate = EnterButton(this, QStringLiteral("&Update"), "cmdUpdate");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    FrameGrid = Named(new QGroupBox(QStringLiteral("Attendance Details"), this), "FrameGrid");
    MSHFlexGrid1 = Named(new FlexGrid(FrameGrid), "MSHFlexGrid1");
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(1);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MSHFlexGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Code to Amount stay beside the days as they scroll.
    MSHFlexGrid1->SetFrozenCols(FirstDayColumn - 1);
    txtDaysTot = Named(new QLineEdit(FrameGrid), "txtDaysTot");
    txtAmtTot = Named(new QLineEdit(FrameGrid), "txtAmtTot");
    for (QLineEdit* box : { txtDaysTot, txtAmtTot }) {
        ShowOnly(box);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(Twips(1500));
    }

    mnuAtten = new QMenu(QStringLiteral("Attendance Menu"), this);
    mnuAtten->setObjectName(QStringLiteral("mnuAtten"));
    mnuAtten->addAction(QStringLiteral("Value = 1"), this, [this] { ValueOne(); });
    mnuAtten->addAction(
        QStringLiteral("Value = (Any Value)"), this, [this] { GuardUi(Title, [this] { AnyValue(); }); });
    mnuAtten->addAction(QStringLiteral("Value = (Blank)"), this, [this] { BlankValue(); });
    mnuAtten->addAction(QStringLiteral("Change Employee Rate"), this,
        [this] { GuardUi(Title, [this] { ChangeEmployeeRate(); }); });
    Connect(MSHFlexGrid1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu(at); });
    // A child of the grid's viewport, so the rectangle CellRect gives can be used as its geometry
    // without mapping.
    txtDay = Named(new QLineEdit(MSHFlexGrid1->viewport()), "txtDay");
    txtDay->setAlignment(Qt::AlignRight);
    txtDay->hide();
    txtDay->installEventFilter(this);
    changes_ = new TypedChanges(this);
    // The month, the year and the type choose what is shown; the totals follow the days.
    for (QWidget* chooser :
        std::initializer_list<QWidget*> { cboMonth, txtYear, dbcEmpType, txtDaysTot, txtAmtTot })
        changes_->LeaveOut(chooser);
    changes_->CloseOnEsc();
    changes_->AskBeforeClosing();

    Connect(cmd, &QPushButton::clicked, this, [this] {
        GuardUi(Title, [this] {
            if (ConfirmNotSaved() != QStringLiteral("YES"))
                return;
            if (GetMonthDates())
                LoadRecord();
        });
    });
    Connect(cmdGetEmployeeName, &QPushButton::clicked, this, [] { Lookup::Show(EmployeeKind); });
    Lookup::RegisterReturn(
        EmployeeKind,
        [this](const Lookup::Choice& c) { GuardUi(Title, [&] { FillNewEmpNamesInGrid(c.Code); }); }, this);
    // The totals are worked out first: an amount out of range throws here, and the save is not
    // reached.
    Connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        GuardUi(Title, [this] {
            ComputeRowTotals();
            UpdateRecord();
        });
    });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    for (QWidget* w : std::initializer_list<QWidget*> { cboMonth, txtYear, MSHFlexGrid1 })
        w->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Month(MM)"), this));
    top->addWidget(cboMonth);
    top->addSpacing(Twips(200));
    top->addWidget(new QLabel(QStringLiteral("Year(YYYY)"), this));
    top->addWidget(txtYear);
    top->addSpacing(Twips(200));
    top->addWidget(new QLabel(QStringLiteral("Employee Type :"), this));
    top->addWidget(dbcEmpType);
    top->addSpacing(Twips(200));
    top->addWidget(cmd);
    top->addWidget(cmdGetEmployeeName);
    top->addStretch();
    cboMonth->setFixedWidth(Twips(900));
    txtYear->setFixedWidth(Twips(900));
    dbcEmpType->setFixedWidth(Twips(3000));
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Totals :"), FrameGrid));
    totals->addWidget(txtDaysTot);
    totals->addWidget(txtAmtTot);
    auto* frame = new QVBoxLayout(FrameGrid);
    frame->addWidget(MSHFlexGrid1, 1);
    frame->addLayout(totals);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdUpdate);
    bottom->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(FrameGrid, 1);
    page->addLayout(bottom);
    resize(Twips(15000), Twips(8000));

    setTabOrder(cboMonth, txtYear);
    setTabOrder(txtYear, dbcEmpType);
    setTabOrder(dbcEmpType, cmd);
    setTabOrder(cmd, cmdGetEmployeeName);
    setTabOrder(cmdGetEmployeeName, MSHFlexGrid1);
    setTabOrder(MSHFlexGrid1, cmdUpdate);
    setTabOrder(cmdUpdate, cmdExit);

    State().MessageSeparator = QStringLiteral("\r\n\n");
    const QDate today = ProposedDate::Today(State().Company);
    txtYear->setText(QString::number(today.year()));
    cboMonth->setCurrentIndex(today.month() - 1);
    GuardUi(Title, [this] {
        dbcEmpType->SetRowSource(
            Db(), QStringLiteral("SELECT Name FROM tbl_EmployeeTypeMaster ORDER BY Name"));
        if (GetMonthDates())
            LoadRecord();
        else
            GridDimAndTitle();
    });
    // Filling the boxes and the sheet above is not an edit; counting starts from here.
    changes_->MarkShown();
}

QString frmAttenEntryNew::ConfirmNotSaved()
{
    return changes_->MayLeave() ? QStringLiteral("YES") : QStringLiteral("NO");
}

bool frmAttenEntryNew::GetMonthDates()
{
    const int month = cboMonth->currentText().trimmed().toInt();
    const int year = txtYear->text().trimmed().toInt();
    // Both are checked before month_ is touched, so a refused choice leaves the loaded month as it
    // was. Text that is not a number gives year 0 and fails here too.
    if (cboMonth->findText(cboMonth->currentText().trimmed()) < 0 || year < 1 || year > 9999)
        return false;
    month_.Month = month;
    month_.Year = year;
    return true;
}

bool frmAttenEntryNew::CheckMonth()
{
    if (cboMonth->findText(cboMonth->currentText().trimmed()) >= 0)
        return true;
    MsgBox(QStringLiteral("Invalid Month..."), MsgButtons::Ok, MsgIcon::Information, Title);
    return false;
}

bool frmAttenEntryNew::CheckYear()
{
    // The calendar years the open company's financial year touches.
    const CompanyContext& c = State().Company;
    const int year = txtYear->text().trimmed().toInt();
    // For a financial year from 01/04/2026 to 31/03/2027 this accepts 2026 and 2027.
    const bool valid = year >= c.CompanyFromDate.year() && year <= c.CompanyToDate.year();
    if (!valid)
        MsgBox(QStringLiteral("Invalid Year..."), MsgButtons::Ok, MsgIcon::Information, Title);
    // A refused year disables Refresh and Update until this check passes again.
    cmd->setEnabled(valid);
    cmdUpdate->setEnabled(valid);
    return valid;
}

// Handles the keys and focus changes of the month, the year, the grid and the typing box. True
// keeps an event from its widget; what is not taken goes on to QWidget, except that the typing
// box's other keys are let through directly.
bool frmAttenEntryNew::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (event->type() == QEvent::FocusOut && (watched == cboMonth || watched == txtYear)) {
            // Another window taking the keys (a box shown, the list dropped down) is not leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The message box and the setFocus calls move the focus again while the check runs;
            // the flag keeps those events from starting a second check.
            static bool checking = false;
            if (!checking && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && isVisible()) {
                checking = true;
                if (watched == cboMonth && !CheckMonth())
                    cboMonth->setFocus();
                else if (watched == txtYear && !CheckYear())
                    txtYear->setFocus(); // the year refused stays for correcting
                checking = false;
            }
        } else if (event->type() == QEvent::FocusOut && watched == txtDay && txtDay->isVisible()
            && !taking_) {
            // Leaving the box by any road takes what it shows; a refusal puts the cell's text back.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
                && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                // Queued, so that the focus has settled before the box is looked at: if it came
                // back, or Enter or Escape has hidden the box meanwhile, nothing is taken. False
                // leaves the focus where the user went.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (txtDay->isVisible() && !txtDay->hasFocus())
                            GuardUi(Title, [this] { TakeTyped(false); });
                    },
                    Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::ContextMenu && watched == MSHFlexGrid1) {
            // The Menu key: the popup over the current cell.
            if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
                const QRect cell = MSHFlexGrid1->CellRect(MSHFlexGrid1->Row(), MSHFlexGrid1->Col());
                PopupMenu(cell.isValid() ? cell.center() : QPoint(0, 0));
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == txtYear && IsEnter(key)) {
                cboMonth->setFocus();
                return true;
            }
            if (watched == txtDay) {
                if (IsEnter(key)) {
                    GuardUi(Title, [this] { TakeTyped(true); });
                    return true;
                }
                // The cell has not been written since the box opened, so hiding the box is enough
                // to drop what was typed.
                if (key->key() == Qt::Key_Escape) {
                    txtDay->hide();
                    txtDay->clear();
                    MSHFlexGrid1->setFocus();
                    return true;
                }
                return false;
            }
            if (watched == MSHFlexGrid1) {
                // F2 opens the box with the cell's present text for editing; a digit or a point
                // opens it with that character, replacing the text. BeginTyping answers false
                // outside a day cell, and the key goes on to the tests below.
                const QString typed = key->text();
                if (key->key() == Qt::Key_F2
                    && BeginTyping(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), MSHFlexGrid1->Col())))
                    return true;
                const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
                if (typed.size() == 1 && (typed[0].isDigit() || typed[0] == QLatin1Char('.')) && plain
                    && BeginTyping(typed))
                    return true;
                // A day takes a figure of days: another sign (a minus) is refused, and no day is typed.
                if (plain && typed.size() == 1 && typed[0].isPrint() && key->key() != Qt::Key_Space
                    && IsDayCell(MSHFlexGrid1->Row(), MSHFlexGrid1->Col())) {
                    KeyRefusals::Signal(MSHFlexGrid1->viewport(),
                        MSHFlexGrid1->CellRect(MSHFlexGrid1->Row(), MSHFlexGrid1->Col()));
                    return true;
                }
                // The current cell decides whether Delete works, but BlankValue then clears the
                // day cells of the whole selection.
                if (key->key() == Qt::Key_Delete && IsDayCell(MSHFlexGrid1->Row(), MSHFlexGrid1->Col())) {
                    GuardUi(Title, [this] { BlankValue(); });
                    return true;
                }
                GuardUi(Title, [this] { ComputeRowTotals(); });
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// Sizes the sheet for month_, which must hold its month by now. Day d stands in column
// FirstDayColumn + d - 1, so a February of 28 days ends in FirstDayColumn + 27. At least one row
// is kept under the headings.
void frmAttenEntryNew::GridDimAndTitle()
{
    FlexGrid* g = MSHFlexGrid1;
    const int days = AttendanceMonth::DaysInMonth(month_.Month, month_.Year);
    g->SetCols(FirstDayColumn + days);
    if (g->Rows() < 2)
        g->SetRows(2);
    const auto& fixed = FixedColumns().Columns();
    for (int c = 0; c < FirstDayColumn; ++c) {
        g->SetTextMatrix(0, c, fixed[size_t(c)].Title);
        g->SetColWidth(c, fixed[size_t(c)].WidthTwips);
    }
    for (int d = 1; d <= days; ++d) {
        g->SetTextMatrix(0, FirstDayColumn + d - 1, QString::number(d));
        g->SetColWidth(FirstDayColumn + d - 1, 600);
    }
    // setColumnHidden counts without the fixed column, so grid column 1, the code, is 0 here. The
    // code stays in the grid, since other methods find the row's employee by it.
    g->setColumnHidden(AttenNewCode - 1, true);
    for (int c = 1; c < g->Cols(); ++c)
        g->SetColAlignment(c,
            (c >= FirstDayColumn || fixed[size_t(c)].Numeric ? Qt::AlignRight : Qt::AlignLeft)
                | Qt::AlignVCenter);
}

// Shrinks the sheet to the headings and one row, wipes the text, shows the row an earlier type
// filter may have hidden and writes the headings anew for the month in month_.
void frmAttenEntryNew::ClearGrid()
{
    FlexGrid* g = MSHFlexGrid1;
    while (g->Rows() > 2)
        g->RemoveItem(g->Rows() - 1);
    g->Clear();
    for (int r = 0; r < g->Rows() - 1; ++r)
        g->SetRowHidden(r + 1, false);
    GridDimAndTitle();
}

void frmAttenEntryNew::WriteRow(int r, const AttendanceMonth::Row& row)
{
    FlexGrid* g = MSHFlexGrid1;
    const QStringList cells = FixedColumns().Cells(row);
    for (int c = AttenNewCode; c < FirstDayColumn; ++c)
        g->SetTextMatrix(r, c, cells[c]);
    // Stops at the shorter of the two, so a row with more days than the sheet has columns does not
    // write past its edge.
    for (size_t d = 0; d < row.Days.size() && FirstDayColumn + int(d) < g->Cols(); ++d)
        g->SetTextMatrix(r, FirstDayColumn + int(d), row.Days[d]);
}

// Needs a month accepted by GetMonthDates. month_ is loaded before ClearGrid, which sizes the day
// columns from it, and the filter comes before the totals, which count visible rows. MarkShown is
// last, so that the writing done here is not taken for edits.
void frmAttenEntryNew::LoadRecord()
{
    FrameGrid->setTitle(QStringLiteral("Attendance Details For The (Month : ") + cboMonth->currentText()
        + QStringLiteral(")  And  (Year : ") + txtYear->text() + QStringLiteral(")"));
    month_ = AttendanceMonth::Load(Db(), month_.Month, month_.Year);
    ClearGrid();
    FlexGrid* g = MSHFlexGrid1;
    // One row for the headings and one per employee; an empty month keeps a single blank row,
    // which FillNewEmpNamesInGrid fills first.
    g->SetRows(std::max<int>(1, int(month_.Rows.size())) + 1);
    for (size_t i = 0; i < month_.Rows.size(); ++i)
        WriteRow(int(i) + 1, month_.Rows[i]);
    ApplyEmployeeTypeFilter();
    FillTheRowNo();
    ComputeRowTotals();
    GetGridBackColour();
    changes_->MarkShown();
}

// Hides rows and removes none: GridRows still returns them, so an update saves the employees of
// other types too. An empty type shows the whole sheet.
void frmAttenEntryNew::ApplyEmployeeTypeFilter()
{
    const QString type = dbcEmpType->Text().trimmed();
    FlexGrid* g = MSHFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r)
        g->SetRowHidden(r,
            !type.isEmpty()
                && g->TextMatrix(r, AttenNewType).trimmed().compare(type, Qt::CaseInsensitive) != 0);
}

void frmAttenEntryNew::FillTheRowNo()
{
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        MSHFlexGrid1->SetTextMatrix(r, 0, QString::number(r));
}

void frmAttenEntryNew::GetGridBackColour()
{
    FlexGrid* g = MSHFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 1; c < g->Cols(); ++c) {
            g->SetCellBackColor(r, c, c < FirstDayColumn ? FixedBack : QColor(Qt::white));
            g->SetCellForeColor(r, c, QColor(Qt::black));
        }
}

// Works from the cells' text, so it picks up whatever was last written there. Throws
// MoneyRangeError when an amount does not fit; rows above the failing one already show their new
// totals by then.
void frmAttenEntryNew::ComputeRowTotals()
{
    FlexGrid* g = MSHFlexGrid1;
    const LineTable<Row>& fixed = FixedColumns();
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, AttenNewCode).trimmed().isEmpty())
            continue;
        const Row row = RowAt(r);
        g->SetTextMatrix(r, AttenNewTotalDays, fixed.Cells(row)[AttenNewTotalDays]);
        // Each day at its own stored rate: the amount the books will hold for the row.
        g->SetTextMatrix(r, AttenNewAmount, month_.RowAmountText(row));
    }
    GridTotals();
}

// Call it after the cells are written, with their former text: each pair holds the cell, column in
// x and row in y, and what it showed.
void frmAttenEntryNew::TotalsOrUndo(const std::vector<std::pair<QPoint, QString>>& before)
{
    try {
        ComputeRowTotals();
    } catch (const MoneyRangeError& e) {
        // A value giving an amount the books cannot hold is not taken: the cells are put back.
        for (const auto& [cell, text] : before)
            MSHFlexGrid1->SetTextMatrix(cell.y(), cell.x(), text);
        // The first pass may have stopped halfway; this one brings the rows back in line with the
        // restored cells before the message is shown.
        ComputeRowTotals();
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, Title);
    }
}

// Counts visible rows: with a type chosen, the boxes show the days and amount of the rows left on
// the sheet, not the month's.
void frmAttenEntryNew::GridTotals()
{
    std::vector<Row> shown;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->RowHidden(r))
            shown.push_back(RowAt(r));
    const AttendanceMonth::Totals totals = month_.SheetTotals(shown);
    txtDaysTot->setText(AttenEntryNewTwoDecimals(totals.Days));
    txtAmtTot->setText(FormatAtLeast(totals.Amount, 2));
}

// The fixed columns are read back through the same table that wrote them. Days[0] is day 1, and
// there are as many as the sheet has day columns.
AttendanceMonth::Row frmAttenEntryNew::RowAt(int r) const
{
    const FlexGrid* g = MSHFlexGrid1;
    Row row = FixedColumns().Read([&](int c) { return g->TextMatrix(r, c); });
    for (int c = FirstDayColumn; c < g->Cols(); ++c)
        row.Days.push_back(g->TextMatrix(r, c));
    return row;
}

std::vector<AttendanceMonth::Row> frmAttenEntryNew::GridRows() const
{
    std::vector<AttendanceMonth::Row> rows;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        Row row = RowAt(r);
        // A row with neither code nor name is the blank one of an empty month; passed on, it would
        // reach the rules and the update as an employee.
        if (row.EmployeeCode == 0 && row.EmployeeName.trimmed().isEmpty())
            continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool frmAttenEntryNew::ValidateRecord()
{
    const QStringList failed = AttendanceMonth::Rules(GridRows());
    if (failed.isEmpty())
        return true;
    MsgBox(failed.join(State().MessageSeparator) + State().MessageSeparator, MsgButtons::Ok,
        MsgIcon::Critical, Title);
    return false;
}

void frmAttenEntryNew::UpdateRecord()
{
    if (!ValidateRecord() || !CheckWriteAccess(Title))
        return;
    if (!Confirm(QStringLiteral("Are you sure..?"), QStringLiteral("Update Attendance Entry")))
        return;
    // The month last loaded, whatever the boxes show now.
    month_.Update(Db(), GridRows());
    // Reached once Update has returned; if it throws, the edits still count as unsaved.
    changes_->MarkShown();
}

// Puts the cursor on the employee's row, adding one when the sheet has none. When month_ gives no
// employee for the code, the sheet stays as it is.
void frmAttenEntryNew::FillNewEmpNamesInGrid(const QString& code)
{
    const auto row = month_.Employee(Db(), CodeNumber(code));
    if (!row)
        return;
    FlexGrid* g = MSHFlexGrid1;
    // The employee's row is shown whatever the type filter hides, so that days go where they
    // are seen.
    for (int r = 1; r < g->Rows(); ++r)
        if (CodeNumber(g->TextMatrix(r, AttenNewCode)) == row->EmployeeCode) {
            g->SetRowHidden(r, false);
            g->SetCurrentCell(r, FirstDayColumn);
            g->setFocus(Qt::OtherFocusReason);
            return;
        }
    int r = 1;
    // Row 1 is blank after an empty month and is used first. Otherwise a row is added at the end:
    // a sheet of 6 rows, headings included, grows to 7 and the new one is row 6.
    if (!g->TextMatrix(1, AttenNewCode).trimmed().isEmpty()) {
        g->SetRows(g->Rows() + 1);
        r = g->Rows() - 1;
    }
    g->SetRowHidden(r, false);
    WriteRow(r, *row);
    FillTheRowNo();
    GetGridBackColour();
    ComputeRowTotals();
    // The days are typed next: the keys go to the row's first day.
    g->SetCurrentCell(r, FirstDayColumn);
    g->setFocus(Qt::OtherFocusReason);
}

void frmAttenEntryNew::SetSelectedDays(const QString& text)
{
    FlexGrid* g = MSHFlexGrid1;
    // The selection counts without the fixed row and column, the grid with them: row 0, column 0
    // of the selection is row 1, column 1 of the grid.
    const int fixedRows = g->FixedRows(), fixedCols = g->FixedCols();
    // The selection's ranges hold the hidden rows inside them too.
    QItemSelection selection = g->selectionModel()->selection();
    if (selection.isEmpty() && g->currentIndex().isValid())
        selection.select(g->currentIndex(), g->currentIndex());
    std::vector<std::pair<QPoint, QString>> before;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            for (int col = range.left(); col <= range.right(); ++col) {
                const int r = row + fixedRows, c = col + fixedCols;
                // A selection may run over the name or the rate; those cells, and rows without an
                // employee, are left alone.
                if (c >= FirstDayColumn && !g->TextMatrix(r, AttenNewCode).trimmed().isEmpty()) {
                    before.emplace_back(QPoint(c, r), g->TextMatrix(r, c));
                    g->SetTextMatrix(r, c, text);
                }
            }
    if (!before.empty())
        changes_->MarkTyped();
    // The totals follow at once: a sheet showing stale totals misleads.
    TotalsOrUndo(before);
}

void frmAttenEntryNew::ValueOne()
{
    SetSelectedDays(QStringLiteral("1.00"));
}

void frmAttenEntryNew::AnyValue()
{
    const auto value = TypedValue(Dialogs().Input(QStringLiteral("Enter Value :"), Title, QString()));
    if (!value) {
        MsgBox(NotNumeric, MsgButtons::Ok, MsgIcon::Critical, Title);
        return;
    }
    if (*value == 0)
        return;
    SetSelectedDays(AttenEntryNewTwoDecimals(*value));
}

void frmAttenEntryNew::BlankValue()
{
    SetSelectedDays(QString());
}

void frmAttenEntryNew::ChangeEmployeeRate()
{
    FlexGrid* g = MSHFlexGrid1;
    // The rate goes to the current row alone, however many are selected.
    const int r = g->Row();
    if (r < 1 || g->TextMatrix(r, AttenNewCode).trimmed().isEmpty())
        return;
    const auto rate = TypedValue(Dialogs().Input(
        QStringLiteral("Enter New Rate For ") + g->TextMatrix(r, AttenNewName) + QStringLiteral(" :"), Title,
        QString()));
    if (!rate) {
        MsgBox(NotNumeric, MsgButtons::Ok, MsgIcon::Critical, Title);
        return;
    }
    const std::vector<std::pair<QPoint, QString>> before { { QPoint(AttenNewRate, r),
        g->TextMatrix(r, AttenNewRate) } };
    g->SetTextMatrix(r, AttenNewRate, AttenEntryNewTwoDecimals(*rate));
    changes_->MarkTyped();
    TotalsOrUndo(before);
}

// Asking for the code keeps days from being typed into a blank row, where no employee could own
// them.
bool frmAttenEntryNew::IsDayCell(int r, int c) const
{
    return r >= 1 && r < MSHFlexGrid1->Rows() && c >= FirstDayColumn && c < MSHFlexGrid1->Cols()
        && !MSHFlexGrid1->TextMatrix(r, AttenNewCode).trimmed().isEmpty();
}

void frmAttenEntryNew::PopupMenu(const QPoint& at)
{
    // popup returns at once with the menu open, so the first action can be made active below.
    mnuAtten->popup(MSHFlexGrid1->viewport()->mapToGlobal(at));
    // Enter takes the first item at once, as a clerk marking days expects.
    if (!mnuAtten->actions().isEmpty())
        mnuAtten->setActiveAction(mnuAtten->actions().first());
}

bool frmAttenEntryNew::BeginTyping(const QString& text)
{
    FlexGrid* g = MSHFlexGrid1;
    if (!IsDayCell(g->Row(), g->Col()))
        return false;
    // TakeTyped writes to this remembered cell, since the grid's current cell may have moved by
    // the time the box is left.
    typing_ = QPoint(g->Col(), g->Row());
    // Scrolled into view first, as the box takes its place from the cell's rectangle. The model
    // index leaves out the fixed row and column.
    g->scrollTo(g->model()->index(g->Row() - g->FixedRows(), g->Col() - g->FixedCols()));
    txtDay->setGeometry(g->CellRect(g->Row(), g->Col()));
    txtDay->setText(text);
    // The key that opened the box was typed into the sheet.
    changes_->MarkTyped();
    txtDay->show();
    txtDay->raise();
    txtDay->setFocus();
    // Puts the cursor behind the text without selecting it, so that a further digit is added to
    // the one that opened the box.
    txtDay->end(false);
    return true;
}

// Writes the box into the cell and recomputes; down is true for Enter and moves on, false when the
// focus has gone elsewhere. Answers false when the text is not a number, and the cell then stays
// as it was.
bool frmAttenEntryNew::TakeTyped(bool down)
{
    FlexGrid* g = MSHFlexGrid1;
    const QString text = txtDay->text().trimmed();
    if (!text.isEmpty() && !IsNumericText(text)) {
        // The message takes the focus from the box; the flag stops eventFilter from queuing
        // another take for it.
        taking_ = true;
        MsgBox(NotNumeric, MsgButtons::Ok, MsgIcon::Critical, Title);
        taking_ = false;
        if (!down) {
            // Gone elsewhere: the cell keeps what it held, and shows it.
            txtDay->hide();
            txtDay->clear();
            return false;
        }
        txtDay->setFocus();
        txtDay->selectAll();
        return false;
    }
    const int r = typing_.y(), c = typing_.x();
    // Empty text and 0 both blank the cell; 1.5 is written as 1.50.
    const double value = text.isEmpty() ? 0 : StrictReal(text);
    const std::vector<std::pair<QPoint, QString>> before { { typing_, g->TextMatrix(r, c) } };
    g->SetTextMatrix(r, c, value == 0 ? QString() : AttenEntryNewTwoDecimals(value));
    // Hidden before the totals: their message may move the focus, and a box still visible would be
    // taken again.
    txtDay->hide();
    txtDay->clear();
    TotalsOrUndo(before);
    if (down) {
        // Passes over rows hidden by the filter and rows without an employee; when none is left
        // below, the cursor stays on the row just typed.
        int next = r + 1;
        while (next < g->Rows() && (g->RowHidden(next) || !IsDayCell(next, c)))
            ++next;
        g->SetCurrentCell(next < g->Rows() ? next : r, c);
        g->setFocus();
    }
    return true;
}
