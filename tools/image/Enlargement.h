#pragma once
// How a picture is enlarged for an image file. Columns are repeated Scale
// times. Rows are repeated Scale times as well, or, for the monitor's 4:3
// shape, stretched to 3/4 of the width times Scale rows by nearest
// neighbour: each row of the 320x200 screen then covers 6/5 * Scale output
// rows, exactly so when Scale is a multiple of 5 and within one row
// otherwise.

#include <cstdint>
#include <span>

#include "tools/image/ScreenImage.h"

inline constexpr int MaxScale = 16;

struct Enlargement {
    int Scale = 1;
    bool Aspect = false;
};

inline int OutputWidth(Enlargement e, const IndexedImage& image) { return image.Width * e.Scale; }
inline int OutputHeight(Enlargement e, const IndexedImage& image) {
    return (e.Aspect ? image.Width * 3 / 4 : image.Height) * e.Scale;
}

inline int SourceRow(Enlargement e, const IndexedImage& image, int outputRow) {
    return static_cast<int>(std::int64_t{outputRow} * image.Height / OutputHeight(e, image));
}

// Fills row (OutputWidth bytes) with output row outputRow.
inline void EnlargedRow(const IndexedImage& image, Enlargement e, int outputRow, std::span<std::uint8_t> row) {
    const auto* source = image.Indices.data() + static_cast<std::ptrdiff_t>(SourceRow(e, image, outputRow)) * image.Width;
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = source[x / static_cast<std::size_t>(e.Scale)];
}

// The shape of one pixel of the image, width to height, as the monitor shows
// it: 320 columns and 200 rows at 4:3 make each pixel 5 wide to 6 high. A
// picture of another size has square pixels.
struct PixelShape {
    int Width;
    int Height;
};

inline PixelShape ShownPixelShape(Enlargement e, const IndexedImage& image) {
    return e.Aspect || !image.IsScreen() ? PixelShape{1, 1} : PixelShape{5, 6};
}

static_assert(ScreenWidth * 5 * 3 == ScreenHeight * 6 * 4, "5:6 pixels make 320x200 a 4:3 picture");
