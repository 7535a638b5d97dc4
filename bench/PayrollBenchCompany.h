#pragma once

#include "platform/Database.h"

#include <QString>

// Data for the payroll benchmarks: a company made from the program's own template with employee
// types, employees with opening advances, a year of advances paid and returned, and a year of
// attendance: every day but Sundays, each employee present on most days (some half days), every
// tenth date a daily voucher with numbered lines, shifts and a second shift for some; and a year of
// worker efficiency entries.
struct PayrollBenchShape {
    int Employees = 500;
    int UparEntries = 20000;
    // Employees with attendance (the first ones); 0 writes none.
    int AttendanceEmployees = 500;
    // Worker efficiency entries over the year, spread over the employees and 40 machines.
    int EfficiancyEntries = 50000;
};

// The year the attendance covers.
inline constexpr int PayrollBenchFirstYear = 2026;

// Makes the company at `path` (a new file) in one transaction and answers a connection to it
// opened as the program opens a company.
Database MakePayrollBenchCompany(const QString& path, const PayrollBenchShape& shape);
