#pragma once
// The screen as the indexed PNG snapshot writes, at any of its enlargements:
// IHDR, PLTE, pHYs for the pixels' shape, the view's line in a tEXt chunk
// where given, the image data in IDAT chunks of
// 8192 bytes, IEND. The image data (the rows, each after a filter byte of 0)
// is deflated at level 9 elsewhere, by an encoder that makes zlib's bytes:
// the page has no zlib.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/image/Enlargement.h"

using PngBytes = std::vector<std::uint8_t>;

// The rows as the image data holds them before deflating.
PngBytes UnfilteredRows(const IndexedImage& image, Enlargement enlargement);

// The file in two parts: the signature and the chunks before the image
// data, then the image data's chunks and the end.
PngBytes PngHead(const DacTable& dac, const IndexedImage& image, Enlargement enlargement, std::string_view viewLine = {});
PngBytes PngTail(std::span<const std::uint8_t> deflatedRows);
