#include "fixmath/CxCircular.h"

#include "fixmath/CxArith.h"
#include "fixmath/CxAxis.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixExpLn.h"
#include "fixmath/FixHyperbolic.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/Wrap.h"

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

// FixTanh(y), remembered for the last y on this thread: a picture's rows
// share their imaginary part, so along a row one tanh serves every pixel. A
// pure function read back for the same argument is the same value.
Fixed RowTanh(Fixed y) {
    struct Remembered {
        Fixed Argument = 0;
        Fixed Value = 0;  // FixTanh(0)
    };
    thread_local Remembered last;
    if (y != last.Argument) last = {y, FixTanh(y)};
    return last.Value;
}

}  // namespace

void CxSinOfReal(Fixed x, Complex& r) { r = {FixSin(x), 0}; }
void CxCosOfReal(Fixed x, Complex& r) { r = {FixCos(x), 0}; }
void CxTanOfReal(Fixed x, Complex& r) { r = {FixTan(x), 0}; }
void CxSinOfImag(Fixed y, Complex& r) { r = {0, FixSinh(y)}; }
void CxCosOfImag(Fixed y, Complex& r) { r = {FixCosh(y), 0}; }
void CxTanOfImag(Fixed y, Complex& r) { r = {0, FixTanh(y)}; }

// (sin x cosh y, cos x sinh y), each part halved after its product.
void CxSin(Complex z, Complex& r) {
    CxByAxis<CxSinOfImag, CxSinOfReal>(z, r, {0, 0}, [](Complex z, Complex& r) {
        const FixSinCosPair circular = FixSinCos(z.Re);
        const ExpPair e = ExpAndReciprocal(z.Im);
        r = {FixHalf(FixMul(WrapAdd(e.Up, e.Down), circular.Sin)),
             FixHalf(FixMul(WrapSub(e.Up, e.Down), circular.Cos))};
    });
}

// (cos x cosh y, -sin x sinh y), each part halved after its product.
void CxCos(Complex z, Complex& r) {
    CxByAxis<CxCosOfImag, CxCosOfReal>(z, r, {FixOne, 0}, [](Complex z, Complex& r) {
        const FixSinCosPair circular = FixSinCos(z.Re);
        const ExpPair e = ExpAndReciprocal(z.Im);
        r = {FixHalf(FixMul(WrapAdd(e.Up, e.Down), circular.Cos)),
             FixHalf(FixMul(WrapSub(e.Down, e.Up), circular.Sin))};
    });
}

// (tan x + i tanh y) / (1 - i tan x tanh y); the product is negated after
// the saturating multiplication.
void CxTan(Complex z, Complex& r) {
    CxByAxis<CxTanOfImag, CxTanOfReal>(z, r, {0, 0}, [](Complex z, Complex& r) {
        const Complex numerator{FixTan(z.Re), RowTanh(z.Im)};
        r = {FixOne, WrapNeg(FixMul(numerator.Re, numerator.Im))};
        CxDiv(numerator, r, r);
    });
}
