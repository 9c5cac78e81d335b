#pragma once
// The fixed-point number: a signed 32-bit raw value standing for raw / 2^22.

#include <cstdint>

using Fixed = std::int32_t;

inline constexpr int FixFractionBits = 22;
inline constexpr Fixed FixOne = 0x00400000;
inline constexpr Fixed FixMax = 0x7FFFFFFF;
// The negation of FixMax, not the most negative raw value: saturating
// operations never return 0x80000000.
inline constexpr Fixed FixMin = -0x7FFFFFFF;
