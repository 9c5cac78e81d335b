#pragma once
// The escape test and the map step of the quadratic maps in one: the two
// squares |z|^2 is formed from are the squares z^2 is formed from, so each
// is taken once per step. Each function is the program's escape bound on Z
// followed, when Z is inside, by its MapStep, and leaves Z unchanged when Z
// is outside.

#include <cstdint>

#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "viewer/FractalDef.h"

// FixSqr of each part and FixMul of the two.
struct PartProducts {
    Fixed ReSquared;
    Fixed ImSquared;
    Fixed ReIm;
};

// With both parts below 2^26 in magnitude every product is below 2^52, where
// FixSqr and FixMul do not saturate and are the floored product alone; that
// one test replaces their three saturation tests.
constexpr PartProducts PartProductsOf(Complex z) {
    constexpr std::uint32_t bound = std::uint32_t{1} << 26;
    const bool small = ((static_cast<std::uint32_t>(z.Re) + bound) | (static_cast<std::uint32_t>(z.Im) + bound)) < 2 * bound;
    if (small) [[likely]] {
        const std::int64_t re = z.Re;
        const std::int64_t im = z.Im;
        return {static_cast<Fixed>((re * re) >> FixFractionBits), static_cast<Fixed>((im * im) >> FixFractionBits),
                static_cast<Fixed>((re * im) >> FixFractionBits)};
    }
    return {FixSqr(z.Re), FixSqr(z.Im), FixMul(z.Re, z.Im)};
}

// z <- z^2 - c if WrapAdd(FixSqr(Im z), FixSqr(Re z)) <= limit.
constexpr bool SquareMinusIfInside(Complex& z, Complex c, Fixed limit) {
    const PartProducts p = PartProductsOf(z);
    if (WrapAdd(p.ImSquared, p.ReSquared) > limit) return false;
    z = {WrapSub(WrapSub(p.ReSquared, p.ImSquared), c.Re), WrapSub(WrapDouble(p.ReIm), c.Im)};
    return true;
}

// z <- i z^2 - c under the same bound: i (x + iy) is -y + ix.
constexpr bool TimesISquareMinusIfInside(Complex& z, Complex c, Fixed limit) {
    const PartProducts p = PartProductsOf(z);
    if (WrapAdd(p.ImSquared, p.ReSquared) > limit) return false;
    z = {WrapSub(WrapNeg(WrapDouble(p.ReIm)), c.Re), WrapSub(WrapSub(p.ReSquared, p.ImSquared), c.Im)};
    return true;
}

// z <- z^2 - c if Im z <= limit.
constexpr bool SquareMinusIfImaginaryInside(Complex& z, Complex c, Fixed limit) {
    if (z.Im > limit) return false;
    const PartProducts p = PartProductsOf(z);
    z = {WrapSub(WrapSub(p.ReSquared, p.ImSquared), c.Re), WrapSub(WrapDouble(p.ReIm), c.Im)};
    return true;
}
