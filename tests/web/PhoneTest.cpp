// The page on a phone: a tap on the picture ends the program as a key does,
// and the whole screen is in the window whichever way up the phone is held.

#include <algorithm>
#include <string>
#include <utility>

#include "tests/web/WebPage.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

using PhoneTest = WebPageTest;

Json BoxOf(Browser& page, const std::string& id) {
    return page.Evaluate("(() => { const box = document.getElementById('" + id +
                         "').getBoundingClientRect();"
                         " return { left: box.left, top: box.top, right: box.right, bottom: box.bottom }; })()");
}

Json CentreOf(Browser& page, const std::string& id) {
    const Json box = BoxOf(page, id);
    return {{"x", (box.at("left").get<double>() + box.at("right").get<double>()) / 2},
            {"y", (box.at("top").get<double>() + box.at("bottom").get<double>()) / 2}};
}

// A click of the mouse is no key. The tap's click would land on "Run it
// again" if the button were under the finger as the program ends: the
// program must stay ended until a tap of its own on the button, which then
// runs it again.
TEST_F(PhoneTest, ATapOnThePictureEndsTheProgramAndATapOnRunItAgainRunsIt) {
    Open("zsqr");
    ASSERT_TRUE(WaitForPhase("cycling"));
    const Json centre = CentreOf(Page(), "screen");
    Click(centre.at("x").get<double>(), centre.at("y").get<double>());
    const std::uint64_t afterClick = Page().Evaluate("fractals.rotations").get<std::uint64_t>();
    ASSERT_TRUE(Page().WaitFor("fractals.rotations >= " + std::to_string(afterClick + 10), 10s));
    EXPECT_EQ(Phase(), "cycling") << "a click of the mouse ended the program";

    EmulatePhone(844, 390);
    Open("zsqr");
    ASSERT_TRUE(WaitForPhase("cycling"));
    const std::string status = Page().Evaluate("document.getElementById('status').textContent").get<std::string>();
    EXPECT_NE(status.find("Tap the picture or press a key"), std::string::npos) << status;

    // Low in the middle, where the button comes.
    const Json screen = BoxOf(Page(), "screen");
    Tap((screen.at("left").get<double>() + screen.at("right").get<double>()) / 2, screen.at("bottom").get<double>() - 30);
    ASSERT_TRUE(WaitForPhase("ended", 10s)) << "phase: " << Phase();
    ASSERT_TRUE(Page().WaitFor("document.activeElement === document.getElementById('run-again')", 10s));
    EXPECT_EQ(Phase(), "ended") << "the tap that ended the program ran it again";

    const Json again = CentreOf(Page(), "run-again");
    Tap(again.at("x").get<double>(), again.at("y").get<double>());
    EXPECT_TRUE(WaitForPhase("cycling")) << "phase: " << Phase();
}

// On the page of a program: the screen, its 4:3 shape kept, and the
// program's controls, all without scrolling; nothing wider than the window.
TEST_F(PhoneTest, TheScreenAndTheControlsAreInTheWindowEitherWayUp) {
    for (const auto& [width, height] : {std::pair{844, 390}, std::pair{390, 844}}) {
        EmulatePhone(width, height);
        Open("zsqrim");
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const Json screen = BoxOf(Page(), "screen");
        const Json controls = BoxOf(Page(), "controls");
        for (const Json& box : {screen, controls}) {
            EXPECT_GE(box.at("left").get<double>(), 0) << size << ": " << box.dump();
            EXPECT_GE(box.at("top").get<double>(), 0) << size << ": " << box.dump();
            EXPECT_LE(box.at("right").get<double>(), width) << size << ": " << box.dump();
            EXPECT_LE(box.at("bottom").get<double>(), height) << size << ": " << box.dump();
        }
        const double screenWidth = screen.at("right").get<double>() - screen.at("left").get<double>();
        const double screenHeight = screen.at("bottom").get<double>() - screen.at("top").get<double>();
        EXPECT_NEAR(screenWidth * 3, screenHeight * 4, 4.0) << size;
        // Most of the window across its shorter side.
        EXPECT_GE((width < height ? screenWidth : screenHeight) * 10, std::min(width, height) * 8)
            << size << ": " << screen.dump();
        EXPECT_TRUE(Page().Evaluate("document.documentElement.scrollWidth <= document.documentElement.clientWidth").get<bool>())
            << size;
    }
}

}  // namespace
