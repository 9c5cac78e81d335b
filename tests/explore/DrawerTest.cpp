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
            _exit(CanvasCopy(drawer.Picture()) == zsqr && drawer.Threads().Size() < 64 ? Drew : DrewWrongly);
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
