// snapshot's parallel drawing of each escape-time picture, wall-clock time:
//   threads/NAME/one  on the calling thread alone
//   threads/NAME/all  with a thread for each core the process may use,
//                    snapshot's default
// one / all is the speed-up. The CPU time is the whole process's, so all /
// one there is the work the threads add.

#include <benchmark/benchmark.h>

#include <string>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "programs/AllPrograms.h"
#include "tools/snapshot/ParallelRows.h"
#include "tools/snapshot/UsableCores.h"
#include "viewer/Headless.h"
#include "viewer/Screen.h"

namespace {

template <EscapeTimeProgram P>
void DrawWithThreads(benchmark::State& state) {
    FixMathInit();
    CxMathInit();
    HeadlessReset();
    SetVideoMode(GraphicsMode);
    const int threads = static_cast<int>(state.range(0));
    double drew = 0;
    for (auto _ : state) {
        drew += RenderRowsInParallel<P>(P::Def, threads).Drew;
        benchmark::ClobberMemory();
    }
    // How many of the threads found a row to draw, on average.
    state.counters["drew"] = drew / static_cast<double>(state.iterations());
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            for (const auto& [variant, threads] : {std::pair{"one", 1}, std::pair{"all", UsableCores()}}) {
                const std::string name = std::string{"threads/"} + P::Name + "/" + variant;
                benchmark::RegisterBenchmark(name.c_str(), DrawWithThreads<P>)
                    ->Arg(threads)
                    ->MeasureProcessCPUTime()
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    });
    return true;
}();

}  // namespace
