#pragma once
// VerifyFixMath's comparisons and arguments, apart from how the cases are
// spread over processors and timed: shared by the sweep over all cores and
// the single-core one for a board without an operating system. Arguments
// name the functions to check (a real function's name, "complex", "steps",
// "deep", "products" or, where the sweep has lane sets, "lanes"); without
// names it checks everything. --threads=N caps the
// worker threads (by default one per core); --stride=N takes every N-th raw
// input of the real functions, and --cases=N that many seeded cases.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixmath/Product128.h"
#include "tests/oracle/FunctionPairs.h"
#include "tests/oracle/DeepSteps.h"
#include "tests/oracle/FusedSteps.h"

namespace Reference {

inline constexpr std::uint64_t AllRawInputs = std::uint64_t{1} << 32;

struct SweepOptions {
    unsigned Threads = 0;  // 0: one per core
    std::uint64_t RawStride = 1;
    std::uint64_t SeededCases = 100'000'000;
};

inline constexpr const char* SweepUsage =
    "usage: VerifyFixMath [--threads=N] [--stride=N] [--cases=N] "
    "[FixSqrt | FixExp | ... | complex | steps | deep | products | lanes]...\n";

namespace sweep_detail {

struct NumberOption {
    const char* Prefix;
    std::uint64_t Low;
    std::uint64_t High;
};

inline constexpr NumberOption ThreadsOption{"--threads=", 1, 1024};
inline constexpr NumberOption StrideOption{"--stride=", 1, AllRawInputs};
inline constexpr NumberOption CasesOption{"--cases=", 1, std::uint64_t{1} << 40};

// The option's value, or 0 when the argument is another option or its value
// is not a number in range.
inline std::uint64_t ValueOf(const char* argument, const NumberOption& option) {
    const std::size_t length = std::strlen(option.Prefix);
    if (std::strncmp(argument, option.Prefix, length) != 0) return 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(argument + length, &end, 10);
    if (*end != '\0' || n < option.Low || n > option.High) return 0;
    return n;
}

inline bool IsOption(const char* argument) { return std::strncmp(argument, "--", 2) == 0; }

inline bool Wanted(int argc, char** argv, const char* name) {
    bool anyNamed = false;
    for (int i = 1; i < argc; ++i) {
        if (IsOption(argv[i])) continue;
        anyNamed = true;
        if (std::strcmp(argv[i], name) == 0) return true;
    }
    return !anyNamed;
}

}  // namespace sweep_detail

// False when an option is unknown or its value unusable.
inline bool ReadSweepOptions(int argc, char** argv, SweepOptions& options) {
    using namespace sweep_detail;
    for (int i = 1; i < argc; ++i) {
        if (!IsOption(argv[i])) continue;
        if (const std::uint64_t n = ValueOf(argv[i], ThreadsOption)) {
            options.Threads = static_cast<unsigned>(n);
        } else if (const std::uint64_t stride = ValueOf(argv[i], StrideOption)) {
            options.RawStride = stride;
        } else if (const std::uint64_t cases = ValueOf(argv[i], CasesOption)) {
            options.SeededCases = cases;
        } else {
            return false;
        }
    }
    return true;
}

// A check's line up to its end, such as "FixSqrt  4294967296 cases agree";
// the caller ends it (with the time taken, where there is a clock).
inline bool PrintOutcome(const char* name, std::uint64_t cases, const Disagreement& d) {
    if (d.Count == 0) {
        std::printf("%-22s %12llu cases agree", name, static_cast<unsigned long long>(cases));
    } else {
        std::printf("%-22s %12llu of %llu cases DISAGREE, first at 0x%llx", name,
                    static_cast<unsigned long long>(d.Count), static_cast<unsigned long long>(cases),
                    static_cast<unsigned long long>(d.FirstCase));
    }
    return d.Count == 0;
}

// Runs every wanted check, then more(spread, rawChunk) where a caller has
// checks of its own, and ends with "All agree." or "DISAGREEMENTS FOUND.";
// true when all agree. spread(name, cases, total, chunk, check) runs
// check(first, end) over [0, total) in chunks of chunk, prints the line
// (PrintOutcome, then its end) and returns whether the cases agreed.
template <class Spread, class More>
bool RunSweep(int argc, char** argv, const SweepOptions& options, Spread&& spread, More&& more) {
    using sweep_detail::Wanted;
    FixMathInit();
    bool allAgree = true;
    const std::uint64_t stride = options.RawStride;
    // Whole multiples of the stride, so that every chunk starts on a taken input.
    const std::uint64_t rawChunk = stride * std::max<std::uint64_t>(1, (std::uint64_t{1} << 20) / stride);
    const std::uint64_t rawCases = (AllRawInputs + stride - 1) / stride;
    for (const RealPair& pair : RealPairs) {
        if (!Wanted(argc, argv, pair.Name)) continue;
        allAgree = spread(pair.Name, rawCases, AllRawInputs, rawChunk, [&](std::uint64_t first, std::uint64_t end) {
            return CompareReal(pair, first, end, stride);
        }) && allAgree;
    }
    const std::uint64_t cases = options.SeededCases;
    if (Wanted(argc, argv, "complex")) {
        allAgree = spread("complex", cases, cases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return CompareComplex(SweepSeed, first, end);
        }) && allAgree;
    }
    if (Wanted(argc, argv, "steps")) {
        allAgree = spread("steps", cases, cases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return CompareFusedSteps(SweepSeed, first, end);
        }) && allAgree;
#if FIXFRACTALS_LANES_AVX2
        if (!ProcessorHasLanes()) std::printf("(the steps in lanes not compared: no lanes chosen, or this processor has no AVX2)\n");
#elif FIXFRACTALS_LANES
        std::printf("(the steps in lanes compared in WebAssembly SIMD)\n");
#endif
    }
    if (Wanted(argc, argv, "deep")) {
        allAgree = spread("deep", cases, cases, 10'000, [](std::uint64_t first, std::uint64_t end) {
            return CompareDeepSteps(SweepSeed, first, end);
        }) && allAgree;
    }
    if (Wanted(argc, argv, "products")) {
#if FIXMATH_NATIVE_PRODUCT128
        allAgree = spread("products", cases, cases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return CompareProducts(SweepSeed, first, end);
        }) && allAgree;
#else
        std::printf("(the portable 128-bit product not compared: this compiler has no native one, so the library uses it)\n");
#endif
    }
    allAgree = more(spread, rawChunk) && allAgree;
    std::printf(allAgree ? "All agree.\n" : "DISAGREEMENTS FOUND.\n");
    return allAgree;
}

template <class Spread>
bool RunSweep(int argc, char** argv, const SweepOptions& options, Spread&& spread) {
    return RunSweep(argc, argv, options, spread, [](const Spread&, std::uint64_t) { return true; });
}

}  // namespace Reference
