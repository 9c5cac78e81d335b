// F11 and Alt+Enter toggle desktop fullscreen through the window manager;
// they are no keystrokes of the program, and the picture stays exact and 4:3.

#include "programs/zsqr.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"
#include "tests/window/WindowManager.h"

namespace {

using namespace std::chrono_literals;

// Drawn at the first call and kept until the process ends, so the checks of many screenshots share
// one picture and the reference stays valid.
const Picture& ZsqrPicture() {
    static const Picture picture = DrawWholePicture<Zsqr>();
    return picture;
}

// The monitor's place is worked out from each image's own size, so the same check fits the window
// and the full screen.
std::optional<int> RotationIn(const RgbImage& image) { return RotationShown(image, MonitorRect(image.Width, image.Height), ZsqrPicture()); }

using Fullscreen = ProgramWindowTest;

TEST_F(Fullscreen, F11AndAltEnterToggleItAndLeaveTheProgramRunning) {
    WindowManager manager(Desktop, Server->Display(), Scratch.Path());
    ASSERT_EQ(manager.Problem(), "");
    ChildProcess program = StartProgram("zsqr");
    ASSERT_TRUE(program.Started());
    const auto shown = WaitForWindowShowing("zsqr", [](const RgbImage& image) { return RotationIn(image).has_value(); });
    ASSERT_TRUE(shown) << "zsqr never showed its picture";
    ASSERT_TRUE(MovePointerInto(Desktop, shown->Window));

    // The callback's wait of 0 ms looks once without delaying the toggles.
    ExpectFullscreenToggles(*shown, ZsqrPicture(), [&] { EXPECT_FALSE(program.WaitForExit(0ms)) << "the toggle ended the program"; });
    // An ordinary key does end the program, which shows that the window still receives keys after
    // the toggles.
    ASSERT_TRUE(TypeKey(Desktop, "a"));
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "a key did not end it";
    EXPECT_EQ(exit->Status, 0);
}

}  // namespace
