#pragma once
// The constants the lane functions of every set share, made at compile time
// in integer arithmetic: the reciprocal's seeds, the exponential's powers of
// e in one table, and the multipliers that divide by a constant.

#include <array>
#include <cstddef>
#include <cstdint>

#include "fixmath/FixTables.h"
#include "fixmath/detail/IntegerSqrt.h"

namespace LaneMath {

// A divisor normalised into [2^31, 2^32) is found in the span its bits 30 to
// 22 number; entry i is floor(2^63 / (2^31 + (i + 1) 2^22)), below 2^63 / d
// for every d of the span and within 2^-9 of it.
inline constexpr int ReciprocalSeedBits = 9;
inline constexpr auto ReciprocalSeeds = [] {
    std::array<std::int32_t, std::size_t{1} << ReciprocalSeedBits> seeds{};
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const std::uint64_t spanEnd = (std::uint64_t{1} << 31) + ((i + 1) << (31 - ReciprocalSeedBits));
        seeds[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>((std::uint64_t{1} << 63) / spanEnd));
    }
    return seeds;
}();

// The reciprocal roots the lanes' integer root starts from, in 64 bits for
// the gathers of 64-bit lanes: entry i - FirstIndex is 2^15 / sqrt(a) at the
// middle of the span of a whose top ten bits are i, sqrt(2^41 / (2 i + 1)).
inline constexpr auto WideReciprocalRoots = [] {
    using namespace IntegerSqrtDetail;
    std::array<std::int64_t, EndIndex - FirstIndex> roots{};
    for (std::uint64_t i = FirstIndex; i < EndIndex; ++i) {
        roots[i - FirstIndex] = static_cast<std::int64_t>(SlowRoot((std::uint64_t{1} << 41) / (2 * i + 1)));
    }
    return roots;
}();

// FixExp's whole powers in one table of 32: e^k at k for k = 0..10 (0 beyond
// FixExpCount), e^-j at ExpInverseBase + j for j = 1..20.
inline constexpr int ExpInverseBase = 11;
inline constexpr auto ExpBases = [] {
    std::array<std::int32_t, 32> bases{};
    for (std::size_t k = 0; k < FixExpTable.size(); ++k) bases[k] = FixExpTable[k];
    for (std::size_t j = 1; j < FixInvExpTable.size(); ++j) bases[ExpInverseBase + j] = FixInvExpTable[j];
    return bases;
}();
static_assert(ExpInverseBase >= static_cast<int>(FixExpTable.size()) && ExpInverseBase + 20 < 32);

// floor(n / d) for every n <= largest as (n M) >> S, M = ceil(2^S / d) below
// 2^32: with n = q d + r, n M / 2^S = n / d + n (M d - 2^S) / (d 2^S), which
// stays below q + 1 while n (M d - 2^S) < 2^S. The largest such S is taken.
struct ConstantDivisor {
    std::uint32_t Multiplier = 0;
    int Shift = 0;
};

constexpr ConstantDivisor DivisorFor(std::uint64_t d, std::uint64_t largest) {
    for (int shift = 63; shift > 0; --shift) {
        const std::uint64_t whole = std::uint64_t{1} << shift;
        const std::uint64_t multiplier = whole / d + (whole % d != 0 ? 1 : 0);
        if (multiplier >= (std::uint64_t{1} << 32)) continue;
        if (largest * (multiplier * d - whole) < whole) return {static_cast<std::uint32_t>(multiplier), shift};
    }
    return {};
}

}  // namespace LaneMath
