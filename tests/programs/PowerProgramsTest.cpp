#include <gtest/gtest.h>

#include <algorithm>

#include "fixmath/FixMathInit.h"
#include "programs/zpow.h"
#include "programs/zpowk.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/GoldenPictures.h"
#include "tests/support/ProgramPictures.h"
#include "tests/support/FixedValues.h"

namespace {

// The map steps tried outside a whole picture need the tables as well.
using PowerPrograms = FixMathStarted;

bool StartsInside(Complex z) {
    PixelState state{};
    state.Z = z;
    return InBounds(state, Zpowk::Def);
}

TEST_F(PowerPrograms, FirstStepsOfTheCornerPixels) {
    // zpow from 0.1 - 0.2i: the first power is small, so the first step lands
    // near minus the pixel's point.
    const PixelState zpow = AfterFirstStep<Zpow>(0, 0);
    EXPECT_TRUE(IsNear(zpow.Z, 1.962, -1.985, 0.0005));
    EXPECT_NEAR(RealOf(EscapeModulusSquared(zpow.Z)), 7.8, 0.05);

    // zpowk starts at the pixel: (-2, 2) has |z|^2 exactly 8.0, the limit,
    // which still counts as inside.
    const Complex corner = PlanePoint(Zpowk::Def, 0, 0);
    EXPECT_EQ(corner, Cx(-2, 2));
    EXPECT_EQ(EscapeModulusSquared(corner), Raw(0x02000000));
    EXPECT_TRUE(StartsInside(corner));
    EXPECT_TRUE(IsNear(AfterFirstStep<Zpowk>(0, 0).Z, 12.9, -5.6, 0.05));

    const Complex opposite = PlanePoint(Zpowk::Def, 319, 199);
    EXPECT_EQ(opposite, (Complex{Raw(0x007FFFCF), Raw(0xFF80007B)}));
    EXPECT_TRUE(StartsInside(opposite));
    EXPECT_TRUE(IsNear(AfterFirstStep<Zpowk>(319, 199).Z, -4.6, -12.9, 0.05));
}

TEST_F(PowerPrograms, StatedPixelColours) {
    ExpectPixelColours<Zpow>({{0, 0, 1}});
    ExpectPixelColours<Zpowk>({{0, 0, 1}, {319, 199, 1}});
    // Every start value of zpowk lies inside the bound, so no pixel is 0.
    const Picture& zpowk = CachedPicture<Zpowk>();
    EXPECT_EQ(std::count(zpowk.begin(), zpowk.end(), 0), 0);
}

// The exponent, and zpowk's constant, come from the definition the renderer
// passes, so a view drawn with another definition draws that map. Here the
// exponent 2: z = 1 + i squares to 2i.
TEST_F(PowerPrograms, MapsReadTheDefinitionTheyAreGiven) {
    FractalDef def = Zpowk::Def;
    def.Param = Cx(2, 0);
    def.Start = {Milli(250), Milli(-500)};

    PixelState zpowk{};
    zpowk.Z = Cx(1, 1);
    Zpowk::MapStep(zpowk, def);
    EXPECT_TRUE(IsNear(zpowk.Z, -0.25, 2.5, 0.001)) << "zpowk";

    PixelState zpow{};
    zpow.Z = Cx(1, 1);
    zpow.C = Cx(1, 0);
    Zpow::MapStep(zpow, def);
    EXPECT_TRUE(IsNear(zpow.Z, -1.0, 2.0, 0.001)) << "zpow";
}

// Pins every pixel of each picture, so that no change can alter one silently.
TEST_F(PowerPrograms, WholePictureChecksums) {
    EXPECT_EQ(PictureChecksum(CachedPicture<Zpow>()), GoldenChecksum(Zpow::Name)) << "zpow";
    EXPECT_EQ(PictureChecksum(CachedPicture<Zpowk>()), GoldenChecksum(Zpowk::Name)) << "zpowk";
}

}  // namespace
