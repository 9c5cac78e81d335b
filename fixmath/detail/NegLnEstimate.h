#pragma once
// -ln(y / 2^22) 2^40 for y in [NegLnEstimateFirst, 2^22], to within
// NegLnEstimateError, in integer arithmetic. A table indexed by y's bits
// above the 13th holds R ~ 2^40 / y and ln(R / 2^18) with 40 fraction bits,
// so that t = y R - 2^40 is exact and small (|t| < 2^31.5, 2^-8.5 of 2^40),
// and -ln y = ln(R / 2^18) - ln(1 + t / 2^40), the last from its series up to
// t^4. Each of the four terms is floored once and the entry's logarithm is
// rounded, at most 4.5 units in all; the terms left out are below 0.03.

#include <array>
#include <cstdint>

#include "fixmath/Product128.h"

inline constexpr std::uint32_t NegLnEstimateFirst = 0x170000;  // about 0.36
inline constexpr std::int64_t NegLnEstimateError = 8;

namespace NegLnEstimateDetail {

constexpr int SpanBits = 13;
constexpr std::uint32_t FirstSpan = NegLnEstimateFirst >> SpanBits;
constexpr std::uint32_t LastSpan = (std::uint32_t{1} << 22) >> SpanBits;
constexpr int ReciprocalShift = 18;  // R / 2^18 ~ 2^22 / y

// ln(r / 2^18) with 40 fraction bits, rounded, for r in [2^18, 2^20): twice
// atanh z, z = (r - 2^18) / (r + 2^18) below 1/2, summed with 63 fraction
// bits; its truncations lose under 2^-57.
constexpr std::int64_t LnOfReciprocal(std::uint64_t r) {
    const std::uint64_t numerator = r - (std::uint64_t{1} << ReciprocalShift);
    const std::uint64_t denominator = r + (std::uint64_t{1} << ReciprocalShift);
    std::uint64_t z = 0;
    std::uint64_t remainder = numerator;
    for (int bit = 0; bit < 63; ++bit) {
        remainder <<= 1;
        z <<= 1;
        if (remainder >= denominator) {
            remainder -= denominator;
            z |= 1;
        }
    }
    const auto times = [](std::uint64_t a, std::uint64_t b) {
        const UInt128 p = Product128(a, b);
        return (p.High << 1) | (p.Low >> 63);
    };
    const std::uint64_t zSquared = times(z, z);
    std::uint64_t sum = 0;
    for (std::uint64_t power = z, k = 1; power != 0; power = times(power, zSquared), k += 2) sum += power / k;
    // 2 atanh(1/2) = ln 3 < 2, so twice the sum fits 64 bits.
    return static_cast<std::int64_t>((2 * sum + (std::uint64_t{1} << 22)) >> 23);
}

struct Span {
    std::uint32_t Reciprocal;
    std::int64_t Logarithm;
};

// R = 2^40 / (the span's middle), rounded; the last span holds 2^22 alone.
constexpr auto Spans = [] {
    std::array<Span, LastSpan - FirstSpan + 1> spans{};
    for (std::uint32_t i = FirstSpan; i <= LastSpan; ++i) {
        const std::uint64_t middle = i == LastSpan ? std::uint64_t{1} << 22 : (std::uint64_t{i} << SpanBits) + (1u << (SpanBits - 1));
        const std::uint64_t r = ((std::uint64_t{1} << 40) + middle / 2) / middle;
        spans[i - FirstSpan] = {static_cast<std::uint32_t>(r), LnOfReciprocal(r)};
    }
    return spans;
}();

}  // namespace NegLnEstimateDetail

constexpr std::int64_t NegLnEstimate(std::uint32_t y) {
    using namespace NegLnEstimateDetail;
    const Span span = Spans[(y >> SpanBits) - FirstSpan];
    const std::int64_t t = static_cast<std::int64_t>(std::uint64_t{y} * span.Reciprocal) - (std::int64_t{1} << 40);
    const std::uint64_t magnitude = t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
    const auto square = static_cast<std::int64_t>((magnitude * magnitude) >> 40);
    const std::int64_t cube = (square * t) >> 40;
    const std::int64_t fourth = (square * square) >> 42;
    // ln(1 + t) = t - t^2 / 2 + t^3 / 3 - t^4 / 4 + ...
    return span.Logarithm - (t - (square >> 1) + cube / 3 - fourth);
}
