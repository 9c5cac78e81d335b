#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

#include "fixmath/CxCircular.h"
#include "fixmath/FixMathInit.h"
#include "programs/cosz.h"
#include "programs/sinz.h"
#include "programs/tanz.h"
#include "programs/zsqrtan.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/GoldenPictures.h"
#include "tests/support/ProgramPictures.h"
#include "tests/support/FixedValues.h"

namespace {

// The map steps tried outside a whole picture need the tables as well.
using CircularPrograms = FixMathStarted;

// Where the first step maps 0 to 0 (tan, sin) or to 1 (cos), Z after it is
// the pixel's point plus that value, so exactly the pixels whose shifted
// point is outside the bound get colour 1.
template <EscapeTimeProgram P>
void ExpectColourOneExactlyOutside(Complex firstValue) {
    const Picture& picture = CachedPicture<P>();
    int outside = 0;
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            Complex z{};
            CxAdd(PlanePoint(P::Def, col, row), firstValue, z);
            const bool escapes = EscapeModulusSquared(z) > P::Def.EscapeLimit;
            outside += escapes;
            if (escapes) {
                EXPECT_EQ(PixelOf(picture, col, row), 1) << P::Name << " (" << col << ", " << row << ")";
            } else {
                EXPECT_GE(PixelOf(picture, col, row), 2) << P::Name << " (" << col << ", " << row << ")";
            }
        }
    }
    EXPECT_GT(outside, 0) << P::Name;
}

TEST_F(CircularPrograms, StatedPixelColours) {
    ExpectPixelColours<Tanz>({{0, 0, 1}});
    ExpectPixelColours<Sinz>({{0, 0, 1}});
    ExpectPixelColours<Cosz>({{0, 0, 1}});
    ExpectPixelColours<Zsqrtan>({{160, 100, 65}});
    ExpectColourOneExactlyOutside<Tanz>(Cx(0, 0));
    ExpectColourOneExactlyOutside<Sinz>(Cx(0, 0));
    ExpectColourOneExactlyOutside<Cosz>(Cx(1, 0));
}

TEST_F(CircularPrograms, FirstSteps) {
    EXPECT_EQ(AfterFirstStep<Tanz>(0, 0).Z, Cx(-2, 2));
    EXPECT_EQ(AfterFirstStep<Sinz>(0, 0).Z, Cx(-2, 2));
    const PixelState cosz = AfterFirstStep<Cosz>(0, 0);
    EXPECT_EQ(cosz.Z, Cx(-1, 2));
    EXPECT_EQ(EscapeModulusSquared(cosz.Z), Whole(5));

    // zsqrtan's first step is minus the tangent of the point; near the origin
    // that is about as small as the point.
    const Complex point = PlanePoint(Zsqrtan::Def, 160, 100);
    Complex tangent{};
    CxTan(point, tangent);
    const PixelState zsqrtan = AfterFirstStep<Zsqrtan>(160, 100);
    EXPECT_EQ(zsqrtan.C, tangent);
    EXPECT_EQ(zsqrtan.Z, (Complex{WrapNeg(tangent.Re), WrapNeg(tangent.Im)}));
    EXPECT_TRUE(IsNear(zsqrtan.Z, -0.0063, 0.0100, 0.00005));
}

// zsqrtan with every hook passed through, counting the constant's evaluations
// pixel by pixel.
struct CountingZsqrtan {
    static constexpr const char* Name = "zsqrtan (counting)";
    static constexpr PixelRole Role = Zsqrtan::Role;
    static constexpr FractalDef Def = Zsqrtan::Def;
    static inline std::array<int, ScreenBytes> TangentsOfPixel{};
    static inline int MapSteps = 0;

    static void SetConstant(PixelState& state, const FractalDef& def) {
        ++TangentsOfPixel[static_cast<std::size_t>(state.Row * ScreenWidth + state.Col)];
        Zsqrtan::SetConstant(state, def);
    }
    static void MapStep(PixelState& state, const FractalDef& def) {
        ++MapSteps;
        Zsqrtan::MapStep(state, def);
    }
    static bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        const bool inside = Zsqrtan::StepIfInside(z, c, def);
        MapSteps += inside;
        return inside;
    }
};

TEST_F(CircularPrograms, ZsqrtanTakesTheTangentOncePerPixel) {
    const Picture expected = CachedPicture<Zsqrtan>();
    const Picture counted = DrawWholePicture<CountingZsqrtan>();
    EXPECT_EQ(counted, expected);

    int longest = 0;
    for (std::size_t i = 0; i < counted.size(); ++i) {
        EXPECT_EQ(CountingZsqrtan::TangentsOfPixel[i], 1) << "pixel " << i;
        if (counted[i] == 65) ++longest;
    }
    EXPECT_GT(longest, 0);
    EXPECT_EQ(PixelOf(counted, 160, 100), 65);
    EXPECT_EQ(CountingZsqrtan::TangentsOfPixel[100 * ScreenWidth + 160], 1);
    // Far more map steps than tangents: the tangent is not taken per step.
    EXPECT_GT(CountingZsqrtan::MapSteps, 65 * longest);
}

// zsqrtan remembers a column's tangent and a row's tanh; in any order of
// pixels, across windows and for a column off the screen its constant is
// still the tangent of the pixel's point.
TEST_F(CircularPrograms, ZsqrtanConstantIsTheTangentOfThePointInAnyOrder) {
    FractalDef other = Zsqrtan::Def;
    other.TopLeft = {Milli(-300), Milli(1700)};
    other.BottomRight = {Milli(2900), Milli(-100)};
    std::mt19937 random{20261222};
    for (int i = 0; i < 20000; ++i) {
        const FractalDef& def = random() % 2 == 0 ? Zsqrtan::Def : other;
        PixelState state{};
        state.Col = static_cast<std::int16_t>(static_cast<int>(random() % (ScreenWidth + 2)) - 1);
        state.Row = static_cast<std::int16_t>(random() % ScreenHeight);
        state.Point = PlanePoint(def, state.Col, state.Row);
        Zsqrtan::SetConstant(state, def);
        Complex tangent{};
        CxTan(state.Point, tangent);
        ASSERT_EQ(state.C, tangent) << "pixel (" << state.Col << ", " << state.Row << ") of window " << (&def == &other);
    }
}

// Pins every pixel of each picture, so that no change can alter one silently.
TEST_F(CircularPrograms, WholePictureChecksums) {
    EXPECT_EQ(PictureChecksum(CachedPicture<Zsqrtan>()), GoldenChecksum(Zsqrtan::Name)) << "zsqrtan";
    EXPECT_EQ(PictureChecksum(CachedPicture<Tanz>()), GoldenChecksum(Tanz::Name)) << "tanz";
    EXPECT_EQ(PictureChecksum(CachedPicture<Sinz>()), GoldenChecksum(Sinz::Name)) << "sinz";
    EXPECT_EQ(PictureChecksum(CachedPicture<Cosz>()), GoldenChecksum(Cosz::Name)) << "cosz";
}

}  // namespace
