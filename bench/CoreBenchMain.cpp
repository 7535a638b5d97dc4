#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The main of the benchmarks that need an application object but no fonts.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
