#pragma once
// Fixed64: the 32-bit fixed-point number widened to 64 bits with 54
// fraction bits, over the same range (-512 up to 512 less one unit). Its
// rules are the 32-bit ones at the wider width:
//   - a product is the exact 128-bit product shifted right arithmetically
//     by 54 (floored); FixMul and FixSqr saturate when the product's upper
//     half (the product shifted right by 64) is at or above 2^53, giving
//     Fix64Max, or at or below -2^53, giving Fix64Min = -Fix64Max;
//   - sums, differences, negations and doublings wrap modulo 2^64;
//   - a 32-bit constant is widened exactly, shifted left by 32 bits.
// The value is a struct, so that the same names as Fixed's (FixMul, WrapAdd,
// ...) can be overloaded on it and one generic map step serves every format.

#include <compare>
#include <cstdint>

#include "fixmath/Fixed.h"
#include "fixmath/Product128.h"

struct Fixed64 {
    std::int64_t Raw = 0;
    friend constexpr auto operator<=>(const Fixed64&, const Fixed64&) = default;
};

inline constexpr int Fix64FractionBits = 54;
inline constexpr Fixed64 Fix64Max{INT64_MAX};
inline constexpr Fixed64 Fix64Min{-INT64_MAX};

// The 32-bit value exactly: its raw value times 2^32.
constexpr Fixed64 Widened64(Fixed a) {
    return {static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(a)) << 32)};
}

constexpr Fixed64 WrapAdd(Fixed64 a, Fixed64 b) {
    return {static_cast<std::int64_t>(static_cast<std::uint64_t>(a.Raw) + static_cast<std::uint64_t>(b.Raw))};
}
constexpr Fixed64 WrapSub(Fixed64 a, Fixed64 b) {
    return {static_cast<std::int64_t>(static_cast<std::uint64_t>(a.Raw) - static_cast<std::uint64_t>(b.Raw))};
}
constexpr Fixed64 WrapNeg(Fixed64 a) { return {static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(a.Raw))}; }
constexpr Fixed64 WrapDouble(Fixed64 a) { return {static_cast<std::int64_t>(static_cast<std::uint64_t>(a.Raw) << 1)}; }

// The exact signed product, as the two's-complement 128-bit value: the
// unsigned product of the raw bits less 2^64 b for a negative a and 2^64 a
// for a negative b.
constexpr UInt128 SignedProduct128(std::int64_t a, std::int64_t b) {
    UInt128 p = Product128(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
    if (a < 0) p.High -= static_cast<std::uint64_t>(b);
    if (b < 0) p.High -= static_cast<std::uint64_t>(a);
    return p;
}

// a * b, floored; Fix64Max or Fix64Min when the product's upper half leaves
// (-2^53, 2^53), where the floored product does not fit 64 bits.
constexpr Fixed64 FixMul(Fixed64 a, Fixed64 b) {
    const UInt128 p = SignedProduct128(a.Raw, b.Raw);
    const auto high = static_cast<std::int64_t>(p.High);
    constexpr std::int64_t limit = std::int64_t{1} << (Fix64FractionBits - 1);
    if (high >= limit) return Fix64Max;
    if (high <= -limit) return Fix64Min;
    return {static_cast<std::int64_t>((p.High << (64 - Fix64FractionBits)) | (p.Low >> Fix64FractionBits))};
}

// a * a by the same rule: never negative; the square of the magnitude
// (2^63 for the most negative raw value), with no sign correction.
constexpr Fixed64 FixSqr(Fixed64 a) {
    const std::uint64_t m = a.Raw < 0 ? 0u - static_cast<std::uint64_t>(a.Raw) : static_cast<std::uint64_t>(a.Raw);
    const UInt128 p = Product128(m, m);
    if (p.High >= (std::uint64_t{1} << (Fix64FractionBits - 1))) return Fix64Max;
    return {static_cast<std::int64_t>((p.High << (64 - Fix64FractionBits)) | (p.Low >> Fix64FractionBits))};
}

// The grid's step: a wrapping difference divided by a gap, truncating toward zero.
constexpr Fixed64 DivideTruncating(Fixed64 a, int gaps) { return {a.Raw / gaps}; }

// a * n modulo 2^64, for a pixel's offset from the corner.
constexpr Fixed64 WrapTimes(Fixed64 a, int n) {
    return {static_cast<std::int64_t>(static_cast<std::uint64_t>(a.Raw) * static_cast<std::uint64_t>(n))};
}
