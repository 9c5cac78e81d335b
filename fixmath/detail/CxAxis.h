#pragma once
// Where a complex argument lies. The elementary functions give exact
// real-function results on the axes, so each sorts its argument first,
// testing whole 32-bit parts for zero.

#include "fixmath/Complex.h"

enum class CxAxis { Zero, Imaginary, Real, General };

constexpr CxAxis CxAxisOf(FixComplex z) {
    if (z.Re == 0) return z.Im == 0 ? CxAxis::Zero : CxAxis::Imaginary;
    return z.Im == 0 ? CxAxis::Real : CxAxis::General;
}

// A complex function sorted by where its argument lies: r is atZero at 0,
// OfImag(Im z, r) on the imaginary axis, OfReal(Re z, r) on the real axis and
// general(z, r) elsewhere. The cases are chosen at compile time, so each
// function compiles to one test of the parts and its four branches.
template <auto OfImag, auto OfReal, class General>
constexpr void CxByAxis(FixComplex z, FixComplex& r, FixComplex atZero, General general) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: r = atZero; return;
        case CxAxis::Imaginary: OfImag(z.Im, r); return;
        case CxAxis::Real: OfReal(z.Re, r); return;
        case CxAxis::General: general(z, r); return;
    }
}
