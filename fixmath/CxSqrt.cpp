#include "fixmath/CxSqrt.h"

#include "fixmath/CxExpLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/Wrap.h"

// FixSqrt takes the magnitude of its argument, so x < 0 needs no negation.
void CxSqrtOfReal(Fixed x, Complex& r) {
    if (x > 0) {
        r = {FixSqrt(x), 0};
    } else {
        r = {0, FixSqrt(x)};
    }
}

void CxSqrtOfImag(Fixed y, Complex& r) {
    const Fixed part = FixMul(FixSqrt(y), FixInvSqrt2);
    r = {part, y > 0 ? part : WrapNeg(part)};
}

void CxSqrt(Complex z, Complex& r) {
    if (z.Re == 0) {
        if (z.Im == 0) {
            r = {0, 0};
        } else {
            CxSqrtOfImag(z.Im, r);
        }
    } else if (z.Im == 0) {
        CxSqrtOfReal(z.Re, r);
    } else {
        CxLn(z, r);
        r.Re = FixHalf(r.Re);
        r.Im = FixHalf(r.Im);
        CxExp(r, r);
    }
}
