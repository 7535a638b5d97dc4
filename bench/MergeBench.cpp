// The merge of one party into another in a company of 50 parties, 100,000 cash vouchers and
// 10,000 sale bills (each party about 2,000 voucher ledger rows and 200 bills): every reference
// rewritten, the openings added and the account deleted in one transaction, as Merge Accounts
// runs it; beside it the same rewrites run bare, without the guards, the bills' join and the
// transaction's checks.
// Goal: under 1 s a merge on one core.
#include "BillBenchCompany.h"

#include "yearend/MergeMasters.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

BillBenchShape Shape()
{
    BillBenchShape shape;
    shape.Company.Accounts = 50;
    shape.Company.Vouchers = BenchSmokeRun() ? 500 : 100000;
    shape.Bills = BenchSmokeRun() ? 100 : 10000;
    return shape;
}

void BM_MergeAccounts(benchmark::State& state)
{
    QTemporaryDir dir;
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), Shape());
    int64_t existing = 101;
    for (auto _ : state) {
        MergeMasters::Merge(db, MergeMasters::Kind::Accounts,
            { QString::number(existing), QStringLiteral("OLD") },
            { QString::number(existing + 1), QStringLiteral("NEW") });
        existing += 2; // a party never merged before
    }
}

void BM_MergeAccountsBareUpdates(benchmark::State& state)
{
    QTemporaryDir dir;
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), Shape());
    const auto refs = MergeMasters::References(MergeMasters::Kind::Accounts);
    int64_t existing = 101;
    for (auto _ : state) {
        Transaction tx(db, Transaction::Kind::Immediate);
        for (const auto& r : refs)
            db.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.Table, r.Column),
                existing + 1, existing);
        db.Execute(QStringLiteral("DELETE FROM tbl_AccountMaster WHERE Code = ?"), existing);
        tx.Commit();
        existing += 2;
    }
}

} // namespace

BENCHMARK(BM_MergeAccounts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MergeAccountsBareUpdates)->Unit(benchmark::kMillisecond)->Iterations(5);
