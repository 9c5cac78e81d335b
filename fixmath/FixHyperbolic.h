#pragma once
// Hyperbolic sine, cosine and tangent from e^|x| and its reciprocal.

#include "fixmath/Fixed.h"
#include "fixmath/FixMathExport.h"

[[nodiscard]] FIXMATH_API Fixed FixSinh(Fixed x) noexcept;
[[nodiscard]] FIXMATH_API Fixed FixCosh(Fixed x) noexcept;
[[nodiscard]] FIXMATH_API Fixed FixTanh(Fixed x) noexcept;
