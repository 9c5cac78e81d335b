/*
 * Runs the explore executable as a child process and checks its exit status, standard output and
 * standard error for help, version, mistaken arguments and an absent display. Each test goes
 * through RunExplore, which starts a new process, so the tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/window/ChildProcess.h"

namespace {

// Mistakes are found before any window is opened: no display is needed.
ToolResult RunExplore(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{EXPLORE_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Both variables are given no value because a desktop may offer either; with one left in place
    // the display test could open a real window instead of failing.
    return RunTool(words, CurrentEnvironmentWith({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}));
}

// The keys' rows are held to the pages by the docs tests.
TEST(ExploreCommandLine, HelpNamesTheOptionsWithin80Columns) {
    const ToolResult run = RunExplore({"--help"});
    EXPECT_EQ(run.Status, 0);
    for (const char* item : {"Usage: explore", "--view VIEW", "--threads N", "below one raw unit", "the plane's edge"}) {
        EXPECT_NE(run.Output.find(item), std::string::npos) << item;
    }
    // Within 80 columns, a long description continued under itself.
    for (std::size_t start = 0; start < run.Output.size();) {
        // find gives npos after the last newline, and min turns that into the size, so an
        // unterminated last line is measured too: for "ab\ncd" end is 2, then 5, and start becomes
        // 6, which ends the loop.
        const std::size_t end = std::min(run.Output.find('\n', start), run.Output.size());
        EXPECT_LE(end - start, 80u) << run.Output.substr(start, end - start);
        start = end + 1;
    }
    EXPECT_NE(run.Output.find("\n  I                       show or hide the status line: the program, centre,\n"
                              "                          width and zoom\n"), std::string::npos) << run.Output;
}

TEST(ExploreCommandLine, VersionIsOneLineAsTheProgramsGiveIt) {
    const ToolResult run = RunExplore({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output.rfind("explore (FixFractals) 2.1.0\n", 0), 0u) << run.Output;
    // The first newline is also the last character, so there is exactly one line. On empty output
    // both sides would be npos and agree; the prefix check above catches that case.
    EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << run.Output;
    EXPECT_EQ(run.Errors, "");
}

// Two cases turn on arithmetic: 00000000 to 00000100 is 256 raw units over 320 pixels, a step of
// 0.8, and 80000000 to 7fffffff spans 4294967295, more than a signed 32-bit width holds.
TEST(ExploreCommandLine, MistakesGiveOneLineAndStatus2) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Message;
    } cases[] = {
        {{"nosuch"}, "unknown program 'nosuch'"},
        {{"--view", "zsqr:ff800000,00800000:00800000"}, "--view: the bottom-right corner"},
        {{"--view", "zsqr:ff80000x,00800000:00800000,ff800000"}, "--view: 'ff80000x' is not a raw value"},
        {{"--view", "zsqr:00800000,00800000:ff800000,ff800000"}, "--view: the corners are reversed"},
        {{"--view", "zsqr:ff800000,00800000:ff800000,ff800000"}, "--view: the corners make an empty window"},
        {{"--view", "zsqr:1ff800000,00800000:00800000,ff800000"}, "outside 32 bits"},
        {{"--view", "zsqr:00000000,00000000:00000100,ffffff00"}, "steps fall below one raw unit"},
        {{"--view", "zsqr:80000000,00800000:7fffffff,ff800000"}, "wider or taller than 32 bits"},
        {{"--view", "nosuch:ff800000,00800000:00800000,ff800000"}, "'nosuch' is no program's name"},
        {{"tanz", "--view", "zsqr:ff800000,00800000:00800000,ff800000"}, "the view is one of zsqr, not of tanz"},
        {{"--threads", "0"}, "--threads: '0' is not a whole number"},
        {{"--threads"}, "--threads: needs a value"},
        {{"zsqr", "extra"}, "unknown argument 'extra'; 'explore --help' says what it takes"},
        {{"--view", "zsqr:centre=0+0i:width=0"}, "--view: the width must be at least one raw unit"},
        {{"tanz", "--view", "zsqr:centre=0+0i:width=1"}, "the view is one of zsqr, not of tanz"},
    };
    for (const auto& c : cases) {
        // back() needs at least one argument in every case.
        SCOPED_TRACE(c.Arguments.back());
        const ToolResult run = RunExplore(c.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Output, "");
        EXPECT_EQ(run.Errors.rfind("explore: ", 0), 0u) << run.Errors;
        EXPECT_NE(run.Errors.find(c.Message), std::string::npos) << run.Errors;
        EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << run.Errors;
    }
}

TEST(ExploreCommandLine, WithoutADisplayItSaysSoWithStatus1) {
    // Both spellings of a view are valid, so parsing succeeds and the failure is the display's,
    // status 1 rather than 2.
    for (const char* view : {"zsqr", "zsqr:centre=-0.5+0.1i:width=0.5"}) {
        const ToolResult run = RunExplore({"--view", view});
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Errors.find("explore: cannot open a window"), std::string::npos) << run.Errors;
    }
}

}  // namespace
