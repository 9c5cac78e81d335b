#pragma once
// The complex fixed-point module: every CxMath operation.

#include "fixmath/Complex.h"
#include "fixmath/CxArith.h"
#include "fixmath/CxMathInit.h"
