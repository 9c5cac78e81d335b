// A key pressed while a long picture is being drawn ends the drawing at once,
// and the program right after (the in-memory tests count its one rotation).

#include <algorithm>
#include <csignal>
#include <ctime>
#include <thread>

#include "programs/acosz.h"
#include "programs/zpow.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"
#include "viewer/RenderPlane.h"

namespace {

using namespace std::chrono_literals;

std::chrono::microseconds ProcessCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(now.tv_nsec));
}

template <class P>
class KeyDuringDrawing : public ProgramWindowTest {};

using LongDrawings = ::testing::Types<Zpow, Acosz>;
TYPED_TEST_SUITE(KeyDuringDrawing, LongDrawings);

TYPED_TEST(KeyDuringDrawing, EndsTheDrawingAndThenTheProgram) {
    using P = TypeParam;
    const Picture picture = DrawWholePicture<P>();
    const auto drawnSoFar = [&](const RgbImage& image) {
        return PixelsDrawnSoFar(image, MonitorRect(image.Width, image.Height), picture);
    };

    ChildProcess program = this->StartProgram(P::Name);
    ASSERT_TRUE(program.Started());
    // The program runs in slices of 2 ms, a small part of the shortest drawing,
    // and is stopped while its window is looked at, so that it is caught
    // early in its drawing however fast the machine and the program are.
    std::optional<ShownWindow> stopped;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!stopped && std::chrono::steady_clock::now() < deadline) {
        program.Send(SIGCONT);
        std::this_thread::sleep_for(2ms);
        program.Send(SIGSTOP);
        const auto windows = VisibleWindowsNamed(this->Desktop, P::Name);
        for (const WindowId window : windows) {
            auto image = Screenshot(this->Desktop, window);
            if (image && !AllBlack(*image) && drawnSoFar(*image)) stopped = ShownWindow{window, std::move(*image)};
        }
    }
    ASSERT_TRUE(stopped) << P::Name << " never showed its picture being drawn";
    const int drawn = *drawnSoFar(stopped->Image);
    ASSERT_LT(drawn, ScreenBytes - ScreenWidth) << "the picture was drawn before the key could come";
    const int row = drawn / ScreenWidth;
    const auto cpuAtKey = program.CpuSoFar();
    ASSERT_TRUE(cpuAtKey);

    ASSERT_TRUE(MovePointerInto(this->Desktop, stopped->Window));
    ASSERT_TRUE(TypeKey(this->Desktop, "a"));
    program.Send(SIGCONT);
    // The processor time up to the window's closing: what the process spends
    // afterwards on ending (the sanitizers' leak check among it) is no part
    // of the drawing.
    const auto closeDeadline = std::chrono::steady_clock::now() + 30s;
    std::optional<std::chrono::microseconds> cpuAtClose;
    while (!cpuAtClose && std::chrono::steady_clock::now() < closeDeadline) {
        const auto windows = VisibleWindowsNamed(this->Desktop, P::Name);
        if (std::find(windows.begin(), windows.end(), stopped->Window) == windows.end()) cpuAtClose = program.CpuSoFar();
    }
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "still running after the key";
    EXPECT_EQ(exit->Status, 0);
    ASSERT_TRUE(cpuAtClose) << "the window was not closed";

    // What the rows below the one being drawn cost on the in-memory platform,
    // a lower bound of what drawing them in the window would have cost.
    const auto restStart = ProcessCpuTime();
    RenderRows<P>(P::Def, row + 1, ScreenHeight);
    const auto rest = ProcessCpuTime() - restStart;
    const auto afterKey = *cpuAtClose - *cpuAtKey;
    std::cout << P::Name << ": the key came at row " << row << "; " << afterKey.count() / 1000
              << " ms of processor time from it to the window's closing, " << rest.count() / 1000 << " ms to draw the rest\n";
    EXPECT_LT(afterKey, rest / 2);
}

}  // namespace
