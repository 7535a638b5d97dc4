// Two benchmarks for the tests of every benchmark program's run (BenchRuns.h): one that measures
// and one that cannot, run in the formats people compare runs in.
#include "BenchRuns.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Measures(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += 1);
}
BENCHMARK(BM_Measures);

void BM_CannotMeasure(benchmark::State& state)
{
    state.SkipWithError("nothing to measure");
    for (auto _ : state) { }
}
BENCHMARK(BM_CannotMeasure);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
