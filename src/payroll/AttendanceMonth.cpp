/*
 * Turns a month's stored attendance lines into one row per employee, works out what an edited row
 * would store, and merges the edits back into the lines. Load fills three views of the same data:
 * Rows as shown, stored_ as sorted line texts, and storedDays_ with each date's days, rate and
 * amount. RowStored and Update compare edited rows with them and must follow the same rules, or
 * the sheet would show amounts that are not the ones written. Update first checks stored_ against
 * the database and, once committed, refreshes all three, so that a further update starts from the
 * new state.
 */
#include "payroll/AttendanceMonth.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Columns 0 to 8 of both line queries: one line as the update compares it.
const QString LineColumns
    = QStringLiteral("t.SrNo, t.EmployeeCode, t.Days, t.Rate, t.Amt, t.RowNo, t.Shift, t.Remarks, m.AttenDt");
// An inner join, so a header without lines yields nothing. The aliases m and t are used by the
// column list and by the conditions that Load, StoredLines and ReadStoredDays add.
const QString MonthLines
    = QStringLiteral(" FROM tbl_AttendanceMan AS m JOIN tbl_AttendanceTrn AS t ON t.SrNo = m.SrNo");

// Joins the nine columns of LineColumns into one text for comparison. A null is written as a mark
// of its own so that it differs from an empty text, and the separator after each column keeps "1"
// and "23" from reading like "12" and "3".
QString LineText(const Statement& st)
{
    QString text;
    for (int c = 0; c < 9; ++c) {
        const Value v = st.Column(c);
        text += v.IsNull() ? QStringLiteral("\x01") : v.ToText();
        text += QChar(0x1f);
    }
    return text;
}

// Two cell or rate texts that mean the same number are the same: a cell the user did not
// change is left as stored.
bool Same(const QString& a, const QString& b)
{
    if (a.trimmed() == b.trimmed())
        return true;
    // StrictReal is reached only when neither text is refused as a number, so "8" equals "8.00",
    // while a text that is no number equals only itself.
    return NumberRefusal(a).isEmpty() && NumberRefusal(b).isEmpty() && StrictReal(a) == StrictReal(b);
}

} // namespace

// Tries the longest month first and returns the first day that exists: February 2024 fails at 31
// and 30 and gives 29. A month outside 1 to 12 gives 0.
int AttendanceMonth::DaysInMonth(int month, int year)
{
    for (int day : { 31, 30, 29, 28 })
        if (QDate::isValid(year, month, day))
            return day;
    return 0;
}

// Multiplies as decimals, so the rounding sees the real product and not a binary approximation.
// Half to even means 0.5 days at 100.25, which is 50.125, is stored as 50.12.
Money AttendanceMonth::LineAmount(double days, double rate)
{
    const Rounding::Decimal product
        = Rounding::Decimal::FromDouble(days).Times(Rounding::Decimal::FromDouble(rate));
    return Money::FromDecimal(product.RoundedTo(2, Rounding::Mode::HalfEven));
}

QString AttendanceMonth::RowAmount(double totalDays, double rate)
{
    const Rounding::Decimal product
        = Rounding::Decimal::FromDouble(totalDays).Times(Rounding::Decimal::FromDouble(rate));
    Money::FromDecimal(product); // an amount the books cannot hold is refused, not shown
    return product.ToFixed(2, Rounding::Mode::HalfAwayFromZero);
}

double AttendanceMonth::RowDays(const Row& row)
{
    double days = 0;
    for (const QString& cell : row.Days)
        days += StrictReal(cell);
    return days;
}

// The result points into Rows, so it must not be kept once Rows changes, as it does at the end of
// Update. Null means the employee was not in the month as loaded.
const AttendanceMonth::Row* AttendanceMonth::LoadedRow(int64_t employeeCode) const
{
    // The last row of the code, as Update finds it.
    const Row* found = nullptr;
    for (const Row& r : Rows)
        if (r.EmployeeCode == employeeCode)
            found = &r;
    return found;
}

// A row that was never loaded counts as changed, so all the days of an added employee take the
// rate typed in the row. Retyping "12.50" as "12.5" is no change.
bool AttendanceMonth::RateChanged(const Row& edited, const Row* before) const
{
    return !before || !Same(edited.Rate, before->Rate);
}

