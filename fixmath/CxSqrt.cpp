/*
 * Takes complex square roots, using real roots alone for arguments on an axis and halving the
 * logarithm for the rest.
 */
#include "fixmath/CxSqrt.h"

#include "fixmath/FixConstants.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/CxAxis.h"
#include "fixmath/detail/CxCases.h"
#include "fixmath/detail/CxExpOfLn.h"

// FixSqrt takes the magnitude of its argument, so x < 0 needs no negation.
void CxSqrtOfReal(Fixed x, FixComplex& r) {
    if (x > 0) {
        r = {FixSqrt(x), 0};
    } else {
        // Zero also lands here and gives (0, 0).
        r = {0, FixSqrt(x)};
    }
}

void CxSqrtOfImag(Fixed y, FixComplex& r) {
    const Fixed part = FixMul(FixSqrt(y), FixInvSqrt2);
    r = {part, y > 0 ? part : WrapNeg(part)};
}

void CxSqrt(FixComplex z, FixComplex& r) noexcept {
    CxByAxis<CxSqrtOfImag, CxSqrtOfReal>(z, r, {0, 0}, [](FixComplex z, FixComplex& r) {
        CxExpOfLnOffAxes(z, [](FixComplex logarithm) { return FixComplex{FixHalf(logarithm.Re), FixHalf(logarithm.Im)}; }, r);
    });
}
