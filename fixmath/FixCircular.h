#pragma once
// Sine, cosine and tangent: quadrant reduction by pi/2, then truncated Taylor
// series divided by the factorials up to 12!.

#include "fixmath/Fixed.h"

Fixed FixSin(Fixed x);
Fixed FixCos(Fixed x);

// FixSin(x) and FixCos(x) from one reduction, for callers that need both.
struct FixSinCosPair {
    Fixed Sin;
    Fixed Cos;
};
FixSinCosPair FixSinCos(Fixed x);

// Saturates to FixMax or FixMin at the odd multiples of FixHalfPi.
Fixed FixTan(Fixed x);
