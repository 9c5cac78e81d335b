#include "tools/explore/ExploreArguments.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>

#include "tools/view/ViewLine.h"

namespace {

constexpr const char* KeysHelp =
    "Mouse and keys:\n"
    "  wheel                 zoom in or out by two about the point under the pointer\n"
    "  drag, arrow keys      move the picture\n"
    "  Backspace             back to the view before\n"
    "  R                     the program's own view\n"
    "  Tab, Shift+Tab        the next or the previous program\n"
    "  1 to 9, 0, -          the programs in the order of snapshot --list (- is plasma)\n"
    "  N                     plasma: a new cloud, from the next seed of its generator\n"
    "  Space                 pause or resume the colour cycling\n"
    "  + and keypad -        cycle faster or slower (= and _ too)\n"
    "  S                     save the view as PROGRAM-CORNERS.png in the current directory, never replacing a file\n"
    "  C                     copy the view's line to the clipboard and print it\n"
    "  F11, Alt+Enter        fullscreen\n"
    "  Esc, Q                quit\n"
    "Zooming stops where a step between pixels would fall below one raw unit.\n"
    "Examples:\n"
    "  explore\n"
    "  explore acosz\n"
    "  explore --view zsqr:ffe00000,00200000:00200000,ffe00000\n"
    "Exit status: 0 when quit, 1 when no window opens, 2 for a mistake in the command line.";

CLI::Validator WholeNumberIn(int lowest, int highest) {
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest, range](std::string& text) -> std::string {
            int value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digitsOnly || error != std::errc{} || stop != end || value < lowest || value > highest) {
                return "'" + text + "' is not a whole number from " + range;
            }
            return {};
        },
        range);
}

}  // namespace

ParsedExploreArguments ParseExploreArguments(int argc, const char* const* argv, int defaultThreads) {
    ParsedExploreArguments parsed;
    parsed.Options.Threads = defaultThreads;
    std::string program;
    std::string viewLine;

    CLI::App app{"Roams the pictures of all eleven programs in one window, zooming in bit-exactly.", "explore"};
    auto* programOption = app.add_option("PROGRAM", program, "The program to start with (default: zsqr)");
    auto* viewOption =
        app.add_option("--view", viewLine, "Start at this view, a line as the C key prints it (PROGRAM:RE,IM:RE,IM)")->type_name("VIEW");
    app.add_option("--threads", parsed.Options.Threads, "Draw with N threads (default: all cores)")
        ->type_name("N")
        ->transform(WholeNumberIn(1, 1 << 16));
    app.footer(KeysHelp);

    try {
        app.parse(argc, argv);
        parsed.Options.Start = OwnView(0);
        if (programOption->count() != 0) {
            const auto index = ProgramIndexNamed(program);
            if (!index) throw CLI::ValidationError("unknown program '" + program + "' (snapshot --list names them)");
            parsed.Options.Start = OwnView(*index);
        }
        if (viewOption->count() != 0) {
            const ParsedView view = ParseViewLine(viewLine);
            if (!view.Parsed) throw CLI::ValidationError("--view: " + view.Problem);
            if (programOption->count() != 0 && view.Parsed->Program != parsed.Options.Start.Program) {
                throw CLI::ValidationError("--view: the view is one of " + std::string(ProgramNameOf(view.Parsed->Program)) +
                                           ", not of " + program);
            }
            parsed.Options.Start = *view.Parsed;
        }
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            parsed.ExitStatus = app.exit(e);
            return parsed;
        }
        std::fprintf(stderr, "explore: %s\n", e.what());
        parsed.ExitStatus = ExploreUsageFailure;
        return parsed;
    }
    parsed.Action = ExploreAction::Run;
    return parsed;
}
