#pragma once
// Complex inverse cosine. On the axes it is the principal value from the real
// functions; elsewhere -i ln(z + sqrt(z^2 - 1)) with the principal root and
// logarithm, not adjusted to the principal branch.

#include "fixmath/Complex.h"
#include "fixmath/CxMathExport.h"

CXMATH_API void CxArcCos(FixComplex z, FixComplex& r) noexcept;
