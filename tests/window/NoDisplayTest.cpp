// With no display to reach, a program says so in one line and fails at once.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/window/ProgramWindowTest.h"

namespace {

using namespace std::chrono_literals;

struct NoDisplayCase {
    const char* Program;
    bool RuntimeDirectory;  // XDG_RUNTIME_DIR set, as in a login without a desktop

    friend void PrintTo(const NoDisplayCase& c, std::ostream* out) {
        *out << c.Program << (c.RuntimeDirectory ? " with XDG_RUNTIME_DIR" : "");
    }
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, FailsWithOneLineWithinASecond) {
    const NoDisplayCase c = GetParam();
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const std::optional<std::string> runtimeDirectory =
        c.RuntimeDirectory ? std::optional<std::string>(scratch.Path().string()) : std::nullopt;
    const Environment environment = ProgramEnvironment(CurrentEnvironmentWith({{"DISPLAY", std::nullopt},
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
}

INSTANTIATE_TEST_SUITE_P(Programs, NoDisplay,
                         ::testing::Values(NoDisplayCase{"zsqr", false}, NoDisplayCase{"zsqr", true}, NoDisplayCase{"plasma", false},
                                           NoDisplayCase{"acosz", true}),
                         [](const auto& info) { return std::string(info.param.Program) + (info.param.RuntimeDirectory ? "WithRuntimeDirectory" : ""); });

}  // namespace
