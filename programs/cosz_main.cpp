/*
 * Runs the Cosz escape-time drawing directly, reading no command line; the run's result is the
 * exit status.
 */
#include "programs/cosz.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Cosz>(); }
