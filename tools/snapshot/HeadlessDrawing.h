#pragma once
// A program's start-up and drawing on the in-memory platform: the screen it
// leaves is the one the program shows when its palette cycling begins.

#include <cstdint>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "tools/snapshot/ParallelRows.h"
#include "tools/snapshot/ScreenImage.h"
#include "viewer/Headless.h"
#include "viewer/Palette.h"
#include "viewer/Screen.h"

template <EscapeTimeProgram P>
DrawingThreads DrawOnHeadless(int threads) {
    HeadlessReset();
    FixMathInit();
    CxMathInit();
    SetVideoMode(GraphicsMode);
    SetRampPalette();
    return RenderRowsInParallel<P>(P::Def, threads);
}

// The thread count does not apply: the drawing reads back what it wrote.
template <SelfDrawingProgram P>
DrawingThreads DrawOnHeadless(int /*threads*/) {
    HeadlessReset();
    FixMathInit();
    SetVideoMode(GraphicsMode);
    SetRampPalette();
    P::Draw();
    return {};
}

// The palette as the screen shows it the given number of retraces into the
// cycling.
inline void RotatePaletteTimes(std::uint64_t rotations) {
    for (std::uint64_t i = 0; i < rotations; ++i) RotatePalette();
}
