// Waiting for the retrace sleeps: palette cycling leaves the processor idle
// for most of every frame, even with the virtual server's software drawing.

#include <thread>

#include "programs/zsqr.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"

namespace {

using namespace std::chrono_literals;

using CpuUse = ProgramWindowTest;

TEST_F(CpuUse, CyclingUsesLessThanAFifthOfACore) {
    const Picture picture = DrawWholePicture<Zsqr>();
    const auto rotation = [&](const RgbImage& image) { return RotationShown(image, MonitorRect(image.Width, image.Height), picture); };

    ChildProcess program = StartProgram("zsqr");
    ASSERT_TRUE(program.Started());
    const auto shown = WaitForWindowShowing("zsqr", [&](const RgbImage& image) { return rotation(image).has_value(); });
    ASSERT_TRUE(shown) << "zsqr never showed its picture";

    const auto cpuBefore = program.CpuSoFar();
    const auto before = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(5s);
    const auto cpuAfter = program.CpuSoFar();
    const auto after = std::chrono::steady_clock::now();
    ASSERT_TRUE(cpuBefore && cpuAfter) << "zsqr is gone";
    const double share = std::chrono::duration<double>(*cpuAfter - *cpuBefore) / (after - before);
    std::cout << "cycling used " << 100 * share << "% of one core\n";
    if (TimeLimitsChecked) {
        EXPECT_LT(share, 0.20);
    }

    // Idle because it waits, not because it stopped: it is still cycling.
    const auto afterwards = WaitForScreenshot(shown->Window, [&](const RgbImage& image) { return rotation(image).has_value(); });
    ASSERT_TRUE(afterwards) << "zsqr no longer shows its picture";
    const int rotationAfterwards = *rotation(*afterwards);
    EXPECT_TRUE(WaitForScreenshot(shown->Window, [&](const RgbImage& image) {
        const auto now = rotation(image);
        return now && *now != rotationAfterwards;
    })) << "the palette no longer rotates";
}

}  // namespace
