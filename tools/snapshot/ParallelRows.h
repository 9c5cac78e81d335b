#pragma once
// An escape-time picture drawn by several threads, each taking the next
// undrawn row. Every pixel depends only on its own point and is written to
// its own frame-buffer byte, so the picture is the same for any number of
// threads; nothing else of the platform is touched meanwhile.

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "viewer/RenderPlane.h"

// More threads than rows would have nothing to draw.
inline constexpr int MaxDrawingThreads = ScreenHeight;

template <EscapeTimeProgram P>
void RenderRowsInParallel(const FractalDef& def, int threads) {
    std::atomic<int> nextRow{0};
    const auto drawRows = [&nextRow, &def] {
        for (int row = nextRow++; row < ScreenHeight; row = nextRow++) RenderRows<P>(def, row, row + 1);
    };
    std::array<std::jthread, MaxDrawingThreads> helpers;  // joined on leaving, also on an exception
    const int count = std::clamp(threads, 1, MaxDrawingThreads);
    for (int i = 1; i < count; ++i) helpers[static_cast<std::size_t>(i)] = std::jthread(drawRows);
    drawRows();
}
