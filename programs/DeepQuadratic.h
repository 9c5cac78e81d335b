#pragma once
// The quadratic maps' escape test and step in any of the three formats, for
// render/DeepRows.h: the wrapping sum of the two saturating squares (or, under
// the imaginary bound, Im z) above the limit escapes; otherwise z becomes
// z^2 - c or i z^2 - c, the square's real part a wrapping difference of the
// saturating squares and its imaginary part the saturating product doubled
// with wrap-around, as CxSqr forms it.

#include "programs/QuadraticStep.h"
#include "render/DeepRows.h"

template <QuadraticMap Map>
struct DeepQuadraticSteps {
    template <class F>
    static constexpr bool DeepStepIfInside(ComplexOf<F>& z, ComplexOf<F> c, F limit) {
        if constexpr (Map.ImaginaryBound) {
            if (z.Im > limit) return false;
        }
        const F reSquared = FixSqr(z.Re);
        const F imSquared = FixSqr(z.Im);
        if constexpr (!Map.ImaginaryBound) {
            if (WrapAdd(imSquared, reSquared) > limit) return false;
        }
        const F squareRe = WrapSub(reSquared, imSquared);
        const F squareIm = WrapDouble(FixMul(z.Re, z.Im));
        if constexpr (Map.TimesI) {
            z = {WrapSub(WrapNeg(squareIm), c.Re), WrapSub(squareRe, c.Im)};
        } else {
            z = {WrapSub(squareRe, c.Re), WrapSub(squareIm, c.Im)};
        }
        return true;
    }
};
