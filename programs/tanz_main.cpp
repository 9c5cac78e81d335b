/*
 * Gives RunInWindow the tangent map's name, sentence and command line, with the escape-time run as
 * a callback whose result has the type that run returns.
 */
#include "programs/tanz.h"
#include "viewer/ProgramSequence.h"
#include "viewer/WindowProgram.h"

int main(int argc, char** argv) {
    constexpr ProgramAbout about{
        .Name = Tanz::Name,
        .Draws = "the escape-time picture of z <- tan z + c over the pixels c of the plane from -2+2i to 2-2i, starting from 0",
    };
    return RunInWindow(about, argc, argv, [] { return RunEscapeTimeProgram<Tanz>(); });
}
