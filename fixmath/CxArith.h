#pragma once
// Complex add, subtract, multiply, square, divide and multiply by i.
// Operands are taken by value, so the output may be any operand. Sums and
// differences wrap; products and quotients saturate through FixMath.

#include "fixmath/Complex.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/Wrap.h"

constexpr void CxAdd(FixComplex a, FixComplex b, FixComplex& r) noexcept {
    r.Re = WrapAdd(a.Re, b.Re);
    r.Im = WrapAdd(a.Im, b.Im);
}

constexpr void CxSub(FixComplex a, FixComplex b, FixComplex& r) noexcept {
    r.Re = WrapSub(a.Re, b.Re);
    r.Im = WrapSub(a.Im, b.Im);
}

constexpr void CxMul(FixComplex a, FixComplex b, FixComplex& r) noexcept {
    r.Re = WrapSub(FixMul(a.Re, b.Re), FixMul(a.Im, b.Im));
    r.Im = WrapAdd(FixMul(a.Re, b.Im), FixMul(a.Im, b.Re));
}

// The imaginary part is the saturated product doubled with wrap-around, so
// (16, 16) squares to (0, -512.0).
constexpr void CxSqr(FixComplex a, FixComplex& r) noexcept {
    r.Re = WrapSub(FixSqr(a.Re), FixSqr(a.Im));
    r.Im = WrapDouble(FixMul(a.Re, a.Im));
}

// a * conj(b) divided part by part by |b|^2, itself a wrapping sum of two
// saturated squares: a divisor below 2048 raw in both parts gives |b|^2 = 0.
constexpr void CxDiv(FixComplex a, FixComplex b, FixComplex& r) noexcept {
    const FixComplex conjugate{b.Re, WrapNeg(b.Im)};
    CxMul(a, conjugate, r);
    const Fixed modulusSquared = WrapAdd(FixSqr(b.Re), FixSqr(b.Im));
    r.Re = FixDiv(r.Re, modulusSquared);
    r.Im = FixDiv(r.Im, modulusSquared);
}

constexpr void CxMulI(FixComplex a, FixComplex& r) noexcept {
    r.Re = WrapNeg(a.Im);
    r.Im = a.Re;
}
