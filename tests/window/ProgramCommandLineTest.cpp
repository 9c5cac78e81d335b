// The programs' own command line, run with no display at all: answering it
// must never need a window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/window/ProgramWindowTest.h"

namespace {

// An error case must leave OutputHas empty: once ErrorStarts is set, the test requires standard
// output to be empty too.
struct CommandLineCase {
    const char* Name;
    std::vector<std::string> Arguments;  // the program first
    int Status;
    std::vector<std::string> OutputHas;  // each found in standard output
    const char* ErrorStarts;             // nullptr: standard error stays empty; else its one line's start
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's own
// namespace; failures then name the case instead of dumping its bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.Name; }

class ProgramCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ProgramCommandLine, AnswersWithoutAWindow) {
    const CommandLineCase& c = GetParam();
    // GetParam() gives a const reference, so the arguments are copied before the program's short
    // name is replaced by its path.
    std::vector<std::string> arguments = c.Arguments;
    arguments[0] = ProgramPath(arguments[0]);
    // An empty optional removes the variable. SDL_VIDEODRIVER goes too, because an inherited
    // "offscreen" would let a window open without a display and hide that the program tried.
    const Environment noDisplay = ProgramEnvironment(CurrentEnvironmentWith(
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}}));
    const ToolResult result = RunTool(arguments, noDisplay);

    EXPECT_EQ(result.Status, c.Status) << result.Errors;
    for (const std::string& part : c.OutputHas) EXPECT_NE(result.Output.find(part), std::string::npos) << part << " not in:\n" << result.Output;
    if (c.ErrorStarts == nullptr) {
        EXPECT_EQ(result.Errors, "");
    } else {
        EXPECT_EQ(result.Output, "");
        EXPECT_TRUE(result.Errors.starts_with(c.ErrorStarts)) << result.Errors;
        // The count and the ending are both needed: "a\nb" has one newline but leaves a second
        // line unfinished.
        EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << "not one line: " << result.Errors;
        EXPECT_TRUE(result.Errors.ends_with("\n")) << result.Errors;
    }
}

// The ControlCharacters argument holds a real newline and escape byte, while the expected text
// spells them as a backslash with n or x1b; a newline echoed raw would also make the count 2.
// Names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCommandLine,
    ::testing::Values(
        CommandLineCase{"ZsqrHelp", {"zsqr", "--help"}, 0, {"Usage: zsqr [-h | --help | --version]", "z <- z^2 - c", "ends the drawing early", "F11, Alt+Enter"}, nullptr},
        CommandLineCase{"PlasmaHelpSaysItsDrawingRunsToItsEnd", {"plasma", "--help"}, 0, {"Usage: plasma", "plasma cloud", "runs to its end"}, nullptr},
        CommandLineCase{"AcoszVersion", {"acosz", "--version"}, 0, {"acosz (FixFractals) 2.1.0\n"}, nullptr},
        CommandLineCase{"UnknownOption", {"zsqr", "--fullscreen"}, 2, {}, "zsqr: unknown argument '--fullscreen'"},
        CommandLineCase{"ShortHelp", {"tanz", "-h"}, 0, {"Usage: tanz [-h | --help | --version]", "z <- tan z + c"}, nullptr},
        CommandLineCase{"ShortOptionsAreOnlyH", {"tanz", "-v"}, 2, {}, "tanz: unknown argument '-v'"},
        CommandLineCase{"EmptyArgument", {"zpow", ""}, 2, {}, "zpow: unknown argument ''"},
        CommandLineCase{"ControlCharacters", {"zsqr", "a\nb\x1b[2J"}, 2, {}, "zsqr: unknown argument 'a\\nb\\x1b[2J'"},
        CommandLineCase{"HelpWithMore", {"zsqr", "--help", "--version"}, 2, {}, "zsqr: takes at most one argument"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
