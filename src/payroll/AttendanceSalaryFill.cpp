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
    // The employee code after the name keeps two employees of one name apart, so each one's
    // balance is carried once.
    Statement st = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_TempAttendanceSalary (TempTableRowNo, SrNo, AttenDt, EmployeeCode, Name, "
        "EmployeeTypeCode, EmployeeTypeName, Shift, Days, SalaryPerDay, SalaryAmt, BalanceAsOn) "
        "SELECT row_number() OVER w, SrNo, AttenDt, EmployeeCode, Name, EmployeeTypeCode, EmployeeTypeName, "
        "Shift, Days, SalaryPerDay, SalaryAmt, "
        "CASE WHEN lag(EmployeeCode) OVER w IS EmployeeCode THEN 0 ELSE coalesce(BalanceAsOn, 0) END "
        "FROM qry_AttendanceSalaryReport WHERE AttenDt >= :From AND AttenDt <= :To "
        "WINDOW w AS (ORDER BY EmployeeTypeName, Name, EmployeeCode, AttenDt, Shift, SrNo) "
        "ORDER BY EmployeeTypeName, Name, EmployeeCode, AttenDt, Shift, SrNo"));
    st.Bind(QStringLiteral(":From"), from);
    st.Bind(QStringLiteral(":To"), to);
    st.Exec();
    return db.Changes();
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
    if (uparMode == EmployeeUparBalance::AsOnDate)
        return text + QStringLiteral(")  (Upar AsOn ") + Formats::FormatShortDate(uparAsOn) + u')';
    return text + QStringLiteral(")  (Upar Only Between ") + Formats::FormatShortDate(uparFrom)
        + QStringLiteral(" And ") + Formats::FormatShortDate(uparAsOn) + u')';
}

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
    case Kind::Detailed:
        break;
    }
    return QStringLiteral("\\RPTFILES\\25.rpt");
}

} // namespace AttendanceSalaryFill
