#pragma once
// Square root by bisection on the result.

#include "fixmath/Fixed.h"
#include "fixmath/FixMathExport.h"

// The root of |x|, found by halving steps from a power of two above it; the
// search stops at its first estimate whose truncated square equals |x|.
[[nodiscard]] FIXMATH_API Fixed FixSqrt(Fixed x) noexcept;
