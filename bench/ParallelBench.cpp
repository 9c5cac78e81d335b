// snapshot's parallel drawing of each escape-time picture, wall-clock time:
//   threads/NAME/one  on the calling thread alone
//   threads/NAME/all  with a thread for each core the process may use, all
//                     started at once
//   threads/NAME/default  as snapshot draws by default: the idle cores'
//                     threads at once, the others once the picture proves slow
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
    const bool byDefault = state.range(1) != 0;
    double drew = 0;
    for (auto _ : state) {
        const ThreadPlan plan = byDefault ? ThreadPlan{threads, IdleCores(threads)} : ThreadPlan{threads};
        drew += RenderRowsInParallel<P>(P::Def, plan).Drew;
        benchmark::ClobberMemory();
    }
    // How many of the threads found a row to draw, on average.
    state.counters["drew"] = drew / static_cast<double>(state.iterations());
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            const struct {
                const char* Variant;
                int Threads;
                bool ByDefault;
            } variants[] = {{"one", 1, false}, {"all", UsableCores(), false}, {"default", UsableCores(), true}};
            for (const auto& v : variants) {
                const std::string name = std::string{"threads/"} + P::Name + "/" + v.Variant;
                benchmark::RegisterBenchmark(name.c_str(), DrawWithThreads<P>)
                    ->Args({v.Threads, v.ByDefault ? 1 : 0})
                    ->MeasureProcessCPUTime()
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    });
    return true;
}();

}  // namespace
