/*
 * Checks, stores and reads back the attendance of one date: one header row in tbl_AttendanceMan
 * and its lines in tbl_AttendanceTrn, tied by SrNo. Saving, rewriting and deleting go through one
 * shared DocumentStore, which is handed Write as a callback and the stamp held in Stored. Load
 * fills Stored in the same read as the rows, so a later Rewrite can tell whether they changed in
 * between. Rules and LineRules only collect messages and SaveNew and Rewrite do not call them
 * here, so a caller runs them first. Numbers stay text in a Line until Write converts them.
 */
#include "payroll/AttendanceVoucher.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/DocumentStore.h"
#include "payroll/AttendanceMonth.h"
#include "platform/Formats.h"
#include "platform/Money.h"
#include "platform/Rounding.h"

#include <QRegularExpression>

namespace {

// Both tables are keyed by SrNo, so a voucher is handled as one document: its header and its lines
// share one serial and one stamp.
const DocumentStore AttendanceVouchers {
    { { { QStringLiteral("tbl_AttendanceMan"), { QStringLiteral("SrNo") } },
        { QStringLiteral("tbl_AttendanceTrn"), { QStringLiteral("SrNo") } } } }
};

} // namespace

QStringList AttendanceVoucher::Rules(const Database& db) const
{
    QStringList m;
    // The voucher's own serial is left out, so voucher 12 can be saved again under its own date. A
    // new voucher has SrNo 0, so a stored voucher with another serial on that date counts against
    // it.
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_AttendanceMan WHERE AttenDt = ? AND SrNo <> ?"),
              AttenDt, SrNo)
            .ToInt()
        > 0)
        m << QStringLiteral("Attendance For This Date Already Exists...");
    if (Lines.empty())
        m << QStringLiteral("Transactions Not Entered...");
    return m;
}

// Gathers every message that applies instead of stopping at the first. The checks on sign and size
// need readable numbers, so they are skipped when one of the three texts is refused; the check for
// a repeated line runs either way.
QStringList AttendanceVoucher::LineRules(const Line& line, const std::vector<Line>& others)
{
    QStringList m;
    if (line.EmployeeName.trimmed().isEmpty())
        m << QStringLiteral("Employee Not Entered...");
    // Days and rate are numbers, the amount an amount: other text is refused, never read as 0.
    bool numbers = true;
    // All three texts are tested before going on, so a line with bad days and a bad rate gets both
    // messages at once.
    for (const QString& refused :
        { NumberRefusal(line.Days), NumberRefusal(line.Rate), AmountRefusal(line.Amt) })
        if (!refused.isEmpty()) {
            m << refused;
            numbers = false;
        }
    // Days, rate and amount are never below 0.
    if (numbers)
        m << NegativeRefusals({ { QStringLiteral("Days"), line.Days }, { QStringLiteral("Rate"), line.Rate },
            { QStringLiteral("Amt"), line.Amt } });
    // Days and rate whose amount the books cannot hold.
    if (numbers)
        try {
            // Called only for the exception it may throw: the product is dropped and is not
            // compared with the amount typed in the line. StrictReal is reached only for texts
            // that passed the number checks above.
            AttendanceMonth::LineAmount(StrictReal(line.Days), StrictReal(line.Rate));
        } catch (const MoneyRangeError& e) {
            m << e.Message();
        }
    // The employee's code and the shift are compared as trimmed text, and both must match: the
    // same employee on another shift passes. `others` must not hold the line being replaced, or it
    // would clash with itself.
    for (const Line& o : others)
        if (o.EmployeeCode.trimmed() == line.EmployeeCode.trimmed()
            && o.Shift.trimmed() == line.Shift.trimmed())
            m << QStringLiteral("This Combination Of Name And Shift Already Exists (In the Grid)...");
    return m;
}

