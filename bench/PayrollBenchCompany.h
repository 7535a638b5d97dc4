#pragma once

#include "platform/Database.h"

#include <QString>

// Data for the payroll benchmarks: a company made from the program's own template with employee
// types, employees with opening advances and a year of advances paid and returned.
struct PayrollBenchShape {
    int Employees = 500;
    int UparEntries = 20000;
};

// Makes the company at `path` (a new file) in one transaction and answers a connection to it
// opened as the program opens a company.
Database MakePayrollBenchCompany(const QString& path, const PayrollBenchShape& shape);

// Smoke runs of the tests make a small company instead.
bool PayrollBenchSmokeRun();
