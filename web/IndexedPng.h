#pragma once
// The screen as an indexed PNG with the chunks snapshot writes (IHDR, PLTE,
// pHYs for the 5:6 pixels, IDAT, IEND) and the same rows, their image data
// kept in stored deflate blocks: the page has no deflate encoder of zlib's.

#include <cstdint>
#include <vector>

#include "tools/image/ScreenImage.h"

using IndexedPngBytes = std::vector<std::uint8_t>;

IndexedPngBytes IndexedPng(const ScreenIndices& indices, const DacTable& dac);
