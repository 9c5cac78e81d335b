#include "programs/plasma.h"

int main() { return RunPlasmaProgram(); }
