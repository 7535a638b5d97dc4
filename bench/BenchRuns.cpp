#include "BenchRuns.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The report the library would make for the command line (--benchmark_format: console, csv or
// json, coloured as asked), counting the runs that ended in an error as they pass through.
class ErrorsCounted : public benchmark::BenchmarkReporter {
public:
    explicit ErrorsCounted(benchmark::BenchmarkReporter& shown)
        : shown_(shown)
    {
    }

    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                ++Errors;
        shown_.ReportRuns(runs);
    }

    void Finalize() override { shown_.Finalize(); }

    int Errors = 0;

private:
    benchmark::BenchmarkReporter& shown_;
};

} // namespace

int RunBenchmarks()
{
    // The library keeps the reporter it makes for the process.
    ErrorsCounted counted(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&counted);
    if (counted.Errors == 0)
        return 0;
    std::fprintf(stderr, "%d benchmark(s) reported an error\n", counted.Errors);
    return 1;
}
