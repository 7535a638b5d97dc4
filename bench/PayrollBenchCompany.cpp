/*
 * Fills a copied template with payroll rows computed from loop counters alone, so the same shape
 * gives the same rows on each run. Employees get the codes 1 to Employees without gaps; advances,
 * attendance and efficiency entries then pick their codes by arithmetic on that range, so they
 * must keep to it. Each statement is prepared once and reset after every row.
 */
#include "PayrollBenchCompany.h"

#include "BenchCompany.h"
#include "db/CompanyFiles.h"
#include "platform/Money.h"
#include "platform/Rounding.h"

#include <QDate>

namespace {

// Seven rates from 300.00 to 453.00, repeating by code: employee 1 gets 325.50. Attendance and the
// employee master both take the rate from here, so they agree.
double Rate(int employee)
{
    return 300.0 + employee % 7 * 25.5;
}

// About 150,000 lines for 500 employees.
void WriteAttendance(const Database& db, const PayrollBenchShape& shape)
{
    // Capped so that no attendance line names an employee that was not inserted.
    const int employees = std::min(shape.AttendanceEmployees, shape.Employees);
    if (employees <= 0)
        return;
    Statement header
        = db.Prepare(QStringLiteral("INSERT INTO tbl_AttendanceMan (SrNo, AttenDt) VALUES (?, ?)"));
    Statement line
        = db.Prepare(QStringLiteral("INSERT INTO tbl_AttendanceTrn (SrNo, EmployeeCode, Days, Rate, "
                                    "Amt, RowNo, Shift, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate first(PayrollBenchFirstYear, 4, 1), last(PayrollBenchFirstYear + 1, 3, 31);
    int64_t srNo = 0;
    int dayIndex = 0;
    // The index advances on Sundays too, so a tenth date that is a Sunday (index 60, 31 May 2026)
    // gives no voucher, while the serial numbers stay unbroken.
    for (QDate d = first; d <= last; d = d.addDays(1), ++dayIndex) {
        if (d.dayOfWeek() == Qt::Sunday)
            continue;
        header.BindAll(++srNo, d);
        header.Exec();
        header.Reset();
        const bool voucher = dayIndex % 10 == 0;
        int64_t rowNo = 0;
        for (int i = 1; i <= employees; ++i) {
            // Absences move with the date: employee 1 is first away at index 6, 7 April.
            if ((i * 7 + dayIndex) % 13 == 0)
                continue;
            const double days = (i + dayIndex) % 17 == 0 ? 0.5 : 1.0;
            const int shifts = voucher && i % 25 == 0 ? 2 : 1;
            for (int s = 1; s <= shifts; ++s) {
                // ScaledTo(2) gives hundredths and Money counts ten-thousandths, hence the factor
                // 100: half a day at 325.50 is 162.75, or 16275, stored as 1627500.
                const auto amount = Rounding::Decimal::FromDouble(days)
                                        .Times(Rounding::Decimal::FromDouble(Rate(i)))
                                        .ScaledTo(2, Rounding::Mode::HalfEven);
                line.BindAll(srNo, int64_t(i), days, Rate(i), Money::FromUnits(int64_t(amount) * 100));
                // A sheet day's lines leave the line number, shift and remarks empty.
                if (voucher) {
                    line.Bind(6, ++rowNo);
                    line.Bind(7, int64_t(s));
                    if (s == 2)
                        line.Bind(8, QStringLiteral("SECOND SHIFT"));
                }
                line.Exec();
                line.Reset();
                // A reset alone keeps SQLite's bound values, so without this a voucher's line
                // number, shift and remark would carry over to later lines that leave them
                // unbound.
                line.ClearBindings();
            }
        }
    }
}

// One entry a worker, machine and date; stitches, amounts with paise and a bonus on some.
void WriteEfficiancyEntries(const Database& db, const PayrollBenchShape& shape)
{
    Statement entry = db.Prepare(
        QStringLiteral("INSERT INTO tbl_WorkerEfficiancyEntry (SrNo, Date, EmployeeCode, "
                       "MachineName, Shift, Mtrs, Amt, Bonus, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"));
    const QDate first(PayrollBenchFirstYear, 4, 1);
    const int count = shape.EfficiancyEntries;
    for (int i = 1; i <= count; ++i) {
        // Multiplied before dividing, so the dates climb evenly, about 137 entries a day at
        // 50,000; dividing first would leave nearly all on the first day.
        entry.BindAll(int64_t(i), first.addDays(int64_t(i) * 365 / std::max(count, 1)),
            int64_t(1 + (i * 7919) % std::max(shape.Employees, 1)), QStringLiteral("M-%1").arg(1 + i % 40),
            QString::number(1 + i % 3), 8000.0 + (i * 13) % 5000,
            Money::FromUnits(int64_t(3000 + i % 1500) * 10000 + 2500),
            Money::FromUnits(int64_t(i % 5) * 255000));
        entry.Exec();
        entry.Reset();
    }
}

} // namespace

Database MakePayrollBenchCompany(const QString& path, const PayrollBenchShape& shape)
{
    CopyBenchTemplate(path);
    {
        Database db = Database::Open(path);
        Transaction tx(db, Transaction::Kind::Immediate);
        db.Execute(QStringLiteral("INSERT INTO tbl_EmployeeTypeMaster (Code, Name) VALUES (1, 'WEAVER'), "
                                  "(2, 'HELPER'), (3, 'MENDER')"));
        Statement employee = db.Prepare(QStringLiteral("INSERT INTO tbl_LoomsEmployeeMaster (Code, Name, "
                                                       "EmployeeTypeCode, SalaryPerDay, OpUpar, JoiningDate) "
                                                       "VALUES (?, ?, ?, ?, ?, '2020-04-01')"));
        for (int i = 1; i <= shape.Employees; ++i) {
            employee.BindAll(int64_t(i), QStringLiteral("EMPLOYEE %1").arg(i, 4, 10, QLatin1Char('0')),
                int64_t(1 + i % 3), Rate(i), Money::FromUnits(int64_t(i % 11) * 1234500));
            employee.Exec();
            employee.Reset();
        }
        // Spread over the year; one entry in four a return, amounts with paise.
        Statement upar
            = db.Prepare(QStringLiteral("INSERT INTO tbl_EmployeeUparEntry (SrNo, UparDt, EmployeeCode, "
                                        "PaidAmt, RecdAmt, Remarks) VALUES (?, ?, ?, ?, ?, ?)"));
        // Written out apart from PayrollBenchFirstYear, so a change of year has to be made in
        // both.
        const QDate first(2026, 4, 1);
        for (int i = 1; i <= shape.UparEntries; ++i) {
            // Whole rupees from 100 to 4999 plus 0 to 99 paise: entry 1 is 137.01.
            const Money amount = Money::FromUnits(int64_t(100 + (i * 37) % 4900) * 10000 + (i % 100) * 100);
            const bool returned = i % 4 == 0;
            // 7919 shares no factor with 500, so the default shape reaches all employees before
            // repeating: entry 1 goes to employee 420, entry 2 to 339.
            upar.BindAll(int64_t(i), first.addDays(int64_t(i) * 365 / std::max(shape.UparEntries, 1)),
                int64_t(1 + (i * 7919) % shape.Employees), returned ? Money() : amount,
                returned ? amount : Money(), QStringLiteral("ADVANCE"));
            upar.Exec();
            upar.Reset();
        }
        WriteAttendance(db, shape);
        WriteEfficiancyEntries(db, shape);
        tx.Commit();
    }
    return CompanyFiles::OpenCompanyDatabase(path);
}
