// The drawing of each whole picture, single thread, on the in-memory
// platform, beside the same map in double precision:
//   draw/NAME/ours    RenderRows over the whole screen, as snapshot draws
//   draw/NAME/window  RenderPlane, with its key check after every pixel and row
//   draw/NAME/pairs   for a program with lanes, its rows counted in the pair
//                     loop, as where the processor has no lanes
//   draw/NAME/double  the std::complex<double> map of DoubleMaps.h, in
//                     DoubleDrawBench.cpp
// Each reports the map steps of one picture (the sum of its colours) and the
// time per step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/DrawSteps.h"
#include "bench/Registration.h"
#include "programs/AllPrograms.h"
#include "machine/Headless.h"
#include "viewer/ProgramSequence.h"
#include "render/RenderPlane.h"
#include "machine/Screen.h"

namespace {

// The programs' start-up, once; each repetition then times the drawing alone.
void StartHeadless() {
    HeadlessReset();
    StartUp();
}

template <EscapeTimeProgram P>
void DrawRows(benchmark::State& state) {
    StartHeadless();
    for (auto _ : state) {
        RenderRows<P>(P::Def, 0, ScreenHeight);
        benchmark::ClobberMemory();
    }
    ReportSteps(state, StepsOf(HeadlessVisibleScreen()));
}

template <EscapeTimeProgram P>
void DrawWindow(benchmark::State& state) {
    StartHeadless();
    for (auto _ : state) {
        DrawPicture<P>();
        benchmark::ClobberMemory();
    }
    ReportSteps(state, StepsOf(HeadlessVisibleScreen()));
}

#if FIXFRACTALS_LANES
template <LaneStepProgram P>
void CountInPairs(benchmark::State& state) {
    StartHeadless();
    std::vector<std::uint8_t> screen(ScreenWidth * ScreenHeight);
    for (auto _ : state) {
        PixelState pixel{};
        pixel.StepX = ColumnStep(P::Def);
        pixel.StepY = RowStep(P::Def);
        for (int row = 0; row < ScreenHeight; ++row) {
            pixel.Row = static_cast<std::int16_t>(row);
            pixel.Point = PlanePoint(P::Def, 0, row);
            RowColours colours;
            CountRowInPairs<P>(pixel, P::Def, colours);
            std::copy(colours.begin(), colours.end(), screen.begin() + row * ScreenWidth);
        }
        benchmark::ClobberMemory();
    }
    ReportSteps(state, StepsOf(screen));
}
#endif

template <class P>
void DrawSelf(benchmark::State& state) {
    StartHeadless();
    for (auto _ : state) {
        SetVideoMode(GraphicsMode);
        DrawPicture<P>();
        benchmark::ClobberMemory();
    }
}

void Register(const std::string& name, void (*function)(benchmark::State&)) {
    RegisterTimed(name, function)->Unit(benchmark::kMillisecond);
}

const bool Registered = [] {
    ForEachProgram(AllPrograms{}, []<class P>(std::type_identity<P>) {
        const std::string prefix = std::string{"draw/"} + P::Name;
        if constexpr (EscapeTimeProgram<P>) {
            Register(prefix + "/ours", DrawRows<P>);
            Register(prefix + "/window", DrawWindow<P>);
#if FIXFRACTALS_LANES
            if constexpr (LaneStepProgram<P>) Register(prefix + "/pairs", CountInPairs<P>);
#endif
        } else {
            Register(prefix + "/ours", DrawSelf<P>);
        }
    });
    return true;
}();

}  // namespace
