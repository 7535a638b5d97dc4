// A sale bill of 50 lines with TDS and sales tax saved into a company of the real template that
// already holds 10,000 bills and 10,000 vouchers: the serial drawn inside BEGIN IMMEDIATE, the
// header, the lines, the ledger rows with their balance check, and the commit, as Save does; and
// the bill loaded back as the window shows it. "NoFlush" leaves out the disk flush of the commit,
// which shows what the program itself spends.
// Goal: under 5 ms a save, and under 5 ms a load, on one core of an ordinary disk.
// The job-work bill book over the same 10,000 bills of five lines: the book table filled for the
// whole year and read back in the report's order, as the book's preview reads it.
// Goal: under 2 s for the fill and the read together.
#include "BenchSteps.h"
#include "BillBenchCompany.h"
#include "books/SalePurBook.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

BillBenchShape Shape()
{
    BillBenchShape shape;
    shape.Company.Vouchers = BenchSmokeRun() ? 200 : 10000;
    shape.Bills = BenchSmokeRun() ? 200 : 10000;
    return shape;
}

void Save(benchmark::State& state, bool flush)
{
    QTemporaryDir dir;
    const BillBenchShape shape = Shape();
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    TimeSaveNew(state, db, flush, shape.Bills,
        [&shape](int64_t i) { return BillBenchBill(shape, i, 50, SaleBill::Kind::Credit); });
}

void BM_SaveBillFiftyLines(benchmark::State& state)
{
    Save(state, true);
}

void BM_SaveBillFiftyLinesNoFlush(benchmark::State& state)
{
    Save(state, false);
}

void BM_LoadBillFiftyLines(benchmark::State& state)
{
    QTemporaryDir dir;
    const BillBenchShape shape = Shape();
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    const int64_t srNo = BillBenchBill(shape, shape.Bills, 50, SaleBill::Kind::Credit).SaveNew(db);
    for (auto _ : state) {
        const auto b = SaleBill::Load(db, SaleBill::Kind::Credit, srNo);
        if (!b || b->Lines.size() != 50)
            state.SkipWithError("the bill did not load whole");
        benchmark::DoNotOptimize(b);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SaleBookFill(benchmark::State& state)
{
    QTemporaryDir dir;
    const BillBenchShape shape = Shape();
    const Database db = MakeBillBenchCompany(dir.filePath(QStringLiteral("DATA.Zorb")), shape);
    SalePurBook::Filter f;
    f.From = QDate(2026, 4, 1);
    f.To = QDate(2027, 3, 31);
    f.AllBooks = true;
    const SalePurBook::Kind& kind = *SalePurBook::FindKind(QStringLiteral("SaleBookReport"));
    int64_t lines = 0;
    for (auto _ : state) {
        {
            Transaction tx(db);
            lines = SalePurBook::Fill(db, kind, f);
            tx.Commit();
        }
        Statement read = db.Query(QStringLiteral(
            "SELECT * FROM tbl_TempSalePurBook ORDER BY BookName, Date, EffectiveBillNo, Item"));
        int64_t rows = 0;
        while (read.Step())
            ++rows;
        if (rows != lines || lines == 0)
            state.SkipWithError("the book did not read back whole");
    }
    state.counters["lines"] = double(lines);
}

} // namespace

BENCHMARK(BM_SaleBookFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBillFiftyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBillFiftyLinesNoFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBillFiftyLines)->Unit(benchmark::kMillisecond);
