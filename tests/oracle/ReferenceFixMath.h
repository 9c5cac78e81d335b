/*
 * Evaluates real functions on 32-bit Fixed values with 22 fraction bits by reducing the argument
 * to a short range, summing a truncated series there and undoing the reduction. Exp and Ln reduce
 * by whole powers of e, Sin, Cos and Tan by quarter turns, ArcTan by a reciprocal or half-angle
 * identity; the hyperbolic and remaining inverse functions combine these with Sqrt. Each shift or
 * division drops bits at a fixed place, so reordering steps can change the result.
 */
#pragma once
// The straightforward forms of the real elementary functions, kept in the
// tests only: each reads like its definition (series walked term by term until
// a term truncates to 0, divisions done by the hardware, the root found by
// bisection) and is what the library's fast forms must match bit for bit.

#include <bit>
#include <cstdint>

#include "fixmath/FixProduct.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/FixTables.h"
#include "fixmath/Fixed.h"
#include "fixmath/Wrap.h"

namespace Reference {

// --- Square root: bisection on the result -----------------------------------

inline Fixed Sqrt(Fixed x) {
    if (x == 0) return 0;
    // The magnitude of 0x80000000 stays negative, so the search walks down to 1 raw.
    const std::int64_t magnitude = x < 0 ? WrapNeg(x) : x;
    // Starts at a power of two above the root: for 1.0 the high bit is 22, the exponent 23 and the
    // estimate 2.0, and the first step of 1.0 lands on the root.
    const int highBit = 31 - std::countl_zero(static_cast<std::uint32_t>(magnitude));
    const int exponent = 23 + ((highBit - FixFractionBits) >> 1);
    std::int64_t estimate = std::int64_t{1} << exponent;
    std::int64_t step = estimate >> 1;
    for (;;) {
        // Truncation gives neighbouring estimates the same square: for x = 1 raw, 2048 to 2896 all
        // square to 1. The first one met ends the search, so the start and the steps decide the
        // returned bits.
        const std::int64_t square = (estimate * estimate) >> FixFractionBits;
        if (square == magnitude) return static_cast<Fixed>(estimate);
        estimate += square > magnitude ? -step : step;
        if (step == 1) return static_cast<Fixed>(estimate);
        step >>= 1;
    }
}

// --- Exponential and logarithm ----------------------------------------------

// e^f - 1 for f in [0, 1] with 31 fraction bits, dividing each truncated power
// by its factorial from the table until a term is 0.
inline std::uint32_t ExpSeries(std::uint32_t fraction) {
    std::uint32_t sum = fraction;
    std::uint32_t power = fraction;
    // Entry i has to be (i + 2)!, since power is already f^2 on the first pass.
    for (std::size_t i = 0;; ++i) {
        power = static_cast<std::uint32_t>((std::uint64_t{power} * fraction) >> 31);
        const std::uint32_t term = power / FixFactTable[i];
        sum += term;
        if (term == 0) return sum;
    }
}

// -ln y = w + w^2/2 + w^3/3 + ... with w = 1 - y held with 32 fraction bits.
inline std::uint64_t NegLnSeries(Fixed y) {
    // Needs 0 < y <= 1, so that w stays below 1 and fits its 32 bits; y = 1 gives 0.
    const std::uint64_t w = static_cast<std::uint32_t>(FixOne - y) << 10;
    std::uint64_t power = (w * w) >> 32;
    std::uint64_t sum = w + (power >> 1);
    for (std::uint64_t k = 3;; ++k) {
        power = (power * w) >> 32;
        const std::uint64_t term = power / k;
        sum += term;
        if (term == 0) return sum;
    }
}

inline Fixed Exp(Fixed x) {
    Fixed base = 0;
    std::uint32_t fraction = 0;
    if (x >= 0) {
        const int whole = x >> FixFractionBits;
        if (whole > FixExpCount) return FixMax;
        base = FixExpTable[static_cast<std::size_t>(whole)];
        fraction = (static_cast<std::uint32_t>(x) & 0x003FFFFFu) << 9;
    } else {
        // Takes one whole more than |x| holds so that the fraction is positive: -1.5 gives whole 2
        // and fraction 0.5, hence e^-2 * e^0.5. An exact -2 gives whole 3 and fraction 1, the
        // upper end that ExpSeries accepts.
        const std::uint32_t whole = (UnsignedMagnitude(x) >> FixFractionBits) + 1;
        if (whole > 20) return 0;
        base = FixInvExpTable[whole];
        fraction = (static_cast<std::uint32_t>(x) + (whole << FixFractionBits)) << 9;
    }
    const std::uint64_t b = static_cast<std::uint32_t>(base);
    const std::uint64_t result = b + ((b * ExpSeries(fraction)) >> 31);
    if (result > static_cast<std::uint64_t>(FixMax)) return FixMax;
    return static_cast<Fixed>(result);
}

inline Fixed Ln(Fixed x) {
    if (x <= 0) return FixMin;
    const auto expAt = [](int k) { return FixExpTable[static_cast<std::size_t>(k)]; };
    const auto invExpAt = [](int k) { return FixInvExpTable[static_cast<std::size_t>(k)]; };
    Fixed y = x;
    int whole = 0;
    if (x > FixOne) {
        // Finds the smallest k with x < e^k, so that y = x / e^k lies between 1/e and 1. For 2, k
        // is 1, y is 0.7358 and the result is 1 - 0.3069 = 0.6931.
        int k = 1;
        while (k <= FixExpCount && x >= expAt(k)) ++k;
        std::uint64_t reduced = static_cast<std::uint32_t>(x);
        whole = k;
        if (k > FixExpCount) {
            reduced = (reduced * FixInvESeed) >> 32;
            k = FixExpCount;
        }
        y = static_cast<Fixed>((reduced << FixFractionBits) / static_cast<std::uint32_t>(expAt(k)));
    } else if (x <= invExpAt(1)) {
        // Finds j with e^-(j+1) < x <= e^-j: 0.1 gives j = 2, y = 0.7389 and the result -2 -
        // 0.3026 = -2.3026.
        int j = 1;
        while (j <= FixExpCount && x <= invExpAt(j + 1)) ++j;
        std::uint64_t scaled = static_cast<std::uint32_t>(x);
        whole = -j;
        if (j > FixExpCount) {
            const std::uint64_t bound = static_cast<std::uint32_t>(invExpAt(FixExpCount + 1));
            j = FixExpCount;
            whole = -j;
            // x is at or below the bound on entry, so at least one factor of e is due; each pass
            // is counted in whole.
            do {
                scaled = (scaled * FixESeed) >> 30;
                --whole;
            } while (scaled <= bound);
        }
        y = static_cast<Fixed>((scaled * static_cast<std::uint32_t>(expAt(j))) >> FixFractionBits);
    }
    return WrapSub(static_cast<Fixed>(whole * FixOne), static_cast<Fixed>(NegLnSeries(y) >> 10));
}

// --- Sine, cosine, tangent --------------------------------------------------

struct Reduced {
    std::uint32_t Angle;
    std::uint32_t Quadrant;
};

// Folds |x| into [0, pi/2], measuring odd quadrants back from their end. For 2 the quadrant is 1
// and the angle 1.5708 - 0.4292 = 1.1416, which has the same sine as 2 and the opposite cosine.
inline Reduced ReduceToQuadrant(Fixed x) {
    const std::uint32_t magnitude = UnsignedMagnitude(x);
    const auto halfPi = static_cast<std::uint32_t>(FixHalfPi);
    const std::uint32_t quotient = magnitude / halfPi;
    const std::uint32_t remainder = magnitude - quotient * halfPi;
    const std::uint32_t quadrant = quotient % 4;
    return {quadrant % 2 == 0 ? remainder : halfPi - remainder, quadrant};
}

inline std::uint32_t TruncatedSquare(std::uint32_t t) {
    return static_cast<std::uint32_t>((std::uint64_t{t} * t) >> FixFractionBits);
}

// power is multiplied by t2 before each term, so the caller passes the power one term earlier;
// first picks 3! or 4!, and steps of 2 skip the factorials of the other parity.
inline std::uint32_t AlternatingSeries(std::uint32_t sum, std::uint32_t power, std::uint32_t t2, std::size_t first,
                                       bool subtractFirst) {
    bool subtract = subtractFirst;
    for (std::size_t i = first;; i += 2) {
        power = static_cast<std::uint32_t>((std::uint64_t{power} * t2) >> FixFractionBits);
        const std::uint32_t term = power / FixFactTable[i];
        if (term == 0) return sum;
        sum = subtract ? sum - term : sum + term;
        subtract = !subtract;
    }
}

inline Fixed SineSeries(std::uint32_t t) {
    return static_cast<Fixed>(AlternatingSeries(t, t, TruncatedSquare(t), 1, true));
}

inline Fixed CosineSeries(std::uint32_t t) {
    const std::uint32_t t2 = TruncatedSquare(t);
    // Near pi/2 the start 1 - t^2/2 is about -0.2337 and wraps as unsigned; adding the t^4/4!
    // term, about 0.2537, wraps it back.
    return static_cast<Fixed>(AlternatingSeries(static_cast<std::uint32_t>(FixOne) - (t2 >> 1), t2, t2, 2, false));
}

inline Fixed WithSign(bool negative, Fixed value) { return negative ? WrapNeg(value) : value; }

inline Fixed Sin(Fixed x) {
    const Reduced r = ReduceToQuadrant(x);
    return WithSign((r.Quadrant >= 2) != (x < 0), SineSeries(r.Angle));
}

inline Fixed Cos(Fixed x) {
    const Reduced r = ReduceToQuadrant(x);
    return WithSign(r.Quadrant == 1 || r.Quadrant == 2, CosineSeries(r.Angle));
}

inline Fixed Tan(Fixed x) {
    const Reduced r = ReduceToQuadrant(x);
    return WithSign((r.Quadrant % 2 == 1) != (x < 0), FixDiv(SineSeries(r.Angle), CosineSeries(r.Angle)));
}

// --- Arctangent -------------------------------------------------------------

inline Fixed ArcTanSeries(Fixed x) {
    std::uint32_t a = UnsignedMagnitude(x);
    // arctan a = pi/2 - arctan(1/a) keeps the series argument at most 1; 2^44 / a is the
    // reciprocal with 22 fraction bits.
    const bool reciprocal = a > static_cast<std::uint32_t>(FixOne);
    if (reciprocal) a = static_cast<std::uint32_t>((std::uint64_t{1} << 44) / a);
    const auto a2 = static_cast<std::uint32_t>((std::uint64_t{a} * a) >> FixFractionBits);
    std::uint32_t sum = a;
    std::uint32_t power = a;
    bool subtract = true;
    for (std::uint32_t divisor = 3;; divisor += 2) {
        power = static_cast<std::uint32_t>((std::uint64_t{power} * a2) >> FixFractionBits);
        const std::uint32_t term = power / divisor;
        if (term == 0) break;
        sum = subtract ? sum - term : sum + term;
        subtract = !subtract;
    }
    Fixed angle = static_cast<Fixed>(sum);
    if (reciprocal) angle = WrapSub(FixHalfPi, angle);
    return x < 0 ? WrapNeg(angle) : angle;
}

inline Fixed ArcTan(Fixed x) {
    constexpr Fixed halfPi = 0x006487ED;
    constexpr Fixed minusHalfPi = static_cast<Fixed>(0xFF9B7813);
    const std::uint32_t magnitude = UnsignedMagnitude(x);
    // At 1 the powers do not shrink and only the divisor ends the series, after about two million
    // terms. From 0.9 to 1.1111 the identity arctan x = pi/2 - 2 arctan(sqrt(x^2 + 1) - x) is used
    // instead: at 1 its inner argument is 0.4142.
    if (magnitude < 0x0039999Au || magnitude > 0x00471C70u) return ArcTanSeries(x);
    const Fixed hypotenuse = Sqrt(WrapAdd(FixSqr(x), FixOne));
    if (x > 0) return WrapSub(halfPi, WrapDouble(ArcTanSeries(WrapSub(hypotenuse, x))));
    return WrapAdd(WrapDouble(ArcTanSeries(WrapAdd(x, hypotenuse))), minusHalfPi);
}

// --- Compositions of the above ----------------------------------------------

inline Fixed Sinh(Fixed x) {
    const Fixed e = Exp(x < 0 ? WrapNeg(x) : x);
    const Fixed h = FixHalf(WrapSub(e, FixRecip(e)));
    return x < 0 ? WrapNeg(h) : h;
}

inline Fixed Cosh(Fixed x) {
    const Fixed e = Exp(x < 0 ? WrapNeg(x) : x);
    return FixHalf(WrapAdd(e, FixRecip(e)));
}

inline Fixed Tanh(Fixed x) {
    const Fixed e = Exp(x < 0 ? WrapNeg(x) : x);
    const Fixed r = FixRecip(e);
    const Fixed h = FixDiv(WrapSub(e, r), WrapAdd(e, r));
    return x < 0 ? WrapNeg(h) : h;
}

inline Fixed ArcCos(Fixed x) {
    // For negative x the quotient and its angle are negative, and adding pi moves the angle above
    // pi/2: -0.5 gives -1.0472 + 3.1416 = 2.0944.
    const Fixed angle = ArcTan(FixDiv(Sqrt(WrapSub(FixOne, FixSqr(x))), x));
    return x < 0 ? WrapAdd(angle, 0x00C90FDA) : angle;
}

// A negative x is not mirrored: -1 gives ln(1.4142 - 1) = -0.8814, so the precision lost in that
// subtraction shows in the result.
inline Fixed ArcSinh(Fixed x) { return Ln(WrapAdd(x, Sqrt(WrapAdd(FixSqr(x), FixOne)))); }

inline Fixed ArcCosh(Fixed x) {
    if (x < FixOne) return FixMax;
    return Ln(WrapAdd(x, Sqrt(WrapSub(FixSqr(x), FixOne))));
}

}  // namespace Reference
