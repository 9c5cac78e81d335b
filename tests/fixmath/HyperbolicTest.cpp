#include <gtest/gtest.h>

#include <cstdint>

#include "fixmath/FixHyperbolic.h"
#include "fixmath/FixMathInit.h"
#include "tests/support/FixedValues.h"

namespace {

using Hyperbolic = FixMathStarted;

TEST_F(Hyperbolic, SinhSaturatesAtHalfOfFixMaxLessTheReciprocal) {
    const RealCase cases[] = {
        {0, 0},
        {FixOne, Raw(0x004B367F)},
        {-FixOne, Raw(0xFFB4C981)},
        {FixOne / 2, Raw(0x002159A0)},
        {Raw(0x018F40B5), Raw(0x3FFFEF11)},  // e = 0x7FFFFE22, 1/e = 0x2000
        {Raw(0x018F40B6), Raw(0x3FFFEFFF)},  // e saturates from here on
        {Whole(7), Raw(0x3FFFEFFF)},
        {Whole(-7), Raw(0xC0001001)},
        // The two's-complement magnitude of 0x80000000 is itself: e = 0,
        // 1/e = FixMax, and the negated half of 0 - FixMax is 256.0.
        {Raw(0x80000000), Raw(0x40000000)},
    };
    for (const auto& c : cases) EXPECT_EQ(FixSinh(c.X), c.Expected) << std::hex << c.X;
}

TEST_F(Hyperbolic, CoshWrapsBeyondItsRange) {
    const RealCase cases[] = {
        {0, FixOne},
        {FixOne, Raw(0x0062C1D5)},
        {-FixOne, Raw(0x0062C1D5)},
        {Whole(6), Raw(0x326DCCFB)},
        {Raw(0x018F40A5), Raw(0x3FFFFF11)},  // the last argument of the range
        {Raw(0x018F40A6), Raw(0xC0000011)},  // e + 1/e = 0x7FFFE022 + 0x2000 wraps
        {Whole(7), Raw(0xC0000FFF)},         // about -255.999
        {Whole(-7), Raw(0xC0000FFF)},
        {Raw(0x80000000), Raw(0x3FFFFFFF)},  // e = 0, 1/e = FixMax
    };
    for (const auto& c : cases) EXPECT_EQ(FixCosh(c.X), c.Expected) << std::hex << c.X;
}

TEST_F(Hyperbolic, TanhWrapsBeyondItsRange) {
    const RealCase cases[] = {
        {0, 0},
        {FixOne, Raw(0x0030BDF5)},
        {-FixOne, Raw(0xFFCF420B)},
        {Whole(6), Raw(0x003FFFCC)},
        {Raw(0x018F40A5), Raw(0x003FFFDF)},
        {Raw(0x018F40A6), Raw(0xFFC00020)},  // divided by the wrapped e + 1/e
        {Whole(7), Raw(0xFFC00001)},
        {Whole(-7), Raw(0x003FFFFF)},
        {Raw(0x80000000), FixOne},  // -(0 - FixMax) / (0 + FixMax)
    };
    for (const auto& c : cases) EXPECT_EQ(FixTanh(c.X), c.Expected) << std::hex << c.X;
}

}  // namespace
