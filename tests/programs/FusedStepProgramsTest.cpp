// The programs that give their escape test and map step as one StepIfInside
// are drawn with it, two pixels at a time; both must give exactly what the
// escape test and MapStep give one step and one pixel at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "programs/AllPrograms.h"
#include "tests/oracle/FusedSteps.h"
#include "tests/support/FixedValues.h"
#include "tests/support/PlainDrawing.h"
#include "tests/support/ProgramPictures.h"

namespace {

class FusedStep : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FixMathInit();
        CxMathInit();
    }
};

template <class Action>
void ForEachFusedProgram(Action&& action) {
    int programs = 0;
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
        if constexpr (FusedStepProgram<P>) {
            SCOPED_TRACE(P::Name);
            ++programs;
            action(std::type_identity<P>{});
        }
    });
    ASSERT_GT(programs, 0);
}

// Parts at the edges of the arithmetic: zero and one raw unit, the square's
// saturation threshold (94906265^2 < 2^53 <= 94906266^2), 2^26 on either
// side, the most negative raw value and the saturation bounds, and the two
// parts whose product with FixOne lies on either side of the product's lower
// saturation bound (-2^31 + 2^10 is the lowest floored product kept).
const Fixed EdgeParts[] = {
    0,         1,          -1,        FixOne,     -FixOne,   2 * FixOne, -2 * FixOne,  94906265,  94906266,
    -94906265, -94906266,  1 << 26,   -(1 << 26), (1 << 26) - 1, 1 - (1 << 26), 1 << 27,   FixMax,     FixMin,       Raw(0x80000000), 16 * FixOne,
    Raw(0x80000400), Raw(0x800003FF),
};

const Fixed Limits[] = {0x01000000, 0, -1, FixMax, Raw(0x80000000)};

TEST_F(FusedStep, IsTheEscapeTestThenTheMapStep) {
    ForEachFusedProgram([]<class P>(std::type_identity<P>) {
        std::mt19937 random{20261222};
        std::vector<Fixed> parts(std::begin(EdgeParts), std::end(EdgeParts));
        for (int i = 0; i < 40; ++i) parts.push_back(static_cast<Fixed>(random()));
        for (int i = 0; i < 40; ++i) parts.push_back(static_cast<Fixed>(random() % (8u * FixOne)) - 4 * FixOne);
        int mismatches = 0;
        for (const Fixed limit : Limits) {
            FractalDef def = P::Def;
            def.EscapeLimit = limit;
            for (int i = 0; i < 200000 && mismatches < 5; ++i) {
                const auto pick = [&] { return parts[random() % parts.size()]; };
                PixelState state{};
                state.Z = {pick(), pick()};
                state.C = {pick(), pick()};
                const Complex before = state.Z;
                const bool inside = EscapeTestOf<P>(state, def);
                if (inside) P::MapStep(state, def);

                Complex z = before;
                const bool stepped = P::StepIfInside(z, state.C, def);
                if (stepped != inside || z != state.Z) {
                    ++mismatches;
                    ADD_FAILURE() << "z " << before.Re << ", " << before.Im << " c " << state.C.Re << ", " << state.C.Im
                                  << " limit " << limit << ": inside " << inside << " against " << stepped;
                }
                // The renderers' pair loop keeps the wide iterate from step
                // to step, so it must stay sign-extended parts.
                if constexpr (DeclaresStepIfInsideWide<P>) {
                    WideComplex wide{before.Re, before.Im};
                    P::StepIfInsideWide(wide, {state.C.Re, state.C.Im}, def);
                    if (wide.Re != static_cast<Fixed>(wide.Re) || wide.Im != static_cast<Fixed>(wide.Im)) {
                        ++mismatches;
                        ADD_FAILURE() << "z " << before.Re << ", " << before.Im << " c " << state.C.Re << ", "
                                      << state.C.Im << ": wide parts " << wide.Re << ", " << wide.Im;
                    }
                }
            }
        }
    });
}

// The first million cases of make verify's sweep: StepIfInsideWide and
// StepIfInside against the plain form, and StepIfInsideSmall against
// StepIfInsideWide within its bounds.
TEST_F(FusedStep, AgreeOnTheSweepsFirstCases) {
    const Reference::Disagreement d = Reference::CompareFusedSteps(Reference::SweepSeed, 0, 1'000'000);
    EXPECT_EQ(d.Count, 0u) << "first at case " << d.FirstCase;
}

TEST_F(FusedStep, EveryPictureIsThePlainOne) {
    ForEachFusedProgram([]<class P>(std::type_identity<P>) {
        const Picture plain = DrawnPlainly<P>(P::Def);
        EXPECT_TRUE(CachedPicture<P>() == plain) << "the program's own sequence";
        HeadlessReset();
        SetVideoMode(GraphicsMode);
        RenderRows<P>(P::Def, 0, ScreenHeight);
        EXPECT_TRUE(HeadlessVisibleScreen() == plain) << "RenderRows";
    });
}

