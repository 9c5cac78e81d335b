#include "fixmath/FixSqrt.h"

#include <bit>
#include <cstdint>

#include "fixmath/Wrap.h"
#include "fixmath/detail/IntegerSqrt.h"

// The bisection from 2^exponent in halving steps visits the integers
// 1 .. 2^(exponent + 1) - 1 as a binary search tree, stopping at the first
// estimate t whose truncated square t*t >> 22 equals |x|. Those t form the run
// (below, high], below = floor(sqrt(|x| 2^22 - 1)) and high =
// floor(sqrt(|x| 2^22 + 2^22 - 1)); the search meets the run's member with the
// most trailing zero bits (high with its bits below the top bit of
// below ^ high cleared). Without a run (below = high) it ends on the odd one
// of the two estimates beside the first whose square is above |x|, the last
// one being taken unsquared: high | 1.
Fixed FixSqrt(Fixed x) noexcept {
    if (x == 0) return 0;
    // The bisection compares 0x80000000 as negative and walks down to 1 raw.
    if (x == static_cast<Fixed>(0x80000000u)) return 1;
    const std::uint32_t magnitude = UnsignedMagnitude(x);
    const std::uint64_t scaled = std::uint64_t{magnitude} << FixFractionBits;
    const std::uint64_t high = IntegerSqrt(scaled + (FixOne - 1));
    // From 0.25 up the roots lie less than one apart, so the run is high
    // alone or empty, and below is high - 1 exactly when high^2 >= |x| 2^22.
    if (magnitude >= FixOne / 4) return static_cast<Fixed>(high * high >= scaled ? high : high | 1u);
    const std::uint64_t below = IntegerSqrt(scaled - 1);
    // Without a run the mask keeps every bit and the low bit is set.
    const std::uint64_t differing = (below ^ high) | 1u;
    const std::uint64_t kept = 0 - (std::uint64_t{1} << (std::bit_width(differing) - 1));
    return static_cast<Fixed>((high & kept) | (below == high ? 1u : 0u));
}
