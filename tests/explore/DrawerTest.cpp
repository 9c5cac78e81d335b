#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "tests/tools/ProgramScreens.h"
#include "tools/explore/Drawer.h"
#include "tools/view/ViewMoves.h"

namespace {

using namespace std::chrono_literals;

bool WaitUntilFinished(const Drawer& drawer, std::uint64_t drawing) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (drawer.Finished() != drawing && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return drawer.Finished() == drawing;
}

// Views asked for one after another, each cancelling the one before: the
// last is finished and is its program's picture, whatever was cut short.
TEST(Drawer, TheLastViewAskedForIsFinishedExactly) {
    FixMathInit();
    CxMathInit();
    const Picture zsqrim = ProgramSequencePictureNamed("zsqrim");
    const Picture plasma = ProgramSequencePictureNamed("plasma");
    const View slow = OwnView(*ProgramIndexNamed("acosz"));

    Drawer drawer(3);
    drawer.Draw(slow);
    drawer.Draw(*ZoomedIn(slow, 10, 10));
    std::this_thread::sleep_for(5ms);
    const std::uint64_t last = drawer.Draw(OwnView(*ProgramIndexNamed("zsqrim")));
    EXPECT_EQ(last, 3u);
    ASSERT_TRUE(WaitUntilFinished(drawer, last));
    EXPECT_EQ(CanvasCopy(drawer.Picture()), zsqrim);

    // plasma's clouds go through the in-memory screen on the drawer's thread.
    View cloud = OwnView(*ProgramIndexNamed("plasma"));
    cloud.Cloud = 3;
    drawer.Draw(cloud);
    const std::uint64_t first = drawer.Draw(OwnView(*ProgramIndexNamed("plasma")));
    ASSERT_TRUE(WaitUntilFinished(drawer, first));
    EXPECT_EQ(CanvasCopy(drawer.Picture()), plasma);
}

}  // namespace
