/*
 * Computes the arccosine by handing CxByAxis one function for each axis, the value at zero and a
 * lambda for everything else.
 */
#include "fixmath/CxArcCos.h"

#include "fixmath/CxArith.h"
#include "fixmath/CxExpLn.h"
#include "fixmath/CxSqrt.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixInverse.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/CxAxis.h"
#include "fixmath/detail/CxCases.h"

// The magnitude is compared as a signed value, so x = 0x80000000, which
// negates to itself, takes the FixArcCos branch.
void CxArcCosOfReal(Fixed x, FixComplex& r) {
    const Fixed magnitude = x < 0 ? WrapNeg(x) : x;
    if (magnitude > FixOne) {
        // Beyond 1 the result turns complex: 2 gives about (0, 1.317) and -2 about (pi, 1.317).
        r = x < 0 ? FixComplex{FixPi, FixArcCosh(magnitude)} : FixComplex{0, FixArcCosh(x)};
    } else {
        r = {FixArcCos(x), 0};
    }
}

void CxArcCosOfImag(Fixed y, FixComplex& r) { r = {FixHalfPi, FixArcSinh(WrapNeg(y))}; }

void CxArcCos(FixComplex z, FixComplex& r) noexcept {
    CxByAxis<CxArcCosOfImag, CxArcCosOfReal>(z, r, {FixHalfPi, 0}, [](FixComplex z, FixComplex& r) {
        // r serves as scratch for z^2 - 1 and then its root, while z is the lambda's own copy.
        CxSqr(z, r);
        r.Re = WrapSub(r.Re, FixOne);
        CxSqrt(r, r);
        z = {WrapAdd(z.Re, r.Re), WrapAdd(z.Im, r.Im)};
        CxLn(z, z);
        r = {z.Im, WrapNeg(z.Re)};
    });
}
