#pragma once
// The escape test and the map step of the quadratic maps in one: the two
// squares |z|^2 is formed from are the squares z^2 is formed from, so each
// is taken once per step. Each function is the program's escape bound on Z
// followed, when Z is inside, by its MapStep, and leaves Z unchanged when Z
// is outside.

#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "viewer/FractalDef.h"

// z <- z^2 - c if WrapAdd(FixSqr(Im z), FixSqr(Re z)) <= limit.
constexpr bool SquareMinusIfInside(Complex& z, Complex c, Fixed limit) {
    const Fixed re2 = FixSqr(z.Re);
    const Fixed im2 = FixSqr(z.Im);
    if (WrapAdd(im2, re2) > limit) return false;
    z = {WrapSub(WrapSub(re2, im2), c.Re), WrapSub(WrapDouble(FixMul(z.Re, z.Im)), c.Im)};
    return true;
}

// z <- i z^2 - c under the same bound: i (x + iy) is -y + ix.
constexpr bool TimesISquareMinusIfInside(Complex& z, Complex c, Fixed limit) {
    const Fixed re2 = FixSqr(z.Re);
    const Fixed im2 = FixSqr(z.Im);
    if (WrapAdd(im2, re2) > limit) return false;
    z = {WrapSub(WrapNeg(WrapDouble(FixMul(z.Re, z.Im))), c.Re), WrapSub(WrapSub(re2, im2), c.Im)};
    return true;
}
