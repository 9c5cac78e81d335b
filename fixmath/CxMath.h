#pragma once
// The complex fixed-point module: every CxMath operation.

#include "fixmath/Complex.h"
#include "fixmath/CxArcCos.h"
#include "fixmath/CxArith.h"
#include "fixmath/CxCircular.h"
#include "fixmath/CxExpLn.h"
#include "fixmath/CxMathInit.h"
#include "fixmath/CxPolar.h"
#include "fixmath/CxPow.h"
#include "fixmath/CxSqrt.h"
#include "fixmath/FixConstants.h"
