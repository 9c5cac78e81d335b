#include <gtest/gtest.h>

#include <cstdint>

#include "fixmath/FixInverse.h"
#include "fixmath/FixMathInit.h"
#include "tests/support/FixedValues.h"

namespace {

using Inverse = FixMathStarted;

TEST_F(Inverse, ArcCosGivesTheStatedValues) {
    const RealCase cases[] = {
        {FixOne, 0},
        {Raw(0x003FFFFF), Raw(0x00000C00)},
        {FixOne / 2, Raw(0x00430549)},
        // Up to 8192 raw in magnitude the quotient saturates, so the result
        // is FixArcTan(FixMax), not pi/2; for negative x, FixArcTan(FixMin) + pi.
        {0, Raw(0x006467ED)},
        {8192, Raw(0x006467ED)},
        {8193, Raw(0x006467EC)},
        {-1, Raw(0x0064A7ED)},
        {-8192, Raw(0x0064A7ED)},
        {-FixOne / 2, Raw(0x00860A91)},
        {-FixOne, Raw(0x00C90FDA)},
    };
    for (const auto& c : cases) EXPECT_EQ(FixArcCos(c.X), c.Expected) << std::hex << c.X;
}

TEST_F(Inverse, ArcSinhUsesNoSymmetry) {
    const RealCase cases[] = {
        {0, 0},
        {FixOne, Raw(0x0038686D)},
        {-FixOne, Raw(0xFFC79792)},  // not the exact negation
        {Whole(10), Raw(0x00BFE2E3)},
        {Whole(-10), Raw(0xFF401D11)},
    };
    for (const auto& c : cases) EXPECT_EQ(FixArcSinh(c.X), c.Expected) << std::hex << c.X;
}

TEST_F(Inverse, ArcCoshAnswersBelowOneWithFixMaxAndWrapsNearTheTop) {
    const RealCase cases[] = {
        {FixOne, 0},
        {Raw(0x003FFFFF), FixMax},
        {Raw(0x80000000), FixMax},
        {Whole(2), Raw(0x0054490A)},
        {Whole(10), Raw(0x00BF90F6)},
        // The square saturates, the root stays at 0x05A6BD63, and the sum
        // with x wraps past FixMax from 0x7A59429D on: ln of a negative value.
        {Raw(0x7A59429C), Raw(0x018F40B5)},
        {Raw(0x7A59429D), FixMin},
        {FixMax, FixMin},
    };
    for (const auto& c : cases) EXPECT_EQ(FixArcCosh(c.X), c.Expected) << std::hex << c.X;
}

}  // namespace
