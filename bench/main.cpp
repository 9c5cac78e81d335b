// Runs the benchmarks selected on the command line (every Google Benchmark
// option applies), then prints our timings beside the double-precision ones.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/RatioReport.h"
#include "fixmath/FixMathInit.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FixMathInit();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTables(stdout);
    benchmark::Shutdown();
    return 0;
}
