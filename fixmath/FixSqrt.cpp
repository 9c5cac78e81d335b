#include "fixmath/FixSqrt.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "fixmath/Wrap.h"

namespace {

// floor(sqrt(n)) for n < 2^53. n converts to double exactly and the hardware
// root is correctly rounded, so its floor is the integer root or one above it;
// the square test takes back the one.
std::uint64_t FloorRoot(std::uint64_t n) {
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    if (root * root > n) --root;
    return root;
}

// The least t with t * t >= n, for 1 <= n <= 2^53.
std::uint64_t CeilRoot(std::uint64_t n) { return FloorRoot(n - 1) + 1; }

}  // namespace

// The bisection from 2^exponent in halving steps visits the integers
// 1 .. 2^(exponent + 1) - 1 as a binary search tree, stopping at the first
// estimate t whose truncated square t*t >> 22 equals |x|. Those t form the run
// [low, high]; the search meets the run's member with the most trailing zero
// bits (high with its bits below the top bit of (low - 1) ^ high cleared).
// Without a run it ends on the odd one of the two estimates beside the first
// whose square is above |x|, the last one being taken unsquared.
Fixed FixSqrt(Fixed x) {
    if (x == 0) return 0;
    // The bisection compared 0x80000000 as negative and walked down to 1 raw.
    if (x == static_cast<Fixed>(0x80000000u)) return 1;
    const std::uint64_t magnitude = UnsignedMagnitude(x);
    const std::uint64_t low = CeilRoot(magnitude << FixFractionBits);
    const std::uint64_t above = CeilRoot((magnitude + 1) << FixFractionBits);
    if (low == above) return static_cast<Fixed>((above - 1) | 1);
    const std::uint64_t high = above - 1;
    const int topBit = std::bit_width((low - 1) ^ high) - 1;
    return static_cast<Fixed>(high & ~((std::uint64_t{1} << topBit) - 1));
}
