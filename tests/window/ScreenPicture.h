#pragma once
// How a window should show a 320x200 picture: each pixel's ramp colour after
// some palette rotations, scaled nearest-neighbour into the largest centred
// 4:3 rectangle, black bars around it.

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/support/HeadlessRun.h"
#include "tests/window/RgbImage.h"

bool AllBlack(const RgbImage& image);

// The colour a pixel of that index shows after the given number of rotations
// of the ramp palette: entry 1 + ((index - 1 + rotations) mod 255) of the
// ramp, through the 6-bit to 8-bit conversion; index 0 stays black.
Rgb ShownColour(std::uint8_t index, int rotations);

struct ScreenRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The largest 4:3 rectangle centred in a window of that size.
ScreenRect MonitorRect(int width, int height);

// The rotation (0 to 254) with which the image, read at the centre of each
// pixel's block in the rectangle, shows the picture; empty when none does.
std::optional<int> RotationShown(const RgbImage& image, const ScreenRect& rect, const Picture& picture);

// The rows of the picture that the image, read at block centres, does not
// show through that rotation: where something covers the picture.
std::vector<int> RowsNotShown(const RgbImage& image, const ScreenRect& rect, const Picture& picture, int rotations);

// The number of the picture's first pixels, in scan order, that the image
// (read at block centres) shows through the unrotated palette, when every
// later pixel shows black, as while the picture is being drawn; empty when
// the image is no such partial drawing.
std::optional<int> PixelsDrawnSoFar(const RgbImage& image, const ScreenRect& rect, const Picture& picture);

// Screen pixels that the picture, shown with that rotation and scaled by
// nearest neighbour into the rectangle, does not account for: a pixel inside
// must have the colour of the picture pixel under it or, within `slack`
// screen pixels of its block's edge, of that neighbour; every pixel outside
// must be black, but for a band `slack` wide along the rectangle. With a slack
// of 0 each picture pixel must be a block of one colour.
long UnexplainedPixels(const RgbImage& image, const ScreenRect& rect, const Picture& picture, int rotations, int slack);
