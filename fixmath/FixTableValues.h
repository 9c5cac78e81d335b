#pragma once
// The values BuildFixTables gives FixMath's tables, computed at compile time
// from the seeds: BuildFixTables copies them into the tables, and the
// elementary functions use them as constants.

#include <array>
#include <bit>
#include <cstdint>

#include "fixmath/FixConstants.h"
#include "fixmath/Fixed.h"

namespace FixTableValues {

// How many times FixMax divides by e with the quotient staying above 1.0.
constexpr std::int16_t CountExpPowers() {
    const std::uint32_t e = FixESeed >> 8;
    auto quotient = static_cast<std::uint32_t>(FixMax);
    std::int16_t divisions = 0;
    do {
        quotient = static_cast<std::uint32_t>((std::uint64_t{quotient} << FixFractionBits) / e);
        ++divisions;
    } while (static_cast<Fixed>(quotient) > FixOne);
    return static_cast<std::int16_t>(divisions - 1);
}

inline constexpr std::int16_t ExpCount = CountExpPowers();

// Powers of e from a normalised 32-bit mantissa with a varying number of
// fraction bits, rounded half up to 22 fraction bits only when stored.
constexpr std::array<Fixed, 11> ExpPowers() {
    std::array<Fixed, 11> table{FixOne};
    std::uint32_t mantissa = FixESeed;
    int fractionBits = 30;
    for (int k = 1; k <= ExpCount; ++k) {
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
}

constexpr std::array<Fixed, 21> InvExpPowers() {
    std::array<Fixed, 21> table{FixOne};
    std::uint32_t power = FixInvESeed >> 10;
    for (std::size_t k = 1; k < table.size(); ++k) {
        table[k] = static_cast<Fixed>(power);
        power = static_cast<std::uint32_t>((std::uint64_t{power} * FixInvESeed) >> 32);
    }
    return table;
}

inline constexpr std::array<Fixed, 11> ExpTable = ExpPowers();
inline constexpr std::array<Fixed, 21> InvExpTable = InvExpPowers();

}  // namespace FixTableValues
