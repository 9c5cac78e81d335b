#include <gtest/gtest.h>

#include "fixmath/CxPolar.h"
#include "fixmath/FixArcTan.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/Wrap.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/FixedValues.h"

namespace {

struct PolarCase {
    Complex Z;
    Fixed Expected;
};

using CxPolar = FixMathStarted;

TEST_F(CxPolar, AbsIsTheRootOfTheWrappingSumOfSquares) {
    const PolarCase cases[] = {
        {Cx(3, 4), Raw(0x01400000)},
        {Cx(-3, -4), Raw(0x01400000)},
        {Cx(0, 0), 0},
        {Cx(0, -2), Whole(2)},
        // 400 + 400 wraps to raw 0xC8000000, whose magnitude is 224.0.
        {Cx(20, 20), FixSqrt(Whole(224))},
        // A saturated square plus a non-zero one wraps as well.
        {Cx(23, 1), FixSqrt(WrapAdd(FixMax, FixOne))},
    };
    for (const auto& c : cases) EXPECT_EQ(CxAbs(c.Z), c.Expected) << c.Z;
    EXPECT_NEAR(RealOf(CxAbs(Cx(20, 20))), 14.9666, 0.00005);
}

TEST_F(CxPolar, ArgGivesTheStatedAngles) {
    const Fixed quarter = FixArcTan(FixOne);
    const PolarCase cases[] = {
        {Cx(0, 0), Raw(0x006487ED)},  // no division: pi/2
        {Cx(0, 1), Raw(0x006487ED)},
        {Cx(0, -1), Raw(0xFF9B7813)},
        {{0, Raw(0x80000000)}, Raw(0xFF9B7813)},
        {Cx(-1, 0), Raw(0x00C90FDA)},
        {Cx(1, 0), 0},
        {Cx(5, -5), FixArcTan(-FixOne)},
        // The quotient truncates to 0, so the angle is exactly -pi.
        {{Whole(-500), -1}, Raw(0xFF36F026)},
        {Cx(1, 1), quarter},
        {Cx(-1, -1), WrapSub(quarter, Raw(0x00C90FDA))},
        {Cx(-1, 1), WrapAdd(FixArcTan(-FixOne), Raw(0x00C90FDA))},
        // |Im / Re| beyond the range saturates the quotient before arctan.
        {{1, Whole(100)}, FixArcTan(FixMax)},
        {{-1, Whole(-100)}, WrapSub(FixArcTan(FixMax), Raw(0x00C90FDA))},
    };
    for (const auto& c : cases) EXPECT_EQ(CxArg(c.Z), c.Expected) << c.Z;
    EXPECT_NEAR(RealOf(CxArg(Cx(1, 1))), 0.7854, 0.00005);
    EXPECT_NEAR(RealOf(CxArg(Cx(-1, -1))), -2.3562, 0.00005);
    EXPECT_NEAR(RealOf(CxArg(Cx(-1, 1))), 2.3562, 0.00005);
}

}  // namespace
