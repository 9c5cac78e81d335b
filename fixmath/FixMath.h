#pragma once
// The real fixed-point module: every FixMath operation, table and constant.

#include "fixmath/FixArcTan.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixHyperbolic.h"
#include "fixmath/FixInverse.h"
#include "fixmath/FixMathInit.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/FixRandom.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/FixTables.h"
#include "fixmath/Fixed.h"
#include "fixmath/Wrap.h"
