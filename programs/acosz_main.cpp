/*
 * Runs the arccos map's escape-time drawing through RunInWindow, which is given the name and
 * sentence, the command line and the drawing as a callback; its result is the exit status.
 */
#include "programs/acosz.h"
#include "viewer/ProgramSequence.h"
#include "viewer/WindowProgram.h"

int main(int argc, char** argv) {
    constexpr ProgramAbout about{
        .Name = Acosz::Name,
        .Draws = "the escape-time picture of z <- arccos z + c over the pixels c of the plane from about -3.55+2i to 0.45-2i, starting from 0",
    };
    return RunInWindow(about, argc, argv, [] { return RunEscapeTimeProgram<Acosz>(); });
}
