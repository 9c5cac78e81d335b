#include "fixmath/CxCircular.h"

#include "fixmath/CxArith.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixHyperbolic.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/CxAxis.h"
#include "fixmath/detail/CxCases.h"

namespace {

// e^y and e^-y. Their sum wraps to a negative value once y is beyond about
// +-6.238; the iterates of the programs never get there.
struct ExpPair {
    Fixed Up;
    Fixed Down;
};

ExpPair ExpAndReciprocal(Fixed y) {
    const Fixed up = FixExp(y);
    return {up, FixRecip(up)};
}

// (t + i h) / (1 - i t h), the tangent of x + iy off the axes from t = tan x
// and h = tanh y; the product is negated after the saturating
// multiplication.
void TangentOfParts(Fixed tanRe, Fixed tanhIm, FixComplex& r) {
    const FixComplex numerator{tanRe, tanhIm};
    r = {FixOne, WrapNeg(FixMul(tanRe, tanhIm))};
    CxDiv(numerator, r, r);
}

}  // namespace

void CxSinOfReal(Fixed x, FixComplex& r) { r = {FixSin(x), 0}; }
void CxCosOfReal(Fixed x, FixComplex& r) { r = {FixCos(x), 0}; }
void CxTanOfReal(Fixed x, FixComplex& r) { r = {FixTan(x), 0}; }
void CxSinOfImag(Fixed y, FixComplex& r) { r = {0, FixSinh(y)}; }
void CxCosOfImag(Fixed y, FixComplex& r) { r = {FixCosh(y), 0}; }
void CxTanOfImag(Fixed y, FixComplex& r) { r = {0, FixTanh(y)}; }

// (sin x cosh y, cos x sinh y), each part halved after its product.
void CxSin(FixComplex z, FixComplex& r) noexcept {
    CxByAxis<CxSinOfImag, CxSinOfReal>(z, r, {0, 0}, [](FixComplex z, FixComplex& r) {
        const FixSinCosPair circular = FixSinCos(z.Re);
        const ExpPair e = ExpAndReciprocal(z.Im);
        r = {FixHalf(FixMul(WrapAdd(e.Up, e.Down), circular.Sin)),
             FixHalf(FixMul(WrapSub(e.Up, e.Down), circular.Cos))};
    });
}

// (cos x cosh y, -sin x sinh y), each part halved after its product.
void CxCos(FixComplex z, FixComplex& r) noexcept {
    CxByAxis<CxCosOfImag, CxCosOfReal>(z, r, {FixOne, 0}, [](FixComplex z, FixComplex& r) {
        const FixSinCosPair circular = FixSinCos(z.Re);
        const ExpPair e = ExpAndReciprocal(z.Im);
        r = {FixHalf(FixMul(WrapAdd(e.Up, e.Down), circular.Cos)),
             FixHalf(FixMul(WrapSub(e.Down, e.Up), circular.Sin))};
    });
}

void CxTan(FixComplex z, FixComplex& r) noexcept {
    CxByAxis<CxTanOfImag, CxTanOfReal>(z, r, {0, 0}, [](FixComplex z, FixComplex& r) { TangentOfParts(FixTan(z.Re), FixTanh(z.Im), r); });
}

// CxTan's cases, with the two real functions given.
void CxTanOfParts(FixComplex z, Fixed tanRe, Fixed tanhIm, FixComplex& r) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: r = {0, 0}; return;
        case CxAxis::Imaginary: r = {0, tanhIm}; return;
        case CxAxis::Real: r = {tanRe, 0}; return;
        case CxAxis::General: TangentOfParts(tanRe, tanhIm, r); return;
    }
}
