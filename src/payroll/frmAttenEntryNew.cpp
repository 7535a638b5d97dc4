#include "payroll/frmAttenEntryNew.h"

#include "common/FieldBinding.h"
#include "common/FormHelpers.h"
#include "common/Lookup.h"
#include "common/NumberText.h"
#include "common/ProposedDate.h"
#include "common/WindowParts.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DataCombo.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QComboBox>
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

enum AttenNewColumn {
    AttenNewCode = 1,
    AttenNewName,
    AttenNewType,
    AttenNewTotalDays,
    AttenNewRate,
    AttenNewAmount
};

const Database& Db()
{
    return State().CompanyConnection;
}

// A value typed into the input box: here nothing typed is no value either.
std::optional<double> TypedValue(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty() || !IsNumericText(*text))
        return std::nullopt;
    return StrictReal(*text);
}

QString AttenEntryNewTwoDecimals(double value)
{
    return Rounding::FormatFixed(value, 2);
}

} // namespace

frmAttenEntryNew::frmAttenEntryNew()
{
    setObjectName(QStringLiteral("frmAttenEntryNew"));
    setWindowTitle(QStringLiteral("Attendance Entry"));

    cboMonth = Named(new QComboBox(this), "cboMonth");
    cboMonth->setEditable(true);
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    cboMonth->setInsertPolicy(QComboBox::NoInsert);
    txtYear = Named(new QLineEdit(this), "txtYear");
    MakeKeyFilteredBox(txtYear, true);
    txtYear->setMaxLength(4);
    dbcEmpType = Named(new DataCombo(this), "dbcEmpType");
    dbcEmpType->SetLeaveCheck(QStringLiteral("Invalid Name..."), QStringLiteral("Report"));
    cmd = EnterButton(this, QStringLiteral("Re&fresh"), "cmd");
    cmdGetEmployeeName = EnterButton(this, QStringLiteral("Add New Employee"), "cmdGetEmployeeName");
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
    connect(MSHFlexGrid1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { mnuAtten->popup(MSHFlexGrid1->viewport()->mapToGlobal(at)); });

    connect(cmd, &QPushButton::clicked, this, [this] {
        GuardUi(Title, [this] {
            if (GetMonthDates())
                LoadRecord();
        });
    });
    connect(cmdGetEmployeeName, &QPushButton::clicked, this, [] { Lookup::Show(EmployeeKind); });
    Lookup::RegisterReturn(
        EmployeeKind,
        [this](const Lookup::Choice& c) { GuardUi(Title, [&] { FillNewEmpNamesInGrid(c.Code); }); }, this);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        GuardUi(Title, [this] {
            ComputeRowTotals();
            UpdateRecord();
        });
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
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
}

bool frmAttenEntryNew::GetMonthDates()
{
    const int month = cboMonth->currentText().trimmed().toInt();
    const int year = txtYear->text().trimmed().toInt();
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
    const bool valid = year >= c.CompanyFromDate.year() && year <= c.CompanyToDate.year();
    if (!valid)
        MsgBox(QStringLiteral("Invalid Year..."), MsgButtons::Ok, MsgIcon::Information, Title);
    cmd->setEnabled(valid);
    cmdUpdate->setEnabled(valid);
    return valid;
}

