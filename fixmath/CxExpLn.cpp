#include "fixmath/CxExpLn.h"

#include "fixmath/CxPiLiterals.h"
#include "fixmath/CxPolar.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"

void CxExpOfReal(Fixed x, Complex& r) { r = {FixExp(x), 0}; }

void CxExpOfImag(Fixed y, Complex& r) { r = {FixCos(y), FixSin(y)}; }

void CxExp(Complex z, Complex& r) {
    if (z.Re == 0) {
        if (z.Im == 0) {
            r = {FixOne, 0};
        } else {
            CxExpOfImag(z.Im, r);
        }
    } else if (z.Im == 0) {
        CxExpOfReal(z.Re, r);
    } else {
        const Fixed magnitude = FixExp(z.Re);
        r = {FixMul(FixCos(z.Im), magnitude), FixMul(FixSin(z.Im), magnitude)};
    }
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
    if (z.Re == 0) {
        if (z.Im == 0) {
            r = {FixMin, 0};
        } else {
            CxLnOfImag(z.Im, r);
        }
    } else if (z.Im == 0) {
        CxLnOfReal(z.Re, r);
    } else {
        r = {FixLn(CxAbs(z)), CxArg(z)};
    }
}
