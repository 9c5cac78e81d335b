// Compares every real function of the library with its straightforward form on
// all 2^32 raw inputs, and the complex functions, the renderer's fused
// quadratic steps and the portable 128-bit product on 10^8 seeded cases each,
// and every lane function in each lane set this process runs (up to the one
// FIXFRACTALS_LANES chooses) against the library's: on all 2^32 inputs, or
// 10^8 seeded pairs, and FixDiv's largest quotient for every divisor; over
// all cores. Arguments name the functions to check (a real function's name,
// "complex", "steps", "products" or "lanes"); without names it checks
// everything. --threads=N caps the worker threads (by default one per core);
// --stride=N takes every N-th raw input of the real functions, and --cases=N
// that many seeded cases. Exits 1 on any disagreement.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "fixmath/Product128.h"
#include "tests/oracle/FunctionPairs.h"
#include "tests/oracle/FusedSteps.h"
#include "tests/oracle/LanePairs.h"

namespace {

constexpr std::uint64_t AllRawInputs = std::uint64_t{1} << 32;
std::uint64_t RawStride = 1;
std::uint64_t SeededCases = 100'000'000;

// Runs check on [0, total) in chunks handed out to every core, and merges the
// disagreements so that the first case reported is the lowest.
unsigned Threads = std::max(1u, std::thread::hardware_concurrency());

Reference::Disagreement OverAllCores(std::uint64_t total, std::uint64_t chunk,
                                     const std::function<Reference::Disagreement(std::uint64_t, std::uint64_t)>& check) {
    std::atomic<std::uint64_t> next{0};
    std::mutex merge;
    Reference::Disagreement all;
    all.FirstCase = total;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < Threads; ++t) {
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

struct NumberOption {
    const char* Prefix;
    std::uint64_t Low;
    std::uint64_t High;
};

constexpr NumberOption ThreadsOption{"--threads=", 1, 1024};
constexpr NumberOption StrideOption{"--stride=", 1, AllRawInputs};
constexpr NumberOption CasesOption{"--cases=", 1, std::uint64_t{1} << 40};

// The option's value, or 0 when the argument is another option or its value
// is not a number in range.
std::uint64_t ValueOf(const char* argument, const NumberOption& option) {
    const std::size_t length = std::strlen(option.Prefix);
    if (std::strncmp(argument, option.Prefix, length) != 0) return 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(argument + length, &end, 10);
    if (*end != '\0' || n < option.Low || n > option.High) return 0;
    return n;
}

bool IsOption(const char* argument) { return std::strncmp(argument, "--", 2) == 0; }

bool Wanted(int argc, char** argv, const char* name) {
    bool anyNamed = false;
    for (int i = 1; i < argc; ++i) {
        if (IsOption(argv[i])) continue;
        anyNamed = true;
        if (std::strcmp(argv[i], name) == 0) return true;
    }
    return !anyNamed;
}

// False when an option is unknown or its value unusable.
bool ReadOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!IsOption(argv[i])) continue;
        if (const std::uint64_t n = ValueOf(argv[i], ThreadsOption)) {
            Threads = static_cast<unsigned>(n);
        } else if (const std::uint64_t stride = ValueOf(argv[i], StrideOption)) {
            RawStride = stride;
        } else if (const std::uint64_t cases = ValueOf(argv[i], CasesOption)) {
            SeededCases = cases;
        } else {
            return false;
        }
    }
    return true;
}

bool Report(const char* name, std::uint64_t cases, const Reference::Disagreement& d,
            std::chrono::steady_clock::duration took) {
    const double seconds = std::chrono::duration<double>(took).count();
    if (d.Count == 0) {
        std::printf("%-20s %12llu cases agree (%.1f s)\n", name, static_cast<unsigned long long>(cases), seconds);
    } else {
        std::printf("%-20s %12llu of %llu cases DISAGREE, first at 0x%llx (%.1f s)\n", name,
                    static_cast<unsigned long long>(d.Count), static_cast<unsigned long long>(cases),
                    static_cast<unsigned long long>(d.FirstCase), seconds);
    }
    std::fflush(stdout);
    return d.Count == 0;
}

