// The mouse cursor hides over the window once the mouse rests, and comes back
// when it moves, as the X server's cursor image (XFixes) shows.

#include <thread>

#include "programs/zsqr.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"
#include "tests/window/XState.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the cursor takes to show the state wanted, if it does within the
// timeout.
std::optional<std::chrono::milliseconds> TimeUntilCursor(const std::string& display, bool visible, std::chrono::milliseconds timeout) {
    const auto start = Clock::now();
    while (Clock::now() - start < timeout) {
        if (CursorVisible(display) == visible) return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

using Cursor = ProgramWindowTest;

TEST_F(Cursor, HidesWhileTheMouseRestsOverTheWindow) {
    const Picture picture = DrawWholePicture<Zsqr>();
    ChildProcess program = StartProgram("zsqr");
    ASSERT_TRUE(program.Started());
    const auto shown = WaitForWindowShowing(
        "zsqr", [&](const RgbImage& image) { return RotationShown(image, MonitorRect(image.Width, image.Height), picture).has_value(); });
    ASSERT_TRUE(shown) << "zsqr never showed its picture";
    const std::string& display = Server->Display();

    for (const int x : {20, 60}) {
        SCOPED_TRACE("the pointer moved to x = " + std::to_string(x));
        ASSERT_TRUE(RunTool({"xdotool", "mousemove", "--window", std::to_string(shown->Window), std::to_string(x), "40"}, Desktop).Status ==
                    0);
        const auto shows = TimeUntilCursor(display, true, 2s);
        ASSERT_TRUE(shows) << "the cursor did not show when the mouse moved";
        const auto hides = TimeUntilCursor(display, false, 5s);
        ASSERT_TRUE(hides) << "the cursor stayed while the mouse rested";
        std::cout << "the cursor hid " << hides->count() << " ms after it showed\n";
        EXPECT_GE(*hides, 500ms) << "hidden before the mouse had rested";
    }
    EXPECT_FALSE(program.WaitForExit(0ms)) << "the mouse ended the program";
}

}  // namespace
