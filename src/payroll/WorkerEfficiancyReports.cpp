/*
 * Prepares the worker efficiency report without touching a window. Fill copies the period's rows
 * into tbl_TempWorkerEfficiancyReports, and Selection builds the filter over that table in the
 * report's own formula language, so Fill has to run before the report reads it. Names, Selection
 * and SubHeader share one Particular, which Column and Label turn into a field name and a caption.
 */
#include "payroll/WorkerEfficiancyReports.h"

#include "platform/Formats.h"
#include "report/ReportExpression.h"

namespace WorkerEfficiancyReports {
namespace {

// Worker leaves the switch and shares the last return, which also covers a value outside the enum.
QString Column(Particular particular)
{
    switch (particular) {
    case Particular::Machine:
        return QStringLiteral("MachineName");
    case Particular::Shift:
        return QStringLiteral("Shift");
    case Particular::Worker:
        break;
    }
    return QStringLiteral("WorkerName");
}

QString Label(Particular particular)
{
    switch (particular) {
    case Particular::Machine:
        return QStringLiteral("Machine No: ");
    case Particular::Shift:
        return QStringLiteral("Shift: ");
    case Particular::Worker:
        break;
    }
    return QStringLiteral("Worker Name: ");
}

QString WorkerEfficiancyReportsFormulaDate(const QDate& d)
{
    return QStringLiteral("Date (") + Formats::FormulaDate(d) + u')';
}

} // namespace

QStringList Names(const Database& db, Particular particular)
{
    // The column is one of three fixed names, never typed text.
    QStringList names;
    Statement st = db.Query(QStringLiteral("SELECT DISTINCT %1 FROM qry_WorkerEfficiancyReports "
                                           "WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1")
                                .arg(Column(particular)));
    while (st.Step())
        names << st.Column(0).ToText();
    return names;
}

// The balance belongs to the worker, not the row, and a report adding the column would count it
// once per entry. With a balance of 500 and three entries the rows carry 500, 0 and 0. lag is null
// on the first row, and IS compares null without yielding null, so a first row with a code takes
// the balance.
int Fill(const Database& db, const QDate& from, const QDate& to)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempWorkerEfficiancyReports"));
    // The employee code after the name keeps two workers of one name apart, so each worker's
    // balance is carried once.
    Statement st = db.Prepare(QStringLiteral(
        "INSERT INTO tbl_TempWorkerEfficiancyReports (SrNo, Date, WorkerName, MachineName, Shift, Mtrs, Amt, "
        "Bonus, BalanceAsOn) "
        "SELECT SrNo, Date, WorkerName, MachineName, Shift, Mtrs, Amt, Bonus, "
        "CASE WHEN lag(EmployeeCode) OVER w IS EmployeeCode THEN 0 ELSE coalesce(BalanceAsOn, 0) END "
        "FROM qry_WorkerEfficiancyReports WHERE Date >= :From AND Date <= :To "
        "WINDOW w AS (ORDER BY WorkerName, EmployeeCode, Date, SrNo) "
        "ORDER BY WorkerName, EmployeeCode, Date, SrNo"));
    st.Bind(QStringLiteral(":From"), from);
    st.Bind(QStringLiteral(":To"), to);
    st.Exec();
    // Read after the insert, so it counts the rows written and not those deleted above.
    return db.Changes();
}

QString SubHeader(Particular particular, const QString& value, const QDate& from, const QDate& to)
{
    const QString prefix = value.isEmpty() ? QString() : Label(particular) + value;
    return prefix + QStringLiteral(" (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + QStringLiteral(")   ");
}

QString Selection(Particular particular, const QString& value, const QDate& from, const QDate& to)
{
    // A comparison that holds for each row; Fill has already limited the table to its period, so
    // no date test is added.
    if (value.isEmpty())
        return QStringLiteral("{@SubHeader}={@SubHeader}");
    const QString table = QStringLiteral("{tbl_TempWorkerEfficiancyReports.");
    return QStringLiteral("(") + table + Column(particular) + QStringLiteral("} = ")
        + Expression::Quote(value) + QStringLiteral(") and (") + table + QStringLiteral("Date} in ")
        + WorkerEfficiancyReportsFormulaDate(from) + QStringLiteral(" to ")
        + WorkerEfficiancyReportsFormulaDate(to) + u')';
}

QString ReportFile(bool detail)
{
    return detail ? QStringLiteral("\\RPTFILES\\173.rpt") : QStringLiteral("\\RPTFILES\\174.rpt");
}

} // namespace WorkerEfficiancyReports
