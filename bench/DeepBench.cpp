// The quadratic pictures in the three formats, on one window on the edge of
// zsqr's set that 32 bits can still draw, so that the time per counted step
// compares the formats' arithmetic alone, one thread each:
//   deep/step/fast-32    the renderer's own 32-bit rows
//   deep/step/Fixed      render/DeepRows.h at 32 bits
//   deep/step/Fixed64, deep/step/Fixed128
// and deep views on all cores at 1920x1080, cap 10000, wall-clock time:
//   deep/view/Fixed64    a window 2^-40 wide
//   deep/view/Fixed128   a window 2^-100 wide
// per_step is the time per counted map step (a pixel found on a cycle
// counts the cap).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bench/DrawSteps.h"
#include "programs/AllPrograms.h"
#include "render/DeepRows.h"
#include "tools/view/AllCores.h"
#include "tools/view/WorkerPool.h"

namespace {

// On the edge of zsqr's set, a window 2^-10 wide: 4096 raw units of 2^-22.
constexpr Complex EdgeTopLeft{0x00332B8C - 0x0800, -0x0009A5B1 + 0x0555};
constexpr Complex EdgeBottomRight{0x00332B8C + 0x0800, -0x0009A5B1 - 0x0555};
constexpr int StepCap = 1000;

FractalDef EdgeDef() {
    FractalDef def = Zsqr::Def;
    def.TopLeft = EdgeTopLeft;
    def.BottomRight = EdgeBottomRight;
    def.StepCap = StepCap;
    return def;
}

template <class F>
std::uint64_t CountedSteps(const DeepDef<F>& def, Raster raster) {
    std::uint64_t steps = 0;
    const ComplexOf<F> step = DeepSteps(def, raster);
    for (int row = 0; row < raster.Height; ++row) {
        ComplexOf<F> c{def.TopLeft.Re, WrapAdd(def.TopLeft.Im, WrapTimes(step.Im, row))};
        for (int col = 0; col < raster.Width; ++col) {
            steps += static_cast<std::uint64_t>(DeepCount<Zsqr>(def, c));
            c.Re = WrapAdd(c.Re, step.Re);
        }
    }
    return steps;
}

template <class F>
void DeepStep(benchmark::State& state) {
    const FractalDef def = EdgeDef();
    const DeepDef<F> deep = DeepDefOf<F>(def, Widened<F>(def.TopLeft), Widened<F>(def.BottomRight));
    std::vector<std::uint8_t> row(ScreenWidth);
    for (auto _ : state) {
        for (int y = 0; y < ScreenHeight; ++y) CountDeepRow<Zsqr>(deep, ScreenRaster, y, row);
        benchmark::ClobberMemory();
    }
    ReportSteps(state, CountedSteps(deep, ScreenRaster));
}

void FastStep(benchmark::State& state) {
    const FractalDef def = EdgeDef();
    RowColours row;
    for (auto _ : state) {
        for (int y = 0; y < ScreenHeight; ++y) CountRow<Zsqr>(def, ScreenRaster, y, row);
        benchmark::ClobberMemory();
    }
    ReportSteps(state, CountedSteps(DeepDefOf<Fixed>(def, {def.TopLeft.Re, def.TopLeft.Im}, {def.BottomRight.Re, def.BottomRight.Im}),
                                    ScreenRaster));
}

// zsqr's window from the top-left corner, of the width and height given, at cap 10000.
template <class F>
DeepDef<F> DeepEdgeView(F topLeftRe, F topLeftIm, F width, F height) {
    FractalDef def = Zsqr::Def;
    def.StepCap = 10000;
    return DeepDefOf<F>(def, {topLeftRe, topLeftIm}, {WrapAdd(topLeftRe, width), WrapSub(topLeftIm, height)});
}

template <class F>
void DeepView(benchmark::State& state, DeepDef<F> deep) {
    const Raster size{1920, 1080};
    const auto width = static_cast<std::size_t>(size.Width);
    std::vector<std::uint8_t> picture(width * static_cast<std::size_t>(size.Height));
    for (auto _ : state) {
        WorkerPool threads(AllCores(), ThreadUse::ByWork);
        threads.ForEach(size.Height, [&](int row) {
            CountDeepRow<Zsqr>(deep, size, row, std::span(picture).subspan(static_cast<std::size_t>(row) * width, width));
        });
        benchmark::ClobberMemory();
    }
    ReportSteps(state, CountedSteps(deep, size));
}

const bool Registered = [] {
    benchmark::RegisterBenchmark("deep/step/fast-32", FastStep)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("deep/step/Fixed", DeepStep<Fixed>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("deep/step/Fixed64", DeepStep<Fixed64>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("deep/step/Fixed128", DeepStep<Fixed128>)->Unit(benchmark::kMillisecond);
    // The windows of SnapshotDeepTest's zsqr lines, 2^-40 and 2^-100 wide, 2:3 high.
    const DeepDef<Fixed64> view64 =
        DeepEdgeView<Fixed64>(Fixed64{0x00332b8c5e326e1a}, Fixed64{static_cast<std::int64_t>(0xfff65a4f00001555u)}, Fixed64{0x4000},
                              Fixed64{0x2aaa});
    const DeepDef<Fixed128> view128 = DeepEdgeView<Fixed128>(
        Fixed128{0x00332b8c5e328e19, 0x04bb17dd64c13636}, Fixed128{static_cast<std::int64_t>(0xfff65a4f00000000u), 0x15555},
        Fixed128{0, 0x40000}, Fixed128{0, 0x15555});
    benchmark::RegisterBenchmark("deep/view/Fixed64", [view64](benchmark::State& state) { DeepView(state, view64); })
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("deep/view/Fixed128", [view128](benchmark::State& state) { DeepView(state, view128); })
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
