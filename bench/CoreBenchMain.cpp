#include "BenchRuns.h"
#include "platform/HeapSettings.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The main of the benchmarks that need an application object but no fonts.
int main(int argc, char** argv)
{
    // The allocator as the program sets it, so that what is measured is what the user gets.
    HeapSettings::Apply();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
