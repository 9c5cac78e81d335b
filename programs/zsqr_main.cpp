/*
 * Runs the Zsqr escape-time drawing as RunInWindow's callback; the offset start and the bound come
 * from Zsqr::Def, not from the command line handed over here.
 */
#include "programs/zsqr.h"
#include "viewer/ProgramSequence.h"
#include "viewer/WindowProgram.h"

int main(int argc, char** argv) {
    constexpr ProgramAbout about{
        .Name = Zsqr::Name,
        .Draws = "the escape-time picture of z <- z^2 - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0.1 - 0.2i",
    };
    return RunInWindow(about, argc, argv, [] { return RunEscapeTimeProgram<Zsqr>(); });
}
