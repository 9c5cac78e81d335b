// snapshot's drawing of each escape-time picture, wall-clock time, the
// threads' start and end included:
//   threads/NAME/one  on the calling thread alone
//   threads/NAME/4    on four threads, beside explore/NAME/threads:4
//   threads/NAME/all  with a thread for each core the process may use, as
//                     snapshot draws by default
// one / all is the speed-up. The CPU time is the whole process's, so all /
// one there is the work the threads add.

#include <benchmark/benchmark.h>

#include <string>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "programs/AllPrograms.h"
#include "tools/snapshot/HeadlessDrawing.h"

namespace {

template <EscapeTimeProgram P>
void DrawWithThreads(benchmark::State& state) {
    FixMathInit();
    CxMathInit();
    HeadlessReset();
    SetVideoMode(GraphicsMode);
    for (auto _ : state) {
        WorkerPool threads(static_cast<int>(state.range(0)), ThreadUse::ByWork);
        RenderRowsOnThreads<P>(P::Def, threads);
        benchmark::ClobberMemory();
    }
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            const struct {
                const char* Variant;
                int Threads;
            } variants[] = {{"one", 1}, {"4", 4}, {"all", AllCores()}};
            for (const auto& v : variants) {
                const std::string name = std::string{"threads/"} + P::Name + "/" + v.Variant;
                benchmark::RegisterBenchmark(name.c_str(), DrawWithThreads<P>)
                    ->Arg(v.Threads)
                    ->MeasureProcessCPUTime()
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    });
    return true;
}();

}  // namespace
