#include <gtest/gtest.h>

#include <complex>

#include "fixmath/CxArcCos.h"
#include "fixmath/FixInverse.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/detail/CxCases.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/FixedValues.h"

namespace {

struct Case {
    Complex Z;
    Complex Expected;
};

using CxArcCosTest = FixMathStarted;

Complex ArcCos(Complex z) {
    Complex r{};
    CxArcCos(z, r);
    return r;
}

constexpr Fixed Pi = Raw(0x00C90FDA);
constexpr Fixed HalfPi = Raw(0x006487ED);

TEST_F(CxArcCosTest, GivesTheStatedValuesOnTheAxes) {
    const Case cases[] = {
        {Cx(0, 0), {HalfPi, 0}},
        {Cx(0, 1), {HalfPi, Raw(0xFFC79792)}},
        {Cx(2, 0), {0, Raw(0x0054490A)}},
        {Cx(-2, 0), {Pi, Raw(0x0054490A)}},
        {Cx(1, 0), {0, 0}},
        {Cx(-1, 0), {Pi, 0}},
        {{FixOne / 2, 0}, {Raw(0x00430549), 0}},
        {{-FixOne / 2, 0}, {Raw(0x00860A91), 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ArcCos(c.Z), c.Expected) << c.Z;
    EXPECT_TRUE(IsNear(ArcCos(Cx(0, 1)), 1.5708, -0.8814, 0.00005));
    EXPECT_TRUE(IsNear(ArcCos(Cx(2, 0)), 0, 1.3170, 0.00005));
    EXPECT_TRUE(IsNear(ArcCos(Cx(-2, 0)), 3.1416, 1.3170, 0.00005));
}

// Up to 1 in magnitude the real inverse cosine, given x with its sign;
// beyond, the inverse hyperbolic cosine with a positive imaginary part on
// both sides.
TEST_F(CxArcCosTest, RealAxisBranchesSplitStrictlyBeyondOne) {
    const Fixed values[] = {1, 8192, FixOne / 3, FixOne - 1, FixOne, FixOne + 1, Whole(3), Milli(22600)};
    for (const Fixed x : values) {
        const Complex positive = ArcCos({x, 0});
        const Complex negative = ArcCos({-x, 0});
        if (x > FixOne) {
            EXPECT_EQ(positive, (Complex{0, FixArcCosh(x)})) << x;
            EXPECT_EQ(negative, (Complex{Pi, FixArcCosh(x)})) << -x;
            EXPECT_GT(positive.Im, 0) << x;
        } else {
            EXPECT_EQ(positive, (Complex{FixArcCos(x), 0})) << x;
            EXPECT_EQ(negative, (Complex{FixArcCos(-x), 0})) << -x;
        }
        Complex r{};
        CxArcCosOfReal(x, r);
        EXPECT_EQ(r, positive) << x;
        CxArcCosOfReal(-x, r);
        EXPECT_EQ(r, negative) << -x;
    }
}

TEST_F(CxArcCosTest, ImaginaryAxisIsHalfPiMinusIArSinh) {
    const Fixed values[] = {1, -1, FixOne, -FixOne, Whole(10), Whole(-10), Milli(22605)};
    for (const Fixed y : values) {
        EXPECT_EQ(ArcCos({0, y}), (Complex{HalfPi, FixArcSinh(-y)})) << y;
        Complex r{};
        CxArcCosOfImag(y, r);
        EXPECT_EQ(r, (Complex{HalfPi, FixArcSinh(-y)})) << y;
    }
}

// Off the axes the formula -i ln(z + sqrt(z^2 - 1)) with the principal root
// and logarithm is not moved onto the principal branch: beside the real axis
// beyond +1 the imaginary part is near -arcosh x on both sides, while the
// axis itself has +arcosh x; beyond -1 the real part is near -pi above the
// axis and near +pi below it.
TEST_F(CxArcCosTest, GeneralPathIsNotMovedToThePrincipalBranch) {
    EXPECT_TRUE(IsNear(ArcCos({FixOne / 2, FixOne / 2}), 1.1185, -0.5306, 0.00005));

    const Fixed beside = FixOne / 100;
    const Complex above = ArcCos({Whole(2), beside});
    const Complex below = ArcCos({Whole(2), -beside});
    EXPECT_TRUE(IsNear(above, 0.0058, -1.3170, 0.00005)) << above;
    EXPECT_TRUE(IsNear(below, -0.0058, -1.3170, 0.00005)) << below;
    EXPECT_GT(ArcCos(Cx(2, 0)).Im, 0);

    EXPECT_TRUE(IsNear(ArcCos({Whole(-2), beside}), -3.1358, 1.3170, 0.0001));
    EXPECT_TRUE(IsNear(ArcCos({Whole(-2), -beside}), 3.1358, 1.3170, 0.0001));

    // Elsewhere the formula's value is a value of the inverse cosine: its
    // cosine gives z back.
    const Complex arguments[] = {Cx(1, 1), Cx(-1, 2), {FixOne / 5, Whole(-3)}, {Whole(-3), FixOne / 2}};
    for (const auto& z : arguments) {
        const Complex r = ArcCos(z);
        const std::complex<double> back = std::cos(std::complex<double>(RealOf(r.Re), RealOf(r.Im)));
        EXPECT_NEAR(back.real(), RealOf(z.Re), 0.0002) << z;
        EXPECT_NEAR(back.imag(), RealOf(z.Im), 0.0002) << z;
    }
}

}  // namespace
