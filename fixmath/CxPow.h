#pragma once
// Complex power z^w = exp(w ln z), with a zero or unit base and a zero,
// imaginary or real exponent settled first.

#pragma push_macro("Complex")
#undef Complex

#include "fixmath/Complex.h"

// z the base, w the exponent. 0^w is (FixMax, 0) for a purely imaginary w
// and (0, 0) for every other w, w = 0 included; 1^w and z^0 are (1, 0).
void CxPow(Complex z, Complex w, Complex& r);

// z^x = exp(x ln z); z is not 0.
void CxPowByReal(Complex z, Fixed x, Complex& r);
// z^(iy) = exp(iy ln z); 0^(iy) is (FixMax, 0).
void CxPowByImag(Complex z, Fixed y, Complex& r);

#pragma pop_macro("Complex")
