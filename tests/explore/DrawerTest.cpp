#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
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

std::vector<std::uint8_t> DrawnPicture(const Drawer& drawer) {
    std::vector<std::uint8_t> indices;
    drawer.Read([&](const Canvas& canvas) { indices = CanvasCopy(canvas); });
    return indices;
}

std::vector<std::uint8_t> Indices(const Picture& picture) { return {picture.begin(), picture.end()}; }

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
    EXPECT_EQ(DrawnPicture(drawer), Indices(zsqrim));

    // plasma's clouds go through the in-memory screen on the drawer's thread.
    View cloud = OwnView(*ProgramIndexNamed("plasma"));
    cloud.Cloud = 3;
    drawer.Draw(cloud);
    const std::uint64_t first = drawer.Draw(OwnView(*ProgramIndexNamed("plasma")));
    ASSERT_TRUE(WaitUntilFinished(drawer, first));
    EXPECT_EQ(DrawnPicture(drawer), Indices(plasma));
}

// The view's indices at that size as the row counter counts them, row by row.
std::vector<std::uint8_t> CountedAt(const View& view, Raster size) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height));
    const auto width = static_cast<std::size_t>(size.Width);
    WithProgramAt(view.Program, [&]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            for (int row = 0; row < size.Height; ++row) {
                CountRow<P>(DefOfView<P>(view), size, row, std::span(indices).subspan(static_cast<std::size_t>(row) * width, width));
            }
        }
    });
    return indices;
}

// At other sizes than the screen's, none a multiple of the first pass's
// blocks, the finished picture is the row counter's, whether the size is
// new, the same again, or asked for while another size is being drawn, and
// so is the screen's again after them.
TEST(Drawer, OtherSizesFinishAsTheRowCounterCountsThem) {
    FixMathInit();
    CxMathInit();
    View tanz = OwnView(*ProgramIndexNamed("tanz"));
    tanz.TopLeft = {-0x00300000, 0x00280000};
    tanz.BottomRight = {0x00100000, -0x00080000};
    const View acosz = OwnView(*ProgramIndexNamed("acosz"));
    Drawer drawer(3);
    const std::uint64_t screen = drawer.Draw(tanz);
    ASSERT_TRUE(WaitUntilFinished(drawer, screen));
    EXPECT_EQ(DrawnPicture(drawer), CountedAt(tanz, ScreenRaster));
    const struct {
        View Shown;
        Raster Size;
    } cases[] = {{tanz, {2, 2}}, {tanz, {37, 23}}, {acosz, {37, 23}}, {tanz, {321, 201}}, {acosz, {643, 9}}, {tanz, ScreenRaster}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size.Width) + "x" + std::to_string(c.Size.Height));
        drawer.Draw(acosz, {1000, 700});
        const std::uint64_t drawing = drawer.Draw(c.Shown, c.Size);
        ASSERT_TRUE(WaitUntilFinished(drawer, drawing));
        EXPECT_EQ(DrawnPicture(drawer), CountedAt(c.Shown, c.Size));
    }
}

// A picture too large to hold is told once, and the drawer goes on drawing
// what it is asked for next.
TEST(Drawer, APictureTooLargeToHoldIsToldAndDrawingGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers stop the process at an allocation this large";
#endif
    FixMathInit();
    CxMathInit();
    const View zsqr = OwnView(*ProgramIndexNamed("zsqr"));
    Drawer drawer(2);
    EXPECT_FALSE(drawer.TakeUnheldSize());
    drawer.Draw(zsqr, {1 << 30, 1 << 30});  // more than any address space
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    bool told = false;
    while (!(told = drawer.TakeUnheldSize()) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(told);
    EXPECT_FALSE(drawer.TakeUnheldSize());
    const std::uint64_t small = drawer.Draw(zsqr, {37, 23});
    ASSERT_TRUE(WaitUntilFinished(drawer, small));
    EXPECT_EQ(DrawnPicture(drawer), CountedAt(zsqr, {37, 23}));
}

// The address space mapped now, from /proc/self/statm.
rlim_t MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// With room for a few small stacks only, a drawer asked for 64 threads
// starts with the threads there is room for and draws the same picture.
TEST(Drawer, AnAddressSpaceLimitLeavesFewerThreads) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than any limit leaves";
#endif
    FixMathInit();
    CxMathInit();
    const Picture zsqr = ProgramSequencePictureNamed("zsqr");
    enum : int { Drew = 10, DrewWrongly = 11, Refused = 12, Unfinished = 13 };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlim_t limit = MappedBytes() + (rlim_t{6} << 20);
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
        try {
            Drawer drawer(64);
            const std::uint64_t drawing = drawer.Draw(OwnView(*ProgramIndexNamed("zsqr")));
            if (!WaitUntilFinished(drawer, drawing)) _exit(Unfinished);
            _exit(DrawnPicture(drawer) == Indices(zsqr) && drawer.Threads().Size() < 64 ? Drew : DrewWrongly);
        } catch (const std::system_error&) {
            _exit(Refused);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), Drew);
}

}  // namespace
