#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "fixmath/FixSqrt.h"
#include "fixmath/detail/IntegerSqrt.h"
#include "tests/support/FixedValues.h"

namespace {

// The smallest e with e^2 >= m * 2^22: the ceiling of the exact root.
std::int64_t CeilingRoot(std::int64_t m) {
    const std::int64_t target = m << 22;
    auto e = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(target)));
    while (e * e < target) ++e;
    while (e > 0 && (e - 1) * (e - 1) >= target) --e;
    return e;
}

TEST(FixSqrt, GivesTheStatedRoots) {
    const struct {
        Fixed X;
        Fixed Expected;
    } cases[] = {
        {0, 0},
        {Whole(4), Whole(2)},
        {FixOne, FixOne},
        {Raw(0x00100000), Raw(0x00200000)},
        {Whole(144), Whole(12)},
        {Whole(256), Whole(16)},
        {Whole(2), Raw(0x005A8279)},  // exact root 5931641.60: the floor
        {Whole(3), Raw(0x006ED9EB)},  // exact root 7264747.63: the floor
        {FixMax, Raw(0x05A82799)},
        {FixMin, Raw(0x05A82799)},
        {-FixOne, FixOne},
        {-2, 3072},
        {1, 2048},
        {2, 3072},     // first exact match met, not the nearest (2896.3)
        {3, 3584},
        {7, 5632},     // the farthest above the root
        {1000, 64768}, // exact root 64763.4
        {Raw(0x80000000), 1},  // its magnitude compares below every square
    };
    for (const auto& c : cases) EXPECT_EQ(FixSqrt(c.X), c.Expected) << c.X;
}

// Every magnitude that has a raw value whose truncated square equals it gets
// such a value; every other gets the floor or ceiling of the exact root. From
// 0.25 up that is within one raw unit, and below it never under the root.
TEST(FixSqrt, StopsAtAnExactMatchOrLandsNextToTheRoot) {
    auto check = [](std::int64_t m) {
        const std::int64_t root = FixSqrt(static_cast<Fixed>(m));
        ASSERT_EQ(FixSqrt(static_cast<Fixed>(-m)), root) << m;
        const std::int64_t target = m << 22;
        const std::int64_t ceiling = CeilingRoot(m);
        if (((ceiling * ceiling) >> 22) == m) {
            ASSERT_EQ((root * root) >> 22, m) << m;
        } else {
            ASSERT_TRUE(root == ceiling || root == ceiling - 1) << m << " gave " << root;
        }
        if (m >= (1 << 20)) {
            ASSERT_LE((root - 1) * (root - 1), target) << m;
            ASSERT_GE((root + 1) * (root + 1), target) << m;
        } else {
            ASSERT_GE(root * root, target) << m;
        }
    };
    for (std::int64_t m = 1; m < (1 << 17); ++m) check(m);
    for (std::int64_t m = 1 << 17; m <= FixMax; m += 10733) check(m);
    check(FixMax);
}

// The integer root FixSqrt is built on, over its whole domain [1, 2^62):
// beside every square, where an estimate off by one shows, and at seeded
// values of every length.
TEST(IntegerSqrt, IsTheFloorOfTheRoot) {
    auto check = [](std::uint64_t n) {
        const std::uint64_t root = IntegerSqrt(n);
        ASSERT_LE(root * root, n) << n;
        ASSERT_GT((root + 1) * (root + 1), n) << n;
    };
    for (std::uint64_t r = 1; r < (std::uint64_t{1} << 31); r += 1 + (r >> 10)) {
        for (const std::uint64_t n : {r * r - 1, r * r, r * r + 2 * r}) {
            if (n != 0) check(n);
        }
    }
    check((std::uint64_t{1} << 62) - 1);
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 4'000'000; ++i) {
        const std::uint64_t n = random() >> (2 + i % 62);
        if (n != 0) check(n);
    }
}

}  // namespace
