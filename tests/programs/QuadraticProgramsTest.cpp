#include <gtest/gtest.h>

#include "programs/izsqr.h"
#include "programs/zsqr.h"
#include "programs/zsqrim.h"
#include "tests/support/HeadlessRun.h"

namespace {

struct PixelColour {
    int X;
    int Y;
    int Colour;
};

template <class P>
void ExpectPixels(const Picture& picture, std::initializer_list<PixelColour> pixels) {
    for (const auto& p : pixels) EXPECT_EQ(PixelOf(picture, p.X, p.Y), p.Colour) << P::Name << " (" << p.X << ", " << p.Y << ")";
}

TEST(QuadraticPrograms, StatedPixelColours) {
    ExpectPixels<Zsqr>(DrawWholePicture<Zsqr>(), {{0, 0, 1}, {100, 100, 3}, {160, 100, 65}});
    ExpectPixels<Zsqrim>(DrawWholePicture<Zsqrim>(), {{0, 199, 2}});
    ExpectPixels<Izsqr>(DrawWholePicture<Izsqr>(), {{0, 0, 1}, {200, 60, 3}, {160, 100, 65}});
}

// Pins every pixel of each picture, so that no change can alter one silently.
TEST(QuadraticPrograms, WholePictureChecksums) {
    EXPECT_EQ(PictureChecksum(DrawWholePicture<Zsqr>()), 13128335409029440806u) << "zsqr";
    EXPECT_EQ(PictureChecksum(DrawWholePicture<Zsqrim>()), 13072907248838176382u) << "zsqrim";
    EXPECT_EQ(PictureChecksum(DrawWholePicture<Izsqr>()), 18075233941204481644u) << "izsqr";
}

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
