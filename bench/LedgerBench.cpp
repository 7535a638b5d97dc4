// The current balance of an account, as every voucher and bill window shows it beside the
// account: opening balance plus every debit less every credit of its ledger rows. Measured on a
// company of 100,000 cash vouchers over 500 parties, so that the cash account holds 100,000
// ledger rows and each party about 200.
// Goal on one core: the cash account's balance in under 100 ms.
//
// The search panel lists every ledger row of the year each time it becomes the active window:
// the search and the grid it is bound to, over a company of 50,000 cash vouchers (100,000
// ledger rows), unfiltered and with an amount (every row's debit and credit matched on their
// shown text). No goal yet; the figures are watched, and one second unfiltered is the mark.
#include "BenchCompany.h"

#include "common/LedgerSearch.h"
#include "db/LedgerRows.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Company {
    QTemporaryDir Dir;
    Database Db;
    BenchCompanyShape Shape;
    explicit Company(int vouchers = 100000)
    {
        Shape.Vouchers = BenchSmokeRun() ? 2000 : vouchers;
        Db = MakeBenchCompany(Dir.filePath(QStringLiteral("DATA.Zorb")), Shape);
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

// Two ledger rows a voucher: 100,000 rows.
Company& SearchCompany()
{
    static Company c(50000);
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

// One search as the panel runs it: the rows read, then bound to the grid with the panel's widths.
void Search(benchmark::State& state, const LedgerSearchFilters& filters)
{
    Company& c = SearchCompany();
    FlexGrid grid;
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    int rows = 0;
    for (auto _ : state) {
        const Recordset found = LedgerSearch(c.Db).Run(filters);
        grid.BindRecordset(found, LedgerSearch::MoneyColumns());
        for (int col = 0; col < int(LedgerSearch::ColumnWidths().size()); ++col)
            grid.SetColWidth(col, LedgerSearch::ColumnWidths()[size_t(col)]);
        rows = found.RecordCount();
    }
    state.counters["rows_listed"] = double(rows);
    state.counters["ledger_rows"]
        = double(c.Db.Scalar(QStringLiteral("SELECT count(*) FROM tbl_TrnMan")).ToInt());
}

void BM_SearchPanelUnfiltered(benchmark::State& state)
{
    Search(state, {});
}
BENCHMARK(BM_SearchPanelUnfiltered)->Unit(benchmark::kMillisecond);

void BM_SearchPanelByAmount(benchmark::State& state)
{
    Search(state, { {}, {}, {}, QStringLiteral("500") });
}
BENCHMARK(BM_SearchPanelByAmount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The grid is a widget: no screen is needed to measure it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
