#pragma once

#include "platform/Database.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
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
    // Writes the edited rows against the month as loaded, in one transaction. A changed cell keeps
    // its date's own stored rate: a date of one line has that line's days and amount rewritten
    // (its shift, row number and remarks stay), a date of several lines has them replaced by one
    // line at the rate of its first, a new date takes the row's rate; blank or 0 leaves the date
    // without lines. A changed rate rewrites Rate and Amt of every line of the employee in the
    // month. Lines changed elsewhere since the load throw RecordChangedError and nothing is
    // written. Once written, the edited rows are the month as loaded, so the sheet can be changed
    // and updated again.
    void Update(const Database& db, const std::vector<Row>& edited);
    // What an edited row's lines hold once updated: each date's stored amount while its cell and
    // the rate stand, else its days at the rate Update writes them with. A row never loaded (an
    // employee added) has its days at its rate. An amount beyond the books throws MoneyRangeError.
    Money RowStored(const Row& edited) const;
    // That amount as the sheet shows it: "#0.00", with any further digit stored.
    QString RowAmountText(const Row& edited) const;
    // The sheet's totals over these rows: days, and the sum of what the rows store.
    struct Totals {
        double Days = 0;
        Money Amount;
    };
    Totals SheetTotals(const std::vector<Row>& rows) const;

    // A stored line's amount: the exact product rounded half to even to two decimals. Day cells
    // and rates are read with StrictReal. An amount beyond the books throws MoneyRangeError.
    static Money LineAmount(double days, double rate);
    // The sheet's row amount: the exact product as "#0.00"; one beyond the books throws.
    static QString RowAmount(double totalDays, double rate);
    // What a row's day cells add up to.
    static double RowDays(const Row& row);

private:
    // The month's stored lines, each as one text, sorted: what the update checks is unchanged.
    QStringList stored_;
    struct StoredLine {
        int64_t RowId;
        int64_t EmployeeCode;
        int Day;
        double Days;
        double Rate;
    };
    // An employee's date as stored: its lines' days, the rate of its first line and what its
    // lines' amounts add up to.
    struct StoredDay {
        std::vector<double> Days;
        double Rate = 0;
        Money Amount;
    };
    std::map<std::pair<int64_t, int>, StoredDay> storedDays_; // by employee code and day
    void ReadStoredDays(const Database& db);
    // The row of the employee as loaded (or last written), the one Update compares with.
    const Row* LoadedRow(int64_t employeeCode) const;
    // Whether the edited row's rate is another than the loaded one: every line then takes it.
    bool RateChanged(const Row& edited, const Row* before) const;
    // The rate a changed cell of the date is written with.
    double ChangedDayRate(int64_t employeeCode, int day, double rowRate, bool rateChanged) const;
    // The month's lines as they stand, and their texts (sorted) into `texts`.
    static std::vector<StoredLine> StoredLines(
        const Database& db, const QDate& first, const QDate& last, QStringList& texts);
};
