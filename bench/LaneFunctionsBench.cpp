// The lane functions over 1024 values in each lane set this process runs,
// lanes/NAME/SET, beside the library's function called on each value,
// lanes/NAME/scalar, on the same arguments spread over the range the
// function meets; each reports its count of values, and the table gives ns
// per value.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "bench/Registration.h"
#include "fixmath/FixMath.h"
#include "lanemath/LaneSet.h"
#include "lanemath/OnArrays.h"

#if LANEMATH_X86
namespace {

// RegisterOne and RegisterTwo pass this count to the lane functions, and CountValues reports it so
// that the time of one pass can be divided into a time per value.
constexpr std::size_t ValueCount = 1024;
using Values = std::array<Fixed, ValueCount>;

// Raw values spread over [low, high] (whole units) by a fixed linear
// congruential walk.
Values Spread(int low, int high, std::uint32_t seed) {
    Values values{};
    std::uint32_t walk = seed;
    const std::int64_t first = std::int64_t{low} * FixOne;
    // The 1 added makes high itself reachable: -8 to 8 gives 16 * FixOne + 1 raw values, so the
    // remainder below runs from 0 to 16 * FixOne.
    const std::uint64_t span = static_cast<std::uint64_t>((std::int64_t{high} - low) * FixOne) + 1;
    for (Fixed& v : values) {
        // The unsigned arithmetic wraps modulo 2^32, so a given seed yields the same arguments in
        // each run.
        walk = walk * 1664525u + 1013904223u;
        v = static_cast<Fixed>(first + static_cast<std::int64_t>(walk % span));
    }
    return values;
}

void CountValues(benchmark::State& state) { state.counters["values"] = static_cast<double>(ValueCount); }

using OneOn = void (*)(const Fixed*, Fixed*, std::size_t);
using TwoOn = void (*)(const Fixed*, const Fixed*, Fixed*, std::size_t);

// Registers the scalar loop first, then the lane sets that may run. The benchmarks run after this
// function has returned, so their lambdas hold copies of x and of the function pointers.
void RegisterOne(const std::string& name, Fixed (*scalar)(Fixed), OneOn avx512, OneOn avx2, int low, int high) {
    const Values x = Spread(low, high, 12345);
    RegisterTimed("lanes/" + name + "/scalar", [=](benchmark::State& state) {
        Values r{};
        for (auto _ : state) {
            for (std::size_t i = 0; i < ValueCount; ++i) r[i] = scalar(x[i]);
            // Together with ClobberMemory this makes the compiler carry out the writes to r, which
            // nothing else reads.
            benchmark::DoNotOptimize(r.data());
            benchmark::ClobberMemory();
        }
        CountValues(state);
    });
    const auto inLanes = [&](LaneSet set, OneOn on) {
        // The comparison relies on the enumerators of LaneSet rising with what the processor must
        // support. A set above the chosen one is not registered at all, and its cells in the table
        // stay empty.
        if (static_cast<int>(set) > static_cast<int>(ChosenLaneSet())) return;
        RegisterTimed("lanes/" + name + "/" + LaneSetName(set), [=](benchmark::State& state) {
            Values r{};
            for (auto _ : state) {
                on(x.data(), r.data(), ValueCount);
                benchmark::DoNotOptimize(r.data());
                benchmark::ClobberMemory();
            }
            CountValues(state);
        });
    };
    inLanes(LaneSet::Avx512, avx512);
    inLanes(LaneSet::Avx2, avx2);
}

// The two seeds differ so that a and b do too; with one seed a[i] would equal b[i] throughout, and
// FixDiv would be timed only on a value divided by itself.
void RegisterTwo(const std::string& name, Fixed (*scalar)(Fixed, Fixed), TwoOn avx512, TwoOn avx2) {
    const Values a = Spread(-4, 4, 12345);
    const Values b = Spread(-4, 4, 54321);
    RegisterTimed("lanes/" + name + "/scalar", [=](benchmark::State& state) {
        Values r{};
        for (auto _ : state) {
            for (std::size_t i = 0; i < ValueCount; ++i) r[i] = scalar(a[i], b[i]);
            benchmark::DoNotOptimize(r.data());
            benchmark::ClobberMemory();
        }
        CountValues(state);
    });
    const auto inLanes = [&](LaneSet set, TwoOn on) {
        if (static_cast<int>(set) > static_cast<int>(ChosenLaneSet())) return;
        RegisterTimed("lanes/" + name + "/" + LaneSetName(set), [=](benchmark::State& state) {
            Values r{};
            for (auto _ : state) {
                on(a.data(), b.data(), r.data(), ValueCount);
                benchmark::DoNotOptimize(r.data());
                benchmark::ClobberMemory();
            }
            CountValues(state);
        });
    };
    inLanes(LaneSet::Avx512, avx512);
    inLanes(LaneSet::Avx2, avx2);
}

// The initialiser runs during static initialisation, so ChosenLaneSet is already called then. Both
// numbers at the end of a RegisterOne call are whole units; FixSqrt's start at 0, which keeps
// negative arguments out.
const bool Registered = [] {
    namespace A512 = LaneMath::Avx512;
    namespace A2 = LaneMath::Avx2;
    RegisterTwo("FixMul", FixMul, A512::FixMulOn, A2::FixMulOn);
    RegisterOne("FixSqr", FixSqr, A512::FixSqrOn, A2::FixSqrOn, -8, 8);
    RegisterTwo("FixDiv", FixDiv, A512::FixDivOn, A2::FixDivOn);
    RegisterOne("FixRecip", FixRecip, A512::FixRecipOn, A2::FixRecipOn, -8, 8);
    RegisterOne("FixExp", FixExp, A512::FixExpOn, A2::FixExpOn, -6, 6);
    RegisterOne("FixSin", FixSin, A512::FixSinOn, A2::FixSinOn, -7, 7);
    RegisterOne("FixCos", FixCos, A512::FixCosOn, A2::FixCosOn, -7, 7);
    RegisterOne("FixSqrt", FixSqrt, A512::FixSqrtOn, A2::FixSqrtOn, 0, 8);
    RegisterOne("FixArcTanSeries", FixArcTanSeries, A512::FixArcTanSeriesOn, A2::FixArcTanSeriesOn, -16, 16);
    return true;
}();

}  // namespace
#endif
