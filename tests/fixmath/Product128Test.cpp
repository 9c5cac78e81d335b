/*
 * Checks 128-bit helpers built on pairs of 64-bit halves, with the high half written first. The
 * portable multiplication is held to known products, to the wrapping 64-bit product for its low
 * half, and to the native form where the compiler has one. The shift, subtraction and division
 * tests concentrate on carries and borrows that cross from one half to the other.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "fixmath/Product128.h"
#include "tests/oracle/FunctionPairs.h"

namespace {

constexpr std::uint64_t Max = ~std::uint64_t{0};

TEST(Product128, KnownProducts) {
    // Max * Max is 2^128 - 2^65 + 1, which gives the halves Max - 1 and 1. 0xFFFFFFFF *
    // 0x100000001 is 2^64 - 1, the largest product that leaves the high half at 0.
    const struct {
        std::uint64_t A, B;
        UInt128 Product;
    } cases[] = {
        {0, Max, {0, 0}},
        {1, Max, {0, Max}},
        {Max, Max, {Max - 1, 1}},
        {std::uint64_t{1} << 63, 2, {1, 0}},
        {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},
        {0xFFFFFFFFu, 0x100000001u, {0, Max}},
        {Max, 0xFFFFFFFFu, {0xFFFFFFFEu, 0xFFFFFFFF00000001u}},
        {0x8000000080000000u, 0x8000000080000000u, {0x4000000080000000u, 0x4000000000000000u}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PortableProduct128(c.A, c.B), c.Product) << std::hex << c.A << " * " << c.B;
        EXPECT_EQ(Product128(c.A, c.B), c.Product) << std::hex << c.A << " * " << c.B;
    }
}

// Both forms on every pair of edges (where the carries between the halves
// matter) and on a seeded stream; on compilers without a native form the
// low half is still checked against the wrapping 64-bit product.
TEST(Product128, PortableFormAgreesWithTheNativeOne) {
    constexpr std::uint64_t edges[] = {0, 1, 2, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x100000000u, 0x100000001u,
                                       0x7FFFFFFFFFFFFFFFu, 0x8000000000000000u, Max - 1, Max, 0xFFFFFFFF00000000u};
    const auto check = [](std::uint64_t a, std::uint64_t b) {
        const UInt128 portable = PortableProduct128(a, b);
        // Unsigned multiplication wraps modulo 2^64, so a * b is exactly the low half and needs no
        // wider type.
        EXPECT_EQ(portable.Low, a * b) << std::hex << a << " * " << b;
#if FIXMATH_NATIVE_PRODUCT128
        EXPECT_EQ(portable, NativeProduct128(a, b)) << std::hex << a << " * " << b;
#endif
    };
    for (const std::uint64_t a : edges) {
        for (const std::uint64_t b : edges) check(a, b);
    }
    // The indices 2c and 2c + 1 never repeat, so each operand has its own place in the stream, and
    // a failure can be reproduced.
    for (std::uint64_t c = 0; c < 100'000; ++c) check(Reference::SplitMix(2 * c), Reference::SplitMix(2 * c + 1));
}

TEST(Product128, ShiftsSubtractsAndDividesRoundingUp) {
    // Counts of 0 and 64 are boundaries of their own, because C++ leaves a shift of a 64-bit value
    // by 64 undefined.
    EXPECT_EQ(ShiftLeft128({0, 1}, 0), (UInt128{0, 1}));
    EXPECT_EQ(ShiftLeft128({0, 1}, 64), (UInt128{1, 0}));
    EXPECT_EQ(ShiftLeft128({0, 1}, 127), (UInt128{std::uint64_t{1} << 63, 0}));
    EXPECT_EQ(ShiftLeft128({1, 0x8000000000000001u}, 1), (UInt128{3, 2}));
    EXPECT_EQ(Subtract128({1, 0}, {0, 1}), (UInt128{0, Max}));
    EXPECT_EQ(Subtract128({0, 0}, {0, 1}), (UInt128{Max, Max}));
    // 2^64 / 3 leaves a remainder, so the quotient ending in 5 is raised to one ending in 6. The
    // next two divisions are exact and must not be raised, and 1 / 7 becomes 1.
    EXPECT_EQ(DivideRoundingUp128({1, 0}, 3), (UInt128{0, 0x5555555555555556u}));
    EXPECT_EQ(DivideRoundingUp128({3, 0}, 3), (UInt128{1, 0}));
    EXPECT_EQ(DivideRoundingUp128({Max, Max}, 0xFFFFFFFFu), (UInt128{0x100000001u, 0x0000000100000001u}));
    EXPECT_EQ(DivideRoundingUp128({0, 0}, 7), (UInt128{0, 0}));
    EXPECT_EQ(DivideRoundingUp128({0, 1}, 7), (UInt128{0, 1}));
}

}  // namespace
