#pragma once
// A 6-bit DAC component as the 8 bits a display or an image file shows,
// rounded: 0 stays 0, 63 becomes 255, and the steps between are even.

#include <cstdint>

constexpr std::uint8_t DacComponentTo8Bits(std::uint8_t component) {
    return static_cast<std::uint8_t>((component * 255 + 31) / 63);
}

static_assert(DacComponentTo8Bits(0) == 0 && DacComponentTo8Bits(1) == 4 && DacComponentTo8Bits(32) == 130 &&
              DacComponentTo8Bits(63) == 255);
