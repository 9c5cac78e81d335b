#pragma once
// A 6-bit DAC component as the 8 bits a display or an image file shows,
// rounded: 0 stays 0, 63 becomes 255, and the steps between are even. The
// 64 values are computed once, at compile time, into a table.

#include <array>
#include <cstdint>

inline constexpr std::array<std::uint8_t, 64> DacTo8BitsTable = [] {
    std::array<std::uint8_t, 64> table{};
    for (int v = 0; v < 64; ++v) table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>((v * 255 + 31) / 63);
    return table;
}();

constexpr std::uint8_t DacComponentTo8Bits(std::uint8_t component) { return DacTo8BitsTable[component & 63u]; }

static_assert(DacComponentTo8Bits(0) == 0 && DacComponentTo8Bits(1) == 4 && DacComponentTo8Bits(32) == 130 &&
              DacComponentTo8Bits(63) == 255);
