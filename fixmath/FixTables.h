#pragma once
// FixMath's constant tables, computed at compile time from the seeds in
// FixConstants.h with the integer arithmetic below.

#include <array>
#include <bit>
#include <cstdint>

#include "fixmath/FixConstants.h"
#include "fixmath/Fixed.h"

// The largest n for which e^n fits in a Fixed: how many times FixMax divides
// by e with the quotient staying above 1.0.
inline constexpr std::int16_t FixExpCount = [] {
    const std::uint32_t e = FixESeed >> 8;
    auto quotient = static_cast<std::uint32_t>(FixMax);
    std::int16_t divisions = 0;
    do {
        quotient = static_cast<std::uint32_t>((std::uint64_t{quotient} << FixFractionBits) / e);
        ++divisions;
    } while (static_cast<Fixed>(quotient) > FixOne);
    return static_cast<std::int16_t>(divisions - 1);
}();

// Entry k is e^k for k = 0..FixExpCount; the entries above are 0. The powers
// are carried as a normalised 32-bit mantissa with a varying number of
// fraction bits, rounded half up to 22 fraction bits only when stored.
inline constexpr std::array<Fixed, 11> FixExpTable = [] {
    std::array<Fixed, 11> table{FixOne};
    std::uint32_t mantissa = FixESeed;
    int fractionBits = 30;
    for (int k = 1; k <= FixExpCount; ++k) {
        const int shift = fractionBits - FixFractionBits;
        std::uint32_t entry = mantissa >> shift;
        if (shift > 0) entry += (mantissa >> (shift - 1)) & 1u;
        table[static_cast<std::size_t>(k)] = static_cast<Fixed>(entry);

        const std::uint64_t product = std::uint64_t{mantissa} * FixESeed;
        const int leadingZeros = std::countl_zero(static_cast<std::uint32_t>(product >> 32));
        mantissa = static_cast<std::uint32_t>((product << leadingZeros) >> 32);
        fractionBits = fractionBits - 2 + leadingZeros;
    }
    return table;
}();

// Entry k is e^-k for k = 0..20, truncated (entries 16..20 are 0).
inline constexpr std::array<Fixed, 21> FixInvExpTable = [] {
    std::array<Fixed, 21> table{FixOne};
    std::uint32_t power = FixInvESeed >> 10;
    for (std::size_t k = 1; k < table.size(); ++k) {
        table[k] = static_cast<Fixed>(power);
        power = static_cast<std::uint32_t>((std::uint64_t{power} * FixInvESeed) >> 32);
    }
    return table;
}();

// Entry i is (i + 2)! for i = 0..10 (12! is the last that fits 32 bits);
// entries 11 and 12 are end markers (0xFFFFFFFF) that turn every series term
// into 0.
inline constexpr std::array<std::uint32_t, 13> FixFactTable = [] {
    std::array<std::uint32_t, 13> table{};
    std::uint32_t factorial = 1;
    for (std::uint32_t i = 0; i <= 10; ++i) {
        factorial *= i + 2;
        table[i] = factorial;
    }
    table[11] = table[12] = 0xFFFFFFFF;
    return table;
}();
