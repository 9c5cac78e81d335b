#pragma once
// Complex exponential and principal logarithm. Zero and the two axes are
// settled by the real functions alone; only the general case is complex.

#include "fixmath/Complex.h"

// e^z.
void CxExp(FixComplex z, FixComplex& r);
// (ln |z|, arg z); ln 0 is (FixMin, 0).
void CxLn(FixComplex z, FixComplex& r);
