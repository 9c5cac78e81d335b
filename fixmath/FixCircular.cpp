#include "fixmath/FixCircular.h"

#include <cstdint>

#include "fixmath/FixQuotient.h"
#include "fixmath/FixTables.h"
#include "fixmath/Wrap.h"

namespace {

// An angle reduced to 0 <= Angle <= FixHalfPi and its quadrant (0..3).
struct Reduced {
    std::uint32_t Angle;
    std::uint32_t Quadrant;
};

Reduced ReduceToQuadrant(Fixed x) {
    const std::uint32_t magnitude = UnsignedMagnitude(x);
    const auto halfPi = static_cast<std::uint32_t>(FixHalfPi);
    const std::uint32_t quotient = magnitude / halfPi;
    const std::uint32_t remainder = magnitude - quotient * halfPi;
    const std::uint32_t quadrant = quotient % 4;
    // Odd quadrants count back from pi/2; the cosine series sees only the square.
    return {quadrant % 2 == 0 ? remainder : halfPi - remainder, quadrant};
}

std::uint32_t TruncatedSquare(std::uint32_t t) {
    return static_cast<std::uint32_t>((std::uint64_t{t} * t) >> FixFractionBits);
}

// Adds the alternating terms power / FixFactTable[i] for i = first, first + 2,
// ... to sum, the first subtracted when subtractFirst. Each power is the
// previous truncated power times t2, truncated; the end marker stops the walk.
std::uint32_t AlternatingSeries(std::uint32_t sum, std::uint32_t power, std::uint32_t t2, std::size_t first,
                                bool subtractFirst) {
    bool subtract = subtractFirst;
    for (std::size_t i = first;; i += 2) {
        power = static_cast<std::uint32_t>((std::uint64_t{power} * t2) >> FixFractionBits);
        const std::uint32_t term = power / FixFactTable[i];
        if (term == 0) return sum;
        sum = subtract ? sum - term : sum + term;
        subtract = !subtract;
    }
}

// t - t^3/3! + t^5/5! - ...
Fixed SineSeries(std::uint32_t t) {
    return static_cast<Fixed>(AlternatingSeries(t, t, TruncatedSquare(t), 1, true));
}

// 1 - t^2/2 + t^4/4! - ..., the t^2/2 term by a shift.
Fixed CosineSeries(std::uint32_t t) {
    const std::uint32_t t2 = TruncatedSquare(t);
    return static_cast<Fixed>(AlternatingSeries(static_cast<std::uint32_t>(FixOne) - (t2 >> 1), t2, t2, 2, false));
}

Fixed WithSign(bool negative, Fixed value) { return negative ? WrapNeg(value) : value; }

}  // namespace

Fixed FixSin(Fixed x) {
    const Reduced r = ReduceToQuadrant(x);
    return WithSign((r.Quadrant >= 2) != (x < 0), SineSeries(r.Angle));
}

Fixed FixCos(Fixed x) {
    const Reduced r = ReduceToQuadrant(x);
    return WithSign(r.Quadrant == 1 || r.Quadrant == 2, CosineSeries(r.Angle));
}

Fixed FixTan(Fixed x) {
    const Reduced r = ReduceToQuadrant(x);
    const Fixed sine = SineSeries(r.Angle);
    const Fixed cosine = CosineSeries(r.Angle);
    return WithSign((r.Quadrant % 2 == 1) != (x < 0), FixDiv(sine, cosine));
}
