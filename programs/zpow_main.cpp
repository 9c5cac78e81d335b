/*
 * Runs the Zpow escape-time drawing directly; main takes no arguments and returns the run's
 * result.
 */
#include "programs/zpow.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Zpow>(); }
