#pragma once
// Sine, cosine and tangent: quadrant reduction by FixHalfPi, then truncated
// Taylor series with divisors from FixFactTable.

#include "fixmath/Fixed.h"

Fixed FixSin(Fixed x);
Fixed FixCos(Fixed x);
// Saturates to FixMax or FixMin at the odd multiples of FixHalfPi.
Fixed FixTan(Fixed x);
