#pragma once
// The renderer's escape bound on the iterate alone, for the StepIfInside of
// the maps that are not quadratic: |z|^2 as a wrapping sum of two saturated
// squares, at most the limit.

#include "fixmath/Complex.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"

constexpr bool InsideEscapeBound(Complex z, Fixed limit) { return WrapAdd(FixSqr(z.Im), FixSqr(z.Re)) <= limit; }