#if LANEMATH_X86
// Every lane function in each set compared, one line each; a set this
// process does not run is said to be left out.
bool CompareEveryLaneSet(std::uint64_t rawChunk, std::uint64_t rawCases) {
    bool allAgree = true;
    char name[64];
    for (const LaneSet set : Reference::SetsWithLanes) {
        if (!Reference::Compared(set)) {
            std::printf("(the %s lanes not compared: %s)\n", LaneSetName(set),
                        ProcessorRuns(set) ? "FIXFRACTALS_LANES chose a narrower set" : "this processor has none");
            continue;
        }
        for (const Reference::LanePair& pair : Reference::LanePairs) {
            std::snprintf(name, sizeof name, "%s %s", LaneSetName(set), pair.Name);
            const auto start = std::chrono::steady_clock::now();
            const auto d = OverAllCores(AllRawInputs, rawChunk, [&](std::uint64_t first, std::uint64_t end) {
                return Reference::CompareLanes(pair, set, first, end, RawStride);
            });
            allAgree = Report(name, rawCases, d, std::chrono::steady_clock::now() - start) && allAgree;
        }
        for (const Reference::LanePairOfTwo& pair : Reference::LanePairsOfTwo) {
            std::snprintf(name, sizeof name, "%s %s", LaneSetName(set), pair.Name);
            const auto start = std::chrono::steady_clock::now();
            const auto d = OverAllCores(SeededCases, 100'000, [&](std::uint64_t first, std::uint64_t end) {
                return Reference::CompareLanesOfTwo(pair, set, Reference::SweepSeed, first, end);
            });
            allAgree = Report(name, SeededCases, d, std::chrono::steady_clock::now() - start) && allAgree;
        }
        std::snprintf(name, sizeof name, "%s FixDiv largest", LaneSetName(set));
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(AllRawInputs, rawChunk, [&](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareLargestQuotients(set, first, end, RawStride);
        });
        allAgree = Report(name, rawCases, d, std::chrono::steady_clock::now() - start) && allAgree;
    }
    return allAgree;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (!ReadOptions(argc, argv)) {
        std::fprintf(stderr, "usage: VerifyFixMath [--threads=N] [--stride=N] [--cases=N] "
                             "[FixSqrt | FixExp | ... | complex | steps | products | lanes]...\n");
        return 2;
    }
    FixMathInit();
    bool allAgree = true;
    // Whole multiples of the stride, so that every chunk starts on a taken input.
    const std::uint64_t rawChunk = RawStride * std::max<std::uint64_t>(1, (std::uint64_t{1} << 20) / RawStride);
    const std::uint64_t rawCases = (AllRawInputs + RawStride - 1) / RawStride;
    for (const Reference::RealPair& pair : Reference::RealPairs) {
        if (!Wanted(argc, argv, pair.Name)) continue;
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(AllRawInputs, rawChunk, [&](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareReal(pair, first, end, RawStride);
        });
        allAgree = Report(pair.Name, rawCases, d, std::chrono::steady_clock::now() - start) && allAgree;
    }
    if (Wanted(argc, argv, "complex")) {
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(SeededCases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareComplex(Reference::SweepSeed, first, end);
        });
        allAgree = Report("complex", SeededCases, d, std::chrono::steady_clock::now() - start) && allAgree;
    }
    if (Wanted(argc, argv, "steps")) {
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(SeededCases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareFusedSteps(Reference::SweepSeed, first, end);
        });
        allAgree = Report("steps", SeededCases, d, std::chrono::steady_clock::now() - start) && allAgree;
#if FIXFRACTALS_LANES_AVX2
        if (!ProcessorHasLanes()) std::printf("(the steps in lanes not compared: no lanes chosen, or this processor has no AVX2)\n");
#elif FIXFRACTALS_LANES
        std::printf("(the steps in lanes compared in WebAssembly SIMD)\n");
#endif
    }
#if LANEMATH_X86
    if (Wanted(argc, argv, "lanes")) allAgree = CompareEveryLaneSet(rawChunk, rawCases) && allAgree;
#endif
    if (Wanted(argc, argv, "products")) {
#if FIXMATH_NATIVE_PRODUCT128
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(SeededCases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareProducts(Reference::SweepSeed, first, end);
        });
        allAgree = Report("products", SeededCases, d, std::chrono::steady_clock::now() - start) && allAgree;
#else
        std::printf("(the portable 128-bit product not compared: this compiler has no native one, so the library uses it)\n");
#endif
    }
    std::printf(allAgree ? "All agree.\n" : "DISAGREEMENTS FOUND.\n");
    return allAgree ? 0 : 1;
}
