#pragma once
// A program's sequence on the in-memory platform, up to its palette cycling:
// the screen it leaves is the one the program shows when the cycling begins.

#include <cstdint>

#include "tools/snapshot/ParallelRows.h"
#include "tools/snapshot/ScreenImage.h"
#include "viewer/Headless.h"
#include "viewer/Palette.h"
#include "viewer/ProgramSequence.h"

// An escape-time picture's rows are spread over the threads; with no
// keystroke waiting they are the pixels RenderPlane draws. A drawing of its
// own reads back what it wrote, so the thread count does not apply to it.
template <Program P>
DrawingThreads DrawOnHeadless(ThreadPlan threads) {
    HeadlessReset();
    DrawingThreads used{};
    if constexpr (EscapeTimeProgram<P>) {
        StartAndDraw([threads, &used] { used = RenderRowsInParallel<P>(P::Def, threads); });
    } else {
        StartAndDraw(DrawPicture<P>);
    }
    return used;
}

// The palette as the screen shows it the given number of retraces into the
// cycling.
inline void RotatePaletteTimes(std::uint64_t rotations) {
    for (std::uint64_t i = 0; i < rotations; ++i) RotatePalette();
}
