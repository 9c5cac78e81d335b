#pragma once
// Complex exponential and principal logarithm. Zero and the two axes are
// settled by the real functions alone; only the general case is complex.

#include "fixmath/Complex.h"
#include "fixmath/CxMathExport.h"

// e^z.
CXMATH_API void CxExp(FixComplex z, FixComplex& r) noexcept;
// (ln |z|, arg z); ln 0 is (FixMin, 0).
CXMATH_API void CxLn(FixComplex z, FixComplex& r) noexcept;
