// The current balance of an account, as every voucher and bill window shows it beside the
// account: opening balance plus every debit less every credit of its ledger rows. Measured on a
// company of 100,000 cash vouchers over 500 parties, so that the cash account holds 100,000
// ledger rows and each party about 200.
// Goal on one core: the cash account's balance in under 100 ms.
#include "BenchCompany.h"

#include "db/LedgerRows.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Company {
    QTemporaryDir Dir;
    Database Db;
    BenchCompanyShape Shape;
    Company()
    {
        if (BenchSmokeRun())
            Shape.Vouchers = 2000;
        Db = MakeBenchCompany(Dir.filePath(QStringLiteral("DATA.Zorb")), Shape);
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

void BM_CurrentBalanceOfTheCashAccount(benchmark::State& state)
{
    Company& c = Shared();
    Money balance;
    for (auto _ : state) {
        balance = LedgerRows::CurrentBalance(c.Db, c.Shape.BookAccount).Amount;
        benchmark::DoNotOptimize(balance);
    }
    state.counters["ledger_rows"] = double(c.Shape.Vouchers);
}
BENCHMARK(BM_CurrentBalanceOfTheCashAccount)->Unit(benchmark::kMillisecond);

void BM_CurrentBalanceOfAParty(benchmark::State& state)
{
    Company& c = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(LedgerRows::CurrentBalance(c.Db, 150).Amount);
}
BENCHMARK(BM_CurrentBalanceOfAParty)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
