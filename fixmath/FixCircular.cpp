#include "fixmath/FixCircular.h"

#include <cstdint>
#include <utility>

#include "fixmath/FixConstants.h"
#include "fixmath/FixQuotient.h"
#include "fixmath/FixTables.h"
#include "fixmath/Wrap.h"

namespace {

// An angle reduced to 0 <= Angle <= pi/2 and its quadrant (0..3).
struct Reduced {
    std::uint32_t Angle;
    std::uint32_t Quadrant;
};

// pi/2 is a compile-time constant, so the quotient compiles to a
// multiplication.
Reduced ReduceToQuadrant(Fixed x) {
    const std::uint32_t magnitude = UnsignedMagnitude(x);
    constexpr auto halfPi = static_cast<std::uint32_t>(FixHalfPi);
    const std::uint32_t quotient = magnitude / halfPi;
    const std::uint32_t remainder = magnitude - quotient * halfPi;
    const std::uint32_t quadrant = quotient % 4;
    // Odd quadrants count back from pi/2; the cosine series sees only the square.
    return {quadrant % 2 == 0 ? remainder : halfPi - remainder, quadrant};
}

std::uint32_t TruncatedSquare(std::uint32_t t) {
    return static_cast<std::uint32_t>((std::uint64_t{t} * t) >> FixFractionBits);
}

// Adds the alternating terms power_n / n! for n = First, First + 2, ..., 12 to
// sum, the first subtracted when SubtractFirst; each power is the one before
// times t2, truncated. For t <= pi/2, t2 < 2.47 while the divisor grows at
// least 20-fold from one term to the next, so the terms never grow: once one
// is 0 all later ones are, and the sum equals the walk that stops at the
// first zero term. The largest power, the cosine's t^12 < 226, stays below
// 2^32, so the powers are held in 64 bits without truncating each to 32.
template <std::uint32_t First, bool SubtractFirst>
std::uint32_t AlternatingSeries(std::uint32_t sum, std::uint64_t power, std::uint64_t t2) {
    [&]<std::uint32_t... I>(std::integer_sequence<std::uint32_t, I...>) {
        ((power = (power * t2) >> FixFractionBits,
          sum = (I % 2 == 0) == SubtractFirst ? sum - static_cast<std::uint32_t>(power) / FixFactTable[First + 2 * I - 2]
                                              : sum + static_cast<std::uint32_t>(power) / FixFactTable[First + 2 * I - 2]),
         ...);
    }(std::make_integer_sequence<std::uint32_t, (12 - First) / 2 + 1>{});
    return sum;
}

// t - t^3/3! + t^5/5! - ...
Fixed SineSeries(std::uint32_t t) { return static_cast<Fixed>(AlternatingSeries<3, true>(t, t, TruncatedSquare(t))); }

// 1 - t^2/2 + t^4/4! - ..., the t^2/2 term by a shift.
Fixed CosineSeries(std::uint32_t t) {
    const std::uint32_t t2 = TruncatedSquare(t);
    return static_cast<Fixed>(AlternatingSeries<4, false>(static_cast<std::uint32_t>(FixOne) - (t2 >> 1), t2, t2));
}

Fixed WithSign(bool negative, Fixed value) { return negative ? WrapNeg(value) : value; }

}  // namespace

Fixed FixSin(Fixed x) noexcept {
    const Reduced r = ReduceToQuadrant(x);
    return WithSign((r.Quadrant >= 2) != (x < 0), SineSeries(r.Angle));
}

Fixed FixCos(Fixed x) noexcept {
    const Reduced r = ReduceToQuadrant(x);
    return WithSign(r.Quadrant == 1 || r.Quadrant == 2, CosineSeries(r.Angle));
}

FixSinCosPair FixSinCos(Fixed x) noexcept {
    const Reduced r = ReduceToQuadrant(x);
    return {WithSign((r.Quadrant >= 2) != (x < 0), SineSeries(r.Angle)),
            WithSign(r.Quadrant == 1 || r.Quadrant == 2, CosineSeries(r.Angle))};
}

Fixed FixTan(Fixed x) noexcept {
    const Reduced r = ReduceToQuadrant(x);
    const Fixed sine = SineSeries(r.Angle);
    const Fixed cosine = CosineSeries(r.Angle);
    return WithSign((r.Quadrant % 2 == 1) != (x < 0), FixDiv(sine, cosine));
}
