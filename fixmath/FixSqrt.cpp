#include "fixmath/FixSqrt.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "fixmath/Wrap.h"

namespace {

// floor(sqrt(n)) for 0 <= n <= 2^53. n converts to double exactly and the
// hardware root is correctly rounded, so its floor is the integer root or one
// above it; the square test takes back the one. Below 2^52 it is never one
// above: the root of m^2 - 1 lies more than 1 / (2m) below m, and for
// m <= 2^26 that is more than a unit in the last place of the doubles below
// m, so it does not round up to m.
std::int64_t FloorRoot(std::int64_t n) {
    const auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    if (n < std::int64_t{1} << 52) [[likely]] return root;
    return root - (root * root > n ? 1 : 0);
}

}  // namespace

// The bisection from 2^exponent in halving steps visits the integers
// 1 .. 2^(exponent + 1) - 1 as a binary search tree, stopping at the first
// estimate t whose truncated square t*t >> 22 equals |x|. Those t form the run
// (below, high], below = floor(sqrt(|x| 2^22 - 1)) and high =
// floor(sqrt(|x| 2^22 + 2^22 - 1)); the search meets the run's member with the
// most trailing zero bits (high with its bits below the top bit of
// below ^ high cleared). Without a run (below = high) it ends on the odd one
// of the two estimates beside the first whose square is above |x|, the last
// one being taken unsquared: high | 1.
Fixed FixSqrt(Fixed x) {
    if (x == 0) return 0;
    // The bisection compares 0x80000000 as negative and walks down to 1 raw.
    if (x == static_cast<Fixed>(0x80000000u)) return 1;
    const std::int64_t scaled = std::int64_t{UnsignedMagnitude(x)} << FixFractionBits;
    const std::int64_t below = FloorRoot(scaled - 1);
    const std::int64_t high = FloorRoot(scaled + (FixOne - 1));
    // Without a run the mask keeps every bit and the low bit is set.
    const auto differing = static_cast<std::uint64_t>(below ^ high) | 1u;
    const std::int64_t kept = -(std::int64_t{1} << (std::bit_width(differing) - 1));
    return static_cast<Fixed>((high & kept) | (below == high ? 1 : 0));
}
