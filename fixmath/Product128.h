#pragma once
// Unsigned 128-bit values for the exact 64 x 64-bit products the library
// needs, and the few operations on them it uses. The product is written
// portably from 32-bit halves; where the compiler has a native 128-bit
// integer, Product128 uses that instead, and the two forms are compared.

#include <compare>
#include <cstdint>

struct UInt128 {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
    // High first, so the member-wise order is the numeric one.
    friend constexpr auto operator<=>(const UInt128&, const UInt128&) = default;
};

// a * b from four 32 x 32-bit products; no partial sum can overflow 64 bits.
constexpr UInt128 PortableProduct128(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t half = 0xFFFFFFFFu;
    const std::uint64_t lowLow = (a & half) * (b & half);
    const std::uint64_t highLow = (a >> 32) * (b & half);
    const std::uint64_t lowHigh = (a & half) * (b >> 32);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (highLow & half) + (lowHigh & half);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & half)};
}

#if defined(__SIZEOF_INT128__)
#define FIXMATH_NATIVE_PRODUCT128 1
__extension__ using NativeUInt128 = unsigned __int128;

constexpr UInt128 NativeProduct128(std::uint64_t a, std::uint64_t b) {
    const NativeUInt128 p = NativeUInt128{a} * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

constexpr UInt128 Product128(std::uint64_t a, std::uint64_t b) { return NativeProduct128(a, b); }
#else
#define FIXMATH_NATIVE_PRODUCT128 0
constexpr UInt128 Product128(std::uint64_t a, std::uint64_t b) { return PortableProduct128(a, b); }
#endif

// a << n for n in [0, 128), the bits above 128 dropped.
constexpr UInt128 ShiftLeft128(UInt128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return {a.Low << (n - 64), 0};
    return {(a.High << n) | (a.Low >> (64 - n)), a.Low << n};
}

// a - b modulo 2^128.
constexpr UInt128 Subtract128(UInt128 a, UInt128 b) {
    return {a.High - b.High - (a.Low < b.Low ? 1u : 0u), a.Low - b.Low};
}

// ceil(a / d) for d > 0, by long division in 32-bit digits: each remainder
// is below d < 2^32, so remainder and digit together fit 64 bits.
constexpr UInt128 DivideRoundingUp128(UInt128 a, std::uint32_t d) {
    const std::uint64_t digits[] = {a.High >> 32, a.High & 0xFFFFFFFFu, a.Low >> 32, a.Low & 0xFFFFFFFFu};
    std::uint64_t quotient[4] = {};
    std::uint64_t remainder = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t part = (remainder << 32) | digits[i];
        quotient[i] = part / d;
        remainder = part % d;
    }
    UInt128 q{(quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3]};
    if (remainder != 0 && ++q.Low == 0) ++q.High;
    return q;
}
