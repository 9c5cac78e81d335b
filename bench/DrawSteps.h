#pragma once
// The map steps of a drawn picture, reported beside its time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <span>

// A pixel's colour is the number of map steps made for it.
inline std::uint64_t StepsOf(std::span<const std::uint8_t> screen) {
    return std::accumulate(screen.begin(), screen.end(), std::uint64_t{0});
}

inline void ReportSteps(benchmark::State& state, std::uint64_t stepsPerPicture) {
    const auto steps = static_cast<double>(stepsPerPicture);
    state.counters["steps"] = steps;
    state.counters["per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
