#pragma once
// The picture a view is drawn into while a window shows it: one byte per
// pixel, row-major, written by the drawing threads and read by the window's
// at any time, so every byte is an atomic (relaxed: a pixel read mid-drawing
// may be old or new, never torn).

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "machine/Platform.h"
#include "render/RenderPlane.h"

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

// The widest picture drawn at a size of its own: a row's counts are held on
// the drawing thread's stack.
inline constexpr int MaxSizedWidth = 16384;

constexpr bool SameSize(Raster a, Raster b) { return a.Width == b.Width && a.Height == b.Height; }

// A picture of any size, shared as a Canvas is.
struct SizedCanvas {
    Raster Size{0, 0};
    std::vector<std::atomic<std::uint8_t>> Pixels;
};

inline void PutSized(SizedCanvas& canvas, int col, int row, std::uint8_t colour) {
    canvas.Pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.Size.Width) + static_cast<std::size_t>(col)].store(
        colour, std::memory_order_relaxed);
}

inline std::uint8_t SizedAt(const SizedCanvas& canvas, int col, int row) {
    return canvas.Pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.Size.Width) + static_cast<std::size_t>(col)].load(
        std::memory_order_relaxed);
}