// Inserts the header, then the lines in the order of the vector. It removes nothing, so on a
// rewrite the old rows of srNo have to be gone before it runs.
void AttendanceVoucher::Write(const Database& db, int64_t srNo) const
{
    db.Execute(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (?, ?)"), srNo, AttenDt);
    Statement line
        = db.Prepare(QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, RowNo, EmployeeCode, Days, "
                                    "Shift, Rate, Amt, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Rows are numbered anew from 1 and the RowNo text of a Line is ignored: lines loaded as 1, 2
    // and 3 with the second removed are stored as 1 and 2.
    int64_t rowNo = 0;
    for (const Line& l : Lines) {
        // A blank shift (a sheet day's line) is stored as 0.
        line.BindAll(srNo, ++rowNo, CodeNumber(l.EmployeeCode), StrictReal(l.Days), CodeNumber(l.Shift),
            StrictReal(l.Rate), Money::FromTextOrZero(l.Amt), l.Remarks.trimmed());
        line.Exec();
        // The one prepared statement serves every line, so it is reset before the next set of
        // values is bound.
        line.Reset();
    }
}

// The callback holds a pointer to this voucher, not a copy, so it may only be used while the
// voucher lives. The callers here pass it straight to the store.
DocumentStore::Writes AttendanceVoucher::Writes() const
{
    return { [this](const Database& db, int64_t srNo) { Write(db, srNo); } };
}

// The serial is drawn in a callback that the store runs, not ahead of the call. SrNo is set only
// when the store returns, so a save that throws leaves the voucher with the serial it had before.
int64_t AttendanceVoucher::SaveNew(const Database& db)
{
    SrNo = AttendanceVouchers.SaveNew(
        db,
        [](const Database& d) { return DocumentNumbers::NextSerial(d, QStringLiteral("tbl_AttendanceMan")); },
        Writes(), Stored);
    return SrNo;
}

// Stored must still be the stamp from Load or from the last write, as it is what the store
// compares with the rows. The serial comes from the argument, and the SrNo member is neither read
// nor set here.
void AttendanceVoucher::Rewrite(const Database& db, int64_t srNo)
{
    AttendanceVouchers.Rewrite(db, srNo, Writes(), Stored);
}

// Static, so a voucher can be deleted without loading its lines; the caller hands over the stamp
// that a loaded voucher keeps in Stored.
void AttendanceVoucher::Delete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    AttendanceVouchers.Delete(db, srNo, loaded);
}

// Gives nothing when the header row is missing. A header without lines still loads, with Lines
// empty.
std::optional<AttendanceVoucher> AttendanceVoucher::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    AttendanceVoucher v;
    {
        // The inner block ends the header's statement before the query for the lines begins.
        Statement st = db.Query(QStringLiteral("SELECT AttenDt FROM tbl_AttendanceMan WHERE SrNo = ?"), srNo);
        if (!st.Step())
            return std::nullopt;
        v.SrNo = srNo;
        v.AttenDt = st.Column(0).ToDate();
    }
    // A line whose employee is gone stays, with an empty name, so that an update keeps it.
    Statement st = db.Query(
        QStringLiteral("SELECT t.RowNo, t.EmployeeCode, e.Name, t.Days, t.Shift, t.Remarks, t.Rate, "
                       "t.Amt FROM tbl_AttendanceTrn AS t LEFT JOIN tbl_LoomsEmployeeMaster AS e "
                       "ON e.Code = t.EmployeeCode WHERE t.SrNo = ? ORDER BY t.RowNo, t.rowid"),
        srNo);
    // Rows come by RowNo, and rowid settles equal numbers, so the grid shows the same order at
    // each load.
    while (st.Step()) {
        Line l;
        l.RowNo = st.Column(0).ToText();
        l.EmployeeCode = st.Column(1).ToText();
        l.EmployeeName = st.Column(2).ToText();
        // "#0.00", with any further digit stored (the monthly sheet stores days as typed): an
        // update of the voucher as loaded writes what it held.
        l.Days = FormatAtLeast(st.Column(3).ToDouble(), 2);
        l.Shift = st.Column(4).ToText();
        l.Remarks = st.Column(5).ToText();
        l.Rate = FormatAtLeast(st.Column(6).ToDouble(), 2);
        l.Amt = FormatAtLeast(st.Column(7).ToMoney(), 2);
        v.Lines.push_back(std::move(l));
    }
    // The stamp is taken before the commit; after it, another workstation's change could slip in
    // between the rows read and the stamp.
    v.Stored = AttendanceVouchers.Stamp(db, srNo);
    read.Commit();
    return v;
}

std::vector<int64_t> AttendanceVoucher::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerials(db, QStringLiteral("tbl_AttendanceMan"));
}

bool AttendanceVoucher::Exists(const Database& db, int64_t srNo)
{
    return AttendanceVouchers.Exists(db, srNo);
}

// The day after the latest date stored, so 31 March leads to 1 April; earlier days left without
// attendance are not offered. On an empty table max gives NULL, which reads as an invalid date,
// and `today` is used.
QDate AttendanceVoucher::ProposedDate(const Database& db, const QDate& today)
{
    const QDate latest = db.Scalar(QStringLiteral("SELECT max(AttenDt) FROM tbl_AttendanceMan")).ToDate();
    return latest.isValid() ? latest.addDays(1) : today;
}

std::optional<int64_t> AttendanceVoucher::SerialOfDate(const Database& db, const QDate& date)
{
    // An aggregate answers one row even when nothing matches, so a date without attendance shows
    // as NULL and not as a missing row. If several vouchers had the date, the lowest serial would
    // be taken.
    const Value v
        = db.Scalar(QStringLiteral("SELECT min(SrNo) FROM tbl_AttendanceMan WHERE AttenDt = ?"), date);
    if (v.IsNull())
        return std::nullopt;
    return v.ToInt();
}

// Day, month and year are read in that order, so "5/3/24" is 5 March 2024. Text that fits the
// pattern but is no real date, such as "31-02-24", gives nothing and is not tried in the short
// form; only text that does not fit goes there.
std::optional<QDate> AttendanceVoucher::SearchDate(const QString& text)
{
    // Static, so the pattern is built once. A year has two or four digits, and the two separators
    // need not be the same.
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{2}|\\d{4})$"));
    const auto m = dmy.match(text.trimmed());
    QDate date;
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += 2000;
        date = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    } else {
        date = Formats::ParseShortDate(text);
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<std::pair<QString, QString>> AttendanceVoucher::Employee(
    const Database& db, const QString& code)
{
    // The typed code is turned into a number first, in the same way as Write stores it.
    Statement st
        = db.Query(QStringLiteral("SELECT Name, SalaryPerDay FROM tbl_LoomsEmployeeMaster WHERE Code = ?"),
            CodeNumber(code));
    if (!st.Step())
        return std::nullopt;
    // The employee's rate whole, as the master keeps it.
    return std::make_pair(st.Column(0).ToText(), FormatAtLeast(st.Column(1).ToDouble(), 2));
}
