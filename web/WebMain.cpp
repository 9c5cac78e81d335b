// The page's entry point: runs the program named by the first argument, from
// start-up to exit, on the canvas platform.

#include <cstdio>
#include <string_view>
#include <type_traits>

#include "programs/AllPrograms.h"
#include "viewer/ProgramSequence.h"

int main(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : "";
    int status = 2;
    const bool known = WithProgramNamed(AllPrograms{}, name, [&status]<class P>(std::type_identity<P>) { status = RunProgram<P>(); });
    if (!known) std::fprintf(stderr, "no program is called \"%.*s\"\n", static_cast<int>(name.size()), name.data());
    return status;
}
