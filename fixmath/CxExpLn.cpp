/*
 * Computes exponentials and logarithms by passing CxByAxis a function for each axis, a value for
 * zero and a lambda for the general case. The logarithm's lambda takes its modulus and angle from
 * CxPolar.
 */
#include "fixmath/CxExpLn.h"

#include "fixmath/CxPolar.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/CxAxis.h"
#include "fixmath/detail/CxCases.h"

void CxExpOfReal(Fixed x, FixComplex& r) { r = {FixExp(x), 0}; }

void CxExpOfImag(Fixed y, FixComplex& r) {
    const FixSinCosPair circular = FixSinCos(y);
    r = {circular.Cos, circular.Sin};
}

void CxExp(FixComplex z, FixComplex& r) noexcept {
    CxByAxis<CxExpOfImag, CxExpOfReal>(z, r, {FixOne, 0}, [](FixComplex z, FixComplex& r) {
        const Fixed magnitude = FixExp(z.Re);
        const FixSinCosPair circular = FixSinCos(z.Im);
        // Scales the point at angle Im on the unit circle by e^Re.
        r = {FixMul(circular.Cos, magnitude), FixMul(circular.Sin, magnitude)};
    });
}

void CxLnOfReal(Fixed x, FixComplex& r) {
    // A negative real lies at angle pi, so -1 gives (0, pi).
    if (x < 0) {
        r = {FixLn(WrapNeg(x)), FixPi};
    } else {
        r = {FixLn(x), 0};
    }
}

void CxLnOfImag(Fixed y, FixComplex& r) {
    // The sign picks the half of the axis: -1 gives (0, -pi/2).
    if (y < 0) {
        r = {FixLn(WrapNeg(y)), -FixHalfPi};
    } else {
        r = {FixLn(y), FixHalfPi};
    }
}

void CxLn(FixComplex z, FixComplex& r) noexcept {
    CxByAxis<CxLnOfImag, CxLnOfReal>(z, r, {FixMin, 0}, [](FixComplex z, FixComplex& r) {
        const Fixed modulus = CxAbs(z);
        const Fixed angle = CxArg(z);
        r = {FixLn(modulus), angle};
    });
}
