#pragma once
// The wide formats' products and the three quadratic programs' steps in
// every format against the plain rules of tests/oracle/ReferenceDeep.h, on a
// fixed-seed stream of values of every magnitude, rich in the edges where
// products saturate and sums wrap.

#include <cstdint>

#include "programs/AllPrograms.h"
#include "render/DeepRows.h"
#include "tests/oracle/FunctionPairs.h"
#include "tests/oracle/ReferenceDeep.h"

namespace Reference {

inline Big BigOfRaw(Fixed a) { return BigOf(a); }
inline Big BigOfRaw(Fixed64 a) { return BigOf(a.Raw); }
inline Big BigOfRaw(Fixed128 a) { return BigOf(a.High, a.Low); }

template <class F>
constexpr Width WidthOf() {
    if constexpr (std::same_as<F, Fixed64>) {
        return Width64;
    } else if constexpr (std::same_as<F, Fixed128>) {
        return Width128;
    } else {
        return Width32;
    }
}

// Raw bits of a format from 64-bit words of randomness.
template <class F>
F RawOf(std::uint64_t high, std::uint64_t low) {
    if constexpr (std::same_as<F, Fixed64>) {
        return {static_cast<std::int64_t>(low)};
    } else if constexpr (std::same_as<F, Fixed128>) {
        return {static_cast<std::int64_t>(high), low};
    } else {
        return static_cast<Fixed>(static_cast<std::uint32_t>(low));
    }
}

template <class F>
F FormatMax() {
    if constexpr (std::same_as<F, Fixed64>) {
        return Fix64Max;
    } else if constexpr (std::same_as<F, Fixed128>) {
        return Fix128Max;
    } else {
        return FixMax;
    }
}

template <class F>
F RawOfBig(const Big& b) {
    return RawOf<F>((std::uint64_t{b.Digits[3]} << 32) | b.Digits[2], (std::uint64_t{b.Digits[1]} << 32) | b.Digits[0]);
}

// The largest raw value whose square's part above the width stays below
// 2^(F - 1), found on the plain integers bit by bit.
template <class F>
F SquareThreshold() {
    static const F threshold = [] {
        const Width w = WidthOf<F>();
        const Big bound = PowerOfTwo(w.Bits + w.FractionBits - 1);
        Big root;
        for (int bit = w.Bits - 2; bit >= 0; --bit) {
            const Big trial = Sum(root, PowerOfTwo(bit));
            if (Less(Product(trial, trial), bound)) root = trial;
        }
        return RawOfBig<F>(root);
    }();
    return threshold;
}

// A value of the stream: of a random magnitude (its top bit anywhere, so that
// products fall on both sides of the saturation edge), its sign random; one
// time in eight an edge (0, +-1 raw, the maximum, the most negative raw
// value, +-1.0, +-2.0), one time in eight within two raw units of the
// square's saturation threshold.
template <class F>
F DeepValueOf(std::uint64_t seed, std::uint64_t c, std::uint64_t lane) {
    const std::uint64_t bits = SplitMix(seed ^ SplitMix(c * 8 + lane));
    const std::uint64_t high = SplitMix(bits);
    const std::uint64_t low = SplitMix(high);
    const Width w = WidthOf<F>();
    const F one = Widened<F>(FixOne);
    const F unit = RawOf<F>(0, 1);
    switch (bits % 8) {
        case 0: {
            const F edges[] = {F{},         unit, WrapNeg(unit), FormatMax<F>(), WrapAdd(FormatMax<F>(), unit),
                               one,         WrapNeg(one),      WrapDouble(one), WrapNeg(WrapDouble(one))};
            return edges[(bits >> 3) % std::size(edges)];
        }
        case 1: {
            const F delta = RawOf<F>(0, low % 5);
            const F v = WrapSub(WrapAdd(SquareThreshold<F>(), delta), RawOf<F>(0, 2));
            return (high & 1) ? WrapNeg(v) : v;
        }
        default: {
            // The raw bits below a random top bit, and a random sign.
            const int top = static_cast<int>((bits >> 3) % static_cast<std::uint64_t>(w.Bits));
            Big m = BigOf(static_cast<std::int64_t>(high >> 1), low);
            m = Wrapped(m, w.Bits);
            if (Negative(m)) m = Negation(m);
            m = ShiftedRight(m, w.Bits - 1 - top);
            if ((bits >> 12) & 1) m = Negation(m);
            return RawOfBig<F>(m);
        }
    }
}

template <class F>
bool ProductsAgree(F a, F b) {
    const Width w = WidthOf<F>();
    return BigOfRaw(FixMul(a, b)) == Mul(BigOfRaw(a), BigOfRaw(b), w) && BigOfRaw(FixSqr(a)) == Mul(BigOfRaw(a), BigOfRaw(a), w) &&
           BigOfRaw(WrapAdd(a, b)) == Add(BigOfRaw(a), BigOfRaw(b), w) && BigOfRaw(WrapSub(a, b)) == Sub(BigOfRaw(a), BigOfRaw(b), w);
}

template <class P, QuadraticMap Map, class F>
bool DeepStepAgrees(ComplexOf<F> z, ComplexOf<F> c, F limit) {
    const Width w = WidthOf<F>();
    BigComplex plain{BigOfRaw(z.Re), BigOfRaw(z.Im)};
    const bool plainInside = QuadraticStep(plain, {BigOfRaw(c.Re), BigOfRaw(c.Im)}, BigOfRaw(limit), Map.TimesI, Map.ImaginaryBound, w);
    const bool inside = P::template DeepStepIfInside<F>(z, c, limit);
    return inside == plainInside && BigOfRaw(z.Re) == plain.Re && BigOfRaw(z.Im) == plain.Im;
}

// The escape limit: the pictures' 4.0 most often, else any value of the stream.
template <class F>
F DeepLimitOf(std::uint64_t seed, std::uint64_t c) {
    return c % 3 == 0 ? DeepValueOf<F>(seed, c, 7) : Widened<F>(0x01000000);
}

template <class F>
bool DeepCaseAgrees(std::uint64_t seed, std::uint64_t c) {
    const ComplexOf<F> z{DeepValueOf<F>(seed, c, 0), DeepValueOf<F>(seed, c, 1)};
    const ComplexOf<F> k{DeepValueOf<F>(seed, c, 2), DeepValueOf<F>(seed, c, 3)};
    const F limit = DeepLimitOf<F>(seed, c);
    return ProductsAgree(z.Re, z.Im) && ProductsAgree(z.Re, k.Re) &&
           DeepStepAgrees<Zsqr, SquareMinusConstant>(z, k, limit) &&
           DeepStepAgrees<Zsqrim, SquareMinusConstantImaginaryBound>(z, k, limit) &&
           DeepStepAgrees<Izsqr, TimesISquareMinusConstant>(z, k, limit);
}

// Cases first to end - 1, each in all three formats.
inline Disagreement CompareDeepSteps(std::uint64_t seed, std::uint64_t first, std::uint64_t end) {
    Disagreement d;
    for (std::uint64_t c = first; c < end; ++c) {
        if (!DeepCaseAgrees<Fixed>(seed, c) || !DeepCaseAgrees<Fixed64>(seed, c) || !DeepCaseAgrees<Fixed128>(seed, c)) Note(d, c);
    }
    return d;
}

}  // namespace Reference
