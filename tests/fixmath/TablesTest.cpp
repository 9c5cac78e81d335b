/*
 * Pins the tables and pi constants to exact raw values with 22 fractional bits, where FixOne is
 * 0x00400000. No case calls FixMathInit, so it must have run before them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "fixmath/FixTables.h"

namespace {

TEST(FixTables, HoldTheirValuesBitForBit) {
    // e^6 is about 403.4, but e^7, about 1096.6, passes the format's limit of 512, so entries from
    // 7 on are 0.
    const std::array<std::uint32_t, 11> exp{0x00400000, 0x00ADF854, 0x01D8E64C, 0x05057970, 0x0DA64817, 0x251A7133,
                                            0x64DB715B, 0, 0, 0, 0};
    // Entries need not be the nearest value: e^-11 is 70.05 raw units but is held as 0x45, which
    // is 69.
    const std::array<std::uint32_t, 21> invExp{0x00400000, 0x00178B56, 0x0008A955, 0x00032FB5, 0x00012C14, 0x00006E64,
                                               0x0000289C, 0x00000EF0, 0x0000057E, 0x00000205, 0x000000BE, 0x00000045,
                                               0x00000019, 0x00000009, 0x00000003, 0x00000001, 0, 0, 0, 0, 0};
    // Slot i holds (i + 2)! up to 12! in slot 10; 13! exceeds 32 bits.
    const std::array<std::uint32_t, 13> factorials{2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800, 39916800, 479001600,
                                                   0xFFFFFFFF, 0xFFFFFFFF};
    for (std::size_t k = 0; k < exp.size(); ++k) EXPECT_EQ(static_cast<std::uint32_t>(FixExpTable[k]), exp[k]) << "e^" << k;
    for (std::size_t k = 0; k < invExp.size(); ++k) {
        EXPECT_EQ(static_cast<std::uint32_t>(FixInvExpTable[k]), invExp[k]) << "e^-" << k;
    }
    EXPECT_EQ(FixFactTable, factorials);
    EXPECT_EQ(FixExpCount, 6);
    EXPECT_EQ(FixTwoPi, 0x01921FB5);
    EXPECT_EQ(FixPi, 0x00C90FDA);
    EXPECT_EQ(FixHalfPi, 0x006487ED);
    EXPECT_EQ(FixInvPi, 0x00145F30);
}

TEST(FixTables, EndMarkersStopEverySeries) {
    // Stops at 0xFFFFFFFE because 0xFFFFFFFF divided by a marker gives 1.
    for (std::uint32_t dividend : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFEu}) {
        EXPECT_EQ(dividend / FixFactTable[11], 0u);
        EXPECT_EQ(dividend / FixFactTable[12], 0u);
    }
}

}  // namespace
