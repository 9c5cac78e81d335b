// The entry point of every program, compiled once per program with
// FIXFRACTALS_PROGRAM_HEADER naming its definition and FIXFRACTALS_PROGRAM its
// type (programs/CMakeLists.txt sets both).

#include FIXFRACTALS_PROGRAM_HEADER
#include "programs/ProgramList.h"
#include "viewer/ProgramSequence.h"
#include "viewer/WindowProgram.h"

using ThisProgram = FIXFRACTALS_PROGRAM;
static_assert(ListedProgram<ThisProgram>);

int main(int argc, char** argv) {
    constexpr ProgramAbout about{
        .Name = ThisProgram::Name,
        .Draws = ThisProgram::Draws,
        .DrawingEndsOnKey = EscapeTimeProgram<ThisProgram>,
    };
    return RunInWindow(about, argc, argv, [] { return RunProgram<ThisProgram>(); });
}
