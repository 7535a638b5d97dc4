#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A month of attendance as the monthly sheet shows it: one row per employee with a rate and
// one cell per day holding the days attended that date (the sum of the employee's lines).
// An update merges the edited sheet into the stored lines: only the cells and rates the user
// changed are written, so the daily vouchers' shifts, remarks and amounts survive.
class AttendanceMonth {
public:
    struct Row {
        int64_t EmployeeCode = 0;
        QString EmployeeName;
        QString EmployeeTypeName;
        QString Rate; // "#0.00", with any further digit stored
        std::vector<QString> Days; // one per day of the month: "#0.00" (likewise) or blank
    };

    int Month = 0;
    int Year = 0;
    std::vector<Row> Rows;

    static int DaysInMonth(int month, int year);
    // Day columns plus the seven fixed ones.
    static int GridColumns(int month, int year) { return DaysInMonth(month, year) + 7; }
    QDate FirstDay() const { return QDate(Year, Month, 1); }
    QDate LastDay() const { return QDate(Year, Month, DaysInMonth(Month, Year)); }

    // The employees with lines in the month, each with its cells and the rate of its last day
    // with a line, and the employees working on its last day with their daily rates, by type
    // name and name.
    static AttendanceMonth Load(const Database& db, int month, int year);
    // An employee's row with blank days, or nothing when there is no such employee.
    std::optional<Row> Employee(const Database& db, int64_t code) const;

    // "No Entries..." when the sheet holds no employee; else a day or a rate below 0, with its row.
    static QStringList Rules(const std::vector<Row>& rows);
    // Writes the edited rows against the month as loaded, in one transaction: a changed cell
    // replaces the employee's lines of that date by one line (none when blank or 0); a changed
    // rate rewrites Rate and Amt of the employee's lines of the month. Lines changed elsewhere
    // since the load throw RecordChangedError and nothing is written. Once written, the edited
    // rows are the month as loaded, so the sheet can be changed and updated again.
    void Update(const Database& db, const std::vector<Row>& edited);

    // A stored line's amount: the exact product rounded half to even to two decimals. Day cells
    // and rates are read with StrictReal. An amount beyond the books throws MoneyRangeError.
    static Money LineAmount(double days, double rate);
    // The sheet's row amount: the exact product as "#0.00"; one beyond the books throws.
    static QString RowAmount(double totalDays, double rate);
    // What a row's day cells add up to.
    static double RowDays(const Row& row);
    // A row's amount: its days at its rate, as RowAmount shows it.
    static QString RowAmountOf(const Row& row);
    // The sheet's totals over these rows: days, and the sum of the row amounts as shown.
    struct Totals {
        double Days = 0;
        Money Amount;
    };
    static Totals SheetTotals(const std::vector<Row>& rows);

private:
    // The month's stored lines, each as one text, sorted: what the update checks is unchanged.
    QStringList stored_;
    struct StoredLine {
        int64_t RowId;
        int64_t EmployeeCode;
        int Day;
        double Days;
    };
    // The month's lines as they stand, and their texts (sorted) into `texts`.
    static std::vector<StoredLine> StoredLines(
        const Database& db, const QDate& first, const QDate& last, QStringList& texts);
};
