/*
 * Fills tbl_TempAttendanceSalary with the salary lines of a date range and supplies the texts a
 * report over it needs: a heading, a selection formula and a report file. Selection refers to the
 * columns of that table, so Fill has to run first, with a range that covers the one selected.
 */
#include "payroll/AttendanceSalaryFill.h"

#include "payroll/EmployeeUparBalance.h"
#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace AttendanceSalaryFill {
namespace {

QString FormulaDate(const QDate& d)
{
    return QStringLiteral("Date (") + Formats::FormulaDate(d) + u')';
}

} // namespace

int Fill(const Database& db, const QDate& from, const QDate& to)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempAttendanceSalary"));
    // The employees are put in their order (type, name, and the code, which keeps two of one name
    // apart) first, so that the lines are read employee by employee through the code's index and
    // sorted by date within each; the emptied table numbers its rows from 1 in that order.
    Statement st = db.Prepare(QStringLiteral(
        "WITH o AS (SELECT c.Code AS Code, row_number() OVER (ORDER BY y.Name, e.Name, c.Code) AS Ord "
        "FROM (SELECT DISTINCT EmployeeCode AS Code FROM tbl_AttendanceTrn) AS c "
        "LEFT JOIN tbl_LoomsEmployeeMaster AS e ON e.Code = c.Code "
        "LEFT JOIN tbl_EmployeeTypeMaster AS y ON y.Code = e.EmployeeTypeCode) "
        "INSERT INTO tbl_TempAttendanceSalary (SrNo, AttenDt, EmployeeCode, Name, EmployeeTypeCode, "
        "EmployeeTypeName, Shift, Days, SalaryPerDay, SalaryAmt, BalanceAsOn) "
        "SELECT q.SrNo, q.AttenDt, q.EmployeeCode, q.Name, q.EmployeeTypeCode, q.EmployeeTypeName, q.Shift, "
        "q.Days, q.SalaryPerDay, q.SalaryAmt, coalesce(q.BalanceAsOn, 0) "
        "FROM o JOIN qry_AttendanceSalaryReport AS q ON q.EmployeeCode = o.Code "
        "WHERE q.AttenDt >= :From AND q.AttenDt <= :To ORDER BY o.Ord, q.AttenDt, q.Shift, q.SrNo"));
    st.Bind(QStringLiteral(":From"), from);
    st.Bind(QStringLiteral(":To"), to);
    st.Exec();
    // Read before the next statement, whose own count of changed rows would replace it.
    const int rows = db.Changes();
    // The balance stays on the first row of each employee's run only.
    db.Execute(QStringLiteral(
        "UPDATE tbl_TempAttendanceSalary AS t SET TempTableRowNo = rowid, BalanceAsOn = CASE WHEN "
        "(SELECT p.EmployeeCode FROM tbl_TempAttendanceSalary AS p WHERE p.rowid = t.rowid - 1) IS "
        "t.EmployeeCode "
        "THEN 0 ELSE BalanceAsOn END"));
    return rows;
}

QString SubHeader(const QString& type, const QString& name, const QDate& from, const QDate& to,
    const QString& uparMode, const QDate& uparFrom, const QDate& uparAsOn)
{
    QString prefix;
    if (!type.isEmpty())
        prefix = QStringLiteral("Type = ") + type + u' ';
    prefix += name;
    QString text = prefix + QStringLiteral(" (From ") + Formats::FormatShortDate(from)
        + QStringLiteral(" to ") + Formats::FormatShortDate(to);
    // Only this mode leaves uparFrom out; any other text gives the heading with both dates.
    if (uparMode == EmployeeUparBalance::AsOnDate)
        return text + QStringLiteral(")  (Upar AsOn ") + Formats::FormatShortDate(uparAsOn) + u')';
    return text + QStringLiteral(")  (Upar Only Between ") + Formats::FormatShortDate(uparFrom)
        + QStringLiteral(" And ") + Formats::FormatShortDate(uparAsOn) + u')';
}

// Type and name are optional and each brings its own "and", so the date range, which is always
// present, must come last to close the formula.
QString Selection(const QString& type, const QString& name, const QDate& from, const QDate& to)
{
    const QString table = QStringLiteral("{tbl_TempAttendanceSalary.");
    const QString dates = QStringLiteral("(") + table + QStringLiteral("AttenDt} in ") + FormulaDate(from)
        + QStringLiteral(" to ") + FormulaDate(to) + u')';
    QString selection;
    if (!type.isEmpty())
        selection = QStringLiteral("(") + table + QStringLiteral("EmployeeTypeName} = ")
            + Expression::Quote(type) + QStringLiteral(") and ");
    if (!name.isEmpty())
        selection += table + QStringLiteral("Name} = ") + Expression::Quote(name) + QStringLiteral(" and ");
    return selection + dates;
}

QString ReportFile(Kind kind)
{
    switch (kind) {
    case Kind::Summary:
        return QStringLiteral("\\RPTFILES\\27.rpt");
    case Kind::Register:
        return QStringLiteral("\\RPTFILES\\26.rpt");
    case Kind::Voucher:
        return QStringLiteral("\\RPTFILES\\28.rpt");
    // Shares the final return, which also serves a value outside the listed kinds.
    case Kind::Detailed:
        break;
    }
    return QStringLiteral("\\RPTFILES\\25.rpt");
}

} // namespace AttendanceSalaryFill
