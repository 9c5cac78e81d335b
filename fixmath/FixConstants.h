#pragma once
// The seeds FixMath's tables are built from, the pi constants derived from
// them, and 1/sqrt(2). All are compile-time constants.

#include <cstdint>

#include "fixmath/Fixed.h"

// The seeds of the tables.
inline constexpr std::uint32_t FixPiSeed = 0xC90FDAA2;     // pi * 2^30
inline constexpr std::uint32_t FixInvPiSeed = 0x517CC1B8;  // 2^32 / pi, rounded up
inline constexpr std::uint32_t FixESeed = 0xADF85459;      // e * 2^30, rounded
inline constexpr std::uint32_t FixInvESeed = 0x5E2D58D9;   // 2^32 / e, rounded

// 2 pi from the pi seed, then pi and pi/2 each shifted from the one before,
// so truncated.
inline constexpr Fixed FixTwoPi = static_cast<Fixed>(FixPiSeed >> 7);                     // 0x01921FB5
inline constexpr Fixed FixPi = static_cast<Fixed>(static_cast<std::uint32_t>(FixTwoPi) >> 1);  // 0x00C90FDA
inline constexpr Fixed FixHalfPi = static_cast<Fixed>(static_cast<std::uint32_t>(FixPi) >> 1); // 0x006487ED
inline constexpr Fixed FixInvPi = static_cast<Fixed>(FixInvPiSeed >> 10);                 // 0x00145F30

// 1/sqrt(2), truncated.
inline constexpr Fixed FixInvSqrt2 = 0x002D413C;
