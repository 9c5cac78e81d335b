/*
 * Checks the complex square root exactly on the axes and within a tolerance elsewhere. A real
 * argument gives the real root, placed in the imaginary part when the argument is negative. An
 * imaginary one gives that root times 1/sqrt(2) in both parts, with the sign of the argument on
 * the imaginary part. Off the axes the reference is the principal root in double precision.
 */
#include <gtest/gtest.h>

#include <complex>

#include "fixmath/CxSqrt.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/detail/CxCases.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/FixedValues.h"

namespace {

using CxSqrtTest = FixMathStarted;

TEST_F(CxSqrtTest, GivesTheStatedValues) {
    // sqrt(2) / sqrt(2) with both factors truncated: just below 1.
    const Fixed c = FixMul(FixSqrt(Whole(2)), FixInvSqrt2);
    // Two raw units below FixOne. This is why the root of 2i is expected as {c, c} and not as
    // exactly 1 + i.
    EXPECT_EQ(c, Raw(0x003FFFFE));
    const struct {
        Complex Z;
        Complex Expected;
    } cases[] = {
        {Cx(0, 0), Cx(0, 0)},
        {Cx(4, 0), {Raw(0x00800000), 0}},
        {Cx(-4, 0), {0, Raw(0x00800000)}},
        {Cx(0, 2), {c, c}},
        {Cx(0, -2), {c, -c}},
    };
    for (const auto& k : cases) {
        Complex r{};
        CxSqrt(k.Z, r);
        EXPECT_EQ(r, k.Expected) << k.Z;
    }
}

TEST_F(CxSqrtTest, IsTheRealRootOnTheAxes) {
    // All values are positive, so -v cannot overflow, even for FixMax. The smallest, one raw unit
    // or 2^-22, has the exact root 2^-11, which is 2048 raw units.
    const Fixed values[] = {1, 7, FixOne / 4, Whole(2), Whole(3), Whole(144), FixMax};
    for (const Fixed v : values) {
        const Fixed root = FixSqrt(v);
        const Fixed c = FixMul(root, FixInvSqrt2);
        const struct {
            Complex Z;
            Complex Expected;
        } cases[] = {
            {{v, 0}, {root, 0}},
            {{-v, 0}, {0, root}},
            {{0, v}, {c, c}},
            {{0, -v}, {c, -c}},
        };
        for (const auto& k : cases) {
            Complex r{};
            CxSqrt(k.Z, r);
            EXPECT_EQ(r, k.Expected) << k.Z;
        }
        // The direct functions are given the negative argument, where the root moves to the
        // imaginary part or the imaginary sign turns.
        Complex r{};
        CxSqrtOfReal(-v, r);
        EXPECT_EQ(r, (Complex{0, root})) << v;
        CxSqrtOfImag(-v, r);
        EXPECT_EQ(r, (Complex{c, -c})) << v;
    }
}

TEST_F(CxSqrtTest, GeneralValuesGiveThePrincipalRoot) {
    Complex r{};
    CxSqrt(Cx(-1, 1), r);
    EXPECT_TRUE(IsNear(r, 0.4551, 1.0987, 0.00005));

    // The last two lie close to the negative real axis, on opposite sides, where the imaginary
    // part of the root changes sign. For -2 - 0.01i the root is about 0.0035 - 1.4142i, so its
    // real part is small but must stay positive.
    const Complex arguments[] = {Cx(3, 4), Cx(3, -4), Cx(-3, -4), {-FixOne / 2, FixOne / 100}, {Whole(-2), -FixOne / 100}};
    for (const auto& z : arguments) {
        CxSqrt(z, r);
        const std::complex<double> exact = std::sqrt(std::complex<double>(RealOf(z.Re), RealOf(z.Im)));
        EXPECT_TRUE(IsNear(r, exact.real(), exact.imag(), 0.00005)) << "sqrt " << z;
        EXPECT_GT(r.Re, 0) << z;
    }
}

}  // namespace
