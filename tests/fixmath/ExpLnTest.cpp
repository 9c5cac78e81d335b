#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fixmath/FixExpLn.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/detail/NegLnEstimate.h"
#include "tests/support/FixedValues.h"

namespace {

using ExpLn = FixMathStarted;

TEST_F(ExpLn, ExpGivesTheStatedValues) {
    const RealCase cases[] = {
        {0, FixOne},
        {FixOne, Raw(0x00ADF854)},  // the table entry, with a zero fraction
        {FixOne / 2, Raw(0x006984A6)},
        {-FixOne / 2, Raw(0x0026D165)},
        {-FixOne, Raw(0x00178B55)},  // e^-2 * e^1, one below the table's e^-1
        {1, Raw(0x00400001)},
        {-1, Raw(0x003FFFFE)},  // e^-1 * e^(1 - 2^-22)
        {Whole(2), Raw(0x01D8E64C)},
        {Whole(6), Raw(0x64DB715B)},
        {Raw(0x018F40B5), Raw(0x7FFFFE22)},  // the last value below saturation
        {Raw(0x018F40B6), FixMax},
        {Whole(7), FixMax},
        {FixMax, FixMax},
        {Whole(-14), 2},
        {Whole(-14) - FixOne / 2, 1},
        {Whole(-15) + 1, 1},
        {Whole(-15), 0},  // the table's powers of 1/e are 0 from here on
        {Whole(-20) + 4194, 0},
        {Whole(-20), 0},
        {Raw(0x80000000), 0},  // unsigned magnitude: beyond the table, not a negative index
    };
    for (const auto& c : cases) EXPECT_EQ(FixExp(c.X), c.Expected) << std::hex << c.X;
}

TEST_F(ExpLn, LnGivesTheStatedValues) {
    const RealCase cases[] = {
        {0, FixMin},
        {-FixOne, FixMin},
        {Raw(0x80000000), FixMin},
        {FixOne, 0},
        {Raw(0x00400001), 0},
        // The table's powers of e reduce to y just below 1/e, where the series
        // sum passes 2^32: a 32-bit sum would give one more whole unit.
        {Raw(0x00ADF854), Whole(1)},
        {Raw(0x01D8E64C), Whole(2)},
        {Raw(0x05057970), Whole(3)},
        {Raw(0x0DA64817), Whole(4)},
        {Raw(0x64DB715B), Whole(6)},
        {Whole(2), Raw(0x002C5C86)},
        {FixOne / 2, Raw(0xFFD3A37B)},
        {Whole(10), Raw(0x00935D8C)},
        {FixMax, Raw(0x018F40B5)},  // above the last power: divided by e first
        {Raw(0x00178B56), Raw(0xFFBFFFFF)},  // the table's e^-1: reduced by e^1
        {Raw(0x00178B57), Raw(0xFFC00003)},  // just above it: the series alone
        {1, Raw(0xFC13634E)},  // nine truncating multiplications by e
        {2, Raw(0xFC53634E)},
    };
    for (const auto& c : cases) EXPECT_EQ(FixLn(c.X), c.Expected) << std::hex << c.X;
}

// FixLn undoes FixExp to within 4 raw units from -1 up. Below -1 FixExp's
// results are too coarse for that, and the distance grows to about 300 raw
// units at -5.
TEST_F(ExpLn, LnOfExpGivesTheArgumentBack) {
    auto worstDistance = [](std::int64_t from, std::int64_t to, std::int64_t stride) {
        std::int64_t worst = 0;
        for (std::int64_t x = from; x <= to; x += stride) {
            const std::int64_t back = FixLn(FixExp(static_cast<Fixed>(x)));
            worst = std::max(worst, back > x ? back - x : x - back);
        }
        return worst;
    };
    EXPECT_LE(worstDistance(Whole(-1), Whole(6), 97), 4);  // 4 is reached at -1.0 itself
    EXPECT_LT(worstDistance(Whole(-5), Whole(-1), 211), 400);
}

// FixLn takes its result from the integer estimate of -ln y wherever the
// estimate, widened by its stated error, decides it: the error must hold for
// every y the estimate is asked for.
TEST(NegLnEstimate, IsWithinItsErrorForEveryArgument) {
    long double worst = 0;
    for (std::uint32_t y = NegLnEstimateFirst; y <= (1u << 22); ++y) {
        const long double exact = -std::log(static_cast<long double>(y) / (1u << 22)) * 0x1p40L;
        worst = std::max(worst, std::fabs(static_cast<long double>(NegLnEstimate(y)) - exact));
    }
    EXPECT_LT(worst, static_cast<long double>(NegLnEstimateError));
}

}  // namespace
