// Keys on the page end the drawing and the palette cycling, as on the
// desktop; a modifier alone or a function key (the browser's) does not. An ended program can be run again.

#include <string>
#include <string_view>

#include "tests/web/WebPage.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* EndedNoticeShown = "!document.getElementById('ended').hidden";

std::uint64_t Rotations(Browser& page) { return page.Evaluate("fractals.rotations").get<std::uint64_t>(); }

// The first pixel (row-major) where the two screens differ; ScreenBytes when
// none does.
int FirstDifference(const RgbScreen& shown, const RgbScreen& expected) {
    int i = 0;
    while (i < ScreenBytes && shown[i] == expected[i]) ++i;
    return i;
}

using KeyTest = WebPageTest;

TEST_F(KeyTest, ALetterEndsTheCyclingAShiftOrF11DoesNotAndRunAgainRedraws) {
    Open("zsqr");
    ASSERT_TRUE(WaitForPhase("cycling"));
    EXPECT_FALSE(Page().Evaluate(EndedNoticeShown).get<bool>());

    PressShift();
    Page().PressKey("F11", "F11", 122);
    const std::uint64_t afterShift = Rotations(Page());
    ASSERT_TRUE(Page().WaitFor("fractals.rotations >= " + std::to_string(afterShift + 10), 10s));
    EXPECT_EQ(Phase(), "cycling");

    PressLetter();
    ASSERT_TRUE(WaitForPhase("ended", 10s)) << "phase: " << Phase();
    EXPECT_TRUE(Page().Evaluate(EndedNoticeShown).get<bool>());
    const std::uint64_t atEnd = Rotations(Page());
    Page().Evaluate("new Promise((resolve) => setTimeout(resolve, 300))");
    EXPECT_EQ(Rotations(Page()), atEnd) << "the palette still turns after the program ended";

    // The rotations as the page's own turns find the run again cycling, not
    // as late as the test's turns come: a fresh run counts from the start.
    const nlohmann::json restart = Page().Evaluate(R"(new Promise((resolve) => {
        document.getElementById('run-again').click();
        const timer = setInterval(() => {
            if (fractals.phase === 'loading' || fractals.phase === 'drawing') return;
            clearInterval(timer);
            resolve({ phase: fractals.phase, rotations: fractals.rotations });
        }, 1);
    }))", PatientWait);
    ASSERT_EQ(restart.at("phase"), "cycling");
    const std::uint64_t atRestart = restart.at("rotations").get<std::uint64_t>();
    EXPECT_LT(atRestart, atEnd) << "the run again counts its rotations from the start";
    EXPECT_FALSE(Page().Evaluate(EndedNoticeShown).get<bool>());
    const ShownScreen again = ReadScreen();
    EXPECT_EQ(FirstDifference(again.Pixels, *ExpectedScreen("zsqr", again.Rotations)), ScreenBytes);
}

// Enter held to end a program: its repeats reach "Run it again", which has
// the focus by then, and must not run the program again.
TEST_F(KeyTest, HoldingTheKeyThatEndedTheProgramDoesNotRunItAgain) {
    Open("zsqr");
    ASSERT_TRUE(WaitForPhase("cycling"));
    const nlohmann::json enter{{"key", "Enter"}, {"code", "Enter"}, {"windowsVirtualKeyCode", 13}};
    nlohmann::json down = enter;
    down["type"] = "keyDown";
    down["text"] = "\r";
    Page().Call("Input.dispatchKeyEvent", down);
    ASSERT_TRUE(WaitForPhase("ended", 10s)) << "phase: " << Phase();
    ASSERT_TRUE(Page().WaitFor("document.activeElement === document.getElementById('run-again')", 10s));
    down["autoRepeat"] = true;
    for (int repeat = 0; repeat < 3; ++repeat) Page().Call("Input.dispatchKeyEvent", down);
    nlohmann::json up = enter;
    up["type"] = "keyUp";
    Page().Call("Input.dispatchKeyEvent", up);
    EXPECT_EQ(Phase(), "ended") << "the held Enter ran the program again";
    EXPECT_TRUE(Page().Evaluate(EndedNoticeShown).get<bool>());
    // A fresh press does run it again.
    down["autoRepeat"] = false;
    Page().Call("Input.dispatchKeyEvent", down);
    Page().Call("Input.dispatchKeyEvent", up);
    EXPECT_NE(Phase(), "ended") << "a fresh Enter on Run it again did not run it";
}

class KeyDuringDrawingTest : public WebPageTest, public ::testing::WithParamInterface<std::string_view> {};

// The drawing stops after the pixel at which the key is seen: the rows above
// it are the picture's, the rest of the screen is still black. The page is
// slowed down, so that the key, typed late on a loaded machine, still comes
// during the drawing.
TEST_P(KeyDuringDrawingTest, EndsTheProgramEarlyWithAPartialPicture) {
    const std::string name(GetParam());
    Open("");
    SlowDownThePage(CpuSlowdown);
    Page().Evaluate("location.hash = " + nlohmann::json("#" + name).dump());
    // Some of the picture is drawn: the top-left pixel is no longer black
    // (or the drawing is already over, which fails at once).
    ASSERT_TRUE(Page().WaitFor(
        "(() => { const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 1, 1).data;"
        " return fractals.phase !== 'loading' && (fractals.phase !== 'drawing' || (d[0] | d[1] | d[2]) !== 0); })()",
        PatientWait));
    ASSERT_EQ(Phase(), "drawing") << "the drawing ended before the key";
    PressLetter();
    ASSERT_TRUE(WaitForPhase("ended", 30s)) << "phase: " << Phase();
    SlowDownThePage(1);

    const ShownScreen shown = ReadScreen();
    const RgbScreen expected = *ExpectedScreen(name, shown.Rotations);
    const int drawn = FirstDifference(shown.Pixels, expected);
    ASSERT_LT(drawn, ScreenBytes) << "the whole picture was drawn";
    EXPECT_GT(drawn, 0);
    int blackAfter = 0;
    for (int i = drawn; i < ScreenBytes; ++i) blackAfter += shown.Pixels[i] == 0 ? 1 : 0;
    EXPECT_EQ(blackAfter, ScreenBytes - drawn) << "the drawing stopped at (" << drawn % ScreenWidth << ", "
                                               << drawn / ScreenWidth << ") but pixels after it are not black";
}

INSTANTIATE_TEST_SUITE_P(LongDrawings, KeyDuringDrawingTest, ::testing::Values("zpow", "acosz"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
