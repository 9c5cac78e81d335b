// Drawings of a few pictures at larger sizes, as snapshot --size draws them:
// every row counted straight into one picture, wall-clock time, the threads'
// start and end included:
//   size/NAME/WxH-one  on the calling thread alone
//   size/NAME/WxH-all  with a thread for each core the process may use
// per_step is the time per map step (the sum of the colours), to set beside
// the 320x200 figure of the same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bench/DrawSteps.h"
#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "programs/AllPrograms.h"
#include "render/RenderPlane.h"
#include "tools/view/WorkerPool.h"

namespace {

template <EscapeTimeProgram P>
void DrawAtSize(benchmark::State& state) {
    FixMathInit();
    CxMathInit();
    const Raster size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const auto width = static_cast<std::size_t>(size.Width);
    std::vector<std::uint8_t> picture(width * static_cast<std::size_t>(size.Height));
    for (auto _ : state) {
        WorkerPool threads(static_cast<int>(state.range(2)), ThreadUse::ByWork);
        threads.ForEach(size.Height, [&](int row) {
            CountRow<P>(P::Def, size, row, std::span(picture).subspan(static_cast<std::size_t>(row) * width, width));
        });
        benchmark::ClobberMemory();
    }
    ReportSteps(state, StepsOf(picture));
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            const std::string name = P::Name;
            if (name != "zsqr" && name != "zpow" && name != "acosz") return;
            for (const Raster size : {ScreenRaster, Raster{1920, 1080}, Raster{7680, 4320}}) {
                for (const auto& [variant, threads] : {std::pair{"one", 1}, std::pair{"all", AllCores()}}) {
                    const std::string full = "size/" + name + "/" + std::to_string(size.Width) + "x" + std::to_string(size.Height) + "-" + variant;
                    benchmark::RegisterBenchmark(full.c_str(), DrawAtSize<P>)
                        ->Args({size.Width, size.Height, threads})
                        ->MeasureProcessCPUTime()
                        ->UseRealTime()
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
    });
    return true;
}();

}  // namespace
