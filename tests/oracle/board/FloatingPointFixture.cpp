// Floating point of each kind the check looks for, which it must find:
// float and double arithmetic, conversions from and to integers, and the C
// library's functions in their three widths.

#include <cmath>
#include <cstdint>

std::int32_t FloatingPointUsed(std::int32_t a, std::int64_t b) {
    const float f = static_cast<float>(a) * 0.5f;
    const double d = static_cast<double>(b) / 3.0;
    const long double l = std::sqrt(static_cast<long double>(a));
    return static_cast<std::int32_t>(std::sqrt(d) + std::log(f) + static_cast<double>(std::exp(l)));
}
