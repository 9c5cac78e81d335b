/*
 * Checks that complex functions give the same result when the output is also an operand. Each
 * check first computes a reference into a separate variable, then repeats the call on a copy that
 * serves as input and output, and requires equal bits. Accuracy plays no part: both sides come
 * from the same function.
 */
#include <gtest/gtest.h>

#include "fixmath/CxMath.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/detail/CxCases.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/FixedValues.h"

namespace {

using CxFunctions = FixMathStarted;

// Every operation copies its operands before writing any part of the result,
// so writing into an operand gives the same result as a separate output. The
// arguments reach every case, the general one in particular, where the
// operations work in their output.
const Complex Arguments[] = {
    Cx(0, 0), Cx(-3, 0), {0, FixOne / 3}, {Milli(300), Milli(-700)}, {Milli(-1500), Milli(2200)}, Cx(2, 1),
};

TEST_F(CxFunctions, OutputMayBeTheOperand) {
    auto checkUnary = [](void (*operation)(Complex, Complex&), const char* name) {
        for (const auto& z : Arguments) {
            Complex separate{};
            operation(z, separate);
            // A fresh copy is needed because the call overwrites it, while z must stay intact for
            // the failure message.
            Complex same = z;
            operation(same, same);
            EXPECT_EQ(same, separate) << name << " " << z;
        }
    };
    checkUnary(CxExp, "CxExp");
    checkUnary(CxLn, "CxLn");
    checkUnary(CxSqrt, "CxSqrt");
    checkUnary(CxSin, "CxSin");
    checkUnary(CxCos, "CxCos");
    checkUnary(CxTan, "CxTan");
    checkUnary(CxArcCos, "CxArcCos");

    auto checkByPart = [](void (*operation)(Complex, Fixed, Complex&), const char* name) {
        for (const auto& z : Arguments) {
            // Zero is left out for these two functions only; it still reaches CxPow in the pairs
            // below, both as base and as exponent.
            if (z == Cx(0, 0)) continue;
            Complex separate{};
            operation(z, Milli(1700), separate);
            Complex same = z;
            operation(same, Milli(1700), same);
            EXPECT_EQ(same, separate) << name << " " << z;
        }
    };
    checkByPart(CxPowByReal, "CxPowByReal");
    checkByPart(CxPowByImag, "CxPowByImag");

    // All 36 ordered pairs are run, because base and exponent can each be overwritten too early: a
    // result written into the base could spoil a later read of it, and likewise for the exponent.
    for (const auto& z : Arguments) {
        for (const auto& w : Arguments) {
            Complex separate{};
            CxPow(z, w, separate);
            Complex base = z;
            CxPow(base, w, base);
            EXPECT_EQ(base, separate) << "CxPow into the base " << z << " ^ " << w;
            Complex exponent = w;
            CxPow(z, exponent, exponent);
            EXPECT_EQ(exponent, separate) << "CxPow into the exponent " << z << " ^ " << w;
        }
        // With one variable in all three roles, neither operand survives outside the call, so this
        // covers what the two separate cases above cannot.
        Complex expectedBoth{};
        CxPow(z, z, expectedBoth);
        Complex both = z;
        CxPow(both, both, both);
        EXPECT_EQ(both, expectedBoth) << "CxPow into both " << z;
    }
}

}  // namespace
