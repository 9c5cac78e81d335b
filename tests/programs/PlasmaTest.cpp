#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "programs/plasma.h"
#include "tests/support/GoldenPictures.h"
#include "tests/support/HeadlessRun.h"

namespace {

constexpr std::int32_t MinLong = -0x7FFFFFFF - 1;

void ResetRandom() { SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement); }

// The generator's state after n steps from the initial words.
std::uint32_t StateAfterSteps(int n) {
    ResetRandom();
    for (int i = 0; i < n; ++i) RandomLong();
    return RandomState;
}

// The program's whole run; a keystroke arrives during the first palette
// rotation.
Picture DrawPlasmaPicture() {
    HeadlessReset();
    HeadlessPressKeyAfterRetrace(1);
    EXPECT_EQ(RunProgram<Plasma>(), 0);
    return HeadlessVisibleScreen();
}

TEST(PlasmaDrawing, FirstMidpointsAndCentreKeepTheirValues) {
    const Picture picture = DrawPlasmaPicture();
    EXPECT_EQ(PixelOf(picture, 159, 0), 1);      // -1801688566 rem 641 = -380, 255 - 700 clamped
    EXPECT_EQ(PixelOf(picture, 319, 99), 246);
    EXPECT_EQ(PixelOf(picture, 159, 199), 5);
    EXPECT_EQ(PixelOf(picture, 0, 99), 254);
    EXPECT_EQ(PixelOf(picture, 159, 99), 128);   // (1 + 1 + 255 + 255 + 2) div 4
}

TEST(PlasmaDrawing, FillsEveryPixelAndLeavesTheCorners) {
    const Picture picture = DrawPlasmaPicture();
    const std::uint32_t stateAfterDrawing = RandomState;
    EXPECT_EQ(std::count(picture.begin(), picture.end(), 0), 0);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), 1), 5962);
    EXPECT_EQ(PixelOf(picture, 0, 0), 255);
    EXPECT_EQ(PixelOf(picture, 319, 0), 255);
    EXPECT_EQ(PixelOf(picture, 319, 199), 1);
    EXPECT_EQ(PixelOf(picture, 0, 199), 1);
    // The sequence runs through all 2^32 states, so the state fixes the count.
    EXPECT_EQ(stateAfterDrawing, StateAfterSteps(49447));
    EXPECT_NE(stateAfterDrawing, StateAfterSteps(49446));
}

// Pins every pixel, so that no change can alter one silently.
TEST(PlasmaDrawing, WholePictureChecksum) { EXPECT_EQ(PictureChecksum(DrawPlasmaPicture()), GoldenChecksum(Plasma::Name)); }

// The program sets the generator's words itself, so a run after another,
// which leaves them moved on, draws the same picture.
TEST(PlasmaDrawing, TwoRunsDrawTheSamePicture) {
    const Picture first = DrawPlasmaPicture();
    const Picture second = DrawPlasmaPicture();
    EXPECT_TRUE(first == second);
}

// The drawing makes no key check: a keystroke waiting before it starts
// neither stops nor shortens it; the cycling makes one rotation and consumes
// the keystroke.
TEST(PlasmaProgram, KeyDuringTheDrawingEndsTheCyclingAfterOneRotation) {
    const Picture whole = DrawPlasmaPicture();
    HeadlessReset();
    HeadlessPressKey();
    EXPECT_EQ(RunProgram<Plasma>(), 0);
    EXPECT_TRUE(HeadlessVisibleScreen() == whole);
    const HeadlessCounts counts = HeadlessCountsSoFar();
    EXPECT_EQ(counts.KeyChecks, 1u);
    EXPECT_EQ(counts.Retraces, 1u);
    EXPECT_EQ(counts.KeyReads, 1u);
    EXPECT_EQ(HeadlessKeysWaiting(), 0);
    EXPECT_EQ(HeadlessMode(), TextMode);
    // One rotation: entry 1 shows the colour first loaded into entry 2.
    EXPECT_EQ(HeadlessDac()[1], RampColour(2));
    EXPECT_EQ(HeadlessDac()[255], RampColour(1));
}