FractalDef Window(Complex topLeft, Complex bottomRight, Fixed limit, Complex start) {
    return FractalDef{topLeft, bottomRight, {}, limit, start};
}

// Windows where the parts saturate and wrap, steps that wrap, a bound no
// iterate passes and one every iterate passes until the step cap.
const FractalDef OtherWindows[] = {
    Window({-400 * FixOne, 400 * FixOne}, {400 * FixOne, -400 * FixOne}, 0x01000000, {0, 0}),
    Window({Raw(0x7FF00000), Raw(0x80100000)}, {Raw(0x80100000), Raw(0x7FF00000)}, 0x01000000, {0, 0}),
    Window({0x40000000, 0x40000000}, {Raw(0xC0000000), Raw(0xC0000000)}, FixMax, {FixMax, FixMin}),
    Window({-FixOne, FixOne}, {FixOne, -FixOne}, -1, {0, 0}),
    Window({-FixOne / 8, FixOne / 8}, {FixOne / 8, -FixOne / 8}, FixMax, {FixOne / 4, 0}),
    Window({-20 * FixOne, 3 * FixOne}, {20 * FixOne, -3 * FixOne}, 20 * FixOne, {Raw(0x80000000), 17 * FixOne}),
    // Small constants under a bound no iterate passes before it saturates.
    Window({-7 * FixOne / 2, FixOne / 2}, {-5 * FixOne / 2, -FixOne / 2}, FixMax, {0, 0}),
};

TEST_F(FusedStep, OtherWindowsAreThePlainOnes) {
    ForEachFusedProgram([]<class P>(std::type_identity<P>) {
        for (const FractalDef& def : OtherWindows) {
            SCOPED_TRACE(::testing::Message() << "window from " << def.TopLeft.Re << ", " << def.TopLeft.Im << " limit "
                                              << def.EscapeLimit);
            const Picture plain = DrawnPlainly<P>(def);
            HeadlessReset();
            SetVideoMode(GraphicsMode);
            RenderRows<P>(def, 0, ScreenHeight);
            EXPECT_TRUE(HeadlessVisibleScreen() == plain) << "RenderRows";
            HeadlessReset();
            SetVideoMode(GraphicsMode);
            RenderPlane<P>(def);
            EXPECT_TRUE(HeadlessVisibleScreen() == plain) << "RenderPlane";
        }
    });
}

// Counts above 255 fold onto 1..255; 0 and the counts up to 255 are their
// own colours.
TEST_F(FusedStep, CountsFoldOntoTheColours) {
    const std::pair<int, int> folds[] = {{0, 0}, {1, 1}, {65, 65}, {255, 255}, {256, 1}, {300, 45}, {510, 255}, {511, 1}, {65535, 255}};
    for (const auto& [count, colour] : folds) EXPECT_EQ(ColourOfCount(count), colour) << count;
}

// Views at other step caps and sizes: each row the renderer counts, in
// pieces, lanes and pairs, is the plain one. The widths are no multiples of
// 8 (the lanes' batches) and some are one pixel over a piece of a row.
struct CapAndSize {
    FractalDef Def;
    Raster Size;
    int RowStride;  // the rows compared: every RowStride-th and the last
};

FractalDef WithCap(FractalDef def, int cap) {
    def.StepCap = cap;
    return def;
}

TEST_F(FusedStep, OtherCapsAndSizesAreThePlainOnes) {
    ForEachFusedProgram([]<class P>(std::type_identity<P>) {
        // Where z <- z^2 - c has its neck, deep for the quadratic maps.
        const FractalDef neck = Window({3 * FixOne / 4 - FixOne / 64, FixOne / 64}, {3 * FixOne / 4 + FixOne / 64, -FixOne / 64},
                                       P::Def.EscapeLimit, P::Def.Start);
        const CapAndSize cases[] = {
            {P::Def, {2, 2}, 1},
            {WithCap(P::Def, 2), {321, 201}, 5},
            {WithCap(P::Def, 300), {321, 201}, 7},
            {WithCap(P::Def, 4096), {641, 3}, 1},
            {WithCap(neck, 700), {97, 61}, 1},
            {P::Def, {1920, 1080}, 97},
            {WithCap(OtherWindows[5], 1000), {325, 9}, 1},
        };
        for (const CapAndSize& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.Size.Width << "x" << c.Size.Height << " cap " << c.Def.StepCap
                                              << " from " << c.Def.TopLeft.Re << ", " << c.Def.TopLeft.Im);
            std::vector<std::uint8_t> colours(static_cast<std::size_t>(c.Size.Width));
            const auto compare = [&](int row) {
                CountRow<P>(c.Def, c.Size, row, colours);
                EXPECT_EQ(colours, PlainRow<P>(c.Def, c.Size, row)) << "row " << row;
            };
            for (int row = 0; row < c.Size.Height; row += c.RowStride) compare(row);
            if ((c.Size.Height - 1) % c.RowStride != 0) compare(c.Size.Height - 1);
        }
    });
}

