#pragma once
// The polar pair of a complex value: modulus and argument.

#include "fixmath/Complex.h"
#include "fixmath/CxMathExport.h"

// sqrt(Re^2 + Im^2). The two saturated squares are added with wrap-around,
// so beyond |z|^2 = 512 the result is the root of the wrapped sum's magnitude.
[[nodiscard]] CXMATH_API Fixed CxAbs(FixComplex z) noexcept;

// The angle in radians, from -pi to pi. A zero real part gives +-pi/2 without
// a division (pi/2 for z = 0); otherwise arctan(Im / Re), moved by pi into
// the left half-plane.
[[nodiscard]] CXMATH_API Fixed CxArg(FixComplex z) noexcept;
