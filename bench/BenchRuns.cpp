#include "BenchRuns.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

// The console's report, counting the runs that ended in an error.
class ErrorsCounted : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                ++Errors;
        ConsoleReporter::ReportRuns(runs);
    }

    int Errors = 0;
};

} // namespace

int RunBenchmarks()
{
    // Coloured on a terminal only, as the library's own console report is.
    ErrorsCounted console(
        isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&console);
    if (console.Errors == 0)
        return 0;
    std::fprintf(stderr, "%d benchmark(s) reported an error\n", console.Errors);
    return 1;
}
