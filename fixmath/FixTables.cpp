#include "fixmath/FixTables.h"

#include <bit>

namespace {

constexpr std::uint32_t EndMarker = 0xFFFFFFFF;

std::array<Fixed, 11> ExpTable{FixOne};
std::array<Fixed, 21> InvExpTable{FixOne};
std::array<std::uint32_t, 13> FactTable{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, EndMarker, EndMarker};
std::int16_t ExpCount = 0;
Fixed TwoPi = 0;
Fixed Pi = 0;
Fixed HalfPi = 0;
Fixed InvPi = 0;

// How many times FixMax divides by e with the quotient staying above 1.0.
std::int16_t CountExpPowers() {
    const std::uint32_t e = FixESeed >> 8;
    std::uint32_t quotient = static_cast<std::uint32_t>(FixMax);
    std::int16_t divisions = 0;
    do {
        quotient = static_cast<std::uint32_t>((std::uint64_t{quotient} << FixFractionBits) / e);
        ++divisions;
    } while (static_cast<Fixed>(quotient) > FixOne);
    return static_cast<std::int16_t>(divisions - 1);
}

// Powers of e from a normalised 32-bit mantissa with a varying number of
// fraction bits, rounded half up to 22 fraction bits only when stored.
void BuildExpPowers() {
    std::uint32_t mantissa = FixESeed;
    int fractionBits = 30;
    for (int k = 1; k <= ExpCount; ++k) {
        const int shift = fractionBits - FixFractionBits;
        std::uint32_t entry = mantissa >> shift;
        if (shift > 0) entry += (mantissa >> (shift - 1)) & 1u;
        ExpTable[static_cast<std::size_t>(k)] = static_cast<Fixed>(entry);

        const std::uint64_t product = std::uint64_t{mantissa} * FixESeed;
        const int leadingZeros = std::countl_zero(static_cast<std::uint32_t>(product >> 32));
        mantissa = static_cast<std::uint32_t>((product << leadingZeros) >> 32);
        fractionBits = fractionBits - 2 + leadingZeros;
    }
}

void BuildInvExpPowers() {
    std::uint32_t power = FixInvESeed >> 10;
    for (std::size_t k = 1; k < InvExpTable.size(); ++k) {
        InvExpTable[k] = static_cast<Fixed>(power);
        power = static_cast<std::uint32_t>((std::uint64_t{power} * FixInvESeed) >> 32);
    }
}

void BuildFactorials() {
    std::uint32_t factorial = 1;
    for (std::uint32_t i = 0; i <= 10; ++i) {
        factorial *= i + 2;
        FactTable[i] = factorial;
    }
}

void BuildPiConstants() {
    const std::uint32_t twoPi = FixPiSeed >> 7;
    TwoPi = static_cast<Fixed>(twoPi);
    Pi = static_cast<Fixed>(twoPi >> 1);
    HalfPi = static_cast<Fixed>(twoPi >> 2);
    InvPi = static_cast<Fixed>(FixInvPiSeed >> 10);
}

}  // namespace

const std::array<Fixed, 11>& FixExpTable = ExpTable;
const std::array<Fixed, 21>& FixInvExpTable = InvExpTable;
const std::array<std::uint32_t, 13>& FixFactTable = FactTable;
const std::int16_t& FixExpCount = ExpCount;
const Fixed& FixTwoPi = TwoPi;
const Fixed& FixPi = Pi;
const Fixed& FixHalfPi = HalfPi;
const Fixed& FixInvPi = InvPi;

void BuildFixTables() {
    ExpCount = CountExpPowers();
    BuildExpPowers();
    BuildInvExpPowers();
    BuildFactorials();
    BuildPiConstants();
}
