// Time to draw each whole picture on the in-memory platform.

#include <benchmark/benchmark.h>

#include "fixmath/FixMathInit.h"
#include "programs/AllPrograms.h"
#include "viewer/Headless.h"
#include "viewer/RenderPlane.h"

namespace {

template <class P>
void DrawPicture(benchmark::State& state) {
    FixMathInit();
    HeadlessReset();
    for (auto _ : state) {
        SetVideoMode(GraphicsMode);
        if constexpr (EscapeTimeProgram<P>) {
            RenderPlane<P>(P::Def);
        } else {
            P::Draw();
        }
        benchmark::DoNotOptimize(HeadlessFrameBuffer()[0]);
    }
    state.SetItemsProcessed(state.iterations() * ScreenBytes);
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        benchmark::RegisterBenchmark(P::Name, DrawPicture<P>)->Unit(benchmark::kMillisecond);
    });
    return true;
}();

}  // namespace
