// The palette turns once per emulated retrace, about 70.09 times a second by
// the page's clock.

#include "tests/web/WebPage.h"

namespace {

using PaletteRateTest = WebPageTest;

TEST_F(PaletteRateTest, RotatesSeventyTimesASecondWithinTwo) {
    Open("zsqr");
    ASSERT_TRUE(WaitForPhase("cycling"));
    // Count and clock are both read inside the page, so the test's own round trips stay out of the
    // figure, and a timer that fires late lengthens the measured seconds too.
    const nlohmann::json measured = Page().Evaluate(R"(new Promise((resolve) => {
        const rotations = fractals.rotations;
        const start = performance.now();
        setTimeout(() => resolve({
            rotations: fractals.rotations - rotations,
            seconds: (performance.now() - start) / 1000,
        }), 3000);
    }))");
    const double seconds = measured.at("seconds").get<double>();
    const double rate = measured.at("rotations").get<double>() / seconds;
    RecordProperty("rotations_per_second", std::to_string(rate));
    ASSERT_GE(seconds, 2.0);
    // Over 3 s this accepts about 204 to 216 rotations.
    EXPECT_NEAR(rate, 70.09, 2.0) << measured.dump();
}

}  // namespace
