#include "fixmath/FixSqrt.h"

#include <bit>
#include <cstdint>

#include "fixmath/Wrap.h"

Fixed FixSqrt(Fixed x) {
    if (x == 0) return 0;
    // Kept signed on purpose: the magnitude of 0x80000000 stays negative, so
    // it compares below every square and the search walks down to 1 raw.
    const std::int64_t magnitude = x < 0 ? WrapNeg(x) : x;
    const int highBit = 31 - std::countl_zero(static_cast<std::uint32_t>(magnitude));
    // The arithmetic shift floors (highBit - 22) / 2, so the first estimate
    // 2^exponent lies above the root and at most twice it.
    const int exponent = 23 + ((highBit - FixFractionBits) >> 1);

    std::int64_t estimate = std::int64_t{1} << exponent;
    std::int64_t step = estimate >> 1;
    for (;;) {
        // The estimate stays below 2^28, so its square is exact in 64 bits.
        const std::int64_t square = (estimate * estimate) >> FixFractionBits;
        if (square == magnitude) return static_cast<Fixed>(estimate);
        estimate += square > magnitude ? -step : step;
        if (step == 1) return static_cast<Fixed>(estimate);
        step >>= 1;
    }
}
