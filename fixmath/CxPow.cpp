#include "fixmath/CxPow.h"

#include "fixmath/CxArith.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/CxCases.h"
#include "fixmath/detail/CxExpOfLn.h"

void CxPowByReal(FixComplex z, Fixed x, FixComplex& r) {
    CxExpOfLn(z, [x](FixComplex logarithm) { return FixComplex{FixMul(logarithm.Re, x), FixMul(logarithm.Im, x)}; }, r);
}

// i y (a + i b) = (-b y, a y): the imaginary part of the logarithm is negated
// before the floored product, not after.
void CxPowByImag(FixComplex z, Fixed y, FixComplex& r) {
    if (z.Re == 0 && z.Im == 0) {
        r = {FixMax, 0};
        return;
    }
    CxExpOfLn(z, [y](FixComplex logarithm) {
        return FixComplex{FixMul(WrapNeg(logarithm.Im), y), FixMul(logarithm.Re, y)};
    }, r);
}

// The tests run in this order; the first that applies decides.
void CxPow(FixComplex z, FixComplex w, FixComplex& r) noexcept {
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
        CxExpOfLn(z, [w](FixComplex logarithm) {
            FixComplex product{};
            CxMul(logarithm, w, product);
            return product;
        }, r);
    }
}
