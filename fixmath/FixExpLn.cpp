#include "fixmath/FixExpLn.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "fixmath/Product128.h"
#include "fixmath/FixTables.h"
#include "fixmath/Wrap.h"
#include "fixmath/detail/NegLnEstimate.h"

namespace {

constexpr std::uint32_t FractionMask = 0x003FFFFF;
constexpr std::uint32_t InvExpLast = 20;

constexpr int ExpCount = FixExpCount;
constexpr Fixed ExpAt(int k) { return FixExpTable[static_cast<std::size_t>(k)]; }
constexpr Fixed InvExpAt(int k) { return FixInvExpTable[static_cast<std::size_t>(k)]; }
// The same entries as unsigned 64-bit multipliers.
constexpr std::uint64_t ExpFactor(int k) { return static_cast<std::uint32_t>(ExpAt(k)); }

// floor(n / e^k) for n < 2^53 is (n M) >> S with S = 53 + bit_width(e^k) and
// M = ceil(2^S / e^k): writing n = q e^k + r, n M / 2^S = n / e^k +
// n (M e^k - 2^S) / (e^k 2^S), and n (M e^k - 2^S) < 2^53 e^k <= 2^S keeps
// the fraction below 1. Checked below for every power, with M < 2^64.
constexpr int DividendBits = 53;

struct PowerReciprocal {
    std::uint64_t Multiplier;
    int Shift;
};

constexpr auto PowerReciprocals = [] {
    std::array<PowerReciprocal, ExpCount + 1> reciprocals{};
    for (int k = 1; k <= ExpCount; ++k) {
        const std::uint64_t d = ExpFactor(k);
        const int shift = DividendBits + std::bit_width(d);
        const UInt128 multiplier = DivideRoundingUp128(ShiftLeft128({0, 1}, shift), static_cast<std::uint32_t>(d));
        reciprocals[static_cast<std::size_t>(k)] = {multiplier.Low, shift};
    }
    return reciprocals;
}();

constexpr bool PowerReciprocalsExact() {
    for (int k = 1; k <= ExpCount; ++k) {
        const PowerReciprocal r = PowerReciprocals[static_cast<std::size_t>(k)];
        const UInt128 whole = ShiftLeft128({0, 1}, r.Shift);
        const UInt128 product = Product128(r.Multiplier, ExpFactor(k));
        if (product < whole) return false;  // M was cut to 64 bits
        if (ShiftLeft128(Subtract128(product, whole), DividendBits) > whole) return false;
        if (r.Shift < 64) return false;  // DivideByPower shifts the high half alone
    }
    return true;
}
static_assert(PowerReciprocalsExact());

// The shifts are 53 + bit_width(e^k) >= 77, so the quotient is the high half
// of the product shifted on: floor(floor(p / 2^64) / 2^(S - 64)) = floor(p / 2^S).
std::uint64_t DivideByPower(std::uint64_t n, int k) {
    const PowerReciprocal r = PowerReciprocals[static_cast<std::size_t>(k)];
    return Product128(n, r.Multiplier).High >> (r.Shift - 64);
}

// e^f - 1 for f in [0, 1] held with 31 fraction bits: f plus each power f^n,
// truncated from the one before, divided by n! for n = 2..12 (12! is the last
// that fits 32 bits). With f <= 1 the powers never grow while the factorials
// do, so every term after a zero one is zero as well: the sum equals the walk
// that stops at its first zero term. The divisors are constants, so the
// divisions compile to multiplications. The powers never exceed f <= 2^31,
// so they are held in 64 bits without truncating each to 32.
template <std::uint32_t... N>
std::uint32_t ExpSeriesOf(std::uint32_t fraction, std::integer_sequence<std::uint32_t, N...>) {
    std::uint32_t sum = fraction;
    std::uint64_t power = fraction;
    ((power = (power * fraction) >> 31, sum += static_cast<std::uint32_t>(power) / FixFactTable[N]), ...);
    return sum;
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
std::uint64_t NegLnSeries(std::uint64_t w) {
    const std::uint64_t power = (w * w) >> 32;
    return NegLnTail<3>(power, w, w + (power >> 1));
}

// The series' sum S, truncated term by term, is at most the real sum
// T = -ln(1 - w / 2^32) 2^32 and, for w <= 0.64 2^32, less than
// SeriesShortfall below it. Each power falls short of w^k / 2^(32 (k - 1))
// by less than e = 1 / (1 - 0.64) (each truncation loses under 1, later
// shrunk by w), so term k loses under e / k + (k - 1) / k (the first loses
// nothing); at most K <= 41 terms are non-zero (0.64^42 2^32 < 42), and the
// real terms after them sum to under (1 + e / (K + 1)) e. The total is under
// 49 for every K.
constexpr std::uint64_t FastSeriesLimit = 0xA3D70A3D;  // 0.64 2^32, rounded down
constexpr std::int64_t SeriesShortfall = 50;
static_assert(FixOne - (FastSeriesLimit >> 10) >= NegLnEstimateFirst, "the estimate covers every y the bound holds for");

// S >> 10. The estimate of T has 8 more fraction bits than S. Where
// T - SeriesShortfall and T, each widened by the estimate's error, fall in
// one block of 2^10 units of S, S falls in it too and the estimate gives the
// result; elsewhere the series is summed.
std::uint64_t ShiftedNegLn(Fixed y) {
    const std::uint64_t w = static_cast<std::uint32_t>(FixOne - y) << 10;
    if (w <= FastSeriesLimit) {
        const std::int64_t t = NegLnEstimate(static_cast<std::uint32_t>(y));
        const std::int64_t low = t - NegLnEstimateError - (SeriesShortfall << 8);
        const std::int64_t high = t + NegLnEstimateError;
        if (low >= 0 && low >> 18 == high >> 18) return static_cast<std::uint64_t>(high) >> 18;
    }
    return NegLnSeries(w) >> 10;
}

}  // namespace

Fixed FixExp(Fixed x) noexcept {
    Fixed base = 0;
    std::uint32_t fraction = 0;
    if (x >= 0) {
        const int whole = x >> FixFractionBits;
        if (whole > ExpCount) return FixMax;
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
    const std::uint64_t result = b + ((b * ExpSeriesOf(fraction, std::make_integer_sequence<std::uint32_t, 11>{})) >> 31);
    if (result > static_cast<std::uint64_t>(FixMax)) return FixMax;
    return static_cast<Fixed>(result);
}

Fixed FixLn(Fixed x) noexcept {
    if (x <= 0) return FixMin;
    // Reduce x to y in about [1/e, 1] times e^whole.
    Fixed y = x;
    int whole = 0;
    if (x > FixOne) {
        // The first k with x < e^k, counted with one comparison per power
        // and no branch: the powers grow, so x is at least every power below
        // that one.
        int k = [x]<int... I>(std::integer_sequence<int, I...>) {
            return 1 + ((x >= ExpAt(I + 1) ? 1 : 0) + ...);
        }(std::make_integer_sequence<int, ExpCount>{});
        std::uint64_t reduced = static_cast<std::uint32_t>(x);
        whole = k;
        if (k > ExpCount) {
            // Beyond the last power: divide by e first.
            reduced = (reduced * FixInvESeed) >> 32;
            k = ExpCount;
        }
        // reduced < 2^31, so the dividend stays below 2^53.
        y = static_cast<Fixed>(DivideByPower(reduced << FixFractionBits, k));
    } else if (x <= InvExpAt(1)) {
        // Likewise the first j with x > e^-(j + 1), the reciprocals falling.
        int j = [x]<int... I>(std::integer_sequence<int, I...>) {
            return 1 + ((x <= InvExpAt(I + 2) ? 1 : 0) + ...);
        }(std::make_integer_sequence<int, ExpCount>{});
        std::uint64_t scaled = static_cast<std::uint32_t>(x);
        whole = -j;
        if (j > ExpCount) {
            // Below the last bound: multiply by e, truncating, until above it.
            // The bound and the final multiplier stay those of the last power.
            const std::uint64_t bound = static_cast<std::uint32_t>(InvExpAt(ExpCount + 1));
            j = ExpCount;
            whole = -j;
            do {
                scaled = (scaled * FixESeed) >> 30;
                --whole;
            } while (scaled <= bound);
        }
        y = static_cast<Fixed>((scaled * ExpFactor(j)) >> FixFractionBits);
    }
    return WrapSub(static_cast<Fixed>(whole * FixOne), static_cast<Fixed>(ShiftedNegLn(y)));
}
