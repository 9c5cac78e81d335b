// draw/NAME/double: each escape-time picture's map in std::complex<double>
// (DoubleMaps.h), drawn over the same window on one thread. This file is
// compiled with -O2 whatever the build type, so the yardstick stays the
// same when ours is built otherwise.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/DoubleMaps.h"
#include "bench/DrawSteps.h"
#include "bench/Registration.h"

namespace {

template <HasDoubleMap P>
void DrawDouble(benchmark::State& state) {
    static DoubleScreen screen{};
    for (auto _ : state) {
        DrawInDouble<P>(screen);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    ReportSteps(state, StepsOf(screen));
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        // The yardstick exists for the maps DoubleMaps.h writes out.
        if constexpr (HasDoubleMap<P>) {
            RegisterTimed(std::string{"draw/"} + P::Name + "/double", DrawDouble<P>)->Unit(benchmark::kMillisecond);
        }
    });
    return true;
}();

}  // namespace
