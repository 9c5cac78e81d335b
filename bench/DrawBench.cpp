// The drawing of each whole picture, single thread, on the in-memory
// platform, beside the same map in double precision:
//   draw/NAME/ours    RenderRows over the whole screen, as snapshot draws
//   draw/NAME/window  RenderPlane, with its key check after every pixel and row
//   draw/NAME/double  the std::complex<double> map of DoubleMaps.h, in
//                     DoubleDrawBench.cpp
// Each reports the map steps of one picture (the sum of its colours) and the
// time per step.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/DrawSteps.h"
#include "bench/Registration.h"
#include "programs/AllPrograms.h"
#include "viewer/Headless.h"
#include "viewer/ProgramSequence.h"
#include "viewer/RenderPlane.h"
#include "viewer/Screen.h"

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
        } else {
            Register(prefix + "/ours", DrawSelf<P>);
        }
    });
    return true;
}();

}  // namespace
