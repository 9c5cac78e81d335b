#pragma once
// A view drawn on a pool's threads in passes: first every 8th row, shown as
// 8-row blocks, then the rows that halve the blocks, down to single pixels.
// Every row is counted once, as snapshot counts it, so the finished picture is the program's bit for bit and the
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

// Draws the passes in order on the pool's threads at the canvas's own size,
// calling passDone(block) after each completed pass; true when the picture is
// finished, false when the drawing was cancelled. The picture itself is the
// only memory: each counted row is put whole into the canvas and the rows of
// its blocks below it take its colours at the blocks' left columns, so a
// preview shows the top row of each block exact. Blocks at the right and
// bottom edges are cut to the picture.
template <EscapeTimeProgram P, class PassDone>
bool DrawProgressively(const FractalDef& def, Canvas& canvas, WorkerPool& pool, const std::atomic<bool>& cancelled,
                       PassDone&& passDone) {
    const Raster size = canvas.Size;
    const auto width = static_cast<std::size_t>(size.Width);
    for (const int block : PassBlockSizes) {
        pool.ForEach((size.Height + block - 1) / block, [&](int i) {
            if (cancelled.load(std::memory_order_relaxed)) return;
            const int row = i * block;
            const auto step = static_cast<std::size_t>(block);
            std::array<std::uint8_t, MaxCanvasWidth> held;
            const std::span<std::uint8_t> counts(held.data(), width);
            const auto line = [&](int y) { return std::span(canvas.Pixels).subspan(static_cast<std::size_t>(y) * width, width); };
            if (block < PassBlockSizes[0] && row % (2 * block) == 0) {
                const auto top = line(row);
                for (std::size_t col = 0; col < width; col += step) counts[col] = top[col].load(std::memory_order_relaxed);
            } else {
                CountRow<P>(def, size, row, counts);
                const auto top = line(row);
                for (std::size_t col = 0; col < width; ++col) top[col].store(counts[col], std::memory_order_relaxed);
            }
            for (int y = row + 1; y < std::min(row + block, size.Height); ++y) {
                const auto below = line(y);
                for (std::size_t col = 0; col < width; col += step) {
                    for (std::size_t x = col; x < std::min(col + step, width); ++x) below[x].store(counts[col], std::memory_order_relaxed);
                }
            }
        });
        if (cancelled.load(std::memory_order_relaxed)) return false;
        passDone(block);
    }
    return true;
}
