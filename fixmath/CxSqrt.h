#pragma once
// Principal complex square root: the real root on the axes, exp(ln(z) / 2)
// elsewhere.

#include "fixmath/Complex.h"

void CxSqrt(FixComplex z, FixComplex& r);
