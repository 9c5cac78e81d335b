#pragma once
// e^f(ln z), the square root and the powers. Off the axes the modulus's
// chain (root, logarithm, exponential) and the argument's (quotient,
// arctangent, sine and cosine) meet only in the last products, and the calls
// come in the order that lets the processor run the two at once: the square
// root's latency first, then the long arctangent series, the logarithm beside
// it, the sine and cosine, the exponential.

#include "fixmath/Complex.h"
#include "fixmath/CxExpLn.h"
#include "fixmath/CxPolar.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/detail/CxAxis.h"

// CxExp(f(CxLn(z))). Off the axes CxLn is (FixLn(CxAbs z), CxArg z), and
// CxExp needs no sorting of its argument: FixExp(0) is 1.0, FixSinCos(0) is
// (0, 1.0) and products by 1.0 and 0 are exact, so its axis cases agree with
// the general (cos y e^x, sin y e^x).
template <class Exponent>
void CxExpOfLnOffAxes(FixComplex z, Exponent f, FixComplex& r) {
    const Fixed modulus = CxAbs(z);
    const Fixed angle = CxArg(z);
    const FixComplex exponent = f(FixComplex{FixLn(modulus), angle});
    const FixSinCosPair circular = FixSinCos(exponent.Im);
    const Fixed magnitude = FixExp(exponent.Re);
    r = {FixMul(circular.Cos, magnitude), FixMul(circular.Sin, magnitude)};
}

// CxExp(f(CxLn(z))) for any z: on the axes CxLn's own cases.
template <class Exponent>
void CxExpOfLn(FixComplex z, Exponent f, FixComplex& r) {
    if (CxAxisOf(z) == CxAxis::General) {
        CxExpOfLnOffAxes(z, f, r);
        return;
    }
    FixComplex logarithm{};
    CxLn(z, logarithm);
    CxExp(f(logarithm), r);
}
