// The entry point of the benchmark programs that need nothing prepared: an application object
// (offscreen unless a display is given, silent audio) and Google Benchmark.
#include "BenchEnvironment.h"
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    QApplication app(argc, argv);
    bench::RunBenchmarks(argc, argv);
    return 0;
}
