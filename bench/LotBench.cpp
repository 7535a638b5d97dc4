// The questions the lot register asks of the lot balance while a user types, on a company of
// 100,000 lot rounds, 300,000 dispatch lines and 1,000,000 taka rows: the balance of one round
// (dispatch line check, lot receipt), the highest palti of a lot (palti assignment, lot issue)
// and one party's pending-lot list (the dispatch's lot lookup), and the whole palti assignment.
// Goal on one core: each question in under 10 ms.
// The lot register report's fill (its query included) over 10,000 rounds of three dispatch lines
// each, every round listed: under 1 s on one core; over the whole company above, the figure.
#include "LotBenchCompany.h"

#include "common/LookupKinds.h"
#include "lotregister/LotRegisterFill.h"
#include "lotregister/LotRules.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct Company {
    QTemporaryDir Dir;
    Database Db;
    LotBenchShape Shape;
    LotBenchCounts Counts;
    double Seconds = 0;
    explicit Company(const LotBenchShape& shape = {})
        : Shape(shape)
    {
        if (LotBenchSmokeRun())
            Shape.Rounds = 500;
        QElapsedTimer timer;
        timer.start();
        // TAKABOOKS_BENCH_COMPANY names a file to keep the company in, to look into it afterwards.
        const QString kept = qEnvironmentVariable("TAKABOOKS_BENCH_COMPANY");
        Db = MakeLotBenchCompany(
            kept.isEmpty() ? Dir.filePath(QStringLiteral("DATA.Zorb")) : kept, Shape, &Counts);
        Seconds = double(timer.elapsed()) / 1000;
        std::fprintf(stderr,
            "Company made in %.1f s: %lld rounds of %lld lots in %lld challans, %lld dispatch lines in %lld "
            "dispatches, %lld taka rows\n",
            Seconds, (long long)Counts.Rounds, (long long)Counts.Lots, (long long)Counts.Challans,
            (long long)Counts.DispatchLines, (long long)Counts.Dispatches, (long long)Counts.TakaRows);
    }
};

Company& Shared()
{
    static Company c;
    return c;
}

// 10,000 rounds, each dispatched in three lines.
Company& TenThousandRounds()
{
    static Company c([] {
        LotBenchShape shape;
        shape.Rounds = 10000;
        shape.LinesPerRound = 3;
        return shape;
    }());
    return c;
}

void Describe(benchmark::State& state, const Company& c)
{
    state.counters["rounds"] = double(c.Counts.Rounds);
    state.counters["dispatch_lines"] = double(c.Counts.DispatchLines);
    state.counters["taka_rows"] = double(c.Counts.TakaRows);
}

// Lots spread over the whole register, so that no one page stays in the cache.
QString SomeLot(int64_t i, const Company& c)
{
    return LotBenchLotNo((i * 7919) % std::max<int64_t>(c.Counts.Lots, 1));
}

void BM_BalanceOfOneRound(benchmark::State& state)
{
    Company& c = Shared();
    const LotRules rules(c.Db);
    int64_t i = 0;
    for (auto _ : state) {
        const auto balance = rules.RoundBalance(SomeLot(++i, c), 1);
        benchmark::DoNotOptimize(balance);
    }
    Describe(state, c);
}
BENCHMARK(BM_BalanceOfOneRound)->Unit(benchmark::kMicrosecond);

void BM_HighestPaltiOfALot(benchmark::State& state)
{
    Company& c = Shared();
    const LotRules rules(c.Db);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.HighestPalti(SomeLot(++i, c)));
    Describe(state, c);
}
BENCHMARK(BM_HighestPaltiOfALot)->Unit(benchmark::kMicrosecond);

// The palti assignment of a lot number typed on an in line: lines, highest palti, balance.
void BM_AssignLotPaltiNo(benchmark::State& state)
{
    Company& c = Shared();
    const LotRules rules(c.Db);
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.AssignLotPaltiNo(SomeLot(++i, c)).Result);
    Describe(state, c);
}
BENCHMARK(BM_AssignLotPaltiNo)->Unit(benchmark::kMicrosecond);

// The dispatch's lot lookup as the lookup dialog lists it: the party's pending rounds, whole.
void BM_PendingLotsOfAParty(benchmark::State& state)
{
    Company& c = Shared();
    const LookupKindDef* kind = LookupKinds::Find(QStringLiteral("DygIIFmt1InvoiceEntryLotNo"));
    if (!kind) {
        state.SkipWithError("no lot lookup");
        return;
    }
    int64_t i = 0, rows = 0;
    for (auto _ : state) {
        Statement st = c.Db.Prepare(kind->ListSql);
        st.Bind(QStringLiteral(":party"), LotBenchPartyOfChallan(++i, c.Shape));
        st.Bind(QStringLiteral(":filter"), QStringLiteral("%"));
        while (st.Step())
            ++rows;
    }
    Describe(state, c);
    state.counters["rows_per_list"] = double(rows) / double(std::max<int64_t>(i, 1));
}
BENCHMARK(BM_PendingLotsOfAParty)->Unit(benchmark::kMicrosecond);

// The report table built as the Reports button builds it: every party, the whole year, in one
// transaction; argument 0 lists pending and cleared rounds, 1 the pending ones only.
void LotRegisterFill(benchmark::State& state, Company& c)
{
    LotRegisterFill::Options o;
    o.State = state.range(0) == 0 ? LotRegisterFill::Rounds::Both : LotRegisterFill::Rounds::Pending;
    o.From = QDate(2026, 4, 1);
    o.To = QDate(2027, 3, 31);
    int rows = 0;
    for (auto _ : state) {
        Transaction tx(c.Db);
        rows = LotRegisterFill::Run(c.Db, o);
        tx.Commit();
    }
    Describe(state, c);
    state.counters["table_rows"] = double(rows);
}

void BM_LotRegisterFillTenThousandRounds(benchmark::State& state)
{
    LotRegisterFill(state, TenThousandRounds());
}
BENCHMARK(BM_LotRegisterFillTenThousandRounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LotRegisterFillWholeCompany(benchmark::State& state)
{
    LotRegisterFill(state, Shared());
}
BENCHMARK(BM_LotRegisterFillWholeCompany)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
