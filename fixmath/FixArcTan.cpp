#include "fixmath/FixArcTan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "fixmath/FixConstants.h"
#include "fixmath/FixProduct.h"
#include "fixmath/FixSqrt.h"
#include "fixmath/Wrap.h"

namespace {

// 0.9 < |x| < 10/9, where the series would converge slowly.
constexpr std::uint32_t BandLow = 0x0039999A;
constexpr std::uint32_t BandHigh = 0x00471C70;

// The series' divisors 3, 5, 7, ... and, for the first of them, reciprocals
// R = ceil(2^40 / d). Writing n = q d + r, n R / 2^40 = n / d + n (R d - 2^40)
// / (d 2^40), so the truncated product is q whenever n (R d - 2^40) < 2^40.
// The series divides only powers of a <= 1.0, so n <= 2^22: checked below
// for every entry.
constexpr std::uint32_t OddDivisor(std::size_t i) { return 3 + 2 * static_cast<std::uint32_t>(i); }
constexpr int ReciprocalShift = 40;
constexpr std::uint64_t LargestDividend = std::uint64_t{1} << FixFractionBits;

constexpr auto OddReciprocals = [] {
    std::array<std::uint64_t, 64> reciprocals{};
    for (std::size_t i = 0; i < reciprocals.size(); ++i) {
        const std::uint64_t d = OddDivisor(i);
        reciprocals[i] = ((std::uint64_t{1} << ReciprocalShift) + d - 1) / d;
    }
    return reciprocals;
}();

constexpr bool ReciprocalsExact() {
    for (std::size_t i = 0; i < OddReciprocals.size(); ++i) {
        const std::uint64_t excess = OddReciprocals[i] * OddDivisor(i) - (std::uint64_t{1} << ReciprocalShift);
        if (excess * LargestDividend >= std::uint64_t{1} << ReciprocalShift) return false;
    }
    return true;
}
static_assert(ReciprocalsExact());
static_assert(OddReciprocals.size() % 4 == 0, "the series takes them four at a time");

// Subtracts and adds the terms power_i / (2i + 3) for i = First, First + 1,
// ..., the first subtracted, each power the one before times a2, truncated,
// until a term truncates to 0: four terms at a time by the reciprocals while
// they last, then one at a time by the hardware (only a close to 1.0 gets
// that far). For a <= 1.0 the powers never grow while the divisors do, so the
// terms never grow: once one is 0 the rest are, and summing the rest of its
// block adds nothing. The powers never exceed a <= 2^22, so they are held in
// 64 bits without truncating each to 32.
template <std::size_t First>
std::uint32_t AlternatingOddSeries(std::uint32_t sum, std::uint64_t power, std::uint64_t a2) {
    static_assert(First % 4 == 0, "each block starts with a subtracted term");
    if constexpr (First == OddReciprocals.size()) {
        bool subtract = true;
        for (std::uint32_t divisor = OddDivisor(First);; divisor += 2) {
            power = (power * a2) >> FixFractionBits;
            const std::uint32_t term = static_cast<std::uint32_t>(power) / divisor;
            if (term == 0) return sum;
            sum = subtract ? sum - term : sum + term;
            subtract = !subtract;
        }
    } else {
        std::uint32_t term = 0;
        [&]<std::size_t... J>(std::index_sequence<J...>) {
            ((power = (power * a2) >> FixFractionBits,
              term = static_cast<std::uint32_t>((power * OddReciprocals[First + J]) >> ReciprocalShift),
              sum = J % 2 == 0 ? sum - term : sum + term),
             ...);
        }(std::make_index_sequence<4>{});
        if (term == 0) return sum;
        return AlternatingOddSeries<First + 4>(sum, power, a2);
    }
}

}  // namespace

// The magnitude is the two's-complement negation taken as unsigned, so
// 0x80000000 counts as 2^31: its reciprocal is 8192 raw and the result is
// 0xFF9B9813, the same as for FixMin.
Fixed FixArcTanSeries(Fixed x) noexcept {
    std::uint32_t a = UnsignedMagnitude(x);
    const bool reciprocal = a > static_cast<std::uint32_t>(FixOne);
    if (reciprocal) a = static_cast<std::uint32_t>((std::uint64_t{1} << 44) / a);

    const auto a2 = static_cast<std::uint32_t>((std::uint64_t{a} * a) >> FixFractionBits);
    const std::uint32_t sum = AlternatingOddSeries<0>(a, a, a2);

    Fixed angle = static_cast<Fixed>(sum);
    if (reciprocal) angle = WrapSub(FixHalfPi, angle);
    return x < 0 ? WrapNeg(angle) : angle;
}

// Inside the band, arctan(sqrt(x^2 + 1) - x) = pi/4 - arctan(x) / 2 maps the
// argument to about 0.4 in magnitude. 0x80000000 falls outside the band and
// takes the series.
Fixed FixArcTan(Fixed x) noexcept {
    const std::uint32_t magnitude = UnsignedMagnitude(x);
    if (magnitude < BandLow || magnitude > BandHigh) return FixArcTanSeries(x);
    const Fixed hypotenuse = FixSqrt(WrapAdd(FixSqr(x), FixOne));
    if (x > 0) return WrapSub(FixHalfPi, WrapDouble(FixArcTanSeries(WrapSub(hypotenuse, x))));
    return WrapAdd(WrapDouble(FixArcTanSeries(WrapAdd(x, hypotenuse))), -FixHalfPi);
}
