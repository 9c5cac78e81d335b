/*
 * Runs the Zsqrim escape-time drawing directly, with no arguments, and exits with its result.
 */
#include "programs/zsqrim.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Zsqrim>(); }
