#include <gtest/gtest.h>

#include "fixmath/FixMathInit.h"
#include "programs/acosz.h"
#include "tests/support/CxTestValues.h"
#include "tests/support/GoldenPictures.h"
#include "tests/support/ProgramPictures.h"
#include "tests/support/FixedValues.h"

namespace {

// The map steps tried outside a whole picture need the tables as well.
using ArcCosProgram = FixMathStarted;

constexpr Fixed HalfPi = Raw(0x006487ED);

TEST_F(ArcCosProgram, OffCentreWindowHasTheSquareWindowsSteps) {
    EXPECT_EQ(ColumnStep(Acosz::Def), 52593);
    EXPECT_EQ(RowStep(Acosz::Def), -84307);
    EXPECT_EQ(PlanePoint(Acosz::Def, 319, 0).Re, 1887388);
}

// The inverse cosine of 0 is exactly pi/2, so the first step adds it to the
// point with no rounding, for every pixel.
TEST_F(ArcCosProgram, FirstStepAddsHalfPiExactly) {
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            const Complex point = PlanePoint(Acosz::Def, col, row);
            EXPECT_EQ(AfterFirstStep<Acosz>(col, row).Z, (Complex{WrapAdd(point.Re, HalfPi), point.Im})) << col << ", " << row;
        }
    }
    EXPECT_NEAR(RealOf(AfterFirstStep<Acosz>(158, 100).Z.Re), 0.00198, 0.000005);
    EXPECT_NEAR(RealOf(AfterFirstStep<Acosz>(157, 100).Z.Re), -0.01056, 0.000005);
    const PixelState corner = AfterFirstStep<Acosz>(0, 0);
    EXPECT_TRUE(IsNear(corner.Z, -1.9792, 2.0, 0.00005));
    EXPECT_NEAR(RealOf(EscapeModulusSquared(corner.Z)), 7.92, 0.005);
    EXPECT_TRUE(IsNear(AfterFirstStep<Acosz>(319, 0).Z, 2.0208, 2.0, 0.00005));
}

TEST_F(ArcCosProgram, StatedPixelColours) {
    ExpectPixelColours<Acosz>({{0, 0, 1}, {319, 0, 1}});
    // After the exact first step, exactly the pixels whose shifted point is
    // outside the bound get colour 1.
    const Picture& picture = CachedPicture<Acosz>();
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            const Complex point = PlanePoint(Acosz::Def, col, row);
            const bool escapes = EscapeModulusSquared({WrapAdd(point.Re, HalfPi), point.Im}) > Acosz::Def.EscapeLimit;
            if (escapes) {
                EXPECT_EQ(PixelOf(picture, col, row), 1) << col << ", " << row;
            } else {
                EXPECT_GE(PixelOf(picture, col, row), 2) << col << ", " << row;
            }
        }
    }
}

// Pins every pixel of the picture, so that no change can alter one silently.
TEST_F(ArcCosProgram, WholePictureChecksum) {
    EXPECT_EQ(PictureChecksum(CachedPicture<Acosz>()), GoldenChecksum(Acosz::Name));
}

}  // namespace
