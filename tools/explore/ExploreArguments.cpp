#include "tools/explore/ExploreArguments.h"

#include "tools/CommandLine.h"

namespace {

constexpr const char* KeysHelp =
    "Mouse and keys:\n"
    "  wheel                 zoom in or out by two about the point under the pointer\n"
    "  +, =, keypad +, PageUp  zoom in by two about the centre\n"
    "  -, keypad -, PageDown  zoom out by two about the centre\n"
    "  drag, arrow keys      move the picture\n"
    "  Backspace             back to the view before\n"
    "  R                     the program's own view\n"
    "  Tab, Shift+Tab        the next or the previous program\n"
    "  1 to 9, 0             the first ten programs in the order of snapshot --list\n"
    "  P                     plasma\n"
    "  N                     plasma: a new cloud, from the next seed of its generator\n"
    "  Space                 pause or resume the colour cycling\n"
    "  [ and ]               cycle the colours slower or faster\n"
    "  , and .               halve or double the step cap (2 to 65535)\n"
    "  K                     the next colour scheme: ramp, fire, ice, grey, stretch\n"
    "  S                     save the view as PROGRAM-CORNERS.png in the current directory, never replacing a file\n"
    "  C                     copy the view's line to the clipboard and print it\n"
    "  F11, Alt+Enter        fullscreen\n"
    "  Esc, Q                quit\n"
    "Zooming in stops where a step between pixels would fall below one raw unit, zooming out at the width\n"
    "of the program's own view.\n"
    "Examples:\n"
    "  explore\n"
    "  explore acosz\n"
    "  explore --view zsqr:ffe00000,00200000:00200000,ffe00000\n"
    "  explore --view zsqr:centre=-0.5+0.1i:width=0.5\n"
    "  explore --deepen --view zsqr:centre=0.75+0i:width=0.5:colours=stretch\n"
    "Exit status: 0 when quit, 1 when no window opens or a save failed, 2 for a mistake in the command line.";

}  // namespace

ParsedExploreArguments ParseExploreArguments(int argc, const char* const* argv, int defaultThreads) {
    ParsedExploreArguments parsed;
    parsed.Options.Threads = defaultThreads;
    std::string program;
    std::string viewLine;

    CLI::App app{"Roams the pictures of all eleven programs in one window, zooming in bit-exactly.", "explore"};
    auto* programOption = app.add_option("PROGRAM", program, "The program to start with (default: zsqr)");
    auto* viewOption =
        app.add_option("--view", viewLine, "Start at this view, a line as the C key prints it (PROGRAM:RE,IM:RE,IM), or PROGRAM:centre=RE+IMi:width=W")->type_name("VIEW");
    app.add_flag("--deepen", parsed.Options.DeepenWithZoom,
                 "Raise the step cap as you zoom in: 65 steps more for each halving of the width");
    app.add_option("--threads", parsed.Options.Threads, "Draw with N threads (default: all cores)")
        ->type_name("N")
        ->transform(DecimalIn(1, 1 << 16));
    AddVersionFlag(app);
    app.footer(KeysHelp);

    const auto exitStatus = ParseCommandLine(app, argc, argv, [&] {
        parsed.Options.Start = OwnView(0);
        if (programOption->count() != 0) {
            const auto index = ProgramIndexNamed(program);
            if (!index) throw CLI::ValidationError("unknown program '" + program + "' (snapshot --list names them)");
            parsed.Options.Start = OwnView(*index);
        }
        if (viewOption->count() != 0) parsed.Options.Start = ViewOption(viewLine, programOption->count() != 0 ? &program : nullptr);
    });
    if (exitStatus) {
        parsed.ExitStatus = *exitStatus;
        return parsed;
    }
    parsed.Action = ExploreAction::Run;
    return parsed;
}
