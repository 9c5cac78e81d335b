#pragma once
// Arctangent.

#include "fixmath/Fixed.h"

// The series with reciprocal reduction alone; slow near |x| = 1.
Fixed FixArcTanSeries(Fixed x);
// The series with a half-angle reduction for 0.9 < |x| < 10/9.
Fixed FixArcTan(Fixed x);
