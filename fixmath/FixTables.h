#pragma once
// FixMath's constant tables and pi constants. They hold their load-time
// presets until BuildFixTables has run, and are read-only afterwards.

#include <array>
#include <cstdint>

#include "fixmath/FixConstants.h"
#include "fixmath/Fixed.h"

// Entry k is e^k for k = 0..FixExpCount; the entries above stay 0.
extern const std::array<Fixed, 11>& FixExpTable;
// Entry k is e^-k for k = 0..20, truncated (entries 16..20 are 0).
extern const std::array<Fixed, 21>& FixInvExpTable;
// Entry i is (i + 2)! for i = 0..10; entries 11 and 12 are end markers
// (0xFFFFFFFF) that turn every series term into 0.
extern const std::array<std::uint32_t, 13>& FixFactTable;
// The largest n for which e^n fits in a Fixed.
extern const std::int16_t& FixExpCount;

extern const Fixed& FixTwoPi;
extern const Fixed& FixPi;
extern const Fixed& FixHalfPi;
extern const Fixed& FixInvPi;

// Computes the tables and constants above from four seed constants.
void BuildFixTables();
