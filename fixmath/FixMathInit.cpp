/*
 * Start-up fills the tables and pi constants in one call.
 */
#include "fixmath/FixMathInit.h"

#include "fixmath/FixTables.h"

void FixMathInit() { BuildFixTables(); }
