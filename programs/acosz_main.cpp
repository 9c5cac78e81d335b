#include "programs/acosz.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Acosz>(); }
