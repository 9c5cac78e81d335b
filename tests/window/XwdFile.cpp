/*
 * Turns a window dump into an 8-bit RGB image. The header is decoded and checked first, then one
 * lookup table per colour component is built, and last each pixel is split by the colour masks and
 * looked up in those tables. The size checks have to come before the table and pixel loops, which
 * index the bytes with no checks of their own.
 */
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
    // The cast keeps bytes of 0x80 and above from being sign-extended, which would set all the
    // higher bits of the value.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint16_t BigEndian16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

// Where one colour component sits in a pixel.
struct Component {
    std::uint32_t Mask;
    int Shift;
    std::uint32_t Max;

    // A mask of 0xF800 gives Shift 11 and Max 31. An empty mask gets Max 1, so that scaling can
    // divide by Max.
    explicit Component(std::uint32_t mask)
        : Mask(mask), Shift(std::countr_zero(mask)), Max(mask == 0 ? 1 : mask >> std::countr_zero(mask)) {}
    std::uint32_t Field(std::uint32_t pixel) const { return (pixel & Mask) >> Shift; }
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
    // The colour map follows the header, whose stated size may exceed the 100 bytes of fixed
    // fields because it includes the window's name.
    const std::size_t pixelsAt = header[HeaderSize] + colours * ColourEntryBytes;
    const std::size_t width = header[Width];
    const std::size_t height = header[Height];
    const std::size_t lineBytes = header[BytesPerLine];
    // A line may be longer than its pixels because of padding. The subtraction cannot wrap, as the
    // test before it has established that the dump reaches pixelsAt.
    if (width == 0 || height == 0 || lineBytes < width * 4 || bytes.size() < pixelsAt || bytes.size() - pixelsAt < lineBytes * height) {
        return std::nullopt;
    }

    // Each component through a table from its field value: a DirectColor
    // map's entry i holds the colour of field value i in each of the three
    // fields; a TrueColor field is scaled to 8 bits.
    const std::array<Component, 3> components{Component(header[RedMask]), Component(header[GreenMask]), Component(header[BlueMask])};
    std::array<std::vector<std::uint8_t>, 3> shown;
    for (std::size_t c = 0; c < 3; ++c) {
        shown[c].resize(components[c].Max + 1);
        for (std::uint32_t field = 0; field <= components[c].Max; ++field) {
            if (!direct) {
                // Adding half of Max rounds to the nearest value: with Max 31, field 16 gives
                // (4080 + 15) / 31 = 132.
                shown[c][field] = static_cast<std::uint8_t>((field * 255 + components[c].Max / 2) / components[c].Max);
            } else if (field < colours) {
                // Skips the entry's 4-byte pixel value, so red is at offset 4, green at 6 and blue
                // at 8; the high byte of each 16-bit value is kept. Field values past the end of
                // the map stay 0.
                const std::size_t entry = header[HeaderSize] + field * ColourEntryBytes + 4 + 2 * c;
                shown[c][field] = static_cast<std::uint8_t>(BigEndian16(bytes, entry) >> 8);
            }
        }
    }

    const bool mostSignificantFirst = header[ByteOrder] == 1;
    RgbImage image;
    image.Width = static_cast<int>(width);
    image.Height = static_cast<int>(height);
    image.Pixels.resize(width * height);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + pixelsAt;
    for (std::size_t y = 0; y < height; ++y) {
        // Rows start lineBytes apart, which steps over the padding.
        const unsigned char* line = data + y * lineBytes;
        for (std::size_t x = 0; x < width; ++x, line += 4) {
            const std::uint32_t pixel =
                mostSignificantFirst ? std::uint32_t{line[0]} << 24 | std::uint32_t{line[1]} << 16 | std::uint32_t{line[2]} << 8 | line[3]
                                     : std::uint32_t{line[3]} << 24 | std::uint32_t{line[2]} << 16 | std::uint32_t{line[1]} << 8 | line[0];
            image.Pixels[y * width + x] =
                Rgb{shown[0][components[0].Field(pixel)], shown[1][components[1].Field(pixel)], shown[2][components[2].Field(pixel)]};
        }
    }
    return image;
}
