#include "fixmath/FixArcTan.h"

#include <cstdint>

#include "fixmath/FixConstants.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/FixTables.h"
#include "fixmath/Wrap.h"

namespace {

// 0.9 < |x| < 10/9, where the series would converge slowly.
constexpr std::uint32_t BandLow = 0x0039999A;
constexpr std::uint32_t BandHigh = 0x00471C70;

}  // namespace

// The magnitude is the two's-complement negation taken as unsigned, so
// 0x80000000 counts as 2^31: its reciprocal is 8192 raw and the result is
// 0xFF9B9813, the same as for FixMin.
Fixed FixArcTanSeries(Fixed x) {
    std::uint32_t a = UnsignedMagnitude(x);
    const bool reciprocal = a > static_cast<std::uint32_t>(FixOne);
    if (reciprocal) a = static_cast<std::uint32_t>((std::uint64_t{1} << 44) / a);

    const auto a2 = static_cast<std::uint32_t>((std::uint64_t{a} * a) >> FixFractionBits);
    std::uint32_t sum = a;
    std::uint32_t power = a;
    bool subtract = true;
    for (std::uint32_t divisor = 3;; divisor += 2) {
        power = static_cast<std::uint32_t>((std::uint64_t{power} * a2) >> FixFractionBits);
        const std::uint32_t term = power / divisor;
        if (term == 0) break;
        sum = subtract ? sum - term : sum + term;
        subtract = !subtract;
    }

    Fixed angle = static_cast<Fixed>(sum);
    if (reciprocal) angle = WrapSub(FixHalfPi, angle);
    return x < 0 ? WrapNeg(angle) : angle;
}

// Inside the band, arctan(sqrt(x^2 + 1) - x) = pi/4 - arctan(x) / 2 maps the
// argument to about 0.4 in magnitude. 0x80000000 falls outside the band and
// takes the series.
Fixed FixArcTan(Fixed x) {
    const std::uint32_t magnitude = UnsignedMagnitude(x);
    if (magnitude < BandLow || magnitude > BandHigh) return FixArcTanSeries(x);
    const Fixed hypotenuse = FixSqrt(WrapAdd(FixSqr(x), FixOne));
    if (x > 0) return WrapSub(HalfPiLiteral, WrapDouble(FixArcTanSeries(WrapSub(hypotenuse, x))));
    return WrapAdd(WrapDouble(FixArcTanSeries(WrapAdd(x, hypotenuse))), MinusHalfPiLiteral);
}
