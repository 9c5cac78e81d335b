/*
 * Checks the fixed-point sine, cosine and tangent, whose angles are radians with 22 fraction bits.
 * Exact raw results are pinned in a table covering the quadrants and extreme arguments, then
 * sweeps examine the tangent's saturation, the sine's small overshoot and the error against the
 * floating-point functions. The pinned values include rounding effects, so a more accurate
 * algorithm could fail them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fixmath/FixCircular.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/FixTables.h"
#include "tests/support/FixedValues.h"

namespace {

using Circular = FixMathStarted;

TEST_F(Circular, GiveTheStatedValuesInEveryQuadrant) {
    const Fixed h = FixHalfPi;
    const struct {
        Fixed X;
        Fixed Sin;
        Fixed Cos;
        Fixed Tan;
    } cases[] = {
        {0, 0, FixOne, 0},
        {1, 1, FixOne, 1},
        {FixOne / 2, Raw(0x001EAEE9), Raw(0x00382A4F), Raw(0x0022F69F)},
        {FixOne, Raw(0x0035DAA9), Raw(0x00229450), Raw(0x0063AC91)},
        {-FixOne, Raw(0xFFCA2557), Raw(0x00229450), Raw(0xFF9C536F)},
        // At the odd multiples of FixHalfPi the cosine is 0, the quotient
        // saturates and the odd quadrant flips its sign.
        {h, Raw(0x003FFFFF), 0, FixMin},
        {-h, Raw(0xFFC00001), 0, FixMax},
        {h - 1, Raw(0x003FFFFF), 1, FixMax},
        {h + 1, Raw(0x003FFFFF), -1, FixMin},
        {h - 8192, Raw(0x003FFFF9), 0x2000, Raw(0x7FFFF200)},
        {Raw(0x00647FAF), Raw(0x00400001), Raw(0x0000083E), FixMax},  // the sine above 1.0
        {FixPi, 0, Raw(0xFFC00000), 0},
        {3 * h, Raw(0xFFC00001), 0, FixMin},
        {-3 * h, Raw(0x003FFFFF), 0, FixMax},
        {4 * h, 0, FixOne, 0},
        // Large magnitudes: the truncated FixHalfPi shifts the reduced angle.
        {FixMax, Raw(0x0005166F), Raw(0xFFC033D9), Raw(0xFFFAE56F)},
        {Raw(0x80000000), Raw(0xFFFAE992), Raw(0xFFC033D9), Raw(0x00051A90)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixSin(c.X), c.Sin) << std::hex << c.X;
        EXPECT_EQ(FixCos(c.X), c.Cos) << std::hex << c.X;
        EXPECT_EQ(FixTan(c.X), c.Tan) << std::hex << c.X;
    }
}

TEST_F(Circular, TanSaturatesUpToTheQuotientLimitBelowHalfPi) {
    // Here the cosine is about d raw units and the tangent about 2^44 / d, which fits below 2^31
    // only from d = 8192 on. There the sine 0x003FFFF9 times 512 gives 0x7FFFF200.
    for (Fixed d = 1; d <= 8191; ++d) ASSERT_EQ(FixTan(FixHalfPi - d), FixMax) << d;
    EXPECT_EQ(FixTan(FixHalfPi - 8192), Raw(0x7FFFF200));
}

// Near pi/2 only the end marker stops the sine series, and its sum passes
// 1.0 by one raw unit on exactly 139 reduced angles.
TEST_F(Circular, SineExceedsOneByOneRawUnitOnlyJustBelowHalfPi) {
    int aboveOne = 0;
    Fixed first = 0;
    Fixed last = 0;
    // The scan starts at 1.5 and takes every raw angle up to FixHalfPi, nearly 297,000 of them, so
    // the count below is exact for this range.
    for (Fixed t = 0x00600000; t <= FixHalfPi; ++t) {
        const Fixed s = FixSin(t);
        ASSERT_LE(s, FixOne + 1) << t;
        if (s == FixOne + 1) {
            // The count is still 0 at the first hit, so first is set once while last follows each
            // hit. The two lie 1933 raw units apart, so the 139 angles are scattered, not one
            // unbroken run.
            if (aboveOne++ == 0) first = t;
            last = t;
        }
    }
    EXPECT_EQ(aboveOne, 139);
    EXPECT_EQ(first, Raw(0x00647FAF));
    EXPECT_EQ(last, Raw(0x0064873C));
}

TEST_F(Circular, SineAndCosineStayCloseToTheExactValuesUpToTwoPi) {
    const std::int64_t limit = 4 * std::int64_t{FixHalfPi};
    long double worstSin = 0;
    long double worstCos = 0;
    // A stride of 173 samples about 305,000 of the 52.7 million angles from -2 pi to 2 pi.
    for (std::int64_t x = -limit; x <= limit; x += 173) {
        const long double radians = static_cast<long double>(x) / FixOne;
        const auto fx = static_cast<Fixed>(x);
        // The exact value is scaled by FixOne, so the errors and their bounds are in raw units:
        // 3.2 is under 0.0000008.
        worstSin = std::max(worstSin, std::fabs(FixSin(fx) - std::sin(radians) * FixOne));
        worstCos = std::max(worstCos, std::fabs(FixCos(fx) - std::cos(radians) * FixOne));
    }
    EXPECT_LE(worstSin, 3.2L);
    EXPECT_LE(worstCos, 3.9L);
}

}  // namespace
