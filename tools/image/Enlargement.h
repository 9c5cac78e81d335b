#pragma once
// How the 320x200 picture is enlarged for an image file. Columns are repeated
// Scale times. Rows are repeated Scale times as well, or, for the monitor's
// 4:3 shape, stretched to 240 * Scale rows by nearest neighbour: each source
// row then covers 6/5 * Scale output rows, exactly so when Scale is a
// multiple of 5 and within one row otherwise.

#include <cstdint>
#include <span>

#include "tools/image/ScreenImage.h"

inline constexpr int MaxScale = 16;

struct Enlargement {
    int Scale = 1;
    bool Aspect = false;
};

constexpr int OutputWidth(Enlargement e) { return ScreenWidth * e.Scale; }
constexpr int OutputHeight(Enlargement e) { return (e.Aspect ? ScreenWidth * 3 / 4 : ScreenHeight) * e.Scale; }


// Fills row (OutputWidth(e) bytes) with output row outputRow.
inline void EnlargedRow(const ScreenIndices& indices, Enlargement e, int outputRow, std::span<std::uint8_t> row) {
    const auto* source = indices.data() + static_cast<std::ptrdiff_t>(outputRow * ScreenHeight / OutputHeight(e)) * ScreenWidth;
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = source[x / static_cast<std::size_t>(e.Scale)];
}

// The shape of one pixel of the image, width to height, as the monitor shows
// it: 320 columns and 200 rows at 4:3 make each pixel 5 wide to 6 high.
struct PixelShape {
    int Width;
    int Height;
};

constexpr PixelShape ShownPixelShape(Enlargement e) { return e.Aspect ? PixelShape{1, 1} : PixelShape{5, 6}; }

static_assert(ScreenWidth * 5 * 3 == ScreenHeight * 6 * 4, "5:6 pixels make 320x200 a 4:3 picture");
