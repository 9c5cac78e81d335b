#include "tests/window/XwdFile.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

// The dump starts with 25 big-endian 32-bit header fields.
enum Field {
    HeaderSize = 0,
    PixmapFormat = 2,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    VisualClass = 13,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
    FieldCount = 25,
};

constexpr std::uint32_t ZPixmap = 2;
constexpr std::uint32_t TrueColor = 4;
constexpr std::uint32_t DirectColor = 5;
constexpr std::size_t ColourEntryBytes = 12;  // pixel (32), red, green, blue (16 each), flags, pad

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t BigEndian16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

// One colour component of a pixel: its field under the mask, scaled to 8
// bits, or looked up in the colour map's column for it.
struct Component {
    std::uint32_t Mask;
    int Shift;
    std::uint32_t Max;

    explicit Component(std::uint32_t mask)
        : Mask(mask), Shift(std::countr_zero(mask)), Max(mask == 0 ? 1 : mask >> std::countr_zero(mask)) {}
    std::uint32_t Field(std::uint32_t pixel) const { return (pixel & Mask) >> Shift; }
    std::uint8_t Scaled(std::uint32_t pixel) const { return static_cast<std::uint8_t>((Field(pixel) * 255 + Max / 2) / Max); }
};

}  // namespace

std::optional<RgbImage> ParseXwd(const std::string& bytes) {
    if (bytes.size() < FieldCount * 4) return std::nullopt;
    std::array<std::uint32_t, FieldCount> header{};
    for (std::size_t i = 0; i < header.size(); ++i) header[i] = BigEndian32(bytes, i * 4);
    const bool direct = header[VisualClass] == DirectColor;
    if (header[PixmapFormat] != ZPixmap || header[BitsPerPixel] != 32 || (header[VisualClass] != TrueColor && !direct)) {
        return std::nullopt;
    }
    const std::size_t colours = header[ColourCount];
    const std::size_t pixelsAt = header[HeaderSize] + colours * ColourEntryBytes;
    const std::size_t width = header[Width];
    const std::size_t height = header[Height];
    const std::size_t lineBytes = header[BytesPerLine];
    if (width == 0 || height == 0 || lineBytes < width * 4 || bytes.size() < pixelsAt || bytes.size() - pixelsAt < lineBytes * height) {
        return std::nullopt;
    }

    // A DirectColor map's entry i holds the colour of field value i in each
    // of the three fields.
    std::vector<std::array<std::uint8_t, 3>> map(colours);
    for (std::size_t i = 0; i < colours; ++i) {
        const std::size_t entry = header[HeaderSize] + i * ColourEntryBytes + 4;
        for (std::size_t c = 0; c < 3; ++c) map[i][c] = static_cast<std::uint8_t>(BigEndian16(bytes, entry + 2 * c) >> 8);
    }
    const std::array<Component, 3> components{Component(header[RedMask]), Component(header[GreenMask]), Component(header[BlueMask])};
    const auto shown = [&](std::uint32_t pixel, std::size_t c) -> std::uint8_t {
        if (!direct) return components[c].Scaled(pixel);
        const std::uint32_t field = components[c].Field(pixel);
        return field < map.size() ? map[field][c] : 0;
    };

    const bool mostSignificantFirst = header[ByteOrder] == 1;
    RgbImage image;
    image.Width = static_cast<int>(width);
    image.Height = static_cast<int>(height);
    image.Pixels.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = pixelsAt + y * lineBytes + x * 4;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
                pixel |= mostSignificantFirst ? byte << (8 * (3 - i)) : byte << (8 * i);
            }
            image.Pixels[y * width + x] = Rgb{shown(pixel, 0), shown(pixel, 1), shown(pixel, 2)};
        }
    }
    return image;
}
