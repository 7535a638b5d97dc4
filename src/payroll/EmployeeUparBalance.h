#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>

// Every employee's advance ("upar") balance as on a date, or what was paid and returned between
// two dates, left in tbl_TempEmployeeUparBalanceAsOn for the advance, salary and worker
// efficiency reports and the year end.
namespace EmployeeUparBalance {

// The mode that counts the opening advance and every entry up to the as-on date; any other
// text counts only the entries from the from date ("OnlyBetweenFromAndToDates").
inline const QString AsOnDate = QStringLiteral("AsOnDate");
inline const QString OnlyBetweenFromAndToDates = QStringLiteral("OnlyBetweenFromAndToDates");
// The first date of "AsOnDate".
inline const QDate FirstDate = QDate(1980, 1, 1);

enum class Outcome {
    Filled, // one row per employee
    InUse, // another run holds the table's flag: the table is left as it is
    NoRows, // no employee: the table is left empty
};

// OpUpar + paid - returned ("AsOnDate") or paid - returned, rounded to whole rupees, halves to
// the even neighbour.
Money BalanceAsOn(Money opUpar, Money paid, Money returned, const QString& mode);

// Runs qry_EmployeeUparBalanceAsOn on `db` and rewrites the table under its in-use flag, inside
// the caller's transaction. Shows nothing; the flag is released on every path. DbError when
// the database fails (the caller's transaction rolls the table back).
Outcome EmployeeUparBalanceAsOn(
    const Database& db, const QDate& from, const QDate& asOn, const QString& mode);

// The outcome's message: "Report In Use. Please Retry..." (Retry/Cancel, title "Report") or
// "No Records Found..." (OK). True when the table was filled.
bool TellOutcome(Outcome outcome);

// The run of the salary and worker efficiency reports: false after "Report In Use. Please
// Retry..." (the report stops); with no employee "No Records Found..." and the report goes on.
bool RunForReport(const Database& db, const QDate& from, const QDate& asOn, const QString& mode);

bool IsTempEmployeeUparBalanceAsOnFree(const Database& db);

} // namespace EmployeeUparBalance
