/*
 * Turns pixel coordinates into 16-bit frame-buffer offsets for the platform's byte access.
 */
#include "machine/Screen.h"

#include "machine/Platform.h"

namespace {

std::uint16_t PixelOffset(std::int16_t x, std::int16_t y) {
    const auto row = static_cast<std::uint16_t>(y);
    const auto column = static_cast<std::uint16_t>(x);
    // The cast wraps the sum: (10, 205) gives 65610 and so offset 74, (-1, 0) gives 65535.
    return static_cast<std::uint16_t>(row * std::uint16_t{320} + column);
}

}  // namespace

void SetVideoMode(std::uint8_t mode) { PlatformSetMode(mode); }

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour) {
    PlatformWriteFrame(PixelOffset(x, y), colour);
}

std::uint8_t GetPixel(std::int16_t x, std::int16_t y) { return PlatformReadFrame(PixelOffset(x, y)); }
