/*
 * Checks how a picture is laid out and how a keystroke cuts it short. The first tests derive the
 * column and row steps from a window, then draw with a probe program whose escape test stores each
 * pixel's point and visit number in static arrays, which are compared with directly computed
 * points. InBounds is tried on both sides of its limits. The last tests run a real program with a
 * keystroke placed at a chosen key check, and compare the screen with one uninterrupted picture
 * drawn once for the suite.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "programs/zsqr.h"
#include "tests/support/HeadlessRun.h"
#include "render/RenderPlane.h"
#include "tests/support/FixedValues.h"

namespace {

// Records the point and the order of every pixel the renderer visits, and
// colours each pixel 1 (the escape test fails after one step).
struct PointProbe {
    static constexpr const char* Name = "probe";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{};
    // Static because the hooks have no object to store into. The values outlive a drawing, so a
    // test that looks at the visit order must set Visits back to 0 first.
    static inline std::array<Complex, ScreenBytes> Points{};
    static inline std::array<int, ScreenBytes> VisitOrder{};
    static inline int Visits = 0;

    static void MapStep(PixelState&, const FractalDef&) {}
    static bool EscapeTest(const PixelState& state, const FractalDef&) {
        // The test runs again after the step with Count at 1; recording only at 0 gives one entry
        // per pixel.
        if (state.Count == 0) {
            const auto index = static_cast<std::size_t>(state.Row * ScreenWidth + state.Col);
            Points[index] = state.Point;
            VisitOrder[index] = Visits++;
        }
        return state.Count == 0;
    }
};

FractalDef Window(Complex topLeft, Complex bottomRight) { return FractalDef{topLeft, bottomRight, {}, 0, {}}; }

// TopLeft + n * step, reduced to 32 bits.
Fixed WrappedPoint(Fixed origin, int n, Fixed step) {
    // The sum is formed in 64 bits because signed 32-bit overflow is undefined. Going through
    // uint32_t then drops the high bits: 0x7FFFFFFF plus one step of 1 becomes 0x80000000, the
    // most negative value.
    return static_cast<Fixed>(static_cast<std::uint32_t>(static_cast<std::int64_t>(origin) + std::int64_t{n} * step));
}

TEST(RenderPlane, StepsTruncateTowardZero) {
    const FractalDef square = Window({Raw(0xFF800000), Raw(0x00800000)}, {Raw(0x00800000), Raw(0xFF800000)});
    // 320 columns have 319 gaps between them: 16777216 / 319 is 52593.2.
    EXPECT_EQ(ColumnStep(square), 52593);
    EXPECT_EQ(RowStep(square), -84307);  // -16777216 / 199, not -84308
    // This window is 16777215 raw units wide, one less than the square, and truncates to the same
    // step.
    const FractalDef offCentre = Window({-14889779, 8388608}, {1887436, -8388608});
    EXPECT_EQ(ColumnStep(offCentre), 52593);
}

TEST(RenderPlane, VisitsEveryPixelInRowOrderAtItsExactPoint) {
    // The corners of the second window lie on either side of the 32-bit wrap on both axes.
    const struct {
        const char* Name;
        FractalDef Def;
    } windows[] = {
        {"square", Window({Raw(0xFF800000), Raw(0x00800000)}, {Raw(0x00800000), Raw(0xFF800000)})},
        {"wrapping", Window({Raw(0x7F000000), Raw(0x80400000)}, {Raw(0x81000000), Raw(0x7FC00000)})},
    };
    for (const auto& window : windows) {
        HeadlessReset();
        SetVideoMode(GraphicsMode);
        PointProbe::Visits = 0;
        RenderPlane<PointProbe>(window.Def);
        EXPECT_EQ(PointProbe::Visits, ScreenBytes) << window.Name;
        const Fixed stepX = ColumnStep(window.Def);
        const Fixed stepY = RowStep(window.Def);
        for (int row = 0; row < ScreenHeight; ++row) {
            for (int col = 0; col < ScreenWidth; ++col) {
                const auto index = static_cast<std::size_t>(row * ScreenWidth + col);
                // The visit number equals the index only if rows go top to bottom and columns left
                // to right.
                ASSERT_EQ(PointProbe::VisitOrder[index], static_cast<int>(index)) << window.Name;
                // The expected point is a product rather than a running sum, so an error building
                // up across the picture would show.
                ASSERT_EQ(PointProbe::Points[index], (Complex{WrappedPoint(window.Def.TopLeft.Re, col, stepX),
                                                              WrappedPoint(window.Def.TopLeft.Im, row, stepY)}))
                    << window.Name << " (" << col << ", " << row << ")";
            }
        }
        for (const auto byte : HeadlessVisibleScreen()) ASSERT_EQ(byte, 1) << window.Name;
    }
}

TEST(RenderPlane, LastColumnAndRowFallShortOfTheCorner) {
    HeadlessReset();
    SetVideoMode(GraphicsMode);
    RenderPlane<PointProbe>(Window({Raw(0xFF800000), Raw(0x00800000)}, {Raw(0x00800000), Raw(0xFF800000)}));
    const Complex last = PointProbe::Points[ScreenBytes - 1];
    // 319 steps of 52593 cover 16777167 of the 16777216 raw units, which leaves the last column 49
    // (0x31) short. Downwards, 199 steps of 84307 leave 123 (0x7B).
    EXPECT_EQ(last.Re, Raw(0x007FFFCF));
    EXPECT_EQ(last.Im, Raw(0xFF80007B));
}

TEST(InBounds, LimitIsInsideAndTheSumWraps) {
    // A limit of 4 stored as 0x01000000 puts FixOne at 0x400000, or 2^22. Hence 2048 squared
    // scales down to exactly one raw unit and 2047 squared to less than one. The last two cases
    // show that the count alone can end a pixel, even at the origin.
    const FractalDef limitFour{{}, {}, {}, 0x01000000, {}};
    const struct {
        Complex Z;
        std::uint8_t Count;
        bool Inside;
    } cases[] = {
        {{2 * FixOne, 0}, 0, true},        // |z|^2 equal to the limit
        {{2 * FixOne, 2048}, 0, false},    // one raw unit above
        {{2047, 2 * FixOne}, 0, true},     // the small square floors to 0
        {{16 * FixOne, 16 * FixOne}, 0, true},  // 256 + 256 wraps to -512
        {{FixMax, 0}, 0, false},
        {{0, 0}, 64, true},
        {{0, 0}, 65, false},
    };
    for (const auto& c : cases) {
        PixelState state{};
        state.Z = c.Z;
        state.Count = c.Count;
        EXPECT_EQ(InBounds(state, limitFour), c.Inside) << c.Z.Re << ", " << c.Z.Im << " after " << int{c.Count};
    }
}

class ProgramSequence : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Whole = DrawWholePicture<Zsqr>(); }
    static inline Picture Whole{};
};

TEST_F(ProgramSequence, KeystrokeWaitingBeforeTheDrawingStopsItAfterOnePixel) {
    HeadlessReset();
    HeadlessPressKey();
    EXPECT_EQ(RunProgram<Zsqr>(), 0);
    const Picture screen = HeadlessVisibleScreen();
    EXPECT_EQ(screen[0], Whole[0]);
    // If this pixel were 0 in the whole picture, a drawn one could not be told from a blank one.
    EXPECT_NE(screen[0], 0);
    for (std::size_t i = 1; i < screen.size(); ++i) ASSERT_EQ(screen[i], 0) << i;
    const auto counts = HeadlessCountsSoFar();
    // Stopping the drawing does not skip the palette cycling, which rotates once before it notices
    // the waiting key. The single key read shows that the drawing left the keystroke in the
    // buffer.
    EXPECT_EQ(counts.Retraces, 1u);
    EXPECT_EQ(counts.KeyReads, 1u);
    EXPECT_EQ(HeadlessKeysWaiting(), 0);
    EXPECT_EQ(HeadlessMode(), TextMode);
}

// Each row makes 320 key checks, one after each pixel, and one more after the
// row; a keystroke at check n leaves exactly the pixels drawn before it.
TEST_F(ProgramSequence, KeystrokeAtTheNthCheckLeavesWhatWasDrawnBeforeIt) {
    // Checks 320 and 321 leave the same picture because the second is the one after the row. Five
    // full rows use 1605 checks, so check 1622 leaves 1617 pixels, and check 64199 follows the
    // very last pixel.
    const struct {
        std::uint64_t Check;
        std::size_t PixelsDrawn;
    } cases[] = {
        {1, 1}, {319, 319}, {320, 320}, {321, 320}, {322, 321}, {5 * 321 + 17, 5 * 320 + 17}, {200 * 321 - 1, 64000},
    };
    for (const auto& c : cases) {
        HeadlessReset();
        HeadlessPressKeyAtCheck(c.Check);
        EXPECT_EQ(RunProgram<Zsqr>(), 0);
        const Picture screen = HeadlessVisibleScreen();
        for (std::size_t i = 0; i < screen.size(); ++i) {
            // Testing both sides of the boundary catches a pixel drawn too many as well as one
            // missing.
            ASSERT_EQ(screen[i], i < c.PixelsDrawn ? Whole[i] : 0) << "key at check " << c.Check << ", pixel " << i;
        }
        const auto counts = HeadlessCountsSoFar();
        EXPECT_EQ(counts.KeyChecks, c.Check + 1) << "one more check after the single rotation";
        EXPECT_EQ(counts.Retraces, 1u);
        EXPECT_EQ(counts.KeyReads, 1u);
        EXPECT_EQ(HeadlessMode(), TextMode);
    }
}

}  // namespace
