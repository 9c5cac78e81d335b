// F11 and Alt+Enter toggle desktop fullscreen through the window manager;
// they are no keystrokes of the program, and the picture stays exact and 4:3.

#include "programs/zsqr.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"
#include "tests/window/WindowManager.h"
#include "tests/window/XState.h"

namespace {

using namespace std::chrono_literals;

const Picture& ZsqrPicture() {
    static const Picture picture = DrawWholePicture<Zsqr>();
    return picture;
}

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

    for (const char* key : {"F11", "alt+Return"}) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(key) + (on ? " into fullscreen" : " out of fullscreen"));
            ASSERT_TRUE(TypeKey(Desktop, key));
            const int width = on ? ServerWidth : shown->Image.Width;
            const int height = on ? ServerHeight : shown->Image.Height;
            const auto image = WaitForScreenshot(shown->Window, [&](const RgbImage& i) {
                return i.Width == width && i.Height == height && RotationIn(i).has_value();
            }, 20s);
            ASSERT_TRUE(image) << "the window never showed the picture at " << width << "x" << height;
            EXPECT_EQ(IsFullscreen(Server->Display(), shown->Window), std::optional<bool>(on));
            EXPECT_EQ(UnexplainedPixels(*image, MonitorRect(width, height), ZsqrPicture(), *RotationIn(*image), 1), 0);
            EXPECT_FALSE(program.WaitForExit(0ms)) << "the toggle ended the program";
        }
    }
    ASSERT_TRUE(TypeKey(Desktop, "a"));
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "a key did not end it";
    EXPECT_EQ(exit->Status, 0);
}

}  // namespace
