// Time to draw each whole picture on the in-memory platform.

#include <benchmark/benchmark.h>

#include "fixmath/FixMathInit.h"
#include "fixmath/FixRandom.h"
#include "programs/acosz.h"
#include "programs/cosz.h"
#include "programs/izsqr.h"
#include "programs/plasma.h"
#include "programs/sinz.h"
#include "programs/tanz.h"
#include "programs/zpow.h"
#include "programs/zpowk.h"
#include "programs/zsqr.h"
#include "programs/zsqrim.h"
#include "programs/zsqrtan.h"
#include "viewer/Headless.h"
#include "viewer/RenderPlane.h"

namespace {

template <EscapeTimeProgram P>
void DrawPicture(benchmark::State& state) {
    FixMathInit();
    HeadlessReset();
    for (auto _ : state) {
        SetVideoMode(GraphicsMode);
        RenderPlane<P>(P::Def);
        benchmark::DoNotOptimize(HeadlessFrameBuffer()[0]);
    }
    state.SetItemsProcessed(state.iterations() * ScreenBytes);
}

void DrawPlasmaCloud(benchmark::State& state) {
    FixMathInit();
    HeadlessReset();
    for (auto _ : state) {
        SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement);
        SetVideoMode(GraphicsMode);
        DrawPlasma();
        benchmark::DoNotOptimize(HeadlessFrameBuffer()[0]);
    }
    state.SetItemsProcessed(state.iterations() * ScreenBytes);
}

}  // namespace

BENCHMARK_TEMPLATE(DrawPicture, Zsqr)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Zsqrim)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Izsqr)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Zpow)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Zpowk)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Zsqrtan)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Tanz)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Sinz)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Cosz)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(DrawPicture, Acosz)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPlasmaCloud)->Unit(benchmark::kMillisecond);
