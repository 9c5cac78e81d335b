#include "fixmath/FixExpLn.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "fixmath/FixFactorial.h"
#include "fixmath/FixTables.h"
#include "fixmath/Wrap.h"

namespace {

// Of the elementary functions only these two read the tables, which hold
// their presets until FixMathInit has built them. Builds with assertions stop
// there with one line; optimised builds check nothing.
void RequireTables() {
#ifndef NDEBUG
    if (FixExpCount == 0) {
        std::fputs("FixMath: FixMathInit() must run before FixExp, FixLn and the functions built on them\n", stderr);
        std::abort();
    }
#endif
}

constexpr std::uint32_t FractionMask = 0x003FFFFF;
constexpr std::uint32_t InvExpLast = 20;

Fixed ExpAt(int k) { return FixExpTable[static_cast<std::size_t>(k)]; }
Fixed InvExpAt(int k) { return FixInvExpTable[static_cast<std::size_t>(k)]; }
// The same entries as unsigned 64-bit multipliers and divisors.
std::uint64_t ExpFactor(int k) { return static_cast<std::uint32_t>(ExpAt(k)); }

// e^f - 1 for f in [0, 1] held with 31 fraction bits: f plus each power f^n,
// truncated from the one before, divided by n! for n = 2..12 (12! is the last
// that fits 32 bits). With f <= 1 the powers never grow while the factorials
// do, so every term after a zero one is zero as well: the sum equals the walk
// that stops at its first zero term. The divisors are constants, so the
// divisions compile to multiplications.
template <std::uint32_t... N>
std::uint32_t ExpSeriesOf(std::uint32_t fraction, std::integer_sequence<std::uint32_t, N...>) {
    std::uint32_t sum = fraction;
    std::uint32_t power = fraction;
    ((power = static_cast<std::uint32_t>((std::uint64_t{power} * fraction) >> 31), sum += power / FixFactorial<N + 2>),
     ...);
    return sum;
}

std::uint32_t ExpSeries(std::uint32_t fraction) {
    return ExpSeriesOf(fraction, std::make_integer_sequence<std::uint32_t, 11>{});
}

// The divisors up to here are compile-time constants, in blocks of four.
constexpr std::uint32_t LastConstantDivisor = 66;

// Adds power_k / k for k = K, K + 1, ... until a term is 0, each power the one
// before times w, truncated. w < 2^32, so the powers stay below 2^32 and never
// grow while k does: the terms never grow, and once one is 0 the rest are.
// Summing a whole block past the first zero term therefore adds nothing, and
// the block ends the walk when its last term is 0.
template <std::uint32_t K>
std::uint64_t NegLnTail(std::uint64_t power, std::uint64_t w, std::uint64_t sum) {
    if constexpr (K > LastConstantDivisor) {
        // Only w close to 2^32 gets here.
        for (std::uint64_t k = K;; ++k) {
            power = (power * w) >> 32;
            const std::uint64_t term = power / k;
            sum += term;
            if (term == 0) return sum;
        }
    } else {
        std::uint32_t term = 0;
        [&]<std::uint32_t... J>(std::integer_sequence<std::uint32_t, J...>) {
            ((power = (power * w) >> 32, term = static_cast<std::uint32_t>(power) / (K + J), sum += term), ...);
        }(std::make_integer_sequence<std::uint32_t, 4>{});
        if (term == 0) return sum;
        return NegLnTail<K + 4>(power, w, sum);
    }
}

// -ln y = w + w^2/2 + w^3/3 + ... with w = 1 - y held with 32 fraction bits.
// Just below 1/e the sum passes 2^32, so it is held in 64 bits.
std::uint64_t NegLnSeries(Fixed y) {
    const std::uint64_t w = static_cast<std::uint32_t>(FixOne - y) << 10;
    const std::uint64_t power = (w * w) >> 32;
    return NegLnTail<3>(power, w, w + (power >> 1));
}

}  // namespace

Fixed FixExp(Fixed x) {
    RequireTables();
    Fixed base = 0;
    std::uint32_t fraction = 0;
    if (x >= 0) {
        const int whole = x >> FixFractionBits;
        if (whole > FixExpCount) return FixMax;
        base = ExpAt(whole);
        fraction = (static_cast<std::uint32_t>(x) & FractionMask) << 9;
    } else {
        // The magnitude is unsigned so that 0x80000000 lands beyond the table.
        const std::uint32_t whole = (UnsignedMagnitude(x) >> FixFractionBits) + 1;
        if (whole > InvExpLast) return 0;
        base = InvExpAt(static_cast<int>(whole));
        // x + whole lies in (0, 1]: whole numbers take one power of e too many
        // and multiply back by e^1.
        fraction = (static_cast<std::uint32_t>(x) + (whole << FixFractionBits)) << 9;
    }
    const std::uint64_t b = static_cast<std::uint32_t>(base);
    const std::uint64_t result = b + ((b * ExpSeries(fraction)) >> 31);
    if (result > static_cast<std::uint64_t>(FixMax)) return FixMax;
    return static_cast<Fixed>(result);
}

Fixed FixLn(Fixed x) {
    if (x <= 0) return FixMin;
    // ln 1 = 0 reads no table.
    if (x != FixOne) RequireTables();

    // Reduce x to y in about [1/e, 1] times e^whole.
    Fixed y = x;
    int whole = 0;
    if (x > FixOne) {
        int k = 1;
        while (k <= FixExpCount && x >= ExpAt(k)) ++k;
        std::uint64_t reduced = static_cast<std::uint32_t>(x);
        whole = k;
        if (k > FixExpCount) {
            // Beyond the last power: divide by e first.
            reduced = (reduced * FixInvESeed) >> 32;
            k = FixExpCount;
        }
        y = static_cast<Fixed>((reduced << FixFractionBits) / ExpFactor(k));
    } else if (x <= InvExpAt(1)) {
        int j = 1;
        while (j <= FixExpCount && x <= InvExpAt(j + 1)) ++j;
        std::uint64_t scaled = static_cast<std::uint32_t>(x);
        whole = -j;
        if (j > FixExpCount) {
            // Below the last bound: multiply by e, truncating, until above it.
            // The bound and the final multiplier stay those of the last power.
            const std::uint64_t bound = static_cast<std::uint32_t>(InvExpAt(FixExpCount + 1));
            j = FixExpCount;
            whole = -j;
            do {
                scaled = (scaled * FixESeed) >> 30;
                --whole;
            } while (scaled <= bound);
        }
        y = static_cast<Fixed>((scaled * ExpFactor(j)) >> FixFractionBits);
    }
    return WrapSub(static_cast<Fixed>(whole * FixOne), static_cast<Fixed>(NegLnSeries(y) >> 10));
}
