#pragma once

// Runs the benchmarks the command line selects, as benchmark::RunSpecifiedBenchmarks() does, and
// answers the program's exit status: 1 when any of them reported an error (SkipWithError), so that
// a benchmark that cannot measure fails `make bench` and its smoke test instead of passing without
// a figure. Call after benchmark::Initialize().
int RunBenchmarks();
