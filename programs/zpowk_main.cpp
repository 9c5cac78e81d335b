/*
 * Runs the Zpowk drawing through RunInWindow; here the pixel is the starting z and the
 * definition's Start is the constant subtracted at each step.
 */
#include "programs/zpowk.h"
#include "viewer/ProgramSequence.h"
#include "viewer/WindowProgram.h"

int main(int argc, char** argv) {
    constexpr ProgramAbout about{
        .Name = Zpowk::Name,
        .Draws = "the escape-time picture of z <- z^2.5 - (-0.5 + 0.44i) starting from the pixels of the plane from -2+2i to 2-2i, escaping when |z|^2 rises above 8",
    };
    return RunInWindow(about, argc, argv, [] { return RunEscapeTimeProgram<Zpowk>(); });
}
