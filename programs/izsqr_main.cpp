/*
 * Passes the Izsqr escape-time run to RunInWindow as a callback that captures nothing, since the
 * program type alone fixes the map, window and bound.
 */
#include "programs/izsqr.h"
#include "viewer/ProgramSequence.h"
#include "viewer/WindowProgram.h"

int main(int argc, char** argv) {
    constexpr ProgramAbout about{
        .Name = Izsqr::Name,
        .Draws = "the escape-time picture of z <- i*z^2 - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0",
    };
    return RunInWindow(about, argc, argv, [] { return RunEscapeTimeProgram<Izsqr>(); });
}
