// The page's entry point: runs the program named by the first argument, from
// start-up to exit, on the canvas platform. The page learns which programs
// there are, and what each draws, from WebProgramList.

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "programs/AllPrograms.h"
#include "viewer/ProgramSequence.h"

// One line per program, in list order: its name, a tab, what it draws.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebProgramList() {
    static const std::string list = [] {
        std::string lines;
        ForEachProgram(AllPrograms{}, [&lines]<class P>(std::type_identity<P>) {
            lines.append(P::Name).append("\t").append(P::Draws).append("\n");
        });
        return lines;
    }();
    return list.c_str();
}

int main(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : "";
    int status = 2;
    const bool known =
        WithProgramNamed(AllPrograms{}, name, [&status]<class P>(std::type_identity<P>) { status = RunProgram<P>(); });
    if (!known) std::fprintf(stderr, "no program is called \"%.*s\"\n", static_cast<int>(name.size()), name.data());
    return status;
}
