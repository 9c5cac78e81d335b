/*
 * Pins the rounding and overflow behaviour of the fixed-point product, square, quotient, half and
 * reciprocal, then of the complex operations. Values have 22 fraction bits, and the cases sit on
 * both sides of each boundary. The plain functions saturate, while their Raw forms keep the low 32
 * bits when a result overflows. The last test checks that complex results can be written over
 * their operands.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "fixmath/CxArith.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "tests/support/FixedValues.h"

namespace {

struct BinaryCase {
    Fixed A;
    Fixed B;
    Fixed Expected;
};

struct UnaryCase {
    Fixed A;
    Fixed Expected;
};

TEST(FixMul, FloorsAndSaturatesAtEachBoundary) {
    // Multiplying by 134217728, which is 32.0, brackets the negative boundary: -67108832 gives
    // -2147482624, which is returned, and one raw unit further gives FixMin.
    const BinaryCase cases[] = {
        {1, -1, -1},  // floor, not truncation
        {-1, -1, 0},
        {Whole(3), FixOne / 2, Raw(0x00600000)},
        {Whole(64), Whole(8), FixMax},
        {Whole(64), Whole(-8), FixMin},
        {0x0FFFFFFF, Whole(8), Raw(0x7FFFFFF8)},
        {-67108832, 134217728, Raw(0x80000400)},  // the most negative unsaturated product
        {-67108833, 134217728, FixMin},
        {Raw(0x80000000), Raw(0x80000000), FixMax},
        {Raw(0x80000000), FixOne, FixMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixMul(c.A, c.B), c.Expected) << c.A << " * " << c.B;
        // Both orders are tried because the product must not depend on which operand comes first.
        EXPECT_EQ(FixMul(c.B, c.A), c.Expected) << c.B << " * " << c.A;
    }
}

TEST(FixMulRaw, KeepsTheLowBitsOfTheFlooredProduct) {
    // 64 * 8 is 512.0, or 2^31 raw, which wraps to the sign bit where FixMul gives FixMax.
    EXPECT_EQ(FixMulRaw(Whole(64), Whole(8)), Raw(0x80000000));
    EXPECT_EQ(FixMulRaw(1, -1), -1);
    EXPECT_EQ(FixMulRaw(Whole(3), FixOne / 2), Raw(0x00600000));
}

TEST(FixSqr, FloorsAndSaturatesAboveTheLargestRoot) {
    // 2048 squared is 2^22, exactly one raw unit after the shift, while 2047 squared falls short
    // and floors to 0. At the top, 94906265 is the largest root whose square stays below 2^31 raw.
    const UnaryCase cases[] = {
        {2047, 0},
        {2048, 1},
        {94906265, Raw(0x7FFFFFE3)},
        {94906266, FixMax},
        {-94906266, FixMax},
        {0x07FFFFFF, FixMax},
        {Whole(23), FixMax},
        {Raw(0x80000000), FixMax},
        {-FixOne, FixOne},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixSqr(c.A), c.Expected) << c.A;
        EXPECT_EQ(FixSqr(c.A), FixMul(c.A, c.A)) << c.A;
    }
    EXPECT_EQ(FixSqrRaw(94906266), Raw(0x80000011));
    EXPECT_EQ(FixSqrRaw(2048), 1);
}

TEST(FixDiv, TruncatesTowardZeroAndSaturatesBySign) {
    // -1/3 is -1398101.33 raw and must become -1398101; flooring would give one less. A zero
    // divisor saturates by the dividend's sign, with 0 / 0 counted as positive. For 1.0 the
    // smallest divisor that fits is 8193, since 2^44 / 8192 is already 2^31.
    const BinaryCase cases[] = {
        {FixOne, Whole(3), Raw(0x00155555)},
        {-FixOne, Whole(3), Raw(0xFFEAAAAB)},
        {1, 3, Raw(0x00155555)},
        {0, 0, FixMax},
        {5, 0, FixMax},
        {-1, 0, FixMin},
        {FixMax, FixOne, FixMax},  // 511.99..., returned, not saturated
        {Raw(0x80000000), FixOne, FixMin},
        {Raw(0x80000000), -1, FixMax},
        {FixOne, 8192, FixMax},
        {FixOne, 8193, Raw(0x7FFC001F)},
        {FixOne, -8192, FixMin},
        {FixOne, -8193, Raw(0x8003FFE1)},
        {Whole(-511), FixOne, Whole(-511)},
        {Whole(-512), FixOne, FixMin},
    };
    for (const auto& c : cases) EXPECT_EQ(FixDiv(c.A, c.B), c.Expected) << c.A << " / " << c.B;
}

TEST(FixDivRaw, AgreesWithFixDivInRangeAndIsDefinedOutsideIt) {
    EXPECT_EQ(FixDivRaw(FixOne, Whole(3)), Raw(0x00155555));
    EXPECT_EQ(FixDivRaw(-FixOne, Whole(3)), Raw(0xFFEAAAAB));
    EXPECT_EQ(FixDivRaw(5, 0), FixMax);
    EXPECT_EQ(FixDivRaw(-5, 0), FixMin);
    EXPECT_EQ(FixDivRaw(Whole(256), FixOne / 2), Raw(0x80000000));  // 512.0 wraps
}

TEST(FixHalfAndFixRecip, FloorAndSaturate) {
    // Halving floors, so -3 becomes -2 where truncating division would give -1.
    const UnaryCase halves[] = {
        {-1, -1}, {-3, -2}, {3, 1}, {FixMax, Raw(0x3FFFFFFF)}, {Raw(0x80000000), Raw(0xC0000000)},
    };
    for (const auto& c : halves) EXPECT_EQ(FixHalf(c.A), c.Expected) << c.A;

    const UnaryCase reciprocals[] = {
        {0, FixMax}, {Whole(2), Raw(0x00200000)}, {Whole(-4), Raw(0xFFF00000)}, {8192, FixMax}, {-8192, FixMin},
    };
    for (const auto& c : reciprocals) EXPECT_EQ(FixRecip(c.A), c.Expected) << c.A;
}

constexpr Complex Cx(int re, int im) { return {Whole(re), Whole(im)}; }

TEST(ComplexArithmetic, SumsWrapAndProductsSaturate) {
    Complex r{};
    // FixMax plus one raw unit wraps to 0x80000000, so sums do not saturate as the products do.
    CxAdd({FixMax, Whole(2)}, {1, Whole(-4)}, r);
    EXPECT_EQ(r, (Complex{Raw(0x80000000), Whole(-2)}));

    CxMul(Cx(1, 2), Cx(3, 4), r);
    EXPECT_EQ(r, Cx(-5, 10));

    const struct {
        Complex A;
        Complex Expected;
    } squares[] = {
        {Cx(3, 4), Cx(-7, 24)},
        {{FixOne / 2, -FixOne / 4}, {Raw(0x000C0000), -FixOne / 4}},
        {Cx(-2, 3), Cx(-5, -12)},
        {Cx(16, 16), {0, Raw(0x80000000)}},  // the doubled product wraps
        {Cx(23, 0), {FixMax, 0}},
    };
    for (const auto& c : squares) {
        CxSqr(c.A, r);
        EXPECT_EQ(r, c.Expected) << c.A.Re << ", " << c.A.Im;
    }

    CxMulI(Cx(1, 2), r);
    EXPECT_EQ(r, Cx(-2, 1));
    // Multiplying by i swaps the parts and negates the old imaginary one. 0x80000000 has no
    // positive counterpart in 32 bits, so its negation wraps to itself.
    CxMulI({FixOne, Raw(0x80000000)}, r);
    EXPECT_EQ(r, (Complex{Raw(0x80000000), FixOne}));
}

TEST(ComplexArithmetic, DivisionByTheSquaredModulus) {
    const struct {
        Complex A;
        Complex B;
        Complex Expected;
    } cases[] = {
        {Cx(1, 2), Cx(3, 4), {Raw(0x001C28F5), Raw(0x00051EB8)}},
        {Cx(1, 0), Cx(0, 1), Cx(0, -1)},
        {Cx(5, 0), Cx(2, 0), {Whole(5) / 2, 0}},
        {Cx(1, 2), Cx(0, 0), {FixMax, FixMax}},
        {Cx(-1, -2), Cx(0, 0), {FixMax, FixMax}},  // a * conj(0) is 0
        {Cx(1, 0), {1678, 0}, {FixMax, FixMax}},   // |b|^2 truncates to 0
        {Cx(-1, 0), {1, 2047}, {FixMin, FixMax}},
    };
    for (const auto& c : cases) {
        Complex r{};
        CxDiv(c.A, c.B, r);
        EXPECT_EQ(r, c.Expected) << c.A.Re << "," << c.A.Im << " / " << c.B.Re << "," << c.B.Im;
    }
}

// Every operation must read its operands before writing any part of the
// result, so an output that is also an operand gives the same result.
TEST(ComplexArithmetic, OutputMayBeAnyOperand) {
    const Complex a = Cx(1, 2);
    const Complex b{Whole(3), Whole(-4) + 12345};

    // This pointer type takes the operands by value, so they are copied before the output is
    // written. An operation changed to take references would no longer match it.
    auto checkBinary = [&](void (*operation)(Complex, Complex, Complex&), const char* name) {
        Complex separate{};
        operation(a, b, separate);
        Complex first = a;
        operation(first, b, first);
        EXPECT_EQ(first, separate) << name << " into its first operand";
        Complex second = b;
        operation(a, second, second);
        EXPECT_EQ(second, separate) << name << " into its second operand";
        // With both operands and the output the same variable, the reference result must come from
        // a with itself, not from a with b.
        Complex both = a;
        Complex expectedBoth{};
        operation(a, a, expectedBoth);
        operation(both, both, both);
        EXPECT_EQ(both, expectedBoth) << name << " into both operands";
    };
    checkBinary(CxAdd, "CxAdd");
    checkBinary(CxSub, "CxSub");
    checkBinary(CxMul, "CxMul");
    checkBinary(CxDiv, "CxDiv");

    auto checkUnary = [&](void (*operation)(Complex, Complex&), const char* name) {
        Complex separate{};
        operation(b, separate);
        Complex same = b;
        operation(same, same);
        EXPECT_EQ(same, separate) << name;
    };
    checkUnary(CxSqr, "CxSqr");
    checkUnary(CxMulI, "CxMulI");

    // Worked by hand, not compared with a separate call: 1+2i less 3-4i is -2+6i, and 1+2i squared
    // is -3+4i.
    Complex r = Cx(3, -4);
    CxSub(Cx(1, 2), r, r);
    EXPECT_EQ(r, Cx(-2, 6));
    r = Cx(1, 2);
    CxMul(r, r, r);
    EXPECT_EQ(r, Cx(-3, 4));
}

}  // namespace
