#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "programs/zsqr.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/PlainDrawing.h"
#include "render/RenderPlane.h"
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

// Over the window from 0 to (319, 199) raw units each pixel's constant is
// (col, row). The real part of every iterate cycles with a period of 1 to 6
// steps by row and the same values recur from pixel to pixel; in even
// columns the imaginary part counts the steps up to an escape after 11 to 60
// steps, in odd ones it cycles too, with a period of 1 to 11 steps after a
// lead-in of up to 19, so that those pixels never escape.
struct PartlyRepeating {
    static constexpr const char* Name = "partly repeating";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{{0, 0}, {ScreenWidth - 1, ScreenHeight - 1}, {}, 0, {}};

    static constexpr bool Inside(Complex z, Complex c) { return z.Im <= 10 + c.Re % 50; }
    static constexpr Complex Next(Complex z, Complex c) {
        const Fixed re = (z.Re + 1) % (c.Im % 6 + 1);
        if (c.Re % 2 == 0) return {re, z.Im + 1};
        const Fixed leadIn = c.Re % 20;
        const Fixed period = c.Im % 11 + 1;
        return {re, z.Im < leadIn ? z.Im + 1 : leadIn + (z.Im + 1 - leadIn) % period};
    }
    static void MapStep(PixelState& state, const FractalDef&) { state.Z = Next(state.Z, state.C); }
    static bool EscapeTest(const PixelState& state, const FractalDef&) {
        return Inside(state.Z, state.C) && state.Count < MaxMapSteps;
    }
    static bool StepIfInside(Complex& z, Complex c, const FractalDef&) {
        if (!Inside(z, c)) return false;
        z = Next(z, c);
        return true;
    }
};

// The same map on the wide iterate, which the renderer checks for cycles
// its other way.
struct PartlyRepeatingWide : PartlyRepeating {
    static bool StepIfInsideWide(WideComplex& z, WideComplex c, const FractalDef&) {
        const Complex narrow{static_cast<Fixed>(z.Re), static_cast<Fixed>(z.Im)};
        const Complex constant{static_cast<Fixed>(c.Re), static_cast<Fixed>(c.Im)};
        if (!Inside(narrow, constant)) return false;
        const Complex next = Next(narrow, constant);
        z = {next.Re, next.Im};
        return true;
    }
};

// The row renderer ends a pixel early only where its iterate comes back to a
// value it had itself, and then with the step cap: one part repeating, or a
// value another pixel had, does not end it.
template <class P>
void ExpectRepeatsEndOnlyTheirOwnPixel() {
    const Picture expected = DrawnPlainly<P>(P::Def);
    ASSERT_EQ(expected[0], 11);
    ASSERT_EQ(expected[1], MaxMapSteps);
    HeadlessReset();
    RenderRows<P>(P::Def, 0, ScreenHeight);
    const Picture drawn = HeadlessVisibleScreen();
    int wrong = 0;
    for (std::size_t i = 0; i < drawn.size() && wrong < 5; ++i) {
        if (drawn[i] != expected[i]) {
            ++wrong;
            ADD_FAILURE() << "pixel (" << i % ScreenWidth << ", " << i / ScreenWidth << "): " << int{drawn[i]} << " against "
                          << int{expected[i]};
        }
    }
}

TEST(RenderRows, ARepeatedIterateEndsOnlyItsOwnPixelAtTheCap) {
    static_assert(!DeclaresStepIfInsideWide<PartlyRepeating> && DeclaresStepIfInsideWide<PartlyRepeatingWide>);
    {
        SCOPED_TRACE("on Complex");
        ExpectRepeatsEndOnlyTheirOwnPixel<PartlyRepeating>();
    }
    {
        SCOPED_TRACE("on WideComplex");
        ExpectRepeatsEndOnlyTheirOwnPixel<PartlyRepeatingWide>();
    }
}

TEST(RenderRows, DrawsARealProgramsPicture) {
    const Picture expected = DrawWholePicture<Zsqr>();
    HeadlessReset();
    RenderRows<Zsqr>(Zsqr::Def, 0, ScreenHeight);
    EXPECT_TRUE(HeadlessVisibleScreen() == expected);
}

}  // namespace
