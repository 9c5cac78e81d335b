#include "programs/zpowk.h"
#include "viewer/ProgramSequence.h"

int main() { return RunEscapeTimeProgram<Zpowk>(); }
