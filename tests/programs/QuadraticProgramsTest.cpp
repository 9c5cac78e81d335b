/*
 * Checks three quadratic-map programs by stated pixels and whole-picture checksums, both read from
 * one cached drawing per program, and one escape test directly on hand-made states.
 */
#include <gtest/gtest.h>

#include "programs/izsqr.h"
#include "programs/zsqr.h"
#include "programs/zsqrim.h"
#include "tests/support/GoldenPictures.h"
#include "tests/support/ProgramPictures.h"

namespace {

TEST(QuadraticPrograms, StatedPixelColours) {
    ExpectPixelColours<Zsqr>({{0, 0, 1}, {100, 100, 3}, {160, 100, 65}});
    ExpectPixelColours<Zsqrim>({{0, 199, 2}});
    ExpectPixelColours<Izsqr>({{0, 0, 1}, {200, 60, 3}, {160, 100, 65}});
}

// Pins every pixel of each picture, so that no change can alter one silently.
TEST(QuadraticPrograms, WholePictureChecksums) {
    // GoldenChecksum gives 0 for a name not in its table, so an unlisted program fails here.
    EXPECT_EQ(PictureChecksum(CachedPicture<Zsqr>()), GoldenChecksum(Zsqr::Name)) << "zsqr";
    EXPECT_EQ(PictureChecksum(CachedPicture<Zsqrim>()), GoldenChecksum(Zsqrim::Name)) << "zsqrim";
    EXPECT_EQ(PictureChecksum(CachedPicture<Izsqr>()), GoldenChecksum(Izsqr::Name)) << "izsqr";
}

// The imaginary part is compared with its sign: -100 is inside, 4.0 (raw 0x01000000) still is, one
// raw unit more is not. Count 64 allows another step; 65 stops even z = 0.
TEST(QuadraticPrograms, ImaginaryEscapeTestIgnoresTheRealPartAndTheModulus) {
    const struct {
        Complex Z;
        std::uint8_t Count;
        bool Inside;
    } cases[] = {
        {{0, -100 * FixOne}, 3, true},
        {{0, 4 * FixOne}, 0, true},
        {{0, 0x01000001}, 0, false},
        {{FixMax, -FixMax}, 64, true},
        {{0, 0}, 65, false},
    };
    for (const auto& c : cases) {
        PixelState state{};
        state.Z = c.Z;
        state.Count = c.Count;
        EXPECT_EQ(Zsqrim::EscapeTest(state, Zsqrim::Def), c.Inside) << c.Z.Re << ", " << c.Z.Im << " after " << int{c.Count};
    }
}

}  // namespace
