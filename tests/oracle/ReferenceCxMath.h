/*
 * Works out each complex result from its two Fixed parts, holding no state. Where a function
 * switches on CxAxisOf, zero and the axes return before the general formula, which spares them
 * extra roundings. CxLn joins CxAbs and CxArg; CxSqrt and CxPow go through CxLn and back through
 * CxExp, and CxArcCos chains CxSqrt into CxLn, so a changed rounding in one of these reaches its
 * callers. The sums and negations wrap instead of saturating.
 */
#pragma once
// The straightforward forms of the complex elementary functions, kept in the
// tests only and built on the reference real functions: on the axes the real
// function alone, elsewhere the textbook composition, each real function of
// the same argument computed on its own.

#include "fixmath/Complex.h"
#include "fixmath/CxArith.h"
#include "fixmath/CxSqrt.h"
#include "fixmath/FixConstants.h"
#include "fixmath/detail/CxAxis.h"
#include "tests/oracle/ReferenceFixMath.h"

namespace Reference {

// The sum of squares can wrap past 512 to a negative value; Sqrt then takes the root of its
// magnitude.
inline Fixed CxAbs(Complex z) { return Sqrt(WrapAdd(FixSqr(z.Re), FixSqr(z.Im))); }

inline Fixed CxArg(Complex z) {
    if (z.Re == 0) return z.Im >= 0 ? FixHalfPi : -FixHalfPi;
    // The ratio is the same for z and -z, so a negative Re needs a shift by pi. For -1+i the ratio
    // is -1, giving -pi/4 + pi = 3pi/4; for -1-i it is 1, giving pi/4 - pi = -3pi/4.
    const Fixed angle = ArcTan(FixDiv(z.Im, z.Re));
    if (z.Re > 0) return angle;
    return z.Im >= 0 ? WrapAdd(angle, FixPi) : WrapSub(angle, FixPi);
}

inline Complex CxExp(Complex z) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: return {FixOne, 0};
        case CxAxis::Imaginary: return {Cos(z.Im), Sin(z.Im)};
        case CxAxis::Real: return {Exp(z.Re), 0};
        case CxAxis::General: break;
    }
    const Fixed magnitude = Exp(z.Re);
    return {FixMul(Cos(z.Im), magnitude), FixMul(Sin(z.Im), magnitude)};
}

inline Complex CxLn(Complex z) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: return {FixMin, 0};
        case CxAxis::Imaginary:
            return z.Im < 0 ? Complex{Ln(WrapNeg(z.Im)), -FixHalfPi} : Complex{Ln(z.Im), FixHalfPi};
        case CxAxis::Real: return z.Re < 0 ? Complex{Ln(WrapNeg(z.Re)), FixPi} : Complex{Ln(z.Re), 0};
        case CxAxis::General: break;
    }
    return {Ln(Reference::CxAbs(z)), Reference::CxArg(z)};
}

inline Complex CxSqrt(Complex z) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: return {0, 0};
        case CxAxis::Imaginary: {
            // Sqrt works on the magnitude, so a negative Im needs no negation here; it only turns
            // the sign of the second part. For -4i the part is 2 * 0.7071 = 1.4142, giving 1.4142
            // - 1.4142i.
            const Fixed part = FixMul(Sqrt(z.Im), FixInvSqrt2);
            return {part, z.Im > 0 ? part : WrapNeg(part)};
        }
        case CxAxis::Real: return z.Re > 0 ? Complex{Sqrt(z.Re), 0} : Complex{0, Sqrt(z.Re)};
        case CxAxis::General: break;
    }
    const Complex logarithm = CxLn(z);
    return CxExp({FixHalf(logarithm.Re), FixHalf(logarithm.Im)});
}

inline Complex CxPow(Complex z, Complex w) {
    // Must come before the test for a zero exponent: a zero base gives 0 even then, and FixMax
    // when the exponent is purely imaginary.
    if (z.Im == 0 && z.Re == 0) return {w.Re == 0 && w.Im != 0 ? FixMax : 0, 0};
    if (z.Im == 0 && z.Re == FixOne) return {FixOne, 0};
    if (w.Re == 0 && w.Im == 0) return {FixOne, 0};
    const Complex logarithm = CxLn(z);
    if (w.Re == 0) return CxExp({FixMul(WrapNeg(logarithm.Im), w.Im), FixMul(logarithm.Re, w.Im)});
    if (w.Im == 0) return CxExp({FixMul(logarithm.Re, w.Re), FixMul(logarithm.Im, w.Re)});
    Complex product{};
    CxMul(logarithm, w, product);
    return CxExp(product);
}

inline Complex CxSin(Complex z) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: return {0, 0};
        case CxAxis::Imaginary: return {0, Sinh(z.Im)};
        case CxAxis::Real: return {Sin(z.Re), 0};
        case CxAxis::General: break;
    }
    const Fixed up = Exp(z.Im);
    const Fixed down = FixRecip(up);
    // up and down are e^y and e^-y, so half their sum is cosh y and half their difference sinh y.
    // The halving follows the product; moved before it, other low bits could be cut.
    return {FixHalf(FixMul(WrapAdd(up, down), Sin(z.Re))), FixHalf(FixMul(WrapSub(up, down), Cos(z.Re)))};
}

inline Complex CxCos(Complex z) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: return {FixOne, 0};
        case CxAxis::Imaginary: return {Cosh(z.Im), 0};
        case CxAxis::Real: return {Cos(z.Re), 0};
        case CxAxis::General: break;
    }
    const Fixed up = Exp(z.Im);
    const Fixed down = FixRecip(up);
    return {FixHalf(FixMul(WrapAdd(up, down), Cos(z.Re))), FixHalf(FixMul(WrapSub(down, up), Sin(z.Re)))};
}

inline Complex CxTan(Complex z) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: return {0, 0};
        case CxAxis::Imaginary: return {0, Tanh(z.Im)};
        case CxAxis::Real: return {Tan(z.Re), 0};
        case CxAxis::General: break;
    }
    const Complex numerator{Tan(z.Re), Tanh(z.Im)};
    Complex r{};
    CxDiv(numerator, {FixOne, WrapNeg(FixMul(numerator.Re, numerator.Im))}, r);
    return r;
}

inline Complex CxArcCos(Complex z) {
    switch (CxAxisOf(z)) {
        case CxAxis::Zero: return {FixHalfPi, 0};
        case CxAxis::Imaginary: return {FixHalfPi, ArcSinh(WrapNeg(z.Im))};
        case CxAxis::Real: {
            const Fixed x = z.Re;
            const Fixed magnitude = x < 0 ? WrapNeg(x) : x;
            if (magnitude <= FixOne) return {ArcCos(x), 0};
            return x < 0 ? Complex{FixPi, ArcCosh(magnitude)} : Complex{0, ArcCosh(x)};
        }
        case CxAxis::General: break;
    }
    Complex square{};
    CxSqr(z, square);
    const Complex root = CxSqrt({WrapSub(square.Re, FixOne), square.Im});
    const Complex logarithm = CxLn({WrapAdd(z.Re, root.Re), WrapAdd(z.Im, root.Im)});
    // arccos z = -i * ln(z + sqrt(z^2 - 1)), and -i * (a + bi) = b - ai, hence the swapped parts.
    return {logarithm.Im, WrapNeg(logarithm.Re)};
}

}  // namespace Reference
