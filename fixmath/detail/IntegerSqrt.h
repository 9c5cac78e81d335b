#pragma once
// floor(sqrt(n)) for 1 <= n < 2^62 in integer arithmetic. n is normalised by
// an even shift to N in [2^60, 2^62); a table indexed by N's top ten bits
// seeds the reciprocal root y ~ 1 / sqrt(a), a = N / 2^62 in [1/4, 1); one
// Newton step y (3 - a y^2) / 2 takes it to about 19 bits; the root a y 2^31
// is then corrected once by its residual, (N - r^2) y / 2^32 ~ (N - r^2) /
// (2 r), which leaves it less than one from sqrt(N); a test of its square
// takes back the one above.

#include <array>
#include <bit>
#include <cstdint>

namespace IntegerSqrtDetail {

constexpr int IndexBits = 10;
constexpr std::uint64_t FirstIndex = std::uint64_t{1} << (IndexBits - 2);

// floor(sqrt(n)) bit by bit, for the table only.
constexpr std::uint64_t SlowRoot(std::uint64_t n) {
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 31; bit != 0; bit >>= 1) {
        const std::uint64_t candidate = root | bit;
        if (candidate * candidate <= n) root = candidate;
    }
    return root;
}

// Entry i - FirstIndex is 2^15 / sqrt(a) at the middle of the span of a
// whose top ten bits are i: sqrt(2^41 / (2 i + 1)), below 2^16.
constexpr auto ReciprocalRoots = [] {
    std::array<std::uint16_t, (std::uint64_t{1} << IndexBits) - FirstIndex> table{};
    for (std::uint64_t i = FirstIndex; i < (std::uint64_t{1} << IndexBits); ++i) {
        table[i - FirstIndex] = static_cast<std::uint16_t>(SlowRoot((std::uint64_t{1} << 41) / (2 * i + 1)));
    }
    return table;
}();

}  // namespace IntegerSqrtDetail

constexpr std::uint64_t IntegerSqrt(std::uint64_t n) {
    using namespace IntegerSqrtDetail;
    // The shift is even, so the root of N is the root of n shifted by half of it.
    const int shift = (std::countl_zero(n) - 2) & ~1;
    const std::uint64_t normal = n << shift;
    // a with 32 fraction bits, and the seed y0 with 15.
    const std::uint64_t a = normal >> 30;
    const std::uint64_t seed = ReciprocalRoots[(normal >> (62 - IndexBits)) - FirstIndex];
    // a y0^2 with 62 fraction bits is within 1% of 1, so 3 - a y0^2 is
    // about 2 and positive; y1 = y0 (3 - a y0^2) / 2 with 30 fraction bits.
    const std::uint64_t threeLess = (std::uint64_t{3} << 62) - a * (seed * seed);
    const std::uint64_t reciprocal = (seed * (threeLess >> 32)) >> 16;
    // sqrt(N) = a y 2^31, within 2^12 of the root; its residual below 2^45.
    const auto estimate = static_cast<std::int64_t>((a * reciprocal) >> 31);
    const std::int64_t residual = static_cast<std::int64_t>(normal) - estimate * estimate;
    // residual y / 2^32, both cut to keep the product in 64 bits, rounded.
    const std::int64_t correction =
        ((residual >> 12) * static_cast<std::int64_t>(reciprocal >> 14) + (std::int64_t{1} << 35)) >> 36;
    const std::int64_t root = estimate + correction;
    const std::int64_t floor = root - (static_cast<std::uint64_t>(root * root) > normal ? 1 : 0);
    return static_cast<std::uint64_t>(floor) >> (shift >> 1);
}
