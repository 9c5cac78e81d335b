#pragma once
// Arctangent.

#include "fixmath/Fixed.h"
#include "fixmath/FixMathExport.h"

// The series with reciprocal reduction alone; slow near |x| = 1.
[[nodiscard]] FIXMATH_API Fixed FixArcTanSeries(Fixed x) noexcept;
// The series with a half-angle reduction for 0.9 < |x| < 10/9.
[[nodiscard]] FIXMATH_API Fixed FixArcTan(Fixed x) noexcept;
