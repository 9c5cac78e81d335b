#pragma once
// floor(sqrt(n)) for 1 <= n < 2^62 in integer arithmetic. n is normalised by
// an even shift to N in [2^60, 2^62), a = N / 2^62 in [1/4, 1). The
// reciprocal root y ~ 1 / sqrt(a) is read from a chord of a table over a's
// top ten bits, within 2^-19.3 of it; the root a y 2^31 is then within
// 3332 of sqrt(N), and one correction by its residual, (N - r^2) y / 2^32 ~
// (N - r^2) / (2 r), rounded, leaves it less than 0.6 from sqrt(N): a test
// of its square takes back the one above.

#include <array>
#include <bit>
#include <cstdint>

namespace IntegerSqrtDetail {

constexpr int IndexBits = 10;
constexpr std::uint64_t FirstIndex = std::uint64_t{1} << (IndexBits - 2);
constexpr std::uint64_t EndIndex = std::uint64_t{1} << IndexBits;

// floor(sqrt(n)) bit by bit, for the table only.
constexpr std::uint64_t SlowRoot(std::uint64_t n) {
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 31; bit != 0; bit >>= 1) {
        const std::uint64_t candidate = root | bit;
        if (candidate * candidate <= n) root = candidate;
    }
    return root;
}

// 1 / sqrt(i / 2^10) with 30 fraction bits, 4 sqrt(2^66 / i) less under 4.
constexpr std::uint64_t ReciprocalRootAt(std::uint64_t i) {
    const std::uint64_t quotient = (((std::uint64_t{1} << 63) / i) << 3) + (((std::uint64_t{1} << 63) % i) << 3) / i;
    return 4 * SlowRoot(quotient);
}

struct Chord {
    std::uint32_t Start;  // y at the span's start, 30 fraction bits
    std::uint32_t Fall;   // how much y falls over the span
};

// y is convex, so each chord lies above it, by at most (3/32) a^-2.5 2^-20.
constexpr auto Chords = [] {
    std::array<Chord, EndIndex - FirstIndex> chords{};
    for (std::uint64_t i = FirstIndex; i < EndIndex; ++i) {
        const std::uint64_t start = ReciprocalRootAt(i);
        const std::uint64_t end = i + 1 == EndIndex ? std::uint64_t{1} << 30 : ReciprocalRootAt(i + 1);
        chords[i - FirstIndex] = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(start - end)};
    }
    return chords;
}();

}  // namespace IntegerSqrtDetail

constexpr std::uint64_t IntegerSqrt(std::uint64_t n) {
    using namespace IntegerSqrtDetail;
    // The shift is even, so the root of N is the root of n shifted by half of it.
    const int shift = (std::countl_zero(n) - 2) & ~1;
    const std::uint64_t normal = n << shift;
    // a with 32 fraction bits; where a lies in its span, with 32 bits.
    const std::uint64_t a = normal >> 30;
    const Chord chord = Chords[(normal >> (62 - IndexBits)) - FirstIndex];
    const std::uint64_t along = (normal >> (62 - IndexBits - 32)) & 0xFFFFFFFFu;
    const std::uint64_t reciprocal = chord.Start - ((chord.Fall * along) >> 32);
    const auto estimate = static_cast<std::int64_t>((a * reciprocal) >> 31);
    // The residual is below 2^45; it and y are cut to keep the product in 64 bits.
    const std::int64_t residual = static_cast<std::int64_t>(normal) - estimate * estimate;
    const std::int64_t correction =
        ((residual >> 12) * static_cast<std::int64_t>(reciprocal >> 14) + (std::int64_t{1} << 35)) >> 36;
    const std::int64_t root = estimate + correction;
    const std::int64_t floor = root - (static_cast<std::uint64_t>(root * root) > normal ? 1 : 0);
    return static_cast<std::uint64_t>(floor) >> (shift >> 1);
}
