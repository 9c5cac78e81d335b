#pragma once
// The screen as the indexed PNG snapshot writes: IHDR, PLTE, pHYs for the
// 5:6 pixels, the image data in IDAT chunks of 8192 bytes, IEND. The image
// data (the rows, each after a filter byte of 0) is deflated at level 9
// elsewhere, by an encoder that makes zlib's bytes: the page has no zlib.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/image/ScreenImage.h"

using PngBytes = std::vector<std::uint8_t>;

inline constexpr int PngRowBytes = 1 + ScreenWidth;
using PngRows = std::array<std::uint8_t, ScreenHeight * PngRowBytes>;

// The rows as the image data holds them before deflating.
PngRows UnfilteredRows(const ScreenIndices& indices);

PngBytes IndexedPng(std::span<const std::uint8_t> deflatedRows, const DacTable& dac);
