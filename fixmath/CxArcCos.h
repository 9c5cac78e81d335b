#pragma once
// Complex inverse cosine. On the axes it is the principal value from the real
// functions; elsewhere -i ln(z + sqrt(z^2 - 1)) with the principal root and
// logarithm, not adjusted to the principal branch.

#pragma push_macro("Complex")
#undef Complex

#include "fixmath/Complex.h"

void CxArcCos(Complex z, Complex& r);

// (arccos x, 0) for |x| <= 1; beyond +-1 the imaginary part is taken
// positive: (0, arcosh x) above 1 and (pi, arcosh |x|) below -1. x is not 0.
void CxArcCosOfReal(Fixed x, Complex& r);
// (pi/2, arsinh(-y)); y is not 0.
void CxArcCosOfImag(Fixed y, Complex& r);

#pragma pop_macro("Complex")
