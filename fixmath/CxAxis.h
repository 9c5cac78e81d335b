#pragma once
// Where a complex argument lies. The elementary functions give exact
// real-function results on the axes, so each sorts its argument first,
// testing whole 32-bit parts for zero.

#pragma push_macro("Complex")
#undef Complex

#include "fixmath/Complex.h"

enum class CxAxis { Zero, Imaginary, Real, General };

constexpr CxAxis CxAxisOf(Complex z) {
    if (z.Re == 0) return z.Im == 0 ? CxAxis::Zero : CxAxis::Imaginary;
    return z.Im == 0 ? CxAxis::Real : CxAxis::General;
}

#pragma pop_macro("Complex")
