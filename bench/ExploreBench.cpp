// explore's drawing of each program's own view, in passes on a pool of
// threads made beforehand, in wall-clock time:
//   explore/NAME/threads:N  the whole view on N threads (1, 4 and every core)
//   explore/NAME/preview    the first pass alone (every 8th row) on every
//                           core: the wait for a preview
//   explore/NAME/inside/... the same for a view of zsqr and of acosz where
//                           every pixel takes all 65 steps, the costliest
//                           views of the cheapest and the costliest map
//   explore/plasma/cloud    a cloud after the first, from its seed, on the
//                           one thread a cloud is drawn with

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "programs/AllPrograms.h"
#include "tools/view/CloudDrawing.h"
#include "tools/view/ProgressiveDrawing.h"
#include "tools/view/View.h"
#include "tools/view/ViewLine.h"

namespace {

Canvas Pixels;  // the screen's size

template <EscapeTimeProgram P>
void DrawView(benchmark::State& state, const FractalDef& def) {
    FixMathInit();
    CxMathInit();
    const std::atomic<bool> never{false};
    WorkerPool pool(static_cast<int>(state.range(0)), ThreadUse::ByWork);
    pool.StartAll();
    for (auto _ : state) {
        DrawProgressively<P>(def, Pixels, pool, never, [](int) {});
        benchmark::ClobberMemory();
    }
}

template <EscapeTimeProgram P>
void DrawPreview(benchmark::State& state, const FractalDef& def) {
    FixMathInit();
    CxMathInit();
    WorkerPool pool(AllCores(), ThreadUse::ByWork);
    pool.StartAll();
    for (auto _ : state) {
        std::atomic<bool> cancelled{false};
        DrawProgressively<P>(def, Pixels, pool, cancelled, [&](int) { cancelled = true; });
        benchmark::ClobberMemory();
    }
}

template <EscapeTimeProgram P>
void RegisterViewBenchmarks(const std::string& prefix, const FractalDef& def) {
    benchmark::RegisterBenchmark((prefix + "/threads").c_str(), DrawView<P>, def)
        ->Arg(1)
        ->Arg(4)
        ->Arg(AllCores())
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/preview").c_str(), DrawPreview<P>, def)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Views wholly inside the set: every pixel takes all 65 steps.
constexpr const char* InsideViews[] = {
    "zsqr:fff00000,00033333:fff9999a,fffc0000",
    "acosz:ff9d336d,00799161:ffbd4d15,00596846",
};

void DrawOneCloud(benchmark::State& state) {
    FixMathInit();
    const std::atomic<bool> never{false};
    CloudSeed(2);  // learns what one cloud does to the generator, once
    std::uint32_t cloud = 2;
    for (auto _ : state) {
        DrawCloud(cloud++, Pixels, never);
        benchmark::ClobberMemory();
    }
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            const std::string prefix = std::string{"explore/"} + P::Name;
            RegisterViewBenchmarks<P>(prefix, P::Def);
            for (const char* line : InsideViews) {
                const View view = *ParseViewLine(line).Parsed;
                if (ProgramNameOf(view.Program) == P::Name) RegisterViewBenchmarks<P>(prefix + "/inside", DefOfView<P>(view));
            }
        }
    });
    benchmark::RegisterBenchmark("explore/plasma/cloud", DrawOneCloud)->UseRealTime()->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
