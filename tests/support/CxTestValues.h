#pragma once
// Shorthands for Fixed and Complex test values, and approximate comparison
// of results with values given to a few decimal places.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "fixmath/Complex.h"
#include "tests/support/FixedValues.h"

constexpr Complex Cx(int re, int im) { return {Whole(re), Whole(im)}; }

// n / 1000, truncated to the raw grid (tests only).
constexpr Fixed Milli(int n) { return static_cast<Fixed>(std::int64_t{n} * FixOne / 1000); }

inline double RealOf(Fixed x) { return static_cast<double>(x) / FixOne; }

inline std::ostream& operator<<(std::ostream& out, const Complex& z) {
    const auto flags = out.flags();
    out << "(" << RealOf(z.Re) << ", " << RealOf(z.Im) << ") raw (" << std::hex << "0x"
        << static_cast<std::uint32_t>(z.Re) << ", 0x" << static_cast<std::uint32_t>(z.Im) << ")";
    out.flags(flags);
    return out;
}

// Both parts within tolerance of the stated values.
inline ::testing::AssertionResult IsNear(const Complex& z, double re, double im, double tolerance) {
    const double dRe = RealOf(z.Re) - re;
    const double dIm = RealOf(z.Im) - im;
    if (dRe <= tolerance && dRe >= -tolerance && dIm <= tolerance && dIm >= -tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << z << " is not within " << tolerance << " of (" << re << ", " << im << ")";
}
