// Cost of one call of the elementary functions, over arguments spread across
// the range each one meets in the pictures.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "fixmath/CxMath.h"
#include "fixmath/FixMath.h"

namespace {

// Raw values spread over [-limit, limit] by a fixed linear congruential walk.
template <std::size_t N>
std::array<Fixed, N> SpreadArguments(Fixed limit) {
    std::array<Fixed, N> arguments{};
    std::uint32_t walk = 12345;
    const auto span = static_cast<std::uint64_t>(limit) * 2 + 1;
    for (auto& argument : arguments) {
        walk = walk * 1664525u + 1013904223u;
        argument = static_cast<Fixed>(static_cast<std::int64_t>(walk % span) - limit);
    }
    return arguments;
}

template <Fixed (*Function)(Fixed)>
void RealFunction(benchmark::State& state) {
    FixMathInit();
    const auto arguments = SpreadArguments<1024>(static_cast<Fixed>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Function(arguments[i++ & 1023]));
    }
}

template <void (*Function)(Complex, Complex&)>
void ComplexFunction(benchmark::State& state) {
    FixMathInit();
    const auto re = SpreadArguments<1024>(2 * FixOne);
    const auto im = SpreadArguments<1024>(FixOne + FixOne / 2);
    std::size_t i = 0;
    for (auto _ : state) {
        Complex r{};
        Function({re[i & 1023], im[(i * 7) & 1023]}, r);
        ++i;
        benchmark::DoNotOptimize(r);
    }
}

void ComplexPower(benchmark::State& state) {
    FixMathInit();
    const auto re = SpreadArguments<1024>(2 * FixOne);
    const auto im = SpreadArguments<1024>(2 * FixOne);
    const Complex exponent{0x00A00000, 0x00200000};
    std::size_t i = 0;
    for (auto _ : state) {
        Complex r{};
        CxPow({re[i & 1023], im[(i * 7) & 1023]}, exponent, r);
        ++i;
        benchmark::DoNotOptimize(r);
    }
}

constexpr std::int64_t Unit = FixOne;

}  // namespace

BENCHMARK_TEMPLATE(RealFunction, FixSqrt)->Arg(8 * Unit);
BENCHMARK_TEMPLATE(RealFunction, FixExp)->Arg(6 * Unit);
BENCHMARK_TEMPLATE(RealFunction, FixLn)->Arg(16 * Unit);
BENCHMARK_TEMPLATE(RealFunction, FixSin)->Arg(7 * Unit);
BENCHMARK_TEMPLATE(RealFunction, FixTan)->Arg(7 * Unit);
BENCHMARK_TEMPLATE(RealFunction, FixArcTan)->Arg(16 * Unit);
BENCHMARK_TEMPLATE(ComplexFunction, CxLn);
BENCHMARK_TEMPLATE(ComplexFunction, CxExp);
BENCHMARK_TEMPLATE(ComplexFunction, CxTan);
BENCHMARK_TEMPLATE(ComplexFunction, CxArcCos);
BENCHMARK(ComplexPower);
