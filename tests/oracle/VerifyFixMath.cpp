// Compares every real function of the library with its straightforward form on
// all 2^32 raw inputs, and the complex functions, the renderer's fused
// quadratic steps and the portable 128-bit product on 10^8 seeded cases each,
// over all cores (tests/oracle/Sweep.h: the checks and the arguments); and
// every lane function in each lane set this process runs (up to the one
// FIXFRACTALS_LANES chooses) against the library's: on all 2^32 inputs, or
// 10^8 seeded pairs, and FixDiv's largest quotient for every divisor ("lanes").
// Exits 1 on any disagreement.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/oracle/LanePairs.h"
#include "tests/oracle/Sweep.h"

namespace {

// Runs check on [0, total) in chunks handed out to every core, and merges the
// disagreements so that the first case reported is the lowest.
Reference::Disagreement OverAllCores(unsigned threads, std::uint64_t total, std::uint64_t chunk,
                                     const std::function<Reference::Disagreement(std::uint64_t, std::uint64_t)>& check) {
    std::atomic<std::uint64_t> next{0};
    std::mutex merge;
    Reference::Disagreement all;
    all.FirstCase = total;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (;;) {
                const std::uint64_t first = next.fetch_add(chunk);
                if (first >= total) return;
                const Reference::Disagreement d = check(first, std::min(total, first + chunk));
                if (d.Count == 0) continue;
                const std::lock_guard lock(merge);
                all.Count += d.Count;
                all.FirstCase = std::min(all.FirstCase, d.FirstCase);
            }
        });
    }
    for (auto& w : workers) w.join();
    return all;
}

#if LANEMATH_X86
// Every lane function in each set compared, one line each; a set this
// process does not run is said to be left out.
template <class Spread>
bool CompareEveryLaneSet(const Spread& spread, const Reference::SweepOptions& options, std::uint64_t rawChunk) {
    using namespace Reference;
    bool allAgree = true;
    char name[64];
    const std::uint64_t stride = options.RawStride;
    const std::uint64_t rawCases = (AllRawInputs + stride - 1) / stride;
    const std::uint64_t cases = options.SeededCases;
    for (const LaneSet set : SetsWithLanes) {
        if (!Compared(set)) {
            std::printf("(the %s lanes not compared: %s)\n", LaneSetName(set),
                        ProcessorRuns(set) ? "FIXFRACTALS_LANES chose a narrower set" : "this processor has none");
            continue;
        }
        for (const LanePair& pair : LanePairs) {
            std::snprintf(name, sizeof name, "%s %s", LaneSetName(set), pair.Name);
            allAgree = spread(name, rawCases, AllRawInputs, rawChunk, [&](std::uint64_t first, std::uint64_t end) {
                return CompareLanes(pair, set, first, end, stride);
            }) && allAgree;
        }
        for (const LanePairOfTwo& pair : LanePairsOfTwo) {
            std::snprintf(name, sizeof name, "%s %s", LaneSetName(set), pair.Name);
            allAgree = spread(name, cases, cases, 100'000, [&](std::uint64_t first, std::uint64_t end) {
                return CompareLanesOfTwo(pair, set, SweepSeed, first, end);
            }) && allAgree;
        }
        std::snprintf(name, sizeof name, "%s FixDiv largest", LaneSetName(set));
        allAgree = spread(name, rawCases, AllRawInputs, rawChunk, [&](std::uint64_t first, std::uint64_t end) {
            return CompareLargestQuotients(set, first, end, stride);
        }) && allAgree;
    }
    return allAgree;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Reference::SweepOptions options;
    if (!Reference::ReadSweepOptions(argc, argv, options)) {
        std::fputs(Reference::SweepUsage, stderr);
        return 2;
    }
    const unsigned threads = options.Threads != 0 ? options.Threads : std::max(1u, std::thread::hardware_concurrency());
    const auto spread = [&](const char* name, std::uint64_t cases, std::uint64_t total, std::uint64_t chunk, const auto& check) {
        const auto start = std::chrono::steady_clock::now();
        const Reference::Disagreement d = OverAllCores(threads, total, chunk, check);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool agree = Reference::PrintOutcome(name, cases, d);
        std::printf(" (%.1f s)\n", seconds);
        std::fflush(stdout);
        return agree;
    };
    const bool allAgree = Reference::RunSweep(argc, argv, options, spread, [&](const auto& sweep, std::uint64_t rawChunk) {
#if LANEMATH_X86
        return !Reference::sweep_detail::Wanted(argc, argv, "lanes") || CompareEveryLaneSet(sweep, options, rawChunk);
#else
        (void)sweep;
        (void)rawChunk;
        return true;
#endif
    });
    return allAgree ? 0 : 1;
}
