// The picture as the window shows it: drawn, cycled and scaled.

#include "programs/zsqr.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"

namespace {

using namespace std::chrono_literals;

// Drawn on the first call and kept, since the waits below compare many screenshots with it.
const Picture& ZsqrPicture() {
    static const Picture picture = DrawWholePicture<Zsqr>();
    return picture;
}

// The rectangle is worked out from the image's own size, so the same check serves the window at
// its first size and after each resize. No value means that no rotation of the palette explains
// the image.
std::optional<int> RotationIn(const RgbImage& image) {
    return RotationShown(image, MonitorRect(image.Width, image.Height), ZsqrPicture());
}

using WindowPicture = ProgramWindowTest;

TEST_F(WindowPicture, ZsqrIsDrawnAt960By720ThenItsPaletteCycles) {
    ChildProcess program = StartProgram("zsqr");
    ASSERT_TRUE(program.Started());

    const auto first = WaitForWindowShowing("zsqr", [](const RgbImage& image) { return RotationIn(image).has_value(); });
    ASSERT_TRUE(first) << "no zsqr window showed the whole picture through a rotated ramp palette";
    EXPECT_EQ(first->Image.Width, 960);
    EXPECT_EQ(first->Image.Height, 720);
    // The wait accepted this image because a rotation was found in it, so the value is there.
    const int rotation = *RotationIn(first->Image);
    std::cout << "first screenshot: the ramp rotated " << rotation << " times\n";
    EXPECT_EQ(UnexplainedPixels(first->Image, MonitorRect(960, 720), ZsqrPicture(), rotation, 1), 0);

    // The rotation is counted modulo 255, so it comes round to the first value again after some
    // 3.6 seconds at 70 a second; a screenshot with that value is passed over and the wait goes
    // on.
    const auto later = WaitForScreenshot(first->Window, [&](const RgbImage& image) {
        const auto shown = RotationIn(image);
        return shown && *shown != rotation;
    });
    ASSERT_TRUE(later) << "the palette stayed at rotation " << rotation;
    const int laterRotation = *RotationIn(*later);
    std::cout << "a moment later: rotated " << laterRotation << " times\n";
    EXPECT_EQ(UnexplainedPixels(*later, MonitorRect(later->Width, later->Height), ZsqrPicture(), laterRotation, 1), 0);
}

// Resized, the picture keeps the 4:3 shape with black bars and stays crisp:
// every pixel is a picture pixel's colour, never a blend; at an integer scale
// every picture pixel is a uniform block.
TEST_F(WindowPicture, ResizedKeepsItsShapeAndStaysCrisp) {
    // Slack is 0 only where both scales are whole: 1600 / 320 = 5 and 1200 / 200 = 6. At 1600x720
    // the 4:3 rectangle is 960 wide, leaving 320 at each side, and a picture row covers 720 / 200
    // = 3.6 window rows. At 1000x1300 it is 750 high, leaving 275 above and below.
    const struct {
        int Width;
        int Height;
        int Slack;
        const char* Shape;
    } sizes[] = {
        {1600, 720, 1, "bars at the sides"},
        {1000, 1300, 1, "bars at the top and bottom"},
        {1600, 1200, 0, "5 by 6 blocks, no bars"},
    };
    // One program goes through the sizes in turn, so each resize starts from the size before it.
    ChildProcess program = StartProgram("zsqr");
    ASSERT_TRUE(program.Started());
    const auto shown = WaitForWindowShowing("zsqr", [](const RgbImage& image) { return RotationIn(image).has_value(); });
    ASSERT_TRUE(shown) << "no zsqr window showed the whole picture";

    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height) + ", " + size.Shape);
        ASSERT_TRUE(MoveAndResize(Desktop, shown->Window, 0, 0, size.Width, size.Height));
        // The window takes its new size and redraws some time after the request, so the size and
        // the picture must both be right in the same screenshot. The palette cycles meanwhile,
        // which is why the rotation is read from this very image.
        const auto resized = WaitForScreenshot(shown->Window, [&](const RgbImage& image) {
            return image.Width == size.Width && image.Height == size.Height && RotationIn(image).has_value();
        });
        ASSERT_TRUE(resized) << "the resized window never showed the picture in its centred 4:3 rectangle";
        EXPECT_EQ(UnexplainedPixels(*resized, MonitorRect(size.Width, size.Height), ZsqrPicture(), *RotationIn(*resized), size.Slack),
                  0);
    }
}

}  // namespace
