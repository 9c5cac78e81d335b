#pragma once
// Sine, cosine and tangent: quadrant reduction by pi/2, then truncated Taylor
// series divided by the factorials up to 12!.

#include "fixmath/Fixed.h"
#include "fixmath/FixMathExport.h"

[[nodiscard]] FIXMATH_API Fixed FixSin(Fixed x) noexcept;
[[nodiscard]] FIXMATH_API Fixed FixCos(Fixed x) noexcept;

// FixSin(x) and FixCos(x) from one reduction, for callers that need both.
struct FixSinCosPair {
    Fixed Sin;
    Fixed Cos;
};
[[nodiscard]] FIXMATH_API FixSinCosPair FixSinCos(Fixed x) noexcept;

// Saturates to FixMax or FixMin at the odd multiples of FixHalfPi.
[[nodiscard]] FIXMATH_API Fixed FixTan(Fixed x) noexcept;
