/*
 * Runs Zsqrtan as an escape-time program, whose result becomes the exit status.
 */
#include "programs/zsqrtan.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Zsqrtan>(); }
