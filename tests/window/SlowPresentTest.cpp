// Presenting at the display's pace never holds the program back. With each
// present followed by a wait (a test hook standing for a display's refresh),
// zpow's drawing never waits for it, and the palette rotates at the emulated
// retrace's 70 times a second with presents waiting 16 ms as with quick ones. SDL's OpenGL renderer with vsync, on the virtual server's software
// GL, where presents wait for the refresh, shows the exact picture at that
// rate too.

#include <array>
#include <csignal>
#include <filesystem>
#include <thread>

#include "programs/zpow.h"
#include "tests/window/DrawingWatch.h"
#include "tests/window/ProgramWindowTest.h"
#include "tests/window/ScreenPicture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;

constexpr double RetracesPerSecond = 25'175'000.0 / (800 * 449);

const Picture& ZpowPicture() {
    static const Picture picture = DrawWholePicture<Zpow>();
    return picture;
}

std::optional<int> RotationIn(const RgbImage& image) { return RotationShown(image, MonitorRect(image.Width, image.Height), ZpowPicture()); }

double Milliseconds(std::chrono::nanoseconds t) { return std::chrono::duration<double, std::milli>(t).count(); }

// Palette rotations a second shown in the window, from screenshots over
// about three seconds: each shows the rotation modulo 255, and successive
// ones are less than 255 rotations apart.
std::optional<double> RotationsPerSecond(const Environment& desktop, WindowId window) {
    std::optional<int> last;
    long total = 0;
    Clock::time_point firstAt{};
    Clock::time_point lastAt{};
    for (const auto until = Clock::now() + 3s; Clock::now() < until || !last;) {
        const auto before = Clock::now();
        const auto image = Screenshot(desktop, window);
        const auto at = before + (Clock::now() - before) / 2;
        const auto rotation = image ? RotationIn(*image) : std::nullopt;
        if (!rotation) return std::nullopt;
        if (last) {
            total += (*rotation - *last + 255) % 255;
        } else {
            firstAt = at;
        }
        last = rotation;
        lastAt = at;
        std::this_thread::sleep_for(400ms);
    }
    return static_cast<double>(total) / std::chrono::duration<double>(lastAt - firstAt).count();
}

class SlowPresent : public ProgramWindowTest {
protected:
    // The window's picture exact, its rotation rate, and the program ended.
    void ExpectCyclingAtTheRetraceRate(const Environment& desktop, ChildProcess& program, const char* what) {
        SCOPED_TRACE(what);
        const auto shown = WaitForWindowShowingOn(desktop, "zpow", [](const RgbImage& image) { return RotationIn(image).has_value(); });
        ASSERT_TRUE(shown) << "zpow never showed its picture";
        EXPECT_EQ(UnexplainedPixels(shown->Image, MonitorRect(shown->Image.Width, shown->Image.Height), ZpowPicture(),
                                    *RotationIn(shown->Image), 1),
                  0);
        const auto rate = RotationsPerSecond(desktop, shown->Window);
        ASSERT_TRUE(rate) << "a screenshot did not show the picture";
        std::cout << what << ": " << *rate << " rotations a second\n";
        if (TimeLimitsChecked) {
            EXPECT_NEAR(*rate, RetracesPerSecond, 2.0);
        }
        program.Send(SIGTERM);
        const auto exit = program.WaitForExit(30s);
        ASSERT_TRUE(exit) << "still running";
        EXPECT_EQ(exit->Status, 0);
    }
};

// With every present followed by a wait of a minute, the window shows one
// frame and then sleeps. The program runs with its drawing behind its window
// until that frame is shown, so that the drawing is still on when the window
// starts its wait: a drawing that waited for the display even once would not
// end within the test's time, while one that never waits ends as it would
// with no window at all.
TEST_F(SlowPresent, ZpowDrawsToItsEndWhileThePresentWaitsAMinute) {
    ProgramEvents events;
    DrawingHeldBack heldBack;
    ChildProcess program = StartProgram("zpow", events, {{"FIXFRACTALS_TEST_PRESENT_DELAY_MS", "60000"}});
    ASSERT_TRUE(program.Started());
    program.Send(SIGSTOP);
    heldBack.Place(program.Id());
    std::optional<Clock::time_point> shown;
    for (const auto deadline = Clock::now() + 60s; !shown && Clock::now() < deadline;) {
        program.Send(SIGCONT);
        std::this_thread::sleep_for(2ms);
        program.Send(SIGSTOP);
        heldBack.Place(program.Id());
        shown = events.WaitFor("shown", 0ms);
    }
    heldBack.EndBusy();
    program.Send(SIGCONT);
    ASSERT_TRUE(shown) << "no frame shown\n" << ProgramErrors();
    const auto graphics = events.WaitFor("graphics", 0ms);
    const auto drawn = events.WaitFor("drawn", 30s);
    ASSERT_TRUE(graphics);
    ASSERT_TRUE(drawn) << "the drawing did not end while the window waited after its present";
    ASSERT_LT(*shown, *drawn) << "the drawing was over before the window showed a frame";
    std::cout << "zpow's drawing beside a window that presents once a minute: " << Milliseconds(*drawn - *graphics) << " ms\n";
    // Ended by the destructor: the window's thread sleeps on.
}

TEST_F(SlowPresent, CyclesAt70PerSecondWithQuickPresentsAndWithPresentsWaiting16Ms) {
    const std::filesystem::path secondScratch = Scratch.Path() / "second";
    std::filesystem::create_directories(secondScratch);
    VirtualXServer second(secondScratch);
    ASSERT_FALSE(second.Display().empty()) << second.Problem();
    const std::array<Environment, 2> desktops{Desktop, second.ClientEnvironment()};
    const std::array<Changes, 2> presents{Changes{}, Changes{{"FIXFRACTALS_TEST_PRESENT_DELAY_MS", "16"}}};
    const std::array<const char*, 2> names{"quick presents", "presents waiting 16 ms"};
    std::array<ProgramEvents, 2> events;
    std::array<ChildProcess, 2> programs;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        programs[i] = StartProgram("zpow", events[i], presents[i], &desktops[i]);
        ASSERT_TRUE(programs[i].Started());
    }
    for (std::size_t i = 0; i < programs.size(); ++i) ExpectCyclingAtTheRetraceRate(desktops[i], programs[i], names[i]);
}

TEST_F(SlowPresent, OpenGlWithVsyncShowsTheExactPictureAndCyclesAt70PerSecond) {
    ProgramEvents events;
    // Under the sanitizers, Mesa's own allocations (some made from code it
    // compiles at run time, which no suppression can name) are not checked
    // for leaks, and are not slowed by the full unwinder either.
    ChildProcess program = StartProgram(
        "zpow", events, {{"SDL_RENDER_DRIVER", "opengl"}, {"SDL_RENDER_VSYNC", "1"}, {"ASAN_OPTIONS", "detect_leaks=0"}, {"LSAN_OPTIONS", std::nullopt}});
    ASSERT_TRUE(program.Started());
    const auto graphics = events.WaitFor("graphics", 30s);
    const auto drawn = events.WaitFor("drawn", 60s);
    ASSERT_TRUE(graphics && drawn) << "no drawing reported\n" << ProgramErrors();
    std::cout << "zpow's drawing with the OpenGL renderer: " << Milliseconds(*drawn - *graphics) << " ms\n";
    ExpectCyclingAtTheRetraceRate(Desktop, program, "OpenGL renderer with vsync");
}

}  // namespace
