// With no display to reach, a program says so in one line and fails at once.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "tests/window/ProgramWindowTest.h"

namespace {

using namespace std::chrono_literals;

struct NoDisplayCase {
    const char* Name;
    const char* Program;
    bool RuntimeDirectory;  // XDG_RUNTIME_DIR set, as in a login without a desktop
    const char* Display;    // DISPLAY, when set: a display that is not there
    std::vector<std::string> Says;  // each found in the line: what the user is to look at

    friend void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.Name; }
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, FailsWithOneLineWithinASecond) {
    const NoDisplayCase c = GetParam();
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const std::optional<std::string> runtimeDirectory =
        c.RuntimeDirectory ? std::optional<std::string>(scratch.Path().string()) : std::nullopt;
    const std::optional<std::string> display = c.Display != nullptr ? std::optional<std::string>(c.Display) : std::nullopt;
    const Environment environment = ProgramEnvironment(CurrentEnvironmentWith({{"DISPLAY", display},
                                                                               {"WAYLAND_DISPLAY", std::nullopt},
                                                                               {"XDG_RUNTIME_DIR", runtimeDirectory},
                                                                               {"SDL_VIDEODRIVER", std::nullopt}}));

    const auto start = std::chrono::steady_clock::now();
    ChildProcess program = ChildProcess::Start({ProgramPath(c.Program)}, environment, scratch.Path() / "errors");
    ASSERT_TRUE(program.Started());
    const auto exit = program.WaitForExit(10s);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(exit) << "still running after 10 s";

    EXPECT_EQ(exit->Status, 1);
    EXPECT_LT(took, 1s) << "took " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    const std::string errors = ReadWholeFile(scratch.Path() / "errors");
    const std::string opening = std::string(c.Program) + ": cannot open a window: ";
    EXPECT_TRUE(errors.starts_with(opening)) << errors;
    EXPECT_GT(errors.size(), opening.size() + 1) << "no reason given: " << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "not one line: " << errors;
    for (const std::string& part : c.Says) EXPECT_NE(errors.find(part), std::string::npos) << part << " not in: " << errors;
}

// Display 4711 of this machine is taken by no test.
INSTANTIATE_TEST_SUITE_P(Programs, NoDisplay,
                         ::testing::Values(NoDisplayCase{"Zsqr", "zsqr", false, nullptr, {"DISPLAY", "WAYLAND_DISPLAY"}},
                                           NoDisplayCase{"ZsqrWithRuntimeDirectory", "zsqr", true, nullptr, {"DISPLAY", "WAYLAND_DISPLAY"}},
                                           NoDisplayCase{"Plasma", "plasma", false, nullptr, {"DISPLAY", "WAYLAND_DISPLAY"}},
                                           NoDisplayCase{"AcoszWithRuntimeDirectory", "acosz", true, nullptr, {"DISPLAY", "WAYLAND_DISPLAY"}},
                                           NoDisplayCase{"ZsqrWithDisplayNotThere", "zsqr", false, ":4711", {"DISPLAY=:4711"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// SDL_VIDEODRIVER still chooses a driver of SDL's that is never tried by
// itself: offscreen needs no display, so the program runs and ends as usual.
TEST(DisplayDriver, SdlVideoDriverOverridesTheChoice) {
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.Path().empty());
    ProgramEvents events;
    const Environment environment = events.With(ProgramEnvironment(CurrentEnvironmentWith(
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "offscreen"}})));
    ChildProcess program = ChildProcess::Start({ProgramPath("zsqr")}, environment, scratch.Path() / "errors", events.ChildEnd());
    events.Started();
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(events.WaitFor("shown", 30s)) << ReadWholeFile(scratch.Path() / "errors");
    program.Send(SIGTERM);
    const auto exit = program.WaitForExit(30s);
    ASSERT_TRUE(exit) << "still running";
    EXPECT_EQ(exit->Status, 0) << ReadWholeFile(scratch.Path() / "errors");
}

}  // namespace