double AttendanceMonth::ChangedDayRate(int64_t employeeCode, int day, double rowRate, bool rateChanged) const
{
    if (rateChanged)
        return rowRate;
    // A day keeps the rate it was stored at: the row shows the rate of the month's last day only.
    const auto stored = storedDays_.find({ employeeCode, day });
    // With 500 shown in the row and the 3rd stored at 450, a change to the 3rd is written at 450,
    // while a date without lines gets 500.
    return stored == storedDays_.end() ? rowRate : stored->second.Rate;
}

// Makes the same choices as Update without writing: each date is either left alone, given a new
// rate or replaced. A change to the rules in one of the two must be made in the other.
Money AttendanceMonth::RowStored(const Row& edited) const
{
    const Row* before = LoadedRow(edited.EmployeeCode);
    const bool rateChanged = RateChanged(edited, before);
    const double rate = StrictReal(edited.Rate);
    Money amount;
    for (size_t d = 0; d < edited.Days.size(); ++d) {
        const int day = int(d) + 1;
        const QString was = before && d < before->Days.size() ? before->Days[d] : QString();
        const auto stored = storedDays_.find({ edited.EmployeeCode, day });
        if (stored != storedDays_.end() && Same(edited.Days[d], was)) {
            if (!rateChanged) {
                // The stored amount is taken as it stands, not worked out again, because Update
                // leaves such a line untouched even where its amount is not days times rate.
                amount += stored->second.Amount;
                continue;
            }
            // Each line is rounded by itself, as Update writes it: two lines of 0.5 days at 100.25
            // give 50.12 twice, 100.24 in all, where one line of 1 day would give 100.25.
            for (double days : stored->second.Days)
                amount += LineAmount(days, rate);
            continue;
        }
        // Reached for a changed cell or a date without lines. Zero adds nothing, since Update
        // leaves no line for it.
        const double value = StrictReal(edited.Days[d]);
        if (value != 0.0)
            amount += LineAmount(value, ChangedDayRate(edited.EmployeeCode, day, rate, rateChanged));
    }
    return amount;
}

QString AttendanceMonth::RowAmountText(const Row& edited) const
{
    return FormatAtLeast(RowStored(edited), 2);
}

// Days are summed from the cells and the amount from RowStored, so the total agrees with the row
// amounts and not with total days times a rate.
AttendanceMonth::Totals AttendanceMonth::SheetTotals(const std::vector<Row>& rows) const
{
    Totals totals;
    for (const Row& row : rows) {
        totals.Days += RowDays(row);
        totals.Amount += RowStored(row);
    }
    return totals;
}

// Groups the month's lines by employee and day. The order within a date matters, because the first
// line met sets the rate that a changed cell of that date keeps.
void AttendanceMonth::ReadStoredDays(const Database& db)
{
    storedDays_.clear();
    Statement st = db.Query(QStringLiteral("SELECT t.EmployeeCode, m.AttenDt, t.Days, t.Rate, t.Amt")
            + MonthLines
            + QStringLiteral(" WHERE m.AttenDt BETWEEN ? AND ? ORDER BY m.AttenDt, m.SrNo, t.RowNo, t.rowid"),
        FirstDay(), LastDay());
    while (st.Step()) {
        StoredDay& day = storedDays_[{ st.Column(0).ToInt(), st.Column(1).ToDate().day() }];
        // Days is still empty only at the date's first line, so later lines add their days and
        // amounts but leave the rate alone.
        if (day.Days.empty())
            day.Rate = st.Column(3).ToDouble();
        day.Days.push_back(st.Column(2).ToDouble());
        day.Amount += st.Column(4).ToMoney();
    }
}

// Reads the lines for Update, with the row id as column 9, after the nine columns that LineText
// joins. The row id itself is no part of the compared text.
std::vector<AttendanceMonth::StoredLine> AttendanceMonth::StoredLines(
    const Database& db, const QDate& first, const QDate& last, QStringList& texts)
{
    std::vector<StoredLine> lines;
    texts.clear();
    // A date's lines in the order the sheet reads them, its first line first.
    Statement st = db.Query(QStringLiteral("SELECT ") + LineColumns + QStringLiteral(", t.rowid") + MonthLines
            + QStringLiteral(" WHERE m.AttenDt BETWEEN ? AND ? ORDER BY m.AttenDt, m.SrNo, t.RowNo, t.rowid"),
        first, last);
    while (st.Step()) {
        texts << LineText(st);
        lines.push_back({ st.Column(9).ToInt(), st.Column(1).ToInt(), st.Column(8).ToDate().day(),
            st.Column(2).ToDouble(), st.Column(3).ToDouble() });
    }
    // Load reads the same lines by employee name and this query by date; sorting both lists is
    // what makes them comparable.
    texts.sort();
    return lines;
}

