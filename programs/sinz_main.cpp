/*
 * Runs the Sinz escape-time drawing directly, without command-line arguments, and exits with the
 * run's result.
 */
#include "programs/sinz.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Sinz>(); }
