#pragma once
// Complex sine, cosine and tangent. On the axes each is exactly one real
// circular or hyperbolic function; elsewhere sine and cosine use one
// exponential and its reciprocal, the tangent one complex division.

#include "fixmath/Complex.h"
#include "fixmath/CxMathExport.h"

CXMATH_API void CxSin(FixComplex z, FixComplex& r) noexcept;
CXMATH_API void CxCos(FixComplex z, FixComplex& r) noexcept;
CXMATH_API void CxTan(FixComplex z, FixComplex& r) noexcept;
