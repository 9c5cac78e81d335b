/*
 * Runs the plasma drawing through RunInWindow, with the command line and a description built at
 * compile time.
 */
#include "programs/plasma.h"
#include "viewer/WindowProgram.h"

int main(int argc, char** argv) {
    // DrawingEndsOnKey is false because the subdivision never looks for a key: once begun, it runs
    // to its end.
    constexpr ProgramAbout about{
        .Name = Plasma::Name,
        .Draws = "a plasma cloud: the screen split into ever smaller rectangles, each edge's midpoint the average of its ends plus a random displacement that grows with the edge",
        .DrawingEndsOnKey = false,
    };
    return RunInWindow(about, argc, argv, [] { return RunPlasmaProgram(); });
}
