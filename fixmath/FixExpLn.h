#pragma once
// Exponential and natural logarithm: a whole power of e from the tables times
// a truncated Taylor series for the remainder.

#include "fixmath/Fixed.h"
#include "fixmath/FixMathExport.h"

// e^x; FixMax above the range, 0 from -15.0 down.
[[nodiscard]] FIXMATH_API Fixed FixExp(Fixed x) noexcept;
// ln x; FixMin for x <= 0.
[[nodiscard]] FIXMATH_API Fixed FixLn(Fixed x) noexcept;
