#pragma once
// Each lane function of every lane set beside the library's function, and
// the comparisons the quick suite and the exhaustive sweep share: functions
// of one argument over raw inputs taken with a stride, FixMul and FixDiv over
// a fixed-seed stream of pairs rich in the edges where they saturate, and
// FixDiv's largest quotient below saturation for every divisor.

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "fixmath/FixMath.h"
#include "fixmath/Wrap.h"
#include "lanemath/LaneSet.h"
#include "lanemath/OnArrays.h"
#include "tests/oracle/FunctionPairs.h"

#if LANEMATH_X86

namespace Reference {

using OneArgumentOn = void (*)(const Fixed*, Fixed*, std::size_t);
using TwoArgumentsOn = void (*)(const Fixed*, const Fixed*, Fixed*, std::size_t);

struct LanePair {
    const char* Name;
    Fixed (*Library)(Fixed);
    OneArgumentOn Avx512;
    OneArgumentOn Avx2;
};

struct LanePairOfTwo {
    const char* Name;
    Fixed (*Library)(Fixed, Fixed);
    TwoArgumentsOn Avx512;
    TwoArgumentsOn Avx2;
};

inline constexpr LanePair LanePairs[] = {
    {"FixSqr", FixSqr, LaneMath::Avx512::FixSqrOn, LaneMath::Avx2::FixSqrOn},
    {"FixRecip", FixRecip, LaneMath::Avx512::FixRecipOn, LaneMath::Avx2::FixRecipOn},
    {"FixExp", FixExp, LaneMath::Avx512::FixExpOn, LaneMath::Avx2::FixExpOn},
    {"FixSin", FixSin, LaneMath::Avx512::FixSinOn, LaneMath::Avx2::FixSinOn},
    {"FixCos", FixCos, LaneMath::Avx512::FixCosOn, LaneMath::Avx2::FixCosOn},
    {"FixSqrt", FixSqrt, LaneMath::Avx512::FixSqrtOn, LaneMath::Avx2::FixSqrtOn},
    {"FixArcTanSeries", FixArcTanSeries, LaneMath::Avx512::FixArcTanSeriesOn, LaneMath::Avx2::FixArcTanSeriesOn},
};

inline constexpr LanePairOfTwo LanePairsOfTwo[] = {
    {"FixMul", FixMul, LaneMath::Avx512::FixMulOn, LaneMath::Avx2::FixMulOn},
    {"FixDiv", FixDiv, LaneMath::Avx512::FixDivOn, LaneMath::Avx2::FixDivOn},
};

// The lane sets with lanes that this process compares: those up to the
// chosen one.
inline constexpr LaneSet SetsWithLanes[] = {LaneSet::Avx512, LaneSet::Avx2};

inline bool Compared(LaneSet set) { return static_cast<int>(set) <= static_cast<int>(ChosenLaneSet()); }

template <class Pair>
auto FormIn(const Pair& pair, LaneSet set) {
    return set == LaneSet::Avx512 ? pair.Avx512 : pair.Avx2;
}

inline constexpr std::size_t LaneBlock = 4096;

// The lane form against the library on the inputs in[0..n), which case
// numbers cases[0..n) name.
inline void CompareBlock(Fixed (*library)(Fixed), OneArgumentOn lanes, const Fixed* in, const std::uint64_t* cases,
                         std::size_t n, Disagreement& d) {
    std::array<Fixed, LaneBlock> out{};
    lanes(in, out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
        if (out[i] != library(in[i])) Note(d, cases[i]);
    }
}

// Raw inputs first, first + stride, ... below end (modulo 2^32), in blocks.
inline Disagreement CompareLanes(const LanePair& pair, LaneSet set, std::uint64_t first, std::uint64_t end,
                                 std::uint64_t stride) {
    Disagreement d;
    std::array<Fixed, LaneBlock> in{};
    std::array<std::uint64_t, LaneBlock> cases{};
    std::size_t n = 0;
    for (std::uint64_t raw = first; raw < end; raw += stride) {
        in[n] = static_cast<Fixed>(static_cast<std::uint32_t>(raw));
        cases[n++] = raw;
        if (n == LaneBlock) {
            CompareBlock(pair.Library, FormIn(pair, set), in.data(), cases.data(), n, d);
            n = 0;
        }
    }
    CompareBlock(pair.Library, FormIn(pair, set), in.data(), cases.data(), n, d);
    return d;
}

inline void CompareBlockOfTwo(const LanePairOfTwo& pair, LaneSet set, const Fixed* a, const Fixed* b,
                              const std::uint64_t* cases, std::size_t n, Disagreement& d) {
    std::array<Fixed, LaneBlock> out{};
    FormIn(pair, set)(a, b, out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
        if (out[i] != pair.Library(a[i], b[i])) Note(d, cases[i]);
    }
}

// Case c of the stream: pairs of parts as the complex functions' stream
// gives them, with the edges of the products and quotients among them: a
// divisor near |a| / 512 where the quotient begins to saturate, a dividend
// near a whole multiple of the divisor where the quotient's truncation
// turns, and the parts where the products begin to saturate.
inline std::pair<Fixed, Fixed> OperandsOf(std::uint64_t seed, std::uint64_t c) {
    const Complex z = ArgumentOf(seed, c, 0);
    const std::uint64_t bits = SplitMix(seed ^ SplitMix(c * 4 + 2));
    const auto delta = static_cast<Fixed>(bits % 5) - 2;
    constexpr Fixed productEdges[] = {94906265, 94906266, -94906265, -94906266, 1 << 26, -(1 << 26),
                                      static_cast<Fixed>(0x80000400u), static_cast<Fixed>(0x800003FFu)};
    switch ((bits >> 8) % 6) {
        case 0: return {z.Re, WrapAdd(z.Re >> 9, delta)};
        case 1: {
            const Fixed whole = static_cast<Fixed>((bits >> 16) % 512);
            const Fixed b = z.Im == 0 ? 1 : z.Im;
            return {WrapAdd(static_cast<Fixed>(static_cast<std::uint32_t>(b) * static_cast<std::uint32_t>(whole)), delta), b};
        }
        case 2: return {productEdges[(bits >> 16) % std::size(productEdges)], z.Im};
        default: return {z.Re, z.Im};
    }
}

inline Disagreement CompareLanesOfTwo(const LanePairOfTwo& pair, LaneSet set, std::uint64_t seed, std::uint64_t first,
                                      std::uint64_t end) {
    Disagreement d;
    std::array<Fixed, LaneBlock> a{};
    std::array<Fixed, LaneBlock> b{};
    std::array<std::uint64_t, LaneBlock> cases{};
    std::size_t n = 0;
    for (std::uint64_t c = first; c < end; ++c) {
        std::tie(a[n], b[n]) = OperandsOf(seed, c);
        cases[n++] = c;
        if (n == LaneBlock) {
            CompareBlockOfTwo(pair, set, a.data(), b.data(), cases.data(), n, d);
            n = 0;
        }
    }
    CompareBlockOfTwo(pair, set, a.data(), b.data(), cases.data(), n, d);
    return d;
}

// The dividend of the largest quotient below saturation for divisor b:
// 512 |b| - 1, at most FixMax, negated for every other b. The quotient's
// estimate strays furthest for the largest dividends.
constexpr Fixed LargestDividend(Fixed b) {
    const std::uint64_t below = 512 * std::uint64_t{UnsignedMagnitude(b)};
    const auto magnitude = static_cast<Fixed>(std::min<std::uint64_t>(below == 0 ? 0 : below - 1, FixMax));
    return (static_cast<std::uint32_t>(b) & 2u) != 0 ? -magnitude : magnitude;
}

// FixDiv(LargestDividend(b), b) for raw divisors first, first + stride, ...
inline Disagreement CompareLargestQuotients(LaneSet set, std::uint64_t first, std::uint64_t end, std::uint64_t stride) {
    Disagreement d;
    std::array<Fixed, LaneBlock> a{};
    std::array<Fixed, LaneBlock> b{};
    std::array<std::uint64_t, LaneBlock> cases{};
    const LanePairOfTwo& div = LanePairsOfTwo[1];
    std::size_t n = 0;
    for (std::uint64_t raw = first; raw < end; raw += stride) {
        b[n] = static_cast<Fixed>(static_cast<std::uint32_t>(raw));
        a[n] = LargestDividend(b[n]);
        cases[n++] = raw;
        if (n == LaneBlock) {
            CompareBlockOfTwo(div, set, a.data(), b.data(), cases.data(), n, d);
            n = 0;
        }
    }
    CompareBlockOfTwo(div, set, a.data(), b.data(), cases.data(), n, d);
    return d;
}

}  // namespace Reference

#endif
