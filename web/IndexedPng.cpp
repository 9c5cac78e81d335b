#include "web/IndexedPng.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "machine/DacTo8Bits.h"
#include "tools/image/Enlargement.h"

namespace {

constexpr std::array<std::uint32_t, 256> CrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void PutBig32(IndexedPngBytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(IndexedPngBytes& out, std::string_view type, const IndexedPngBytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = typeAt; i < out.size(); ++i) crc = CrcTable[(crc ^ out[i]) & 0xFFu] ^ (crc >> 8);
    PutBig32(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored blocks, with its Adler-32.
IndexedPngBytes StoredZlib(const IndexedPngBytes& raw) {
    constexpr std::size_t LongestBlock = 0xFFFF;
    IndexedPngBytes out{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(LongestBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, b << 16 | a);
    return out;
}

}  // namespace

IndexedPngBytes IndexedPng(const ScreenIndices& indices, const DacTable& dac) {
    IndexedPngBytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    IndexedPngBytes header;
    PutBig32(header, ScreenWidth);
    PutBig32(header, ScreenHeight);
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices, no interlace
    PutChunk(png, "IHDR", header);
    IndexedPngBytes palette;
    for (const DacColour colour : dac) {
        palette.insert(palette.end(), {DacComponentTo8Bits(colour.Red), DacComponentTo8Bits(colour.Green), DacComponentTo8Bits(colour.Blue)});
    }
    PutChunk(png, "PLTE", palette);
    // Pixels per unit across and down: a pixel 5 wide and 6 high is 6 across and 5 down.
    const PixelShape shape = ShownPixelShape(Enlargement{});
    IndexedPngBytes physical;
    PutBig32(physical, static_cast<std::uint32_t>(shape.Height));
    PutBig32(physical, static_cast<std::uint32_t>(shape.Width));
    physical.push_back(0);  // no unit
    PutChunk(png, "pHYs", physical);
    IndexedPngBytes rows;
    for (int row = 0; row < ScreenHeight; ++row) {
        rows.push_back(0);  // no filter
        const auto first = indices.begin() + static_cast<std::ptrdiff_t>(row) * ScreenWidth;
        rows.insert(rows.end(), first, first + ScreenWidth);
    }
    PutChunk(png, "IDAT", StoredZlib(rows));
    PutChunk(png, "IEND", {});
    return png;
}
