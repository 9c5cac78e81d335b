#pragma once
// Sums, differences, negations and doublings of Fixed values wrap modulo 2^32.
// They are done in unsigned arithmetic so that the wrap is defined behaviour.

#include <cstdint>

#include "fixmath/Fixed.h"

[[nodiscard]] constexpr Fixed WrapAdd(Fixed a, Fixed b) noexcept {
    return static_cast<Fixed>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

[[nodiscard]] constexpr Fixed WrapSub(Fixed a, Fixed b) noexcept {
    return static_cast<Fixed>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Two's-complement negation: 0x80000000 stays 0x80000000.
[[nodiscard]] constexpr Fixed WrapNeg(Fixed a) noexcept {
    return static_cast<Fixed>(0u - static_cast<std::uint32_t>(a));
}

[[nodiscard]] constexpr Fixed WrapDouble(Fixed a) noexcept {
    return static_cast<Fixed>(static_cast<std::uint32_t>(a) << 1);
}

// The magnitude as an unsigned value: 0x80000000 gives 2^31.
[[nodiscard]] constexpr std::uint32_t UnsignedMagnitude(Fixed a) noexcept {
    return a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a);
}
