#pragma once
// Inverse cosine and inverse hyperbolic sine and cosine, composed from the
// square root, the arctangent and the logarithm.

#include "fixmath/Fixed.h"
#include "fixmath/FixMathExport.h"

[[nodiscard]] FIXMATH_API Fixed FixArcCos(Fixed x) noexcept;
[[nodiscard]] FIXMATH_API Fixed FixArcSinh(Fixed x) noexcept;
// FixMax for x below 1.0.
[[nodiscard]] FIXMATH_API Fixed FixArcCosh(Fixed x) noexcept;
