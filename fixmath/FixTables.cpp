/*
 * Keeps the tables and pi constants in file-local variables that other code reads through const
 * references. Until BuildFixTables runs, those references show only placeholders, so it must come
 * before the first read. Calling it again stores the same values.
 */
#include "fixmath/FixTables.h"

#include "fixmath/FixTableValues.h"

namespace {

// Dividing a smaller 32-bit term by this gives 0.
constexpr std::uint32_t EndMarker = 0xFFFFFFFF;

std::array<Fixed, 11> ExpTable{FixOne};
std::array<Fixed, 21> InvExpTable{FixOne};
std::array<std::uint32_t, 13> FactTable{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, EndMarker, EndMarker};
std::int16_t ExpCount = 0;
Fixed TwoPi = 0;
Fixed Pi = 0;
Fixed HalfPi = 0;
Fixed InvPi = 0;

void BuildFactorials() {
    std::uint32_t factorial = 1;
    // Entry i becomes (i + 2)!, from 2 at i = 0 to 12! = 479001600 at i = 10.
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
    ExpCount = FixTableValues::ExpCount;
    ExpTable = FixTableValues::ExpTable;
    InvExpTable = FixTableValues::InvExpTable;
    BuildFactorials();
    BuildPiConstants();
}
