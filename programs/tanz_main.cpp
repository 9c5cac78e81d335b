#include "programs/tanz.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Tanz>(); }
