// The analysis reports over a company of 50,000 cash vouchers over 500 parties (100,000 ledger
// rows), for every account of the year:
// - the date-wise balance's build of the ledger table with each day's closing balance
//   (BM_DateWiseBalanceFill) beside the plain ledger report's build of the same rows
//   (BM_LedgerFill), in the same run. Goal: within 1.5 x the plain build.
// - the interest table's build at 18% (BM_InterestFill). Goal: under 1 s, judged beside each
//   account's day-wise totals of the year read bare in the table's order (BM_InterestRowsRaw).
#include "BenchCompany.h"
#include "BenchSteps.h"

#include "books/LedgerBuild.h"
#include "finalaccounts/DateWiseBalance.h"
#include "finalaccounts/InterestCalculation.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate YearStart(2026, 4, 1);
const QDate YearEnd(2027, 3, 31);

struct Company {
    QTemporaryDir Dir;
    Database Db;
    BenchCompanyShape Shape;
    Company()
    {
        Shape.Vouchers = BenchSmokeRun() ? 2000 : 50000;
        Db = MakeBenchCompany(Dir.filePath(QStringLiteral("DATA.Zorb")), Shape);
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

void BM_LedgerFill(benchmark::State& state)
{
    Company& c = Shared();
    LedgerBuild::Options o;
    o.Which = LedgerBuild::Accounts::All;
    o.From = YearStart;
    o.To = YearEnd;
    int lines = 0;
    for (auto _ : state) {
        Transaction tx(c.Db);
        lines = LedgerBuild::Run(c.Db, o);
        tx.Commit();
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_LedgerFill)->Unit(benchmark::kMillisecond);

void BM_DateWiseBalanceFill(benchmark::State& state)
{
    Company& c = Shared();
    int lines = 0;
    for (auto _ : state) {
        Transaction tx(c.Db);
        lines = DateWiseBalance::Filltbl_TempLedger(c.Db, nullptr, YearStart, YearEnd);
        tx.Commit();
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_DateWiseBalanceFill)->Unit(benchmark::kMillisecond);

void BM_InterestFill(benchmark::State& state)
{
    Company& c = Shared();
    InterestCalculation::Options o;
    o.From = YearStart;
    o.To = YearEnd;
    o.Rate = 18;
    int rows = 0;
    for (auto _ : state) {
        Transaction tx(c.Db);
        rows = InterestCalculation::Filltbl_TempInterestCalculation(c.Db, o);
        tx.Commit();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_InterestFill)->Unit(benchmark::kMillisecond);

void BM_InterestRowsRaw(benchmark::State& state)
{
    Company& c = Shared();
    std::vector<Statement> st;
    st.push_back(c.Db.Prepare(
        QStringLiteral("SELECT a.Name, r.AccCode, r.Date, sum(r.Damt), sum(r.Camt) FROM tbl_TrnMan AS r "
                       "JOIN tbl_AccountMaster AS a ON a.Code = r.AccCode WHERE r.Date >= ? AND r.Date <= ? "
                       "GROUP BY r.AccCode, r.Date ORDER BY a.Name, r.AccCode, r.Date")));
    st[0].Bind(1, YearStart);
    st[0].Bind(2, YearEnd);
    TimeBareReads(state, st);
}
BENCHMARK(BM_InterestRowsRaw)->Unit(benchmark::kMillisecond);

} // namespace
