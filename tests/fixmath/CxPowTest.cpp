/*
 * Checks the complex power, from its special cases to its general accuracy. The tests for a zero
 * base, a unit base and a zero exponent demand exact results, and the order of those decisions
 * shows where they overlap, as in 0^0. Other powers go through the logarithm, a product and the
 * exponential, so they are compared with double precision or with the same steps rebuilt from
 * CxLn, FixMul and CxExp. CxPowByReal and CxPowByImag are also called directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>

#include "fixmath/CxExpLn.h"
#include "fixmath/CxPow.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/CxCases.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/FixedValues.h"

namespace {

struct Case {
    Complex Base;
    Complex Exponent;
    Complex Expected;
};

using CxPowTest = FixMathStarted;

// In raw units of 2^-22, 0x00A00000 is 2.5 and 0x00200000 is 0.5. Neither part is zero, so it is
// neither a real nor an imaginary exponent.
constexpr Complex ZpowExponent{0x00A00000, 0x00200000};  // 2.5 + 0.5i

void ExpectCases(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        Complex r{};
        CxPow(c.Base, c.Exponent, r);
        EXPECT_EQ(r, c.Expected) << c.Base << " ^ " << c.Exponent;
    }
}

TEST_F(CxPowTest, ZeroBaseGivesZeroExceptForAnImaginaryExponent) {
    // A purely imaginary exponent gives FixMax only if it is non-zero: 0^i is {FixMax, 0}, while
    // 0^0 stays 0. An exponent with both parts non-zero gives 0 as well.
    ExpectCases({
        {Cx(0, 0), Cx(0, 0), Cx(0, 0)},  // not 1: the zero base is tested first
        {Cx(0, 0), Cx(2, 0), Cx(0, 0)},
        {Cx(0, 0), Cx(-1, 0), Cx(0, 0)},
        {Cx(0, 0), Cx(1, 1), Cx(0, 0)},
        {Cx(0, 0), ZpowExponent, Cx(0, 0)},
        {Cx(0, 0), Cx(0, 1), {FixMax, 0}},
        {Cx(0, 0), Cx(0, -3), {FixMax, 0}},
    });
    Complex r{};
    CxPowByImag(Cx(0, 0), FixOne, r);
    EXPECT_EQ(r, (Complex{FixMax, 0}));
}

TEST_F(CxPowTest, UnitBaseAndZeroExponentGiveOne) {
    ExpectCases({
        {Cx(1, 0), Cx(0, 0), Cx(1, 0)},
        {Cx(1, 0), Cx(0, 1), Cx(1, 0)},
        {Cx(1, 0), ZpowExponent, Cx(1, 0)},
        {Cx(1, 0), {FixMax, FixMin}, Cx(1, 0)},
        {Cx(2, 0), Cx(0, 0), Cx(1, 0)},
        {Cx(0, -3), Cx(0, 0), Cx(1, 0)},
        {Cx(-1, 1), Cx(0, 0), Cx(1, 0)},
        {{FixMax, FixMin}, Cx(0, 0), Cx(1, 0)},
    });
    // Only the exact unit skips the logarithm: one raw unit off in either
    // part goes through it.
    Complex r{};
    // The base is 2^-22 below one, so its logarithm is tiny but the result must still differ from
    // exactly 1. The tolerance of 0.00001 is about 42 raw units.
    CxPow({FixOne - 1, 0}, ZpowExponent, r);
    EXPECT_NE(r, Cx(1, 0));
    EXPECT_TRUE(IsNear(r, 1.0, 0.0, 0.00001));
    CxPow({FixOne, 1}, ZpowExponent, r);
    EXPECT_NE(r, Cx(1, 0));
    EXPECT_TRUE(IsNear(r, 1.0, 0.0, 0.00001));
}

TEST_F(CxPowTest, ImaginaryExponentIsTheExponentialOfIyTimesTheLogarithm) {
    // ln 2 is real, so 2^i is the exponential of the imaginary i ln 2.
    Complex r{};
    // Multiplying by the exponent's 1.0 loses no bits, so the angle is exactly FixLn(2) and the
    // comparison needs no tolerance.
    CxPow(Cx(2, 0), Cx(0, 1), r);
    const Fixed ln2 = FixLn(Whole(2));
    EXPECT_EQ(r, (Complex{FixCos(ln2), FixSin(ln2)}));
    EXPECT_TRUE(IsNear(r, 0.7692, 0.6390, 0.00005));

    // The imaginary part of the logarithm is negated before the floored
    // product: for (2i)^(0.5i) the other order gives -pi/4 one raw unit
    // higher, and a different result.
    Complex logarithm{};
    CxLn(Cx(0, 2), logarithm);
    const Fixed y = FixOne / 2;
    Complex expected{};
    // The imaginary part of ln 2i is 0x006487ED, an odd raw value, so halving it is inexact.
    // Negated first, the product floors to -0x003243F7; negated afterwards, it is -0x003243F6.
    CxExp({FixMul(WrapNeg(logarithm.Im), y), FixMul(logarithm.Re, y)}, expected);
    Complex negatedAfter{};
    CxExp({WrapNeg(FixMul(logarithm.Im, y)), FixMul(logarithm.Re, y)}, negatedAfter);
    ASSERT_NE(expected, negatedAfter);
    CxPow(Cx(0, 2), {0, y}, r);
    EXPECT_EQ(r, expected);
    EXPECT_TRUE(IsNear(r, 0.4288, 0.1549, 0.00005));
}

TEST_F(CxPowTest, RealAndGeneralExponentsAreCloseToTheExactPower) {
    const struct {
        Complex Base;
        Complex Exponent;
    } cases[] = {
        {Cx(2, 0), Cx(2, 0)},
        {Cx(-1, 0), {FixOne / 2, 0}},
        {Cx(-2, 2), {0x00A00000, 0}},  // zpowk's first step from pixel (0, 0)
        {{FixOne / 2, -FixOne / 3}, {Whole(-2), 0}},
        {{0x00066666, -0x000CCCCC}, ZpowExponent},  // zpow's first power
        {Cx(1, 1), Cx(1, 1)},
        {Cx(-1, -1), ZpowExponent},
    };
    for (const auto& c : cases) {
        Complex r{};
        CxPow(c.Base, c.Exponent, r);
        const std::complex<double> base(RealOf(c.Base.Re), RealOf(c.Base.Im));
        const std::complex<double> exponent(RealOf(c.Exponent.Re), RealOf(c.Exponent.Im));
        // The reference uses the principal logarithm, so both sides take the same branch: (-1)^0.5
        // is i, not -i.
        const std::complex<double> exact = std::exp(exponent * std::log(base));
        // The allowance is relative above a modulus of 1 and absolute below it. (-2 + 2i)^2.5 has
        // a modulus of about 13.45, which allows about 0.00027.
        const double tolerance = 0.00002 * std::max(1.0, std::abs(exact));
        EXPECT_TRUE(IsNear(r, exact.real(), exact.imag(), tolerance)) << c.Base << " ^ " << c.Exponent;
        // For a real exponent the direct function must match CxPow bit for bit, not merely within
        // the tolerance.
        if (c.Exponent.Im == 0) {
            Complex byReal{};
            CxPowByReal(c.Base, c.Exponent.Re, byReal);
            EXPECT_EQ(byReal, r) << c.Base << " ^ " << c.Exponent;
        }
    }
}

}  // namespace
