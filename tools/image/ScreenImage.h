#pragma once
// What the screen shows: the palette index of every visible pixel, row-major,
// and the colour table; and the indices of a picture of any size.

#include <array>
#include <cstdint>
#include <span>

#include "machine/Platform.h"

using ScreenIndices = std::array<std::uint8_t, ScreenBytes>;
using DacTable = std::array<DacColour, 256>;

// Width x Height palette indices, row-major.
struct IndexedImage {
    std::span<const std::uint8_t> Indices;
    int Width = ScreenWidth;
    int Height = ScreenHeight;

    // A screen is an image of its size.
    IndexedImage(const ScreenIndices& screen) : Indices(screen) {}
    IndexedImage(std::span<const std::uint8_t> indices, int width, int height) : Indices(indices), Width(width), Height(height) {}

    bool IsScreen() const { return Width == ScreenWidth && Height == ScreenHeight; }
};
