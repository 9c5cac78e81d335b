#pragma once
// Principal complex square root: the real root on the axes, exp(ln(z) / 2)
// elsewhere.

#pragma push_macro("Complex")
#undef Complex

#include "fixmath/Complex.h"

void CxSqrt(Complex z, Complex& r);

// (sqrt x, 0) for x > 0 and (0, sqrt |x|) for x < 0; x is not 0.
void CxSqrtOfReal(Fixed x, Complex& r);
// (c, c) for y > 0 and (c, -c) for y < 0, with c = sqrt |y| / sqrt 2; y is
// not 0.
void CxSqrtOfImag(Fixed y, Complex& r);

#pragma pop_macro("Complex")
