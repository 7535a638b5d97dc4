// The employee advances over a year of 20,000 entries of 500 employees: the balance routine
// (every employee's balance as on a date into its report table) and the advance ledger's fill
// with the routine before it, each inside one transaction as the report runs them, beside
// stepping the raw rows of the ledger's source in the same run.
// Goals on one core: the routine under 50 ms, the fill with the routine under 300 ms.
// The monthly attendance sheet over a year of about 150,000 lines: a month loaded under 150 ms and
// updated (one day column changed for every employee) under 300 ms, beside stepping the raw lines
// of the month.
// The salary report's fill over the year's attendance lines (by type, name and date, each
// employee's advance balance once) under 1 s, and the worker efficiency report's fill over
// 50,000 entries under 500 ms, each beside stepping its raw query ordered as the fill orders it.
#include "BenchCompany.h"
#include "PayrollBenchCompany.h"
#include "payroll/AttendanceMonth.h"
#include "payroll/AttendanceSalaryFill.h"
#include "payroll/EmployeeUparBalance.h"
#include "payroll/EmployeeUparDetailedFill.h"
#include "payroll/WorkerEfficiancyReports.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QDate From(2026, 7, 1), To(2027, 3, 31);

struct PayrollCompany {
    QTemporaryDir Dir;
    Database Db;
};

PayrollCompany& Company()
{
    static std::unique_ptr<PayrollCompany> company = [] {
        auto c = std::make_unique<PayrollCompany>();
        PayrollBenchShape shape;
        if (BenchSmokeRun()) {
            shape.Employees = 20;
            shape.UparEntries = 200;
            shape.AttendanceEmployees = 20;
            shape.EfficiancyEntries = 500;
        }
        c->Db = MakePayrollBenchCompany(c->Dir.filePath(QStringLiteral("DATA.Zorb")), shape);
        return c;
    }();
    return *company;
}

void BM_RawUparLedgerRows(benchmark::State& state)
{
    const Database& db = Company().Db;
    int64_t rows = 0;
    for (auto _ : state) {
        Statement st
            = db.Query(QStringLiteral("SELECT * FROM qry_EmployeeUparDetailed WHERE UparDt IS NULL OR "
                                      "UparDt <= ? ORDER BY Name, Code, UparDt, SrNo"),
                To);
        rows = 0;
        while (st.Step())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}

void BM_UparBalanceAsOn(benchmark::State& state)
{
    const Database& db = Company().Db;
    for (auto _ : state) {
        Transaction tx(db);
        EmployeeUparBalance::EmployeeUparBalanceAsOn(
            db, EmployeeUparBalance::FirstDate, To, EmployeeUparBalance::AsOnDate);
        tx.Commit();
    }
}

void BM_UparLedgerFillWithBalances(benchmark::State& state)
{
    const Database& db = Company().Db;
    for (auto _ : state) {
        Transaction tx(db);
        EmployeeUparDetailedFill::FillWithBalances(db, From, To, QString());
        tx.Commit();
    }
    state.counters["rows"]
        = double(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempEmployeeUparDetailed")).ToInt());
}

// January, in the middle of the attendance year.
const int Month = 1, Year = PayrollBenchFirstYear + 1;

void BM_RawAttendanceMonthLines(benchmark::State& state)
{
    const Database& db = Company().Db;
    int64_t rows = 0;
    for (auto _ : state) {
        Statement st
            = db.Query(QStringLiteral("SELECT * FROM qry_AttendanceEntry WHERE AttenDt BETWEEN ? AND ?"),
                QDate(Year, Month, 1), QDate(Year, Month, 31));
        rows = 0;
        while (st.Step())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}

void BM_AttendanceMonthLoad(benchmark::State& state)
{
    const Database& db = Company().Db;
    size_t rows = 0;
    for (auto _ : state)
        rows = AttendanceMonth::Load(db, Month, Year).Rows.size();
    state.counters["employees"] = double(rows);
}

// Each run marks the 15th for every employee, a full day and a half day in turn.
void BM_AttendanceMonthUpdateOneDay(benchmark::State& state)
{
    const Database& db = Company().Db;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AttendanceMonth sheet = AttendanceMonth::Load(db, Month, Year);
        auto rows = sheet.Rows;
        for (auto& r : rows)
            r.Days[14] = run % 2 == 0 ? QStringLiteral("0.50") : QStringLiteral("1.00");
        ++run;
        state.ResumeTiming();
        sheet.Update(db, rows);
    }
}

// The whole attendance year, after the balances as on its last day.
const QDate YearFrom(PayrollBenchFirstYear, 4, 1), YearTo(PayrollBenchFirstYear + 1, 3, 31);

const Database& CompanyWithBalances()
{
    const Database& db = Company().Db;
    Transaction tx(db);
    EmployeeUparBalance::EmployeeUparBalanceAsOn(
        db, EmployeeUparBalance::FirstDate, YearTo, EmployeeUparBalance::AsOnDate);
    tx.Commit();
    return db;
}

void StepRows(benchmark::State& state, const QString& sql)
{
    const Database& db = CompanyWithBalances();
    int64_t rows = 0;
    for (auto _ : state) {
        Statement st = db.Query(sql, YearFrom, YearTo);
        rows = 0;
        while (st.Step())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}

void BM_RawSalaryLines(benchmark::State& state)
{
    StepRows(state,
        QStringLiteral("SELECT * FROM qry_AttendanceSalaryReport WHERE AttenDt >= ? AND AttenDt <= ? "
                       "ORDER BY EmployeeTypeName, Name, EmployeeCode, AttenDt, Shift, SrNo"));
}

void BM_AttendanceSalaryFill(benchmark::State& state)
{
    const Database& db = CompanyWithBalances();
    int rows = 0;
    for (auto _ : state) {
        Transaction tx(db);
        rows = AttendanceSalaryFill::Fill(db, YearFrom, YearTo);
        tx.Commit();
    }
    state.counters["rows"] = double(rows);
}

void BM_RawWorkerEfficiancyRows(benchmark::State& state)
{
    StepRows(state,
        QStringLiteral("SELECT * FROM qry_WorkerEfficiancyReports WHERE Date >= ? AND Date <= ? "
                       "ORDER BY WorkerName, EmployeeCode, Date, SrNo"));
}

void BM_WorkerEfficiancyFill(benchmark::State& state)
{
    const Database& db = CompanyWithBalances();
    int rows = 0;
    for (auto _ : state) {
        Transaction tx(db);
        rows = WorkerEfficiancyReports::Fill(db, YearFrom, YearTo);
        tx.Commit();
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_RawAttendanceMonthLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttendanceMonthLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttendanceMonthUpdateOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawUparLedgerRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UparBalanceAsOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UparLedgerFillWithBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSalaryLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttendanceSalaryFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWorkerEfficiancyRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerEfficiancyFill)->Unit(benchmark::kMillisecond);