AttendanceMonth AttendanceMonth::Load(const Database& db, int month, int year)
{
    AttendanceMonth sheet;
    sheet.Month = month;
    sheet.Year = year;
    const int days = DaysInMonth(month, year);
    const QDate first = sheet.FirstDay(), last = sheet.LastDay();
    // The left joins keep lines whose employee or type has no master record. Ordering by code
    // after the names keeps each employee's lines together even when two share a name.
    Statement st = db.Query(QStringLiteral("SELECT ") + LineColumns
            + QStringLiteral(", e.Name, y.Name, e.SalaryPerDay") + MonthLines
            + QStringLiteral(" LEFT JOIN tbl_LoomsEmployeeMaster AS e ON e.Code = t.EmployeeCode "
                             "LEFT JOIN tbl_EmployeeTypeMaster AS y ON y.Code = e.EmployeeTypeCode "
                             "WHERE m.AttenDt BETWEEN ? AND ? "
                             "ORDER BY y.Name, e.Name, t.EmployeeCode, m.AttenDt, m.SrNo, t.RowNo"),
        first, last);
    // Runs parallel to Rows, one list per row, so that a cell is formatted from the running sum:
    // two lines of 0.5 on one date show "1.00".
    std::vector<std::vector<double>> sums;
    while (st.Step()) {
        sheet.stored_ << LineText(st);
        const int64_t code = st.Column(1).ToInt();
        // A change of code starts a new row, which gives one row per employee only because the
        // query keeps each employee's lines together.
        if (sheet.Rows.empty() || sheet.Rows.back().EmployeeCode != code) {
            Row r;
            r.EmployeeCode = code;
            r.EmployeeName = st.Column(9).ToText();
            r.EmployeeTypeName = st.Column(10).ToText();
            r.Days.resize(size_t(days));
            sheet.Rows.push_back(std::move(r));
            sums.emplace_back(size_t(days), 0.0);
        }
        // The days run in ascending order, so the row keeps the rate of its last day, the rate a
        // day entered is written with; each stored day keeps its own. Rates and days show every
        // digit stored.
        sheet.Rows.back().Rate = FormatAtLeast(st.Column(3).ToDouble(), 2);
        const int day = st.Column(8).ToDate().day();
        sums.back()[size_t(day - 1)] += st.Column(2).ToDouble();
        sheet.Rows.back().Days[size_t(day - 1)] = FormatAtLeast(sums.back()[size_t(day - 1)], 2);
    }
    sheet.stored_.sort();
    sheet.ReadStoredDays(db);
    // The employees working on the month's last day come beside those with lines, so that one
    // added without days yet is listed again after a refresh.
    std::set<int64_t> listed;
    for (const Row& r : sheet.Rows)
        listed.insert(r.EmployeeCode);
    // Someone who left before the last day is not added here and appears only through lines of the
    // month.
    Statement e = db.Query(QStringLiteral("SELECT EmployeeCode, EmployeeName, EmployeeTypeName, SalaryPerDay "
                                          "FROM qry_EmployeeMasterReport WHERE JoiningDate <= :last AND "
                                          "(LeavingDate IS NULL OR LeavingDate >= :last) "
                                          "ORDER BY EmployeeTypeName, EmployeeName"),
        last);
    const bool withLines = !sheet.Rows.empty();
    while (e.Step()) {
        if (listed.count(e.Column(0).ToInt()))
            continue;
        Row r;
        r.EmployeeCode = e.Column(0).ToInt();
        r.EmployeeName = e.Column(1).ToText();
        r.EmployeeTypeName = e.Column(2).ToText();
        r.Rate = FormatAtLeast(e.Column(3).ToDouble(), 2); // the employee's rate whole
        r.Days.resize(size_t(days));
        sheet.Rows.push_back(std::move(r));
    }
    // Without lines the query's own order stands. Otherwise the added employees have to be merged
    // in among the others, and the stable sort leaves rows of equal type and name in the order
    // they had.
    if (withLines)
        std::stable_sort(sheet.Rows.begin(), sheet.Rows.end(), [](const Row& a, const Row& b) {
            if (const int t = a.EmployeeTypeName.compare(b.EmployeeTypeName, Qt::CaseInsensitive))
                return t < 0;
            return a.EmployeeName.compare(b.EmployeeName, Qt::CaseInsensitive) < 0;
        });
    return sheet;
}

