#pragma once
// Sums, differences, negations and doublings of Fixed values wrap modulo 2^32.
// They are done in unsigned arithmetic so that the wrap is defined behaviour.

#include <cstdint>

#include "fixmath/Fixed.h"

constexpr Fixed WrapAdd(Fixed a, Fixed b) {
    return static_cast<Fixed>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr Fixed WrapSub(Fixed a, Fixed b) {
    return static_cast<Fixed>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Two's-complement negation: 0x80000000 stays 0x80000000.
constexpr Fixed WrapNeg(Fixed a) {
    return static_cast<Fixed>(0u - static_cast<std::uint32_t>(a));
}

constexpr Fixed WrapDouble(Fixed a) {
    return static_cast<Fixed>(static_cast<std::uint32_t>(a) << 1);
}

// The magnitude as an unsigned value: 0x80000000 gives 2^31.
constexpr std::uint32_t UnsignedMagnitude(Fixed a) {
    return a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a);
}
