#pragma once
// Complex exponential and principal logarithm. Zero and the two axes are
// settled by the real functions alone; only the general case is complex.

#pragma push_macro("Complex")
#undef Complex

#include "fixmath/Complex.h"

// e^z.
void CxExp(Complex z, Complex& r);
// (ln |z|, arg z); ln 0 is (FixMin, 0).
void CxLn(Complex z, Complex& r);

// (e^x, 0).
void CxExpOfReal(Fixed x, Complex& r);
// (cos y, sin y), with no product by e^0.
void CxExpOfImag(Fixed y, Complex& r);
// (ln |x|, 0) for x > 0 and (ln |x|, pi) for x < 0; x is not 0.
void CxLnOfReal(Fixed x, Complex& r);
// (ln |y|, pi/2) for y > 0 and (ln |y|, -pi/2) for y < 0; y is not 0.
void CxLnOfImag(Fixed y, Complex& r);

#pragma pop_macro("Complex")