// Month and Year must be set, as they decide the number of blank cells. The row is not put into
// Rows, so Update treats its rate as changed.
std::optional<AttendanceMonth::Row> AttendanceMonth::Employee(const Database& db, int64_t code) const
{
    Statement e = db.Query(QStringLiteral("SELECT EmployeeCode, EmployeeName, EmployeeTypeName, SalaryPerDay "
                                          "FROM qry_EmployeeMasterReport WHERE EmployeeCode = ?"),
        code);
    if (!e.Step())
        return std::nullopt;
    Row r;
    r.EmployeeCode = e.Column(0).ToInt();
    r.EmployeeName = e.Column(1).ToText();
    r.EmployeeTypeName = e.Column(2).ToText();
    r.Rate = FormatAtLeast(e.Column(3).ToDouble(), 2); // the employee's rate whole
    r.Days.resize(size_t(DaysInMonth(Month, Year)));
    return r;
}

// Rows with a blank name do not count as entries, but once one named row exists all rows are
// checked. Update does not repeat these checks, so they have to come before it.
QStringList AttendanceMonth::Rules(const std::vector<Row>& rows)
{
    if (std::none_of(
            rows.begin(), rows.end(), [](const Row& r) { return !r.EmployeeName.trimmed().isEmpty(); }))
        return { QStringLiteral("No Entries...") };
    // A day's attendance and a daily rate are never below 0.
    QStringList m;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (std::any_of(r.Days.begin(), r.Days.end(),
                [](const QString& day) { return SignedFigure(day).Negative(); }))
            m << CannotBeNegative(QStringLiteral("Days")) + RowNoOf(i + 1);
        m << NegativeRefusals({ { QStringLiteral("Rate"), r.Rate } }, RowNoOf(i + 1));
    }
    return m;
}

