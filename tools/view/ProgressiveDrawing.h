#pragma once
// A view drawn on a pool's threads in passes that each refine the one
// before: every 8th pixel of every 8th row, each shown as an 8x8 block; every
// 4th pixel of every 4th row as 4x4 blocks; the even rows whole, each shown
// over the odd row below it too; the odd rows. The blocks are counted pixel
// by pixel, a preview; the rows are counted as snapshot counts them, so the
// finished picture is the program's bit for bit. A drawing stops within a
// row of each thread once it is cancelled.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

#include "tools/view/Canvas.h"
#include "tools/view/WorkerPool.h"
#include "viewer/RenderPlane.h"

inline constexpr std::array<int, 4> PassBlockSizes{8, 4, 2, 1};

// The pixels of that row first drawn by the preview of 8x8 or 4x4 blocks,
// each filling its block.
template <EscapeTimeProgram P>
void DrawBlockRow(const FractalDef& def, int block, int row, Canvas& canvas) {
    const int blockRows = std::min(block, ScreenHeight - row);
    PixelState state = RowStart(def, row);
    for (int col = 0; col < ScreenWidth; col += block) {
        const bool inCoarserBlocks = block < PassBlockSizes[0] && row % (2 * block) == 0 && col % (2 * block) == 0;
        if (inCoarserBlocks) continue;
        state.Col = static_cast<std::int16_t>(col);
        state.Point = PlanePoint(def, col, row);
        IterateToCount<P>(state, def);
        const int blockCols = std::min(block, ScreenWidth - col);
        for (int y = row; y < row + blockRows; ++y) {
            for (int x = col; x < col + blockCols; ++x) PutCanvas(canvas, x, y, state.Count);
        }
    }
}

// The whole row, shown over `height` rows from it.
template <EscapeTimeProgram P>
void DrawWholeRow(const FractalDef& def, int row, int height, Canvas& canvas) {
    const RowColours colours = CountRow<P>(def, row);
    for (int y = row; y < std::min(row + height, ScreenHeight); ++y) {
        for (int col = 0; col < ScreenWidth; ++col) PutCanvas(canvas, col, y, colours[static_cast<std::size_t>(col)]);
    }
}

// Draws the passes in order on the pool's threads, calling passDone(block)
// after each completed pass; true when the picture is finished, false when
// the drawing was cancelled.
template <EscapeTimeProgram P, class PassDone>
bool DrawProgressively(const FractalDef& def, Canvas& canvas, WorkerPool& pool, const std::atomic<bool>& cancelled,
                       PassDone&& passDone) {
    for (const int block : PassBlockSizes) {
        // The block passes take every block-th row, the last two every
        // other row: the even ones, then the odd ones.
        const int first = block == 1 ? 1 : 0;
        const int every = std::max(block, 2);
        pool.ForEach((ScreenHeight - first + every - 1) / every, [&](int i) {
            if (cancelled.load(std::memory_order_relaxed)) return;
            const int row = first + i * every;
            if (block > 2) {
                DrawBlockRow<P>(def, block, row, canvas);
            } else {
                DrawWholeRow<P>(def, row, block, canvas);
            }
        });
        if (cancelled.load(std::memory_order_relaxed)) return false;
        passDone(block);
    }
    return true;
}
