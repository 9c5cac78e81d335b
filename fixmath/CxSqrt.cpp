#include "fixmath/CxSqrt.h"

#include "fixmath/CxAxis.h"
#include "fixmath/CxExpOfLn.h"
#include "fixmath/FixConstants.h"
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
    CxByAxis<CxSqrtOfImag, CxSqrtOfReal>(z, r, {0, 0}, [](Complex z, Complex& r) {
        CxExpOfLnOffAxes(z, [](Complex logarithm) { return Complex{FixHalf(logarithm.Re), FixHalf(logarithm.Im)}; }, r);
    });
}
