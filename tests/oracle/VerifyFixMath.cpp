// Compares every real function of the library with its straightforward form on
// all 2^32 raw inputs, and the complex functions and the renderer's fused
// quadratic steps on 10^8 seeded cases each, over all cores. Arguments name
// the functions to check (a real function's name, "complex" or "steps");
// without names it checks everything. --threads=N caps the worker
// threads (by default one per core). Exits 1 on any disagreement.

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

#include "tests/oracle/FunctionPairs.h"
#include "tests/oracle/FusedSteps.h"

namespace {

constexpr std::uint64_t AllRawInputs = std::uint64_t{1} << 32;
constexpr std::uint64_t ComplexCases = 100'000'000;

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

constexpr char ThreadsOption[] = "--threads=";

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
        if (std::strncmp(argv[i], ThreadsOption, sizeof ThreadsOption - 1) != 0) return false;
        const long n = std::strtol(argv[i] + sizeof ThreadsOption - 1, nullptr, 10);
        if (n < 1 || n > 1024) return false;
        Threads = static_cast<unsigned>(n);
    }
    return true;
}

bool Report(const char* name, std::uint64_t cases, const Reference::Disagreement& d,
            std::chrono::steady_clock::duration took) {
    const double seconds = std::chrono::duration<double>(took).count();
    if (d.Count == 0) {
        std::printf("%-16s %12llu cases agree (%.1f s)\n", name, static_cast<unsigned long long>(cases), seconds);
    } else {
        std::printf("%-16s %12llu of %llu cases DISAGREE, first at 0x%llx (%.1f s)\n", name,
                    static_cast<unsigned long long>(d.Count), static_cast<unsigned long long>(cases),
                    static_cast<unsigned long long>(d.FirstCase), seconds);
    }
    std::fflush(stdout);
    return d.Count == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!ReadOptions(argc, argv)) {
        std::fprintf(stderr, "usage: VerifyFixMath [--threads=N] [FixSqrt | FixExp | ... | complex | steps]...\n");
        return 2;
    }
    FixMathInit();
    bool allAgree = true;
    for (const Reference::RealPair& pair : Reference::RealPairs) {
        if (!Wanted(argc, argv, pair.Name)) continue;
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(AllRawInputs, std::uint64_t{1} << 20, [&](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareReal(pair, first, end, 1);
        });
        allAgree = Report(pair.Name, AllRawInputs, d, std::chrono::steady_clock::now() - start) && allAgree;
    }
    if (Wanted(argc, argv, "complex")) {
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(ComplexCases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareComplex(Reference::SweepSeed, first, end);
        });
        allAgree = Report("complex", ComplexCases, d, std::chrono::steady_clock::now() - start) && allAgree;
    }
    if (Wanted(argc, argv, "steps")) {
        const auto start = std::chrono::steady_clock::now();
        const auto d = OverAllCores(ComplexCases, 100'000, [](std::uint64_t first, std::uint64_t end) {
            return Reference::CompareFusedSteps(Reference::SweepSeed, first, end);
        });
        allAgree = Report("steps", ComplexCases, d, std::chrono::steady_clock::now() - start) && allAgree;
#if FIXFRACTALS_LANES
        if (!ProcessorHasLanes()) std::printf("(the steps in lanes not compared: this processor has no AVX2)\n");
#endif
    }
    std::printf(allAgree ? "All agree.\n" : "DISAGREEMENTS FOUND.\n");
    return allAgree ? 0 : 1;
}
