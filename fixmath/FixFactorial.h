#pragma once
// n! as a compile-time constant, for the series whose divisions by factorials
// should compile to multiplications. 12! is the last that fits 32 bits.

#include <cstdint>

template <std::uint32_t N>
    requires(N <= 12)
inline constexpr std::uint32_t FixFactorial = N * FixFactorial<N - 1>;

template <>
inline constexpr std::uint32_t FixFactorial<0> = 1;
