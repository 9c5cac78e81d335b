#pragma once
// The picture a view is drawn into while a window shows it: one byte per
// pixel, row-major, written by the drawing threads and read by the window's
// at any time, so every byte is an atomic (relaxed: a pixel read mid-drawing
// may be old or new, never torn). The screen is a canvas of its size.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/Platform.h"
#include "render/RenderPlane.h"

// The widest picture drawn: a row's counts are held on the drawing thread's
// stack.
inline constexpr int MaxCanvasWidth = 16384;

constexpr bool SameSize(Raster a, Raster b) { return a.Width == b.Width && a.Height == b.Height; }

struct Canvas {
    // Throws std::bad_alloc when a picture of that size cannot be held.
    explicit Canvas(Raster size = ScreenRaster)
        : Size(size), Pixels(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height)) {}
    Raster Size;
    std::vector<std::atomic<std::uint8_t>> Pixels;
};

inline void PutCanvas(Canvas& canvas, int col, int row, std::uint8_t colour) {
    canvas.Pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.Size.Width) + static_cast<std::size_t>(col)].store(
        colour, std::memory_order_relaxed);
}

inline std::vector<std::uint8_t> CanvasCopy(const Canvas& canvas) {
    std::vector<std::uint8_t> picture(canvas.Pixels.size());
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = canvas.Pixels[i].load(std::memory_order_relaxed);
    return picture;
}
