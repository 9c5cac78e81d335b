#include "programs/izsqr.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Izsqr>(); }
