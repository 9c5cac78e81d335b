// A key pressed while a long picture is being drawn ends the drawing at once,
// and the program right after (the in-memory tests count its one rotation).

#include <algorithm>
#include <csignal>
#include <iostream>
#include <thread>

#include "programs/acosz.h"
#include "programs/zpow.h"
#include "tests/window/DrawingWatch.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"

namespace {

using namespace std::chrono_literals;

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

    DrawingHeldBack heldBack;
    ProgramEvents events;
    ChildProcess program = this->StartProgram(P::Name, events);
    ASSERT_TRUE(program.Started());
    program.Send(SIGSTOP);
    heldBack.Place(program.Id());
    // The program runs in slices of 2 ms, a small part of the shortest drawing,
    // and is stopped while its window is looked at, so that it is caught
    // early in its drawing however fast the machine and the program are.
    // Its drawing is held back behind its window meanwhile.
    std::optional<ShownWindow> stopped;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!stopped && std::chrono::steady_clock::now() < deadline) {
        program.Send(SIGCONT);
        std::this_thread::sleep_for(2ms);
        program.Send(SIGSTOP);
        heldBack.Place(program.Id());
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

    heldBack.EndBusy();
    ASSERT_TRUE(MovePointerInto(this->Desktop, stopped->Window));
    ASSERT_TRUE(TypeKey(this->Desktop, "a"));
    // The drawing is judged from when the window took the key, which a
    // loaded display may hand over late.
    const int taken = RowsShownOnceTaken(this->Desktop, program, stopped->Window, drawnSoFar, row,
                                         [&] { return events.WaitFor("ending", 0ms).has_value(); });
    const auto mostRowsShown = MostRowsShownUntilClosed(this->Desktop, program, P::Name, stopped->Window, drawnSoFar, taken);
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "still running after the key";
    EXPECT_EQ(exit->Status, 0);
    ASSERT_TRUE(mostRowsShown) << "the window was not closed";

    std::cout << P::Name << ": the key came at row " << row << " and was taken at row " << taken << "; the window showed rows up to "
              << *mostRowsShown << " before it closed\n";
    // With the window's thread first, the key is read before the drawing
    // goes on by more than a few pixels; half of the steps below is far more
    // than that and far less than the whole rest.
    EXPECT_LE(2 * StepsInRows(picture, taken, *mostRowsShown), StepsInRows(picture, taken, ScreenHeight))
        << "the drawing went on after the key";
}

}  // namespace
