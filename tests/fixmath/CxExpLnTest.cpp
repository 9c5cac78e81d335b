/*
 * Checks the complex exponential and logarithm against the real functions on the axes and against
 * double precision elsewhere. On an axis the exponential reduces to a real exponential or to a
 * cosine and sine pair, and the logarithm to the real logarithm of the magnitude plus a fixed
 * angle, so equality there is exact. Both the general entry points and the single-axis ones are
 * called with the same values. One check fixes the wrapped result for a modulus too large for the
 * format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "fixmath/CxExpLn.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/detail/CxCases.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/FixedValues.h"

namespace {

struct Case {
    Complex Z;
    Complex Expected;
};

using CxExpLn = FixMathStarted;

// Includes values where the real exponential saturates (7 and FixMax) or reaches zero (-15), so
// the axis results must carry those limits over unchanged.
const Fixed AxisValues[] = {1, -1, FixOne / 2, -FixOne / 2, FixOne, -FixOne, Whole(2), Whole(-3), Whole(6), Whole(7), Whole(-15), FixMax, FixMin};

TEST_F(CxExpLn, ExpIsTheRealFunctionsOnTheAxes) {
    Complex r{};
    CxExp(Cx(0, 0), r);
    EXPECT_EQ(r, Cx(1, 0));
    for (const Fixed v : AxisValues) {
        CxExp({v, 0}, r);
        EXPECT_EQ(r, (Complex{FixExp(v), 0})) << "real " << v;
        CxExpOfReal(v, r);
        EXPECT_EQ(r, (Complex{FixExp(v), 0})) << "real " << v;
        CxExp({0, v}, r);
        EXPECT_EQ(r, (Complex{FixCos(v), FixSin(v)})) << "imaginary " << v;
        CxExpOfImag(v, r);
        EXPECT_EQ(r, (Complex{FixCos(v), FixSin(v)})) << "imaginary " << v;
    }
}

TEST_F(CxExpLn, ExpOfAGeneralValueIsCloseToTheExactValue) {
    const Complex arguments[] = {Cx(1, 1), {-FixOne / 2, Whole(3)}, {Whole(2), -FixOne / 4}, {Milli(-3745), Milli(-3517)}};
    for (const auto& z : arguments) {
        Complex r{};
        CxExp(z, r);
        const std::complex<double> exact = std::exp(std::complex<double>(RealOf(z.Re), RealOf(z.Im)));
        EXPECT_TRUE(IsNear(r, exact.real(), exact.imag(), 0.00002)) << "exp " << z;
    }
}

TEST_F(CxExpLn, LnGivesTheStatedValues) {
    // The angles are pi (0x00C90FDA), pi/2 (0x006487ED) and -pi/2 (0xFF9B7813), while 0x002C5C86
    // is ln 2. Zero has the angle 0 here.
    const Case cases[] = {
        {Cx(0, 0), {Raw(0x80000001), 0}},  // ln 0, not an error
        {Cx(-1, 0), {0, Raw(0x00C90FDA)}},
        {Cx(1, 0), {0, 0}},
        {Cx(0, 2), {Raw(0x002C5C86), Raw(0x006487ED)}},
        {Cx(0, -2), {Raw(0x002C5C86), Raw(0xFF9B7813)}},
    };
    for (const auto& c : cases) {
        Complex r{};
        CxLn(c.Z, r);
        EXPECT_EQ(r, c.Expected) << c.Z;
    }
}

TEST_F(CxExpLn, LnIsTheRealLogarithmOnTheAxes) {
    for (const Fixed v : AxisValues) {
        // FixLn answers a negative argument with FixMin, so the sign has to be removed first. It
        // returns as the angle: pi on the negative real axis, and pi/2 or -pi/2 on the imaginary
        // one.
        const Fixed magnitude = v < 0 ? -v : v;
        Complex r{};
        CxLn({v, 0}, r);
        EXPECT_EQ(r, (Complex{FixLn(magnitude), v < 0 ? Raw(0x00C90FDA) : 0})) << "real " << v;
        CxLnOfReal(v, r);
        EXPECT_EQ(r, (Complex{FixLn(magnitude), v < 0 ? Raw(0x00C90FDA) : 0})) << "real " << v;
        CxLn({0, v}, r);
        EXPECT_EQ(r, (Complex{FixLn(magnitude), v < 0 ? Raw(0xFF9B7813) : Raw(0x006487ED)})) << "imaginary " << v;
        CxLnOfImag(v, r);
        EXPECT_EQ(r, (Complex{FixLn(magnitude), v < 0 ? Raw(0xFF9B7813) : Raw(0x006487ED)})) << "imaginary " << v;
    }
}

TEST_F(CxExpLn, LnOfAGeneralValueIsCloseToTheExactValue) {
    // One argument in each quadrant, since a negative real part needs the arctangent moved by pi.
    // For (-1, -1) the angle is pi/4 - pi, about -2.356.
    const Complex arguments[] = {Cx(3, 4), Cx(-1, -1), {FixOne / 10, -FixOne / 5}, {Whole(-7), FixOne / 3}};
    for (const auto& z : arguments) {
        Complex r{};
        CxLn(z, r);
        const std::complex<double> exact = std::log(std::complex<double>(RealOf(z.Re), RealOf(z.Im)));
        EXPECT_TRUE(IsNear(r, exact.real(), exact.imag(), 0.00002)) << "ln " << z;
    }
    // Beyond |z|^2 = 512 the squared modulus wraps: ln |(20, 20)| is taken
    // as ln sqrt(224), not ln sqrt(800).
    Complex r{};
    // 400 + 400 = 800 wraps by 1024 to -224, whose magnitude is used. The result is about 2.706,
    // far from the 3.342 of the unwrapped modulus, so the tolerance separates the two.
    CxLn(Cx(20, 20), r);
    EXPECT_NEAR(RealOf(r.Re), std::log(std::sqrt(224.0)), 0.00002);
}

}  // namespace