void AttendanceMonth::Update(const Database& db, const std::vector<Row>& edited)
{
    const QDate first = FirstDay(), last = LastDay();
    // The write lock is taken before the lines are read, so no other workstation can change them
    // between the comparison and the writes.
    Transaction tx(db, Transaction::Kind::Immediate);
    QStringList texts;
    const std::vector<StoredLine> lines = StoredLines(db, first, last, texts);
    if (texts != stored_)
        throw RecordChangedError();
    // Each employee's lines, found by row id: no search of the table per cell.
    std::map<int64_t, std::vector<const StoredLine*>> linesOf;
    for (const StoredLine& l : lines)
        linesOf[l.EmployeeCode].push_back(&l);

    std::map<int, int64_t> serialOfDay; // the first serial of each date of the month
    {
        Statement st = db.Query(
            QStringLiteral("SELECT AttenDt, min(SrNo) FROM tbl_AttendanceMan WHERE AttenDt BETWEEN ? AND ? "
                           "GROUP BY AttenDt"),
            first, last);
        while (st.Step())
            serialOfDay[st.Column(0).ToDate().day()] = st.Column(1).ToInt();
    }
    // A later row of the same code replaces an earlier one, which matches LoadedRow's choice of
    // the last.
    std::map<int64_t, const Row*> loaded;
    for (const Row& r : Rows)
        loaded[r.EmployeeCode] = &r;

    Statement removeLine = db.Prepare(QStringLiteral("DELETE FROM tbl_AttendanceTrn WHERE rowid = ?"));
    Statement addLine = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, Amt) VALUES (?, ?, ?, ?, ?)"));
    Statement setDays = db.Prepare(
        QStringLiteral("UPDATE tbl_AttendanceTrn SET Days = ?, Rate = ?, Amt = ? WHERE rowid = ?"));
    std::set<int> touched;
    // Lines removed or written whole here, which a new rate passes by. A removed line's row id may
    // be taken again by a line written after it.
    std::set<int64_t> removed;
    const int days = DaysInMonth(Month, Year);
    for (const Row& row : edited) {
        if (row.EmployeeCode == 0)
            continue;
        const auto found = loaded.find(row.EmployeeCode);
        const Row* before = found == loaded.end() ? nullptr : found->second;
        const double rate = StrictReal(row.Rate);
        const bool rateChanged = RateChanged(row, before);
        for (int d = 1; d <= days; ++d) {
            const QString now = size_t(d - 1) < row.Days.size() ? row.Days[size_t(d - 1)] : QString();
            const QString was
                = before && size_t(d - 1) < before->Days.size() ? before->Days[size_t(d - 1)] : QString();
            // Compares with the cell as loaded, so a date of several lines keeps them all as long
            // as its sum is not changed.
            if (Same(now, was))
                continue;
            const QDate date(Year, Month, d);
            const double value = StrictReal(now);
            const double dayRate = ChangedDayRate(row.EmployeeCode, d, rate, rateChanged);
            std::vector<const StoredLine*> ofDay;
            for (const StoredLine* l : linesOf[row.EmployeeCode])
                if (l->Day == d && !removed.count(l->RowId))
                    ofDay.push_back(l);
            if (ofDay.size() == 1 && value != 0.0) {
                // The date's one line takes the days typed: its shift, row number and remarks stay.
                setDays.BindAll(value, dayRate, LineAmount(value, dayRate), ofDay.front()->RowId);
                setDays.Exec();
                setDays.Reset();
                // The line still exists, but the rate pass below must skip it: that pass
                // multiplies by the days read at the start, which would put the old days' amount
                // on the new days.
                removed.insert(ofDay.front()->RowId);
                continue;
            }
            for (const StoredLine* l : ofDay) {
                removeLine.BindAll(l->RowId);
                removeLine.Exec();
                removeLine.Reset();
                removed.insert(l->RowId);
            }
            // Marked even when a new line follows, since the clean-up at the end deletes a header
            // only if no line is left under it.
            touched.insert(d);
            if (value == 0.0)
                continue;
            auto serial = serialOfDay.find(d);
            if (serial == serialOfDay.end()) {
                // Drawn under the write lock, so two workstations never take one serial.
                const int64_t srNo = DocumentNumbers::NextSerial(db, QStringLiteral("tbl_AttendanceMan"));
                db.Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (?, ?)"),
                    srNo, date);
                // Remembered so that the next employee with days on this date uses the same header
                // instead of drawing another serial.
                serial = serialOfDay.emplace(d, srNo).first;
            }
            addLine.BindAll(serial->second, row.EmployeeCode, value, dayRate, LineAmount(value, dayRate));
            addLine.Exec();
            addLine.Reset();
        }
        if (!rateChanged)
            continue;
        // A new rate applies to every line of the employee in the month, shifts included; the
        // lines just written have it already.
        Statement setRate
            = db.Prepare(QStringLiteral("UPDATE tbl_AttendanceTrn SET Rate = ?, Amt = ? WHERE rowid = ?"));
        // These lines were not rewritten above, so the days read at the start still hold and only
        // rate and amount change.
        for (const StoredLine* l : linesOf[row.EmployeeCode]) {
            if (removed.count(l->RowId))
                continue;
            setRate.BindAll(rate, LineAmount(l->Days, rate), l->RowId);
            setRate.Exec();
            setRate.Reset();
        }
    }
    // A date left without lines loses its header.
    for (int d : touched)
        db.Execute(QStringLiteral("DELETE FROM tbl_AttendanceMan WHERE AttenDt = ? AND NOT EXISTS (SELECT 1 "
                                  "FROM tbl_AttendanceTrn AS t WHERE t.SrNo = tbl_AttendanceMan.SrNo)"),
            QDate(Year, Month, d));
    // Read back before the commit, while the lock still keeps others out, so stored_ describes
    // exactly what this update wrote. The members change only after the commit, so a failure
    // leaves the sheet as loaded.
    QStringList now;
    StoredLines(db, first, last, now);
    tx.Commit();
    Rows = edited;
    stored_ = now;
    ReadStoredDays(db);
}