// The programs whose map steps run in the lane sets of lanemath/ are drawn
// in the chosen set (the tests above); each set the processor runs must
// count every row as the plain drawing does, at any size and cap.
template <class P>
constexpr bool LaneStepProgramIfAny() {
#if FIXFRACTALS_LANES
    return LaneStepProgram<P>;
#else
    return false;
#endif
}

template <FusedStepProgram P>
std::vector<std::uint8_t> RowInSet(const FractalDef& def, Raster size, int row, LaneSet set) {
    std::vector<std::uint8_t> colours(static_cast<std::size_t>(size.Width));
    PixelState state = RowStart(def, size, row);
    for (int first = 0; first < size.Width; first += RowPiecePixels) {
        state.Col = static_cast<std::int16_t>(first);
        state.Point = PlanePoint(def, first, row, size);
        const auto pixels = static_cast<std::size_t>(std::min(RowPiecePixels, size.Width - first));
        EXPECT_TRUE(CountMapRowInLanes<P>(state, def, std::span(colours).subspan(static_cast<std::size_t>(first), pixels), set));
    }
    return colours;
}

TEST_F(FusedStep, MapLanesOfEverySetAreThePlainOnes) {
    int programs = 0;
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
        if constexpr (FusedStepProgram<P> && MapLaneProgram<P>) {
            ++programs;
            for (const LaneSet set : {LaneSet::Avx512, LaneSet::Avx2}) {
                if (!ProcessorRuns(set)) {
                    std::printf("(%s lanes left out: this processor has none)\n", LaneSetName(set));
                    continue;
                }
                SCOPED_TRACE(::testing::Message() << P::Name << " in " << LaneSetName(set));
                // The quadratic maps count in four lanes with AVX2 (the tests below).
                if (set == LaneSet::Avx2 && LaneStepProgramIfAny<P>()) {
                    std::vector<std::uint8_t> colours(ScreenWidth);
                    EXPECT_FALSE(CountMapRowInLanes<P>(RowStart(P::Def, ScreenRaster, 0), P::Def, colours, set));
                    continue;
                }
                std::vector<CapAndSize> cases{{P::Def, ScreenRaster, 1}, {WithCap(P::Def, 2), {321, 201}, 5},
                                              {WithCap(P::Def, 700), {97, 61}, 1}, {WithCap(P::Def, 4096), {641, 3}, 1}};
                for (const FractalDef& def : OtherWindows) cases.push_back({def, ScreenRaster, 1});
                for (const CapAndSize& c : cases) {
                    for (int row = 0; row < c.Size.Height; row += c.RowStride) {
                        ASSERT_EQ(RowInSet<P>(c.Def, c.Size, row, set), PlainRow<P>(c.Def, c.Size, row))
                            << c.Size.Width << "x" << c.Size.Height << " cap " << c.Def.StepCap << " from "
                            << c.Def.TopLeft.Re << ", " << c.Def.TopLeft.Im << " row " << row;
                    }
                }
            }
            std::vector<std::uint8_t> colours(ScreenWidth);
            EXPECT_FALSE(CountMapRowInLanes<P>(RowStart(P::Def, ScreenRaster, 0), P::Def, colours, LaneSet::None));
        }
    });
    EXPECT_GT(programs, 0);
}

// The programs with lanes are drawn with them where the processor has them
// (the tests above, on such a processor), and with the pair loop elsewhere:
// the pair loop must count their rows as the plain drawing does too.
template <FusedStepProgram P>
Picture CountedInPairs(const FractalDef& def) {
    Picture picture{};
    PixelState state{};
    state.StepX = ColumnStep(def);
    state.StepY = RowStep(def);
    for (int row = 0; row < ScreenHeight; ++row) {
        state.Row = static_cast<std::int16_t>(row);
        state.Point = PlanePoint(def, 0, row);
        RowColours colours;
        CountRowInPairs<P>(state, def, colours);
        std::copy(colours.begin(), colours.end(), picture.begin() + row * ScreenWidth);
    }
    return picture;
}

TEST_F(FusedStep, ProgramsWithLanesAreThePlainOnesInPairsToo) {
    int programs = 0;
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
        if constexpr (FusedStepProgram<P> && (MapLaneProgram<P> || LaneStepProgramIfAny<P>())) {
            SCOPED_TRACE(P::Name);
            ++programs;
            EXPECT_TRUE(CountedInPairs<P>(P::Def) == CachedPicture<P>()) << "the program's own window";
            for (const FractalDef& def : OtherWindows) {
                EXPECT_TRUE(CountedInPairs<P>(def) == DrawnPlainly<P>(def))
                    << "window from " << def.TopLeft.Re << ", " << def.TopLeft.Im << " limit " << def.EscapeLimit;
            }
        }
    });
    EXPECT_GT(programs, 0);
}

}  // namespace
