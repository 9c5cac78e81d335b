#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "programs/zsqr.h"
#include "tests/support/HeadlessRun.h"
#include "viewer/RenderPlane.h"
#include "tests/support/FixedValues.h"

namespace {

// Colours each pixel with a hash of every bit of its point, so that two
// drawings agree on a pixel only where they agree on its point.
struct PointHashColour {
    static constexpr const char* Name = "point hash";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{};

    static constexpr std::uint8_t Hash(Complex point) {
        const std::uint32_t h = static_cast<std::uint32_t>(point.Re) * 0x9E3779B1u ^ static_cast<std::uint32_t>(point.Im) * 0x85EBCA77u;
        return static_cast<std::uint8_t>((h ^ (h >> 15)) >> 24);
    }
    static void MapStep(PixelState&, const FractalDef&) {}
    static bool EscapeTest(const PixelState& state, const FractalDef&) { return state.Count < Hash(state.C); }
};

FractalDef Window(Complex topLeft, Complex bottomRight) { return FractalDef{topLeft, bottomRight, {}, 0, {}}; }

// The square window, one whose points wrap past the largest raw value across
// and past the smallest downwards, and one with the widest step.
const FractalDef Windows[] = {
    Window({Raw(0xFF800000), 0x00800000}, {0x00800000, Raw(0xFF800000)}),
    Window({0x7FF00000, Raw(0x80100000)}, {Raw(0x80100000), 0x7FF00000}),
    Window({0x40000000, 0x40000000}, {Raw(0xC0000000), Raw(0xC0000000)}),
};

template <class P>
Picture DrawnByRenderPlane(const FractalDef& def) {
    HeadlessReset();
    RenderPlane<P>(def);
    return HeadlessVisibleScreen();
}

TEST(RenderRows, AllRowsGiveRenderPlanesPicturePointForPoint) {
    for (const FractalDef& def : Windows) {
        SCOPED_TRACE(::testing::Message() << "window from " << def.TopLeft.Re << ", " << def.TopLeft.Im);
        const Picture expected = DrawnByRenderPlane<PointHashColour>(def);

        HeadlessReset();
        RenderRows<PointHashColour>(def, 0, ScreenHeight);
        EXPECT_TRUE(HeadlessVisibleScreen() == expected);

        // In uneven pieces, bottom first: the order does not matter.
        HeadlessReset();
        RenderRows<PointHashColour>(def, 137, ScreenHeight);
        RenderRows<PointHashColour>(def, 1, 137);
        RenderRows<PointHashColour>(def, 0, 1);
        EXPECT_TRUE(HeadlessVisibleScreen() == expected);
    }
}

TEST(RenderRows, DrawsOnlyItsRowsAndMakesNoKeyCheck) {
    const FractalDef& def = Windows[0];
    const Picture whole = DrawnByRenderPlane<PointHashColour>(def);
    HeadlessReset();
    HeadlessPressKey();
    RenderRows<PointHashColour>(def, 50, 120);
    const Picture part = HeadlessVisibleScreen();
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            const auto index = static_cast<std::size_t>(row * ScreenWidth + col);
            ASSERT_EQ(part[index], row >= 50 && row < 120 ? whole[index] : 0) << "(" << col << ", " << row << ")";
        }
    }
    EXPECT_EQ(HeadlessCountsSoFar().KeyChecks, 0u);
}

TEST(RenderRows, DrawsARealProgramsPicture) {
    const Picture expected = DrawWholePicture<Zsqr>();
    HeadlessReset();
    RenderRows<Zsqr>(Zsqr::Def, 0, ScreenHeight);
    EXPECT_TRUE(HeadlessVisibleScreen() == expected);
}

}  // namespace
