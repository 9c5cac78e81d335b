#pragma once
// Principal complex square root: the real root on the axes, exp(ln(z) / 2)
// elsewhere.

#include "fixmath/Complex.h"
#include "fixmath/CxMathExport.h"

CXMATH_API void CxSqrt(FixComplex z, FixComplex& r) noexcept;
