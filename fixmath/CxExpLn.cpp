#include "fixmath/CxExpLn.h"

#include "fixmath/CxAxis.h"
#include "fixmath/CxPolar.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"

void CxExpOfReal(Fixed x, Complex& r) { r = {FixExp(x), 0}; }

void CxExpOfImag(Fixed y, Complex& r) { r = {FixCos(y), FixSin(y)}; }

void CxExp(Complex z, Complex& r) {
    CxByAxis<CxExpOfImag, CxExpOfReal>(z, r, {FixOne, 0}, [](Complex z, Complex& r) {
        const Fixed magnitude = FixExp(z.Re);
        r = {FixMul(FixCos(z.Im), magnitude), FixMul(FixSin(z.Im), magnitude)};
    });
}

void CxLnOfReal(Fixed x, Complex& r) {
    if (x < 0) {
        r = {FixLn(WrapNeg(x)), PiLiteral};
    } else {
        r = {FixLn(x), 0};
    }
}

void CxLnOfImag(Fixed y, Complex& r) {
    if (y < 0) {
        r = {FixLn(WrapNeg(y)), MinusHalfPiLiteral};
    } else {
        r = {FixLn(y), HalfPiLiteral};
    }
}

void CxLn(Complex z, Complex& r) {
    CxByAxis<CxLnOfImag, CxLnOfReal>(z, r, {FixMin, 0}, [](Complex z, Complex& r) {
        r = {FixLn(CxAbs(z)), CxArg(z)};
    });
}
