#pragma once
// A view drawn on several threads in passes: first every 8th pixel of every
// 8th row, each shown as an 8x8 block, then the pixels that halve the blocks,
// down to single pixels. Each pixel is computed once, by the programs' own
// renderer at the point the programs' scan gives it, so the finished picture
// is the program's bit for bit; the earlier passes are a preview. A drawing
// stops within a row of each thread once it is cancelled. The threads
// are a pool's, kept from one drawing to the next.

#include <algorithm>
#include <array>
#include <atomic>

#include "tools/view/Canvas.h"
#include "tools/view/WorkerPool.h"
#include "viewer/RenderPlane.h"

inline constexpr std::array<int, 4> PassBlockSizes{8, 4, 2, 1};
inline constexpr int MaxDrawingThreadCount = ScreenHeight;

// Whether the pass of that block size is the first to draw pixel (col, row).
constexpr bool DrawnFirstInPass(int col, int row, int block) {
    if (col % block != 0 || row % block != 0) return false;
    return block == PassBlockSizes[0] || col % (2 * block) != 0 || row % (2 * block) != 0;
}

// The pixels of that row first drawn in the pass, each filling its block.
template <EscapeTimeProgram P>
void DrawPassRow(const FractalDef& def, int block, int row, Canvas& canvas) {
    PixelState state{};
    state.StepX = ColumnStep(def);
    state.StepY = RowStep(def);
    state.Row = static_cast<std::int16_t>(row);
    const int blockRows = std::min(block, ScreenHeight - row);
    for (int col = 0; col < ScreenWidth; col += block) {
        if (!DrawnFirstInPass(col, row, block)) continue;
        state.Col = static_cast<std::int16_t>(col);
        state.Point = PlanePoint(def, col, row);
        IterateToCount<P>(state, def);
        const int blockCols = std::min(block, ScreenWidth - col);
        for (int y = row; y < row + blockRows; ++y) {
            for (int x = col; x < col + blockCols; ++x) PutCanvas(canvas, x, y, state.Count);
        }
    }
}

// Draws the passes in order on the pool's threads, calling passDone(block)
// after each completed pass; true when the picture is finished, false when
// the drawing was cancelled.
template <EscapeTimeProgram P, class PassDone>
bool DrawProgressively(const FractalDef& def, Canvas& canvas, WorkerPool& pool, const std::atomic<bool>& cancelled,
                       PassDone&& passDone) {
    for (const int block : PassBlockSizes) {
        std::atomic<int> nextRow{0};
        auto drawRows = [&] {
            for (int row = nextRow++ * block; row < ScreenHeight; row = nextRow++ * block) {
                if (cancelled.load(std::memory_order_relaxed)) return;
                DrawPassRow<P>(def, block, row, canvas);
            }
        };
        pool.RunOnAll(drawRows);
        if (cancelled.load(std::memory_order_relaxed)) return false;
        passDone(block);
    }
    return true;
}

// The same on a pool of its own of that many threads.
template <EscapeTimeProgram P, class PassDone>
bool DrawProgressively(const FractalDef& def, Canvas& canvas, int threads, const std::atomic<bool>& cancelled,
                       PassDone&& passDone) {
    WorkerPool pool(std::clamp(threads, 1, MaxDrawingThreadCount));
    return DrawProgressively<P>(def, canvas, pool, cancelled, passDone);
}
