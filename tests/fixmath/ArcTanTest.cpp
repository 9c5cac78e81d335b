#include <gtest/gtest.h>

#include <cstdint>

#include "fixmath/FixArcTan.h"
#include "fixmath/FixMathInit.h"
#include "tests/support/FixedValues.h"

namespace {

using ArcTan = FixMathStarted;

TEST_F(ArcTan, GivesTheStatedValues) {
    const RealCase cases[] = {
        {0, 0},
        {FixOne, Raw(0x003243F5)},
        {-FixOne, Raw(0xFFCDBC0B)},
        {FixOne / 2, Raw(0x001DAC67)},
        {2 * FixOne, Raw(0x0046DB86)},
        {FixMax, Raw(0x006467ED)},  // FixHalfPi - 0x2000
        {FixMin, Raw(0xFF9B9813)},
        // 0x80000000 counts as 2^31, like FixMin.
        {Raw(0x80000000), Raw(0xFF9B9813)},
    };
    for (const auto& c : cases) EXPECT_EQ(FixArcTan(c.X), c.Expected) << std::hex << c.X;
}

// Each edge of the half-angle band on both sides: the value just inside comes
// from the reduced argument, the one just outside from the series directly.
TEST_F(ArcTan, BandEdgesSwitchBetweenTheReductions) {
    const RealCase cases[] = {
        {Raw(0x00399999), Raw(0x002EE672)},  // series
        {Raw(0x0039999A), Raw(0x002EE673)},  // band
        {Raw(0x00471C70), Raw(0x0035A17B)},  // band
        {Raw(0x00471C71), Raw(0x0035A179)},  // reciprocal series
        {Raw(0xFFC66667), Raw(0xFFD1198E)},  // series
        {Raw(0xFFC66666), Raw(0xFFD1198D)},  // band
    };
    for (const auto& c : cases) EXPECT_EQ(FixArcTan(c.X), c.Expected) << std::hex << c.X;
}

TEST_F(ArcTan, SeriesAloneRunsUntilItsTermsTruncateToZero) {
    // 2,097,152 terms, until 2^22 / d is 0, and still short of the band's value.
    EXPECT_EQ(FixArcTanSeries(FixOne), Raw(0x003243E6));
    EXPECT_EQ(FixArcTanSeries(-FixOne), Raw(0xFFCDBC1A));
    // Outside the band FixArcTan is the series itself.
    EXPECT_EQ(FixArcTanSeries(FixOne / 2), FixArcTan(FixOne / 2));
    EXPECT_EQ(FixArcTanSeries(FixMax), Raw(0x006467ED));
    // 0x80000000: the magnitude 2^31 has the reciprocal 8192 raw.
    EXPECT_EQ(FixArcTanSeries(Raw(0x80000000)), Raw(0xFF9B9813));
}

}  // namespace
