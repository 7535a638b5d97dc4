// The stock reports over a year of about 100,000 stock lines of 100 items: sale bills and sale
// returns, purchase bills and purchase returns saved as their windows save them. The date-wise
// item balance fill and the item stock ledger fill, each into the report table inside one
// transaction as the report runs it, against stepping the raw rows of qry_ItemLedger of the same
// period and order in the same run.
// Goal on one core: each fill under 1 s, and within 3x of the raw query.
#include "BillBenchCompany.h"
#include "stores/ItemLedgerFill.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QDate From(2026, 4, 1), To(2027, 3, 31);

struct StockCompany {
    QTemporaryDir Dir;
    Database Db;
};

StockCompany& Company()
{
    static std::unique_ptr<StockCompany> company = [] {
        auto c = std::make_unique<StockCompany>();
        BillBenchShape shape;
        shape.Company.Vouchers = BenchSmokeRun() ? 100 : 1000;
        shape.Bills = BenchSmokeRun() ? 100 : 10000;
        shape.PurchaseBills = shape.Bills;
        c->Db = MakeBillBenchCompany(c->Dir.filePath(QStringLiteral("DATA.Zorb")), shape);
        return c;
    }();
    return *company;
}

void BM_RawItemLedger(benchmark::State& state)
{
    const Database& db = Company().Db;
    int64_t rows = 0;
    for (auto _ : state) {
        Statement st
            = db.Query(QStringLiteral("SELECT * FROM qry_ItemLedger WHERE EntDate >= ? AND EntDate <= ? "
                                      "ORDER BY ItemName, ItemCode, EntDate, AccName, BillNo"),
                From, To);
        rows = 0;
        while (st.Step())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}

template <bool Ledger> void BM_Fill(benchmark::State& state)
{
    const Database& db = Company().Db;
    for (auto _ : state) {
        Transaction tx(db);
        Ledger ? ItemLedgerFill::FillLedger(db, From, To, std::nullopt)
               : ItemLedgerFill::FillDateWise(db, From, To, std::nullopt);
        tx.Commit();
    }
    state.counters["rows"]
        = double(db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TempItemLedger")).ToInt());
}

void BM_FillDateWiseBalance(benchmark::State& state)
{
    BM_Fill<false>(state);
}

void BM_FillItemStockLedger(benchmark::State& state)
{
    BM_Fill<true>(state);
}

} // namespace

BENCHMARK(BM_RawItemLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillDateWiseBalance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillItemStockLedger)->Unit(benchmark::kMillisecond);
