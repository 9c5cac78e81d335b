#pragma once
// Complex power z^w = exp(w ln z), with a zero or unit base and a zero,
// imaginary or real exponent settled first.

#include "fixmath/Complex.h"
#include "fixmath/CxMathExport.h"

// z the base, w the exponent. 0^w is (FixMax, 0) for a purely imaginary w
// and (0, 0) for every other w, w = 0 included; 1^w and z^0 are (1, 0).
CXMATH_API void CxPow(FixComplex z, FixComplex w, FixComplex& r) noexcept;
