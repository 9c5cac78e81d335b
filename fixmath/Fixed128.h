#pragma once
// Fixed128: the 32-bit fixed-point number widened to 128 bits with 118
// fraction bits, over the same range (-512 up to 512 less one unit), held as
// two 64-bit halves in two's complement. Its rules are the 32-bit ones at the
// wider width:
//   - a product is the exact 256-bit product shifted right arithmetically
//     by 118 (floored); FixMul and FixSqr saturate when the product's upper
//     half (the product shifted right by 128) is at or above 2^117, giving
//     Fix128Max, or at or below -2^117, giving Fix128Min = -Fix128Max;
//   - sums, differences, negations and doublings wrap modulo 2^128;
//   - a 32-bit constant is widened exactly, shifted left by 96 bits.

#include <compare>
#include <cstdint>

#include "fixmath/Fixed.h"
#include "fixmath/Product128.h"

struct Fixed128 {
    std::int64_t High = 0;  // the upper half, signed, so the member-wise order is the numeric one
    std::uint64_t Low = 0;
    friend constexpr auto operator<=>(const Fixed128&, const Fixed128&) = default;
};

inline constexpr int Fix128FractionBits = 118;
inline constexpr Fixed128 Fix128Max{INT64_MAX, UINT64_MAX};
inline constexpr Fixed128 Fix128Min{INT64_MIN, 1};

namespace fixed128_detail {
constexpr std::int64_t Signed(std::uint64_t a) { return static_cast<std::int64_t>(a); }
constexpr std::uint64_t Unsigned(std::int64_t a) { return static_cast<std::uint64_t>(a); }
constexpr UInt128 Bits(Fixed128 a) { return {Unsigned(a.High), a.Low}; }
constexpr Fixed128 Value(UInt128 a) { return {Signed(a.High), a.Low}; }
constexpr UInt128 Add(UInt128 a, UInt128 b) {
    const std::uint64_t low = a.Low + b.Low;
    return {a.High + b.High + (low < a.Low ? 1u : 0u), low};
}
}  // namespace fixed128_detail

// The 32-bit value exactly: its raw value times 2^96.
constexpr Fixed128 Widened128(Fixed a) {
    return {static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(a)) << 32), 0};
}

constexpr Fixed128 WrapAdd(Fixed128 a, Fixed128 b) {
    using namespace fixed128_detail;
    return Value(Add(Bits(a), Bits(b)));
}
constexpr Fixed128 WrapSub(Fixed128 a, Fixed128 b) {
    using namespace fixed128_detail;
    return Value(Subtract128(Bits(a), Bits(b)));
}
constexpr Fixed128 WrapNeg(Fixed128 a) { return WrapSub({}, a); }
constexpr Fixed128 WrapDouble(Fixed128 a) {
    using namespace fixed128_detail;
    return Value(ShiftLeft128(Bits(a), 1));
}

// The exact signed 256-bit product as its upper and lower 128-bit halves:
// the unsigned product of the raw bits from four 64 x 64-bit products, less
// 2^128 b for a negative a and 2^128 a for a negative b.
struct Product256 {
    UInt128 Upper;
    UInt128 Lower;
};

constexpr Product256 SignedProduct256(Fixed128 a, Fixed128 b) {
    using namespace fixed128_detail;
    const UInt128 x = Bits(a);
    const UInt128 y = Bits(b);
    const UInt128 lowLow = Product128(x.Low, y.Low);
    const UInt128 highLow = Product128(x.High, y.Low);
    const UInt128 lowHigh = Product128(x.Low, y.High);
    const UInt128 highHigh = Product128(x.High, y.High);
    // The middle column: lowLow's upper half and the low halves of the cross
    // products, with its carries into the upper 128 bits.
    const UInt128 middle = Add(Add({0, lowLow.High}, {0, highLow.Low}), {0, lowHigh.Low});
    UInt128 upper = Add(Add(highHigh, {0, highLow.High}), Add({0, lowHigh.High}, {0, middle.High}));
    if (a.High < 0) upper = Subtract128(upper, y);
    if (b.High < 0) upper = Subtract128(upper, x);
    return {upper, {middle.Low, lowLow.Low}};
}

// a * b, floored; Fix128Max or Fix128Min when the product's upper half
// leaves (-2^117, 2^117), where the floored product does not fit 128 bits.
constexpr Fixed128 FixMul(Fixed128 a, Fixed128 b) {
    using namespace fixed128_detail;
    const Product256 p = SignedProduct256(a, b);
    const Fixed128 upper = Value(p.Upper);
    constexpr Fixed128 limit{std::int64_t{1} << (Fix128FractionBits - 1 - 64), 0};
    if (upper >= limit) return Fix128Max;
    if (upper <= WrapNeg(limit)) return Fix128Min;
    // (upper << 10) | (lower >> 118): the bits 118 to 245 of the product.
    constexpr int up = 128 - Fix128FractionBits;
    return Value({(p.Upper.High << up) | (p.Upper.Low >> (64 - up)), (p.Upper.Low << up) | (p.Lower.High >> (64 - up))});
}

// a * a by the same rule: never negative. The square of the magnitude
// (2^127 for the most negative raw value) is the same product, and needs
// three 64 x 64-bit products and no sign correction.
constexpr Fixed128 FixSqr(Fixed128 a) {
    using namespace fixed128_detail;
    const UInt128 m = Bits(a.High < 0 ? WrapNeg(a) : a);
    const UInt128 lowLow = Product128(m.Low, m.Low);
    const UInt128 cross = Product128(m.High, m.Low);
    const UInt128 highHigh = Product128(m.High, m.High);
    // The middle column holds lowLow's upper half and the cross product twice.
    const UInt128 middle = Add(Add({0, lowLow.High}, {0, cross.Low}), {0, cross.Low});
    const UInt128 upper = Add(Add(highHigh, {0, cross.High}), Add({0, cross.High}, {0, middle.High}));
    if (upper.High >= (std::uint64_t{1} << (Fix128FractionBits - 1 - 64))) return Fix128Max;
    constexpr int up = 128 - Fix128FractionBits;
    return Value({(upper.High << up) | (upper.Low >> (64 - up)), (upper.Low << up) | (middle.Low >> (64 - up))});
}

// The grid's step: a wrapping difference divided by a gap of 1 to 2^31 - 1,
// truncating toward zero, by long division of the magnitude in 32-bit digits.
constexpr Fixed128 DivideTruncating(Fixed128 a, int gaps) {
    using namespace fixed128_detail;
    const bool negative = a.High < 0;
    const UInt128 magnitude = Bits(negative ? WrapNeg(a) : a);
    const std::uint64_t digits[] = {magnitude.High >> 32, magnitude.High & 0xFFFFFFFFu, magnitude.Low >> 32,
                                    magnitude.Low & 0xFFFFFFFFu};
    const auto d = static_cast<std::uint64_t>(gaps);
    std::uint64_t quotient[4] = {};
    std::uint64_t remainder = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t part = (remainder << 32) | digits[i];
        quotient[i] = part / d;
        remainder = part % d;
    }
    const Fixed128 q = Value({(quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3]});
    return negative ? WrapNeg(q) : q;
}

// a * n modulo 2^128 for n >= 0, for a pixel's offset from the corner.
constexpr Fixed128 WrapTimes(Fixed128 a, int n) {
    using namespace fixed128_detail;
    const auto m = static_cast<std::uint64_t>(n);
    const UInt128 low = Product128(a.Low, m);
    return Value({low.High + Unsigned(a.High) * m, low.Low});
}
