#pragma once
// Quotients: the 64-bit dividend a * 2^22 divided by the divisor, truncated
// toward zero.

#include <cstdint>

#include "fixmath/Fixed.h"

// a / b, truncated toward zero. A zero divisor gives FixMax for a >= 0 and
// FixMin for a < 0; a quotient of magnitude 512 or more saturates by the
// operands' signs.
[[nodiscard]] constexpr Fixed FixDiv(Fixed a, Fixed b) noexcept {
    if (b == 0) return a >= 0 ? FixMax : FixMin;
    const std::int64_t dividend = a;
    const std::int64_t divisor = b;
    const std::int64_t absDividend = dividend < 0 ? -dividend : dividend;
    const std::int64_t absDivisor = divisor < 0 ? -divisor : divisor;
    if (absDividend >= 512 * absDivisor) return (a < 0) == (b < 0) ? FixMax : FixMin;
    return static_cast<Fixed>(dividend * FixOne / divisor);
}

// a / b, truncated toward zero, without the range check. Callers pass a
// non-zero divisor and a quotient within range. So that no input is undefined,
// a zero divisor gives FixDiv's saturation value and a quotient beyond the
// range gives its low 32 bits.
[[nodiscard]] constexpr Fixed FixDivRaw(Fixed a, Fixed b) noexcept {
    if (b == 0) return a >= 0 ? FixMax : FixMin;
    const std::int64_t quotient = std::int64_t{a} * FixOne / b;
    return static_cast<Fixed>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(quotient)));
}

// 1 / a, saturating as FixDiv.
[[nodiscard]] constexpr Fixed FixRecip(Fixed a) noexcept { return FixDiv(FixOne, a); }
