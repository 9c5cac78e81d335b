#pragma once
// Products, squares and halving. Products are exact in 64 bits and are
// floored (shifted right arithmetically) back to 22 fraction bits.

#include <cstdint>

#include "fixmath/Fixed.h"

// a * b, floored; FixMax or FixMin when the product is out of range.
[[nodiscard]] constexpr Fixed FixMul(Fixed a, Fixed b) noexcept {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t high = product >> 32;
    constexpr std::int64_t limit = std::int64_t{1} << 21;
    if (high >= limit) return FixMax;
    if (high <= -limit) return FixMin;
    return static_cast<Fixed>(product >> FixFractionBits);
}

// a * b, floored and reduced to its low 32 bits without a range check.
[[nodiscard]] constexpr Fixed FixMulRaw(Fixed a, Fixed b) noexcept {
    const std::int64_t product = std::int64_t{a} * b;
    return static_cast<Fixed>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(product >> FixFractionBits)));
}

// a * a, floored; FixMax when the square is 512 or more. Never negative.
[[nodiscard]] constexpr Fixed FixSqr(Fixed a) noexcept {
    const std::int64_t square = std::int64_t{a} * a;
    if (square >= (std::int64_t{1} << 53)) return FixMax;
    return static_cast<Fixed>(square >> FixFractionBits);
}

// a * a, floored and reduced to its low 32 bits without a range check.
[[nodiscard]] constexpr Fixed FixSqrRaw(Fixed a) noexcept {
    const std::int64_t square = std::int64_t{a} * a;
    return static_cast<Fixed>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(square >> FixFractionBits)));
}

// a / 2, floored: -1 raw stays -1 raw.
[[nodiscard]] constexpr Fixed FixHalf(Fixed a) noexcept { return a >> 1; }
