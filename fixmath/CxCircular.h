#pragma once
// Complex sine, cosine and tangent. On the axes each is exactly one real
// circular or hyperbolic function; elsewhere sine and cosine use one
// exponential and its reciprocal, the tangent one complex division.

#pragma push_macro("Complex")
#undef Complex

#include "fixmath/Complex.h"

void CxSin(Complex z, Complex& r);
void CxCos(Complex z, Complex& r);
void CxTan(Complex z, Complex& r);
// CxTan(z) from tanRe = FixTan(Re z) and tanhIm = FixTanh(Im z), for a caller
// that has them already: the pixels of a picture's column share their real
// part and those of a row their imaginary part.
void CxTanOfParts(Complex z, Fixed tanRe, Fixed tanhIm, Complex& r);

// (sin x, 0), (cos x, 0), (tan x, 0).
void CxSinOfReal(Fixed x, Complex& r);
void CxCosOfReal(Fixed x, Complex& r);
void CxTanOfReal(Fixed x, Complex& r);
// sin iy = (0, sinh y), cos iy = (cosh y, 0), tan iy = (0, tanh y).
void CxSinOfImag(Fixed y, Complex& r);
void CxCosOfImag(Fixed y, Complex& r);
void CxTanOfImag(Fixed y, Complex& r);

#pragma pop_macro("Complex")
