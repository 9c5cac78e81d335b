#pragma once
// A program's sequence on the in-memory platform, up to its palette cycling:
// the screen it leaves is the one the program shows when the cycling begins.

#include <array>
#include <cstddef>
#include <cstdint>

#include "tools/image/ScreenImage.h"
#include "tools/view/WorkerPool.h"
#include "machine/Headless.h"
#include "machine/Palette.h"
#include "viewer/ProgramSequence.h"

// The rows are counted on the pool's threads and then plotted on this one,
// the only thread that touches the platform; with no keystroke waiting they
// are the pixels RenderPlane draws.
template <EscapeTimeProgram P>
void RenderRowsOnThreads(const FractalDef& def, WorkerPool& threads) {
    std::array<RowColours, ScreenHeight> rows;
    threads.ForEach(ScreenHeight, [&](int row) { rows[static_cast<std::size_t>(row)] = CountScreenRow<P>(def, row); });
    for (int row = 0; row < ScreenHeight; ++row) PlotRow(row, rows[static_cast<std::size_t>(row)]);
}

// A drawing of its own reads back what it wrote, so it runs on this thread
// alone.
template <Program P>
void DrawOnHeadless(WorkerPool& threads) {
    HeadlessReset();
    if constexpr (EscapeTimeProgram<P>) {
        StartAndDraw([&] { RenderRowsOnThreads<P>(P::Def, threads); });
    } else {
        StartAndDraw(DrawPicture<P>);
    }
}

// The palette as the screen shows it the given number of retraces into the
// cycling.
inline void RotatePaletteTimes(std::uint64_t rotations) {
    for (std::uint64_t i = 0; i < rotations; ++i) RotatePalette();
}
