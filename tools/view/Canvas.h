#pragma once
// The picture a view is drawn into while a window shows it: one byte per
// pixel, row-major, written by the drawing threads and read by the window's
// at any time, so every byte is an atomic (relaxed: a pixel read mid-drawing
// may be old or new, never torn).

#include <array>
#include <atomic>
#include <cstdint>

#include "machine/Platform.h"

using Canvas = std::array<std::atomic<std::uint8_t>, ScreenBytes>;
using CanvasPicture = std::array<std::uint8_t, ScreenBytes>;

inline void PutCanvas(Canvas& canvas, int col, int row, std::uint8_t colour) {
    canvas[static_cast<std::size_t>(row * ScreenWidth + col)].store(colour, std::memory_order_relaxed);
}

inline CanvasPicture CanvasCopy(const Canvas& canvas) {
    CanvasPicture picture{};
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = canvas[i].load(std::memory_order_relaxed);
    return picture;
}
