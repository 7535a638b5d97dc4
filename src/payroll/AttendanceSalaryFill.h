#pragma once

#include "platform/Database.h"

#include <QDate>
#include <QString>

// The salary report's rules without widgets: the fill of tbl_TempAttendanceSalary, the
// sub-header, the selection and the report files.
namespace AttendanceSalaryFill {

// The period's attendance lines of qry_AttendanceSalaryReport by type, name, date and shift,
// numbered from 1; each employee's first row carries the advance balance, the others 0.
// The type and the employee chosen do not limit it. Answers the rows written.
int Fill(const Database& db, const QDate& from, const QDate& to);

// Formula 1's text: "Type = WEAVER RAMU (From ... to ...)  (Upar AsOn ...)", or
// "(Upar Only Between ... And ...)" for the advances between two dates.
QString SubHeader(const QString& type, const QString& name, const QDate& from, const QDate& to,
    const QString& uparMode, const QDate& uparFrom, const QDate& uparAsOn);
// The period's rows, of the type and the employee when chosen.
QString Selection(const QString& type, const QString& name, const QDate& from, const QDate& to);

enum class Kind { Detailed, Summary, Register, Voucher };
QString ReportFile(Kind kind);

} // namespace AttendanceSalaryFill
