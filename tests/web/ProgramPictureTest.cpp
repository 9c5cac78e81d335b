// Every program's picture on the page, once its drawing has finished, is the
// in-memory platform's, seen through the palette after as many rotations as
// the page has made.

#include <string>
#include <string_view>

#include "tests/web/WebPage.h"

namespace {

class ProgramPictureTest : public WebPageTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(ProgramPictureTest, CanvasIsTheInMemoryPictureThroughTheRotatedPalette) {
    const std::string name(GetParam());
    Open(name);
    ASSERT_TRUE(WaitForPhase("cycling")) << "phase: " << Phase();
    // Some rotations in, so that a count off by one shows in the colours.
    ASSERT_TRUE(Page().WaitFor("fractals.rotations >= 5", std::chrono::seconds(10)));
    const ShownScreen shown = ReadScreen();
    const auto expected = ExpectedScreen(name, shown.Rotations);
    ASSERT_TRUE(expected.has_value());
    int differing = 0;
    int first = -1;
    for (int i = 0; i < ScreenBytes; ++i) {
        if (shown.Pixels[i] == (*expected)[i]) continue;
        if (first < 0) first = i;
        ++differing;
    }
    EXPECT_EQ(differing, 0) << "after " << shown.Rotations << " rotations; the first at (" << first % ScreenWidth << ", "
                            << first / ScreenWidth << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramPictureTest, ::testing::ValuesIn(ProgramNames(AllPrograms{})),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
