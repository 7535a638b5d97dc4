// The employee advances over a year of 20,000 entries of 500 employees: the balance routine
// (every employee's balance as on a date into its report table) and the advance ledger's fill
// with the routine before it, each inside one transaction as the report runs them, beside
// stepping the raw rows of the ledger's source in the same run.
// Goals on one core: the routine under 50 ms, the fill with the routine under 300 ms.
#include "PayrollBenchCompany.h"
#include "payroll/EmployeeUparBalance.h"
#include "payroll/EmployeeUparDetailedFill.h"

#include <QCoreApplication>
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
        if (PayrollBenchSmokeRun()) {
            shape.Employees = 20;
            shape.UparEntries = 200;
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

} // namespace

BENCHMARK(BM_RawUparLedgerRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UparBalanceAsOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UparLedgerFillWithBalances)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
