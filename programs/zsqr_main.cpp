#include "programs/zsqr.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Zsqr>(); }
