#pragma once
// Each library function beside its reference form, and the comparisons the
// quick suite and the exhaustive sweep share: real functions over raw inputs
// taken with a stride, complex functions over a fixed-seed stream of
// arguments rich in extremes and axis values.

#include <cstdint>
#include <span>

#include "fixmath/CxMath.h"
#include "fixmath/FixMath.h"
#include "fixmath/Product128.h"
#include "tests/oracle/ReferenceCxMath.h"
#include "tests/oracle/ReferenceFixMath.h"

namespace Reference {

struct RealPair {
    const char* Name;
    Fixed (*Library)(Fixed);
    Fixed (*Straightforward)(Fixed);
};

inline constexpr RealPair RealPairs[] = {
    {"FixSqrt", FixSqrt, Sqrt},
    {"FixExp", FixExp, Exp},
    {"FixLn", FixLn, Ln},
    {"FixSin", FixSin, Sin},
    {"FixCos", FixCos, Cos},
    {"FixSinCos.Sin", [](Fixed x) { return FixSinCos(x).Sin; }, Sin},
    {"FixSinCos.Cos", [](Fixed x) { return FixSinCos(x).Cos; }, Cos},
    {"FixTan", FixTan, Tan},
    {"FixArcTanSeries", FixArcTanSeries, ArcTanSeries},
    {"FixArcTan", FixArcTan, ArcTan},
    {"FixSinh", FixSinh, Sinh},
    {"FixCosh", FixCosh, Cosh},
    {"FixTanh", FixTanh, Tanh},
    {"FixArcCos", FixArcCos, ArcCos},
    {"FixArcSinh", FixArcSinh, ArcSinh},
    {"FixArcCosh", FixArcCosh, ArcCosh},
};

// How many inputs disagreed, and the first of them.
struct Disagreement {
    std::uint64_t Count = 0;
    std::uint64_t FirstCase = 0;
};

inline void Note(Disagreement& d, std::uint64_t c) {
    if (d.Count++ == 0) d.FirstCase = c;
}

// Raw inputs first, first + stride, ... below end (taken modulo 2^32).
inline Disagreement CompareReal(const RealPair& pair, std::uint64_t first, std::uint64_t end, std::uint64_t stride) {
    Disagreement d;
    for (std::uint64_t raw = first; raw < end; raw += stride) {
        const auto x = static_cast<Fixed>(static_cast<std::uint32_t>(raw));
        if (pair.Library(x) != pair.Straightforward(x)) Note(d, raw);
    }
    return d;
}

inline Disagreement CompareRealAt(const RealPair& pair, std::span<const Fixed> inputs) {
    Disagreement d;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (pair.Library(inputs[i]) != pair.Straightforward(inputs[i])) Note(d, i);
    }
    return d;
}

// --- Complex arguments ------------------------------------------------------

constexpr std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

inline constexpr Fixed Extremes[] = {
    0, 1, -1, 2, -2, FixMin, FixMax, static_cast<Fixed>(0x80000000u), FixOne, -FixOne, FixOne + 1, FixOne - 1,
    -FixOne + 1, -FixOne - 1, 0x006487ED, -0x006487ED, 0x00C90FDA, -0x00C90FDA, 0x01000000, -0x01000000,
};

// One part from 16 random bits of choice and 32 of value: an extreme, any raw
// value, or (most often) a value of magnitude below 4.0 as the pictures use.
constexpr Fixed PartOf(std::uint64_t bits) {
    const auto choice = static_cast<std::uint32_t>(bits >> 48) % 8;
    const auto value = static_cast<std::uint32_t>(bits);
    if (choice == 0) return Extremes[value % std::size(Extremes)];
    if (choice == 1) return static_cast<Fixed>(value);
    return static_cast<Fixed>(static_cast<std::int32_t>(value % 0x02000000u) - 0x01000000);
}

// Case c of the stream with the given seed; the same case on every thread.
constexpr Complex ArgumentOf(std::uint64_t seed, std::uint64_t c, std::uint64_t lane) {
    const std::uint64_t base = SplitMix(seed ^ SplitMix(c * 4 + lane));
    return {PartOf(base), PartOf(SplitMix(base))};
}

inline constexpr std::uint64_t SweepSeed = 0x5EED0F15C0FFEE01u;

using CxFunction = void (*)(Complex, Complex&);

struct ComplexPair {
    const char* Name;
    CxFunction Library;
    Complex (*Straightforward)(Complex);
};

inline constexpr ComplexPair ComplexPairs[] = {
    {"CxExp", ::CxExp, CxExp},   {"CxLn", ::CxLn, CxLn},   {"CxSqrt", ::CxSqrt, CxSqrt},
    {"CxSin", ::CxSin, CxSin},   {"CxCos", ::CxCos, CxCos}, {"CxTan", ::CxTan, CxTan},
    {"CxArcCos", ::CxArcCos, CxArcCos},
};

// Every complex function, CxAbs, CxArg and CxPow on cases [first, end) of the
// stream; the disagreement is counted once per case.
inline Disagreement CompareComplex(std::uint64_t seed, std::uint64_t first, std::uint64_t end) {
    Disagreement d;
    for (std::uint64_t c = first; c < end; ++c) {
        const Complex z = ArgumentOf(seed, c, 0);
        bool same = ::CxAbs(z) == Reference::CxAbs(z) && ::CxArg(z) == Reference::CxArg(z);
        for (const ComplexPair& pair : ComplexPairs) {
            Complex r{};
            pair.Library(z, r);
            same = same && r == pair.Straightforward(z);
        }
        // The pictures' two exponents, and any exponent.
        Complex r{};
        constexpr Complex pictureExponents[] = {{0x00A00000, 0x00200000}, {0x00A00000, 0}};
        const Complex w = c % 3 < 2 ? pictureExponents[c % 3] : ArgumentOf(seed, c, 1);
        ::CxPow(z, w, r);
        same = same && r == CxPow(z, w);
        if (!same) Note(d, c);
    }
    return d;
}

// --- 128-bit products ----------------------------------------------------

// An operand from 64 random bits: often an edge of the 32-bit halves, where
// the portable product's carries meet, else any value.
constexpr std::uint64_t OperandOf(std::uint64_t bits) {
    constexpr std::uint64_t edges[] = {0, 1, 0xFFFFFFFFu, 0x100000000u, 0x7FFFFFFFFFFFFFFFu, ~std::uint64_t{0}};
    const std::uint64_t choice = bits % 8;
    if (choice == 0) return edges[(bits >> 3) % std::size(edges)];
    if (choice == 1) return bits | 0xFFFFFFFFu;
    if (choice == 2) return bits | 0xFFFFFFFF00000000u;
    return bits;
}

#if FIXMATH_NATIVE_PRODUCT128
// The portable product against the native one on cases [first, end).
inline Disagreement CompareProducts(std::uint64_t seed, std::uint64_t first, std::uint64_t end) {
    Disagreement d;
    for (std::uint64_t c = first; c < end; ++c) {
        const std::uint64_t a = OperandOf(SplitMix(seed ^ SplitMix(2 * c)));
        const std::uint64_t b = OperandOf(SplitMix(seed ^ SplitMix(2 * c + 1)));
        if (PortableProduct128(a, b) != NativeProduct128(a, b)) Note(d, c);
    }
    return d;
}
#endif

}  // namespace Reference
