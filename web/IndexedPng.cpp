/*
 * Builds an indexed PNG in memory in pieces, leaving the compression to the caller. UnfilteredRows
 * lays out the bytes to compress, and PngTail wraps the compressed result; PngHead's bytes
 * followed by PngTail's make the whole file. Rows and head must be given the same image and
 * enlargement, since a reader cuts the rows by the size in the header.
 */
#include "web/IndexedPng.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "machine/DacTo8Bits.h"
#include "tools/image/PngWriter.h"

namespace {

// The CRC of each byte value, worked out at compile time, lowest bit first. For 128, seven shifts
// leave 1 and the eighth step gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> CrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void PutBig32(PngBytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers type and data, so it starts at typeAt,
// past the length.
void PutChunk(PngBytes& out, std::string_view type, const PngBytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = typeAt; i < out.size(); ++i) crc = CrcTable[(crc ^ out[i]) & 0xFFu] ^ (crc >> 8);
    PutBig32(out, crc ^ 0xFFFFFFFFu);
}

}  // namespace

PngBytes UnfilteredRows(const IndexedImage& image, Enlargement enlargement) {
    const auto width = static_cast<std::size_t>(OutputWidth(enlargement, image));
    // The vector starts zeroed, which sets each row's filter byte; the loop writes only past it.
    // At 320x200 this is 200 * 321 bytes, and row 1's pixels start at 322.
    PngBytes rows(static_cast<std::size_t>(OutputHeight(enlargement, image)) * (1 + width));
    for (int row = 0; row < OutputHeight(enlargement, image); ++row) {
        EnlargedRow(image, enlargement, row, std::span(rows).subspan(static_cast<std::size_t>(row) * (1 + width) + 1, width));
    }
    return rows;
}

PngBytes PngHead(const DacTable& dac, const IndexedImage& image, Enlargement enlargement, std::string_view viewLine) {
    PngBytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PngBytes header;
    PutBig32(header, static_cast<std::uint32_t>(OutputWidth(enlargement, image)));
    PutBig32(header, static_cast<std::uint32_t>(OutputHeight(enlargement, image)));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices, no interlace
    PutChunk(png, "IHDR", header);
    PngBytes palette;
    for (const DacColour colour : dac) {
        palette.insert(palette.end(), {DacComponentTo8Bits(colour.Red), DacComponentTo8Bits(colour.Green), DacComponentTo8Bits(colour.Blue)});
    }
    PutChunk(png, "PLTE", palette);
    // Pixels per unit across and down: a pixel 5 wide and 6 high is 6 across and 5 down.
    const PixelShape shape = ShownPixelShape(enlargement, image);
    PngBytes physical;
    PutBig32(physical, static_cast<std::uint32_t>(shape.Height));
    PutBig32(physical, static_cast<std::uint32_t>(shape.Width));
    physical.push_back(0);  // no unit
    PutChunk(png, "pHYs", physical);
    if (!viewLine.empty()) {
        const std::string_view keyword = PngViewKeyword;
        PngBytes text(keyword.begin(), keyword.end());
        // The zero byte ends the keyword, so a reader can tell it from the text.
        text.push_back(0);
        text.insert(text.end(), viewLine.begin(), viewLine.end());
        PutChunk(png, "tEXt", text);
    }
    return png;
}

PngBytes PngTail(std::span<const std::uint8_t> deflatedRows) {
    PngBytes png;
    // libpng's chunks: as many whole ones as its buffer fills, then the rest.
    constexpr std::size_t ChunkBytes = 8192;
    for (std::size_t at = 0; at < deflatedRows.size(); at += ChunkBytes) {
        // The min keeps the last part inside the span: 20000 bytes give 8192, 8192 and 3616. Empty
        // input gives no IDAT.
        const auto part = deflatedRows.subspan(at, std::min(ChunkBytes, deflatedRows.size() - at));
        PutChunk(png, "IDAT", PngBytes(part.begin(), part.end()));
    }
    PutChunk(png, "IEND", {});
    return png;
}
