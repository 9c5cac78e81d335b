// The wide formats and the quadratic programs' steps in every format against
// the plain rules; VerifyFixMath's "deep" check runs the same comparison on
// far more cases. And the rows counted in any format, at 32 bits, against the
// renderer's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/oracle/DeepSteps.h"

namespace {

#ifdef NDEBUG
constexpr std::uint64_t Cases = 20000;
#else
constexpr std::uint64_t Cases = 2000;
#endif

TEST(DeepSteps, AgreeWithThePlainRulesOnSeededCases) {
    const Reference::Disagreement d = Reference::CompareDeepSteps(Reference::SweepSeed, 0, Cases);
    EXPECT_EQ(d.Count, 0u) << "first at case " << d.FirstCase;
}

// The products' saturation edges and the wraps the rules name, at each width.
TEST(DeepSteps, ProductEdges) {
    // The square's largest unsaturated value, then the first that saturates.
    const Fixed64 root64 = Reference::SquareThreshold<Fixed64>();
    EXPECT_LT(FixSqr(root64), Fix64Max);
    EXPECT_EQ(FixSqr(WrapAdd(root64, Fixed64{1})), Fix64Max);
    const Fixed128 root128 = Reference::SquareThreshold<Fixed128>();
    EXPECT_LT(FixSqr(root128), Fix128Max);
    EXPECT_EQ(FixSqr(WrapAdd(root128, Fixed128{0, 1})), Fix128Max);
    // 16 * -32 = -512: below the range, the minimum; -1 raw times 1 raw floors to -1 raw.
    EXPECT_EQ(FixMul(Widened64(16 << 22), Widened64(-32 << 22)), Fix64Min);
    EXPECT_EQ(FixMul(Widened128(16 << 22), Widened128(-32 << 22)), Fix128Min);
    EXPECT_EQ(FixMul(Fixed64{-1}, Fixed64{1}), Fixed64{-1});
    EXPECT_EQ(FixMul(Fixed128{-1, UINT64_MAX}, Fixed128{0, 1}), (Fixed128{-1, UINT64_MAX}));
    // 511 + 1 wraps to -512.
    EXPECT_EQ(WrapAdd(Widened128(511 << 22), Widened128(1 << 22)), Widened128(static_cast<Fixed>(0x80000000u)));
}

// The generic rows at 32 bits are the renderer's, pixel for pixel, in the
// programs' own windows and a zoomed one at the edge of the set.
TEST(DeepSteps, RowsAt32BitsAreTheRenderersRows) {
    const auto check = [&]<class P>(std::type_identity<P>) {
        for (const auto& [topLeft, bottomRight] : {std::pair{P::Def.TopLeft, P::Def.BottomRight},
                                                   std::pair{Complex{-0x00300000, 0x00040000}, Complex{-0x002C0000, 0x00020000}}}) {
            FractalDef def = P::Def;
            def.TopLeft = topLeft;
            def.BottomRight = bottomRight;
            def.StepCap = 300;
            const DeepDef<Fixed> deep = DeepDefOf<Fixed>(def, {topLeft.Re, topLeft.Im}, {bottomRight.Re, bottomRight.Im});
            const Raster raster{97, 61};
            for (int row = 0; row < raster.Height; ++row) {
                std::vector<std::uint8_t> expected(raster.Width), counted(raster.Width);
                CountRow<P>(def, raster, row, expected);
                CountDeepRow<P>(deep, raster, row, counted);
                ASSERT_EQ(counted, expected) << P::Name << ", row " << row;
            }
        }
    };
    check(std::type_identity<Zsqr>{});
    check(std::type_identity<Zsqrim>{});
    check(std::type_identity<Izsqr>{});
}

}  // namespace
