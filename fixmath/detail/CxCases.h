#pragma once
// The cases the complex functions are built from: each on the real or the
// imaginary axis alone, CxPow's by a real or an imaginary exponent, and the
// tangent from real parts a caller has already. The library's own code and
// tests use them; they are not installed with the public headers.

#include "fixmath/Complex.h"

// Cases of CxExp, CxLn (CxExpLn.cpp).
// (e^x, 0).
void CxExpOfReal(Fixed x, FixComplex &r);
// (cos y, sin y), with no product by e^0.
void CxExpOfImag(Fixed y, FixComplex &r);
// (ln |x|, 0) for x > 0 and (ln |x|, pi) for x < 0; x is not 0.
void CxLnOfReal(Fixed x, FixComplex &r);
// (ln |y|, pi/2) for y > 0 and (ln |y|, -pi/2) for y < 0; y is not 0.
void CxLnOfImag(Fixed y, FixComplex &r);

// Cases of CxSqrt (CxSqrt.cpp).
// (sqrt x, 0) for x > 0 and (0, sqrt |x|) for x < 0; x is not 0.
void CxSqrtOfReal(Fixed x, FixComplex &r);
// (c, c) for y > 0 and (c, -c) for y < 0, with c = sqrt |y| / sqrt 2; y is
// not 0.
void CxSqrtOfImag(Fixed y, FixComplex &r);

// Cases of CxPow (CxPow.cpp).
// z^x = exp(x ln z); z is not 0.
void CxPowByReal(FixComplex z, Fixed x, FixComplex &r);
// z^(iy) = exp(iy ln z); 0^(iy) is (FixMax, 0).
void CxPowByImag(FixComplex z, Fixed y, FixComplex &r);

// Cases of CxSin, CxCos, CxTan (CxCircular.cpp).
// CxTan(z) from tanRe = FixTan(Re z) and tanhIm = FixTanh(Im z), for a caller
// that has them already: the pixels of a picture's column share their real
// part and those of a row their imaginary part.
void CxTanOfParts(FixComplex z, Fixed tanRe, Fixed tanhIm, FixComplex &r);

// (sin x, 0), (cos x, 0), (tan x, 0).
void CxSinOfReal(Fixed x, FixComplex &r);
void CxCosOfReal(Fixed x, FixComplex &r);
void CxTanOfReal(Fixed x, FixComplex &r);
// sin iy = (0, sinh y), cos iy = (cosh y, 0), tan iy = (0, tanh y).
void CxSinOfImag(Fixed y, FixComplex &r);
void CxCosOfImag(Fixed y, FixComplex &r);
void CxTanOfImag(Fixed y, FixComplex &r);

// Cases of CxArcCos (CxArcCos.cpp).
// (arccos x, 0) for |x| <= 1; beyond +-1 the imaginary part is taken
// positive: (0, arcosh x) above 1 and (pi, arcosh |x|) below -1. x is not 0.
void CxArcCosOfReal(Fixed x, FixComplex &r);
// (pi/2, arsinh(-y)); y is not 0.
void CxArcCosOfImag(Fixed y, FixComplex &r);
