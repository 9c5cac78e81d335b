#pragma once
// A view drawn on a pool's threads in passes: first every 8th row, shown as
// 8x8 blocks each the colour of its top-left pixel, then the rows that halve
// the blocks, down to single pixels. Every row is counted once, as snapshot
// counts it, so the finished picture is the program's bit for bit and the
// previews cost nothing more. A drawing stops within a row of each thread
// once it is cancelled.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <span>

#include "tools/view/Canvas.h"
#include "tools/view/WorkerPool.h"
#include "render/RenderPlane.h"

inline constexpr std::array<int, 4> PassBlockSizes{8, 4, 2, 1};
static_assert(ScreenWidth % PassBlockSizes[0] == 0 && ScreenHeight % PassBlockSizes[0] == 0, "whole blocks");

using PictureRows = std::array<RowColours, ScreenHeight>;

// Shows the blocks whose top-left pixels lie on that row.
inline void ShowBlocks(const RowColours& colours, int block, int row, Canvas& canvas) {
    for (int col = 0; col < ScreenWidth; col += block) {
        const std::uint8_t colour = colours[static_cast<std::size_t>(col)];
        for (int y = row; y < row + block; ++y) {
            for (int x = col; x < col + block; ++x) PutCanvas(canvas, x, y, colour);
        }
    }
}

// Draws the passes in order on the pool's threads, calling passDone(block)
// after each completed pass; true when the picture is finished, false when
// the drawing was cancelled. Each pass counts the rows its blocks begin on
// that no pass before it has counted, into `rows`.
template <EscapeTimeProgram P, class PassDone>
bool DrawProgressively(const FractalDef& def, Canvas& canvas, WorkerPool& pool, const std::atomic<bool>& cancelled,
                       PassDone&& passDone) {
    PictureRows rows;
    for (const int block : PassBlockSizes) {
        pool.ForEach(ScreenHeight / block, [&](int i) {
            if (cancelled.load(std::memory_order_relaxed)) return;
            const int row = i * block;
            const auto r = static_cast<std::size_t>(row);
            const bool counted = block < PassBlockSizes[0] && row % (2 * block) == 0;
            if (!counted) rows[r] = CountScreenRow<P>(def, row);
            ShowBlocks(rows[r], block, row, canvas);
        });
        if (cancelled.load(std::memory_order_relaxed)) return false;
        passDone(block);
    }
    return true;
}

// The same passes at the canvas's own size, the picture itself the only
// memory: each counted row is put whole into the canvas and the rows of its
// blocks below it take its colours at the blocks' left columns, so a preview
// shows the top row of each block exact. Blocks at the right and bottom edges
// are cut to the picture.
template <EscapeTimeProgram P>
bool DrawProgressivelyAt(const FractalDef& def, SizedCanvas& canvas, WorkerPool& pool, const std::atomic<bool>& cancelled) {
    const Raster size = canvas.Size;
    const auto width = static_cast<std::size_t>(size.Width);
    for (const int block : PassBlockSizes) {
        pool.ForEach((size.Height + block - 1) / block, [&](int i) {
            if (cancelled.load(std::memory_order_relaxed)) return;
            const int row = i * block;
            std::array<std::uint8_t, MaxSizedWidth> held;
            const std::span<std::uint8_t> counts(held.data(), width);
            if (block < PassBlockSizes[0] && row % (2 * block) == 0) {
                for (int col = 0; col < size.Width; col += block) counts[static_cast<std::size_t>(col)] = SizedAt(canvas, col, row);
            } else {
                CountRow<P>(def, size, row, counts);
                for (int col = 0; col < size.Width; ++col) PutSized(canvas, col, row, counts[static_cast<std::size_t>(col)]);
            }
            for (int y = row + 1; y < std::min(row + block, size.Height); ++y) {
                for (int col = 0; col < size.Width; ++col) PutSized(canvas, col, y, counts[static_cast<std::size_t>(col - col % block)]);
            }
        });
        if (cancelled.load(std::memory_order_relaxed)) return false;
    }
    return true;
}
