#pragma once
// The command line of explore.

#include "tools/view/View.h"

struct ExploreOptions {
    View Start;
    int Threads = 1;
    bool DeepenWithZoom = false;  // each zoom in raises the step cap with the zoom
};

enum class ExploreAction { Run, Exit };

struct ParsedExploreArguments {
    ExploreAction Action = ExploreAction::Exit;
    ExploreOptions Options;
    int ExitStatus = 0;  // for Exit
};

// Prints the help to standard output, or one line naming a mistake to
// standard error, and then asks for the exit with ExitStatus.
ParsedExploreArguments ParseExploreArguments(int argc, const char* const* argv, int defaultThreads);
