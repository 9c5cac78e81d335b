/*
 * Pins down complex sine, cosine and tangent in fixed point against the real functions they are
 * built from. On the axes, where one part is zero, the results must equal the real circular or
 * hyperbolic functions bit for bit, wrapping included. Off the axes they are compared with double
 * precision within a tolerance, then with the formula rebuilt step by step, because a changed
 * order of operations shifts only the last raw units. The fixture is FixMathStarted, and most
 * checks go through a small adapter that turns an output parameter into a return value.
 */
#include <gtest/gtest.h>

#include <complex>

#include "fixmath/CxArith.h"
#include "fixmath/CxCircular.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixHyperbolic.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/CxCases.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/FixedValues.h"

namespace {

using CxCircular = FixMathStarted;

// Runs one operation with an output separate from its operand, so a comparison fits in one
// expression. The sharing of operand and output is not exercised here.
Complex Applied(void (*operation)(Complex, Complex&), Complex z) {
    Complex r{};
    operation(z, r);
    return r;
}

TEST_F(CxCircular, ZeroGivesExactValues) {
    EXPECT_EQ(Applied(CxSin, Cx(0, 0)), Cx(0, 0));
    EXPECT_EQ(Applied(CxCos, Cx(0, 0)), Cx(1, 0));
    EXPECT_EQ(Applied(CxTan, Cx(0, 0)), Cx(0, 0));
}

// Including the poles of the tangent and the arguments where cosh and tanh
// wrap: the axes give whatever the real functions give.
TEST_F(CxCircular, AxesGiveTheRealFunctions) {
    // Pi/2 in raw units of 2^-22. Its neighbour halfPi - 1 is in the list as well, so the tangent
    // is taken both at the pole's nearest raw value and just beside it.
    const Fixed halfPi = Raw(0x006487ED);
    const Fixed values[] = {1, -1, FixOne / 2, FixOne, -FixOne, halfPi, -halfPi, halfPi - 1, Whole(3), Whole(6), Whole(7), Whole(-7), FixMax};
    for (const Fixed v : values) {
        const struct {
            Complex Result;
            Complex Expected;
            const char* Name;
        } cases[] = {
            {Applied(CxSin, {v, 0}), {FixSin(v), 0}, "sin real"},
            {Applied(CxCos, {v, 0}), {FixCos(v), 0}, "cos real"},
            {Applied(CxTan, {v, 0}), {FixTan(v), 0}, "tan real"},
            {Applied(CxSin, {0, v}), {0, FixSinh(v)}, "sin imaginary"},
            {Applied(CxCos, {0, v}), {FixCosh(v), 0}, "cos imaginary"},
            {Applied(CxTan, {0, v}), {0, FixTanh(v)}, "tan imaginary"},
        };
        for (const auto& c : cases) EXPECT_EQ(c.Result, c.Expected) << c.Name << " " << v;

        // The single-axis functions are also called directly, and must agree with the dispatching
        // ones. Because r is reused, a function that left one part unwritten would show the
        // previous result: CxSinOfImag must clear the tangent left in Re.
        Complex r{};
        CxSinOfReal(v, r);
        EXPECT_EQ(r, (Complex{FixSin(v), 0}));
        CxCosOfReal(v, r);
        EXPECT_EQ(r, (Complex{FixCos(v), 0}));
        CxTanOfReal(v, r);
        EXPECT_EQ(r, (Complex{FixTan(v), 0}));
        CxSinOfImag(v, r);
        EXPECT_EQ(r, (Complex{0, FixSinh(v)}));
        CxCosOfImag(v, r);
        EXPECT_EQ(r, (Complex{FixCosh(v), 0}));
        CxTanOfImag(v, r);
        EXPECT_EQ(r, (Complex{0, FixTanh(v)}));
    }
}

TEST_F(CxCircular, GeneralValuesAreCloseToTheExactValues) {
    // The references are rounded to four decimals, hence a tolerance of half a unit in the fourth
    // place.
    EXPECT_TRUE(IsNear(Applied(CxSin, Cx(1, 1)), 1.2985, 0.6350, 0.00005));
    EXPECT_TRUE(IsNear(Applied(CxCos, Cx(1, 1)), 0.8337, -0.9889, 0.00005));
    EXPECT_TRUE(IsNear(Applied(CxTan, Cx(1, 1)), 0.2718, 1.0839, 0.00005));

    const Complex arguments[] = {{-FixOne / 2, Whole(2)}, {Whole(3), -FixOne / 10}, {Whole(-1), Whole(-1)}, {FixOne / 100, Whole(1)}, {Milli(1400), Milli(300)}};
    for (const auto& z : arguments) {
        // The exact value is taken at the fixed-point argument converted back to double, so the
        // rounding of a decimal such as 0.3 to raw units does not count as an error.
        const std::complex<double> exact(RealOf(z.Re), RealOf(z.Im));
        const std::complex<double> sine = std::sin(exact), cosine = std::cos(exact), tangent = std::tan(exact);
        EXPECT_TRUE(IsNear(Applied(CxSin, z), sine.real(), sine.imag(), 0.00002)) << "sin " << z;
        EXPECT_TRUE(IsNear(Applied(CxCos, z), cosine.real(), cosine.imag(), 0.00002)) << "cos " << z;
        // The tangent is a quotient of rounded values, so it gets five times the tolerance: 0.0001
        // is about 419 raw units, against about 84 for 0.00002.
        EXPECT_TRUE(IsNear(Applied(CxTan, z), tangent.real(), tangent.imag(), 0.0001)) << "tan " << z;
    }
}

// The halving comes after the product (sine and cosine), and the tangent's
// product t h is negated after the saturating multiplication. Each argument
// is one where the other order gives a different result.
TEST_F(CxCircular, GeneralCasesKeepTheirOrderOfOperations) {
    const Complex z{Milli(700) + 1, Milli(1300) + 2};
    const Fixed s = FixSin(z.Re), c = FixCos(z.Re);
    // p is e^y and q is its reciprocal, not a second exponential of -y. The two can differ in the
    // last units, and the equalities below are exact.
    const Fixed p = FixExp(z.Im), q = FixRecip(p);

    const Complex sine{FixHalf(FixMul(WrapAdd(p, q), s)), FixHalf(FixMul(WrapSub(p, q), c))};
    const Complex sineHalvedFirst{FixMul(FixHalf(WrapAdd(p, q)), s), FixMul(FixHalf(WrapSub(p, q)), c)};
    // These guards keep the test meaningful: if a changed argument or helper made both orders
    // agree, the final equality would no longer tell them apart.
    ASSERT_NE(sine.Re, sineHalvedFirst.Re);
    ASSERT_NE(sine.Im, sineHalvedFirst.Im);
    EXPECT_EQ(Applied(CxSin, z), sine);

    // The minus sign of -sin x sinh y comes from subtracting in the order q - p, so no separate
    // negation takes part in the rounding.
    const Complex cosine{FixHalf(FixMul(WrapAdd(p, q), c)), FixHalf(FixMul(WrapSub(q, p), s))};
    const Complex cosineHalvedFirst{FixMul(FixHalf(WrapAdd(p, q)), c), FixMul(FixHalf(WrapSub(q, p)), s)};
    ASSERT_NE(cosine.Re, cosineHalvedFirst.Re);
    ASSERT_NE(cosine.Im, cosineHalvedFirst.Im);
    EXPECT_EQ(Applied(CxCos, z), cosine);

    const Complex w{Milli(-600) - 1, Milli(900) + 1};
    // Follows tan(x + iy) = (tan x + i tanh y) / (1 - i tan x tanh y). The real part of w is
    // negative, which makes the product negative and inexact. Rounding down then depends on the
    // sign: -1.5 raw units floor to -2 and negate to 2, while negating first gives 1.5 and floors
    // to 1.
    const Complex numerator{FixTan(w.Re), FixTanh(w.Im)};
    Complex tangent{};
    CxDiv(numerator, {FixOne, WrapNeg(FixMul(numerator.Re, numerator.Im))}, tangent);
    Complex tangentNegatedFirst{};
    CxDiv(numerator, {FixOne, FixMul(WrapNeg(numerator.Re), numerator.Im)}, tangentNegatedFirst);
    ASSERT_NE(tangent, tangentNegatedFirst);
    EXPECT_EQ(Applied(CxTan, w), tangent);
}

// Given FixTan of the real part and FixTanh of the imaginary part, the
// tangent is CxTan's, on the axes and off them.
TEST_F(CxCircular, TangentOfPartsIsTheTangent) {
    const Fixed parts[] = {0, 1, -1, Milli(600), -Milli(900), FixOne, -FixOne, Raw(0x006487ED), Whole(3), Whole(-7), FixMax, FixMin};
    for (const Fixed re : parts) {
        for (const Fixed im : parts) {
            const Complex z{re, im};
            Complex fromParts{};
            CxTanOfParts(z, FixTan(re), FixTanh(im), fromParts);
            EXPECT_EQ(fromParts, Applied(CxTan, z)) << z;
        }
    }
}

// Beyond about |y| = 6.238 the sum e^y + e^-y wraps to a negative value, so
// the real part takes the sign opposite to sin x (or cos x).
TEST_F(CxCircular, LargeImaginaryPartsWrapTheRealPart) {
    // For y = 7 the exponential saturates at FixMax, and adding the small reciprocal wraps the sum
    // to about -512. Times sin 1 = 0.84 and halved, that gives a real part near -215. At 6 the sum
    // is about 403.4, which still fits below 512, so the signs are the usual ones.
    for (const Fixed y : {Whole(7), Whole(-7)}) {
        EXPECT_LT(Applied(CxSin, {FixOne, y}).Re, 0) << y;
        EXPECT_LT(Applied(CxCos, {FixOne, y}).Re, 0) << y;
    }
    EXPECT_GT(Applied(CxSin, {FixOne, Whole(6)}).Re, 0);
    EXPECT_GT(Applied(CxCos, {FixOne, Whole(-6)}).Re, 0);
}

}  // namespace