// The value of an edge midpoint from its ends, t and the random number.
TEST(PlasmaEdgeValue, FollowsThe16BitRules) {
    const struct {
        std::uint8_t End1;
        std::uint8_t End2;
        std::uint16_t T;
        std::int32_t R;
        std::uint8_t Expected;
    } cases[] = {
        {255, 255, 320, -1801688566, 1},  // rem 641 = -380, d = -700
        {50, 100, 3, -1801688566, 66},    // rem 7 = -6, d = -9, average 75
        {250, 251, 11, 22, 255},          // d = t = 11 at the top, 262 clamped
        {60, 61, 11, -22, 28},            // d = -3t at the bottom, average rounded up to 61
        {100, 101, 11, 0, 90},            // d = -t
        {200, 100, 3, MinLong, 145},      // rem 7 = -2
        {1, 2, 1, 0, 1},                  // 2 - 1 is the smallest value written
        // 2t + 1 = 0x8001 widened with its sign is -32767: rem 16400, d = 16.
        {100, 100, 16384, 49167, 116},
        // rem -25534 - 20000 = -45534, which in 16 bits is 20002.
        {100, 100, 20000, -25534, 255},
        // d = 32767, and 100 + 32767 wraps to a negative 16-bit value.
        {100, 100, 20000, -12769, 1},
        // 2t + 1 is -1: the remainder is 0, with no trap for -2^31.
        {100, 100, 32767, MinLong, 1},
        // 2t + 1 wraps to 0xFFFF, that is -1; d = -65535 is 1 in 16 bits.
        {128, 128, 65535, MinLong + 5, 129},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EdgeValue(c.End1, c.End2, c.T, c.R), c.Expected)
            << int{c.End1} << ", " << int{c.End2} << ", t = " << c.T << ", r = " << c.R;
    }
}

// A fresh graphics screen and the generator at its initial words.
class PlasmaScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        SetVideoMode(GraphicsMode);
        ResetRandom();
    }

    static void SetCorners(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
        PutPixel(x1, y1, 200);
        PutPixel(x2, y1, 100);
        PutPixel(x2, y2, 50);
        PutPixel(x1, y2, 30);
    }
};

TEST_F(PlasmaScreenTest, EdgeMidpointTakesTFromTheEdgeAndSkipsSetPixels) {
    PutPixel(10, 20, 50);
    PutPixel(10, 23, 100);
    EdgeMidpoint(10, 20, 10, 21, 10, 23);  // vertical: t = 4, rem 9 = -4, d = -8
    EXPECT_EQ(GetPixel(10, 21), 67);
    PutPixel(30, 5, 50);
    PutPixel(32, 5, 100);
    EdgeMidpoint(30, 5, 31, 5, 32, 5);  // horizontal: t = 3, rem 7 = 1, d = -2
    EXPECT_EQ(GetPixel(31, 5), 73);
    EXPECT_EQ(RandomState, StateAfterSteps(2));

    ResetRandom();
    EdgeMidpoint(10, 20, 10, 21, 10, 23);
    EdgeMidpoint(30, 5, 30, 5, 32, 5);  // the midpoint is an end
    EXPECT_EQ(GetPixel(10, 21), 67);
    EXPECT_EQ(GetPixel(30, 5), 50);
    EXPECT_EQ(RandomState, RandomInitialState);
}

TEST_F(PlasmaScreenTest, RectangleOneStepSquareIsNotSplit) {
    SetCorners(10, 10, 11, 11);
    const Picture before = HeadlessVisibleScreen();
    Subdivide(10, 10, 11, 11);
    EXPECT_TRUE(HeadlessVisibleScreen() == before);
    EXPECT_EQ(RandomState, RandomInitialState);
}

// Top and bottom midpoints coincide with corners and draw nothing; the right
// and left ones draw a number each, and the centre then replaces the left one.
TEST_F(PlasmaScreenTest, RectangleOneStepWideTwoHighIsSplit) {
    SetCorners(10, 10, 11, 12);
    Subdivide(10, 10, 11, 12);
    // Right: t = 3, -1801688566 rem 7 = -6, d = -9, average of 100 and 50 is 75.
    EXPECT_EQ(GetPixel(11, 11), 66);
    // Left would be 115 + (1962452213 rem 7 = 1) - 3 = 113; the centre
    // (30 + 50 + 100 + 200 + 2) div 4 is written over it.
    EXPECT_EQ(GetPixel(10, 11), 95);
    EXPECT_EQ(GetPixel(10, 10), 200);
    EXPECT_EQ(GetPixel(11, 10), 100);
    EXPECT_EQ(GetPixel(11, 12), 50);
    EXPECT_EQ(GetPixel(10, 12), 30);
    EXPECT_EQ(RandomState, StateAfterSteps(2));
}

// Corners out of order or off the screen are left alone; a reversed
// rectangle would otherwise split into itself without end.
TEST_F(PlasmaScreenTest, RectangleNotOnTheScreenIsLeftAlone) {
    SetCorners(10, 10, 12, 14);
    const Picture before = HeadlessVisibleScreen();
    for (const auto& r : {std::array<std::int16_t, 4>{12, 10, 10, 14}, {10, 14, 12, 10}, {-2, 10, 12, 14},
                          {10, 10, 320, 14}, {10, 10, 12, 200}}) {
        Subdivide(r[0], r[1], r[2], r[3]);
        EXPECT_TRUE(HeadlessVisibleScreen() == before) << r[0] << ", " << r[1] << ", " << r[2] << ", " << r[3];
    }
    EXPECT_EQ(RandomState, RandomInitialState);
}

}  // namespace
