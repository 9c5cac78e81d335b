#include "fixmath/CxPow.h"

#include "fixmath/CxArith.h"
#include "fixmath/CxExpOfLn.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"

void CxPowByReal(Complex z, Fixed x, Complex& r) {
    CxExpOfLn(z, [x](Complex logarithm) { return Complex{FixMul(logarithm.Re, x), FixMul(logarithm.Im, x)}; }, r);
}

// i y (a + i b) = (-b y, a y): the imaginary part of the logarithm is negated
// before the floored product, not after.
void CxPowByImag(Complex z, Fixed y, Complex& r) {
    if (z.Re == 0 && z.Im == 0) {
        r = {FixMax, 0};
        return;
    }
    CxExpOfLn(z, [y](Complex logarithm) {
        return Complex{FixMul(WrapNeg(logarithm.Im), y), FixMul(logarithm.Re, y)};
    }, r);
}

// The tests run in this order; the first that applies decides.
void CxPow(Complex z, Complex w, Complex& r) {
    if (z.Im == 0 && z.Re == 0) {
        r = {w.Re == 0 && w.Im != 0 ? FixMax : 0, 0};
    } else if (z.Im == 0 && z.Re == FixOne) {
        r = {FixOne, 0};
    } else if (w.Re == 0 && w.Im == 0) {
        r = {FixOne, 0};
    } else if (w.Re == 0) {
        CxPowByImag(z, w.Im, r);
    } else if (w.Im == 0) {
        CxPowByReal(z, w.Re, r);
    } else {
        CxExpOfLn(z, [w](Complex logarithm) {
            Complex product{};
            CxMul(logarithm, w, product);
            return product;
        }, r);
    }
}
