/*
 * Turns explore's arguments into a start view, a thread count and the deepening flag. CLI11 writes
 * plain options straight into the result, while the program name and the view line go into local
 * strings. The callback given to ParseCommandLine resolves those strings into a view, and the
 * status that call returns decides between running and exiting.
 */
#include "tools/explore/ExploreArguments.h"

#include "tools/CommandLine.h"
#include "tools/view/ExploreKeys.h"

namespace {

constexpr const char* AfterKeys =
    "Zooming in stops where a step between pixels would fall below one raw unit,\n"
    "zooming out at the plane's edge, where a wider window would not fit 32 bits.\n"
    "Examples:\n"
    "  explore\n"
    "  explore acosz\n"
    "  explore --view zsqr:ffe00000,00200000:00200000,ffe00000\n"
    "  explore --view zsqr:centre=-0.5+0.1i:width=0.5\n"
    "  explore --deepen --view zsqr:centre=0.75+0i:width=0.5:colours=stretch\n"
    "Exit status: 0 when quit, 1 when no window opens or a save failed, 2 for a mistake in the command line; Ctrl+C and "
    "SIGTERM end explore by the signal, once its window is closed.";

}  // namespace

ParsedExploreArguments ParseExploreArguments(int argc, const char* const* argv, int defaultThreads) {
    ParsedExploreArguments parsed;
    // Set before parsing, so it stands when --threads is not given.
    parsed.Options.Threads = defaultThreads;
    std::string program;
    std::string viewLine;

    CLI::App app{"Roams the pictures of all eleven programs in one window, zooming in bit-exactly.", "explore"};
    auto* programOption = app.add_option("PROGRAM", program, "The program to start with (default: zsqr)");
    auto* viewOption =
        app.add_option("--view", viewLine, "Start at this view, a line as the C key prints it (PROGRAM:RE,IM:RE,IM), or PROGRAM:centre=RE+IMi:width=W")->type_name("VIEW");
    app.add_flag("--deepen", parsed.Options.DeepenWithZoom,
                 "Raise the step cap as you zoom in: 65 steps more for each halving of the width");
    app.add_option("--threads", parsed.Options.Threads, "Draw with at most N threads (default: all cores)")
        ->type_name("N")
        ->transform(DecimalIn(1, 1 << 16));
    AddVersionFlag(app);
    app.footer("Mouse and keys:\n" + KeysTable() + AfterKeys);

    const auto exitStatus = ParseCommandLine(app, argc, argv, [&] {
        // The start view is settled from the weakest choice to the strongest: program 0, then the
        // program named, then --view, which replaces either.
        parsed.Options.Start = OwnView(0);
        if (programOption->count() != 0) {
            const auto index = ProgramIndexNamed(program);
            if (!index) throw CLI::ValidationError("unknown program '" + program + "' (snapshot --list names them)");
            parsed.Options.Start = OwnView(*index);
        }
        // ViewOption gets the program's name only when one was typed, and null otherwise.
        if (viewOption->count() != 0) parsed.Options.Start = ViewOption(viewLine, programOption->count() != 0 ? &program : nullptr);
    });
    // Action is still Exit from its default here; only the path past this return sets Run.
    if (exitStatus) {
        parsed.ExitStatus = *exitStatus;
        return parsed;
    }
    parsed.Action = ExploreAction::Run;
    return parsed;
}