bool frmAttenEntryNew::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == cboMonth || watched == txtYear)) {
        // Another window taking the keys (a box shown, the list dropped down) is not leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        static bool checking = false;
        if (!checking && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && isVisible()) {
            checking = true;
            if (watched == cboMonth && !CheckMonth())
                cboMonth->setFocus();
            else if (watched == txtYear)
                CheckYear();
            checking = false;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtYear && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            cboMonth->setFocus();
            return true;
        }
        if (watched == MSHFlexGrid1)
            GuardUi(Title, [this] { ComputeRowTotals(); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmAttenEntryNew::GridDimAndTitle()
{
    FlexGrid* g = MSHFlexGrid1;
    const int days = AttendanceMonth::DaysInMonth(month_.Month, month_.Year);
    g->SetCols(FirstDayColumn + days);
    if (g->Rows() < 2)
        g->SetRows(2);
    const QString titles[]
        = { QString(), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Emp. Type"),
              QStringLiteral("T. Days"), QStringLiteral("Rate"), QStringLiteral("Amount") };
    // Wide enough for a long name and for rates and amounts in thousands.
    const int widths[] = { 400, 0, 2600, 1000, 700, 900, 1100 };
    for (int c = 0; c < FirstDayColumn; ++c) {
        g->SetTextMatrix(0, c, titles[c]);
        g->SetColWidth(c, widths[c]);
    }
    for (int d = 1; d <= days; ++d) {
        g->SetTextMatrix(0, FirstDayColumn + d - 1, QString::number(d));
        g->SetColWidth(FirstDayColumn + d - 1, 600);
    }
    g->setColumnHidden(AttenNewCode - 1, true);
    for (int c = 1; c < g->Cols(); ++c)
        g->SetColAlignment(c, (c >= AttenNewTotalDays ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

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
    g->SetTextMatrix(r, AttenNewCode, QString::number(row.EmployeeCode));
    g->SetTextMatrix(r, AttenNewName, row.EmployeeName);
    g->SetTextMatrix(r, AttenNewType, row.EmployeeTypeName);
    g->SetTextMatrix(r, AttenNewRate, row.Rate);
    for (size_t d = 0; d < row.Days.size() && FirstDayColumn + int(d) < g->Cols(); ++d)
        g->SetTextMatrix(r, FirstDayColumn + int(d), row.Days[d]);
}

void frmAttenEntryNew::LoadRecord()
{
    FrameGrid->setTitle(QStringLiteral("Attendance Details For The (Month : ") + cboMonth->currentText()
        + QStringLiteral(")  And  (Year : ") + txtYear->text() + QStringLiteral(")"));
    month_ = AttendanceMonth::Load(Db(), month_.Month, month_.Year);
    ClearGrid();
    FlexGrid* g = MSHFlexGrid1;
    g->SetRows(std::max<int>(1, int(month_.Rows.size())) + 1);
    for (size_t i = 0; i < month_.Rows.size(); ++i)
        WriteRow(int(i) + 1, month_.Rows[i]);
    ApplyEmployeeTypeFilter();
    FillTheRowNo();
    ComputeRowTotals();
    GetGridBackColour();
}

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

void frmAttenEntryNew::ComputeRowTotals()
{
    FlexGrid* g = MSHFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, AttenNewCode).trimmed().isEmpty())
            continue;
        double days = 0;
        for (int c = FirstDayColumn; c < g->Cols(); ++c)
            days += StrictReal(g->TextMatrix(r, c));
        g->SetTextMatrix(r, AttenNewTotalDays, AttenEntryNewTwoDecimals(days));
        g->SetTextMatrix(
            r, AttenNewAmount, AttendanceMonth::RowAmount(days, StrictReal(g->TextMatrix(r, AttenNewRate))));
    }
    GridTotals();
}

void frmAttenEntryNew::TotalsOrUndo(const std::vector<std::pair<QPoint, QString>>& before)
{
    try {
        ComputeRowTotals();
    } catch (const MoneyRangeError& e) {
        // A value giving an amount the books cannot hold is not taken: the cells are put back.
        for (const auto& [cell, text] : before)
            MSHFlexGrid1->SetTextMatrix(cell.y(), cell.x(), text);
        ComputeRowTotals();
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::Critical, Title);
    }
}

void frmAttenEntryNew::GridTotals()
{
    FlexGrid* g = MSHFlexGrid1;
    double days = 0;
    Money amount;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->RowHidden(r))
            continue;
        days += StrictReal(g->TextMatrix(r, AttenNewTotalDays));
        amount += Money::FromTextOrZero(g->TextMatrix(r, AttenNewAmount));
    }
    txtDaysTot->setText(AttenEntryNewTwoDecimals(days));
    txtAmtTot->setText(amount.Format(2));
}

std::vector<AttendanceMonth::Row> frmAttenEntryNew::GridRows() const
{
    std::vector<AttendanceMonth::Row> rows;
    const FlexGrid* g = MSHFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r) {
        AttendanceMonth::Row row;
        row.EmployeeCode = CodeNumber(g->TextMatrix(r, AttenNewCode));
        row.EmployeeName = g->TextMatrix(r, AttenNewName);
        if (row.EmployeeCode == 0 && row.EmployeeName.trimmed().isEmpty())
            continue;
        row.EmployeeTypeName = g->TextMatrix(r, AttenNewType);
        row.Rate = g->TextMatrix(r, AttenNewRate);
        for (int c = FirstDayColumn; c < g->Cols(); ++c)
            row.Days.push_back(g->TextMatrix(r, c));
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
}

void frmAttenEntryNew::FillNewEmpNamesInGrid(const QString& code)
{
    const auto row = month_.Employee(Db(), CodeNumber(code));
    if (!row)
        return;
    FlexGrid* g = MSHFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r)
        if (CodeNumber(g->TextMatrix(r, AttenNewCode)) == row->EmployeeCode) {
            g->SetCurrentCell(r, FirstDayColumn);
            return;
        }
    int r = 1;
    if (!g->TextMatrix(1, AttenNewCode).trimmed().isEmpty()) {
        g->SetRows(g->Rows() + 1);
        r = g->Rows() - 1;
    }
    WriteRow(r, *row);
    FillTheRowNo();
    GetGridBackColour();
    ComputeRowTotals();
    g->SetCurrentCell(r, FirstDayColumn);
}

void frmAttenEntryNew::SetSelectedDays(const QString& text)
{
    FlexGrid* g = MSHFlexGrid1;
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
                if (c >= FirstDayColumn && !g->TextMatrix(r, AttenNewCode).trimmed().isEmpty()) {
                    before.emplace_back(QPoint(c, r), g->TextMatrix(r, c));
                    g->SetTextMatrix(r, c, text);
                }
            }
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
    TotalsOrUndo(before);
}
