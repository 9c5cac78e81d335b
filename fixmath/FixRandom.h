#pragma once
// The pseudo-random generator: a 32-bit linear congruential generator,
// state := multiplier * state + increment (mod 2^32). Its three words are
// FixMath's only data that changes after start-up.

#include <cstdint>

#include "fixmath/Fixed.h"
#include "fixmath/FixMathExport.h"

// The words the generator holds from load. With them the multiplier is 1 mod
// 4 and the increment odd, so the sequence runs through all 2^32 states.
inline constexpr std::uint32_t RandomInitialState = 0x3E5D1A7F;
inline constexpr std::uint32_t RandomInitialMultiplier = 0x62B82E21;
inline constexpr std::uint32_t RandomInitialIncrement = 0x26912DAB;

// The last value produced (before the first step, the seed), the multiplier
// and the increment. FixMathInit leaves them alone; only the three operations
// below change them.
FIXMATH_API extern const std::uint32_t& RandomState;
FIXMATH_API extern const std::uint32_t& RandomMultiplier;
FIXMATH_API extern const std::uint32_t& RandomIncrement;

// One step; the new state as a signed number (states of 2^31 and more come
// out negative).
FIXMATH_API std::int32_t RandomLong() noexcept;

// One step; the top 22 bits of the new state, a raw Fixed in [0, FixOne).
FIXMATH_API Fixed FixRandom() noexcept;

// Replaces all three words without making a step.
FIXMATH_API void SetRandom(std::uint32_t seed, std::uint32_t multiplier, std::uint32_t increment) noexcept;
