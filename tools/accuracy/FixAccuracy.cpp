// Measures every real elementary function against the exact value (long
// double libm) on all 2^32 raw inputs, the numbers the README's accuracy
// table quotes. For each function it prints the widest interval of inputs
// on which the result stays within each tolerance of the exact value (values
// beyond the range compared with FixMax or FixMin), then, per binade of the
// input, the largest error and the range of results.
//
//   fixaccuracy [--threads=N] [FUNCTION...]      (N is 8 by default)
//
// Run it under `nice -n 19`: it keeps N cores busy for some minutes.

#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "fixmath/FixMath.h"

namespace {

struct Function {
    const char* Name;
    Fixed (*Library)(Fixed);
    double (*Exact)(double);
};

const Function Functions[] = {
    {"FixSqrt", FixSqrt, [](double x) { return std::sqrt(std::fabs(x)); }},
    {"FixExp", FixExp, [](double x) { return std::exp(x); }},
    {"FixLn", FixLn, [](double x) { return std::log(x); }},
    {"FixSin", FixSin, [](double x) { return std::sin(x); }},
    {"FixCos", FixCos, [](double x) { return std::cos(x); }},
    {"FixTan", FixTan, [](double x) { return std::tan(x); }},
    {"FixArcTan", FixArcTan, [](double x) { return std::atan(x); }},
    {"FixArcTanSeries", FixArcTanSeries, [](double x) { return std::atan(x); }},
    {"FixSinh", FixSinh, [](double x) { return std::sinh(x); }},
    {"FixCosh", FixCosh, [](double x) { return std::cosh(x); }},
    {"FixTanh", FixTanh, [](double x) { return std::tanh(x); }},
    {"FixArcCos", FixArcCos, [](double x) { return std::acos(x); }},
    {"FixArcSinh", FixArcSinh, [](double x) { return std::asinh(x); }},
    {"FixArcCosh", FixArcCosh, [](double x) { return std::acosh(x); }},
};

// Tolerances in raw units (2^-22).
constexpr std::array<double, 4> Tolerances = {1, 4, 64, 1024};

constexpr double RawPerUnit = 4194304.0;
constexpr std::uint64_t AllInputs = std::uint64_t{1} << 32;
constexpr std::uint64_t ChunkSize = std::uint64_t{1} << 20;
constexpr std::size_t ChunkCount = AllInputs / ChunkSize;

// Inputs are walked in signed order: index 0 is 0x80000000, the last 0x7FFFFFFF.
Fixed InputAt(std::uint64_t index) {
    return static_cast<Fixed>(static_cast<std::uint32_t>(index) ^ 0x80000000u);
}

// Runs of inputs within a tolerance, kept so that neighbouring chunks merge:
// the run touching each end and the longest one inside.
struct Runs {
    std::uint64_t Length = 0;
    std::uint64_t Leading = 0;
    std::uint64_t Trailing = 0;
    std::uint64_t BestStart = 0;
    std::uint64_t BestLength = 0;
};

// b starts at input index bStart, right after a.
Runs Merge(const Runs& a, const Runs& b, std::uint64_t bStart) {
    Runs m;
    m.Length = a.Length + b.Length;
    m.Leading = a.Leading == a.Length ? a.Length + b.Leading : a.Leading;
    m.Trailing = b.Trailing == b.Length ? b.Length + a.Trailing : b.Trailing;
    m.BestStart = a.BestStart;
    m.BestLength = a.BestLength;
    const auto consider = [&](std::uint64_t start, std::uint64_t length) {
        if (length > m.BestLength) {
            m.BestStart = start;
            m.BestLength = length;
        }
    };
    consider(b.BestStart, b.BestLength);
    consider(bStart - a.Trailing, a.Trailing + b.Leading);
    return m;
}

// Per binade of |x| and sign: 0 is x = 0, 1..32 are x > 0 with 2^(b-1) <= raw
// < 2^b, 33..64 the same for x < 0.
constexpr int BandCount = 65;

int BandOf(Fixed x) {
    if (x == 0) return 0;
    const std::uint32_t magnitude = x < 0 ? 0u - static_cast<std::uint32_t>(x) : static_cast<std::uint32_t>(x);
    const int width = 32 - std::countl_zero(magnitude);
    return x > 0 ? width : 32 + width;
}

struct Band {
    std::uint64_t Count = 0;
    std::uint64_t Undefined = 0;  // inputs where the exact value is not a real number
    double MaxError = 0;          // raw units
    Fixed MaxErrorAt = 0;
    double LowestError = INFINITY;  // result - exact, raw units
    double HighestError = -INFINITY;
    Fixed LowestResult = FixMax;
    Fixed HighestResult = static_cast<Fixed>(0x80000000u);

    void Add(const Band& b) {
        if (b.Count == 0) return;
        if (b.MaxError > MaxError || Count == 0) {
            MaxError = b.MaxError;
            MaxErrorAt = b.MaxErrorAt;
        }
        Count += b.Count;
        LowestError = std::min(LowestError, b.LowestError);
        HighestError = std::max(HighestError, b.HighestError);
        Undefined += b.Undefined;
        LowestResult = std::min(LowestResult, b.LowestResult);
        HighestResult = std::max(HighestResult, b.HighestResult);
    }
};

struct ChunkResult {
    std::array<Runs, Tolerances.size()> Within{};
    std::array<Band, BandCount> Bands{};
};

ChunkResult MeasureChunk(const Function& f, std::uint64_t first) {
    ChunkResult r;
    for (std::uint64_t index = first; index < first + ChunkSize; ++index) {
        const Fixed x = InputAt(index);
        const Fixed result = f.Library(x);
        const double exact = f.Exact(x / RawPerUnit) * RawPerUnit;
        Band& band = r.Bands[BandOf(x)];
        ++band.Count;
        band.LowestResult = std::min(band.LowestResult, result);
        band.HighestResult = std::max(band.HighestResult, result);
        double error = INFINITY;
        if (std::isnan(exact)) {
            ++band.Undefined;
        } else {
            const double target = std::clamp(exact, static_cast<double>(FixMin), static_cast<double>(FixMax));
            const double signedError = result - target;
            band.LowestError = std::min(band.LowestError, signedError);
            band.HighestError = std::max(band.HighestError, signedError);
            error = std::fabs(signedError);
            if (error > band.MaxError) {
                band.MaxError = error;
                band.MaxErrorAt = x;
            }
        }
        for (std::size_t t = 0; t < Tolerances.size(); ++t) {
            Runs& runs = r.Within[t];
            const bool within = error <= Tolerances[t];
            const std::uint64_t offset = index - first;
            if (within) {
                if (runs.Leading == offset) ++runs.Leading;
                ++runs.Trailing;
                if (runs.Trailing > runs.BestLength) {
                    runs.BestLength = runs.Trailing;
                    runs.BestStart = index + 1 - runs.Trailing;
                }
            } else {
                runs.Trailing = 0;
            }
            runs.Length = offset + 1;
        }
    }
    return r;
}

double Real(Fixed raw) { return raw / static_cast<double>(RawPerUnit); }

void Measure(const Function& f, unsigned threads) {
    std::vector<ChunkResult> chunks(ChunkCount);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t c; (c = next.fetch_add(1)) < ChunkCount;) chunks[c] = MeasureChunk(f, c * ChunkSize);
        });
    }
    for (auto& w : workers) w.join();

    ChunkResult all = chunks[0];
    for (std::size_t c = 1; c < ChunkCount; ++c) {
        for (std::size_t t = 0; t < Tolerances.size(); ++t) {
            all.Within[t] = Merge(all.Within[t], chunks[c].Within[t], c * ChunkSize);
        }
        for (int b = 0; b < BandCount; ++b) all.Bands[b].Add(chunks[c].Bands[b]);
    }

    std::printf("%s\n", f.Name);
    for (std::size_t t = 0; t < Tolerances.size(); ++t) {
        const Runs& runs = all.Within[t];
        if (runs.BestLength == 0) {
            std::printf("  within %5.0f raw: nowhere\n", Tolerances[t]);
            continue;
        }
        const Fixed low = InputAt(runs.BestStart);
        const Fixed high = InputAt(runs.BestStart + runs.BestLength - 1);
        std::printf("  within %5.0f raw: widest interval [%.7f, %.7f]  (raw 0x%08X..0x%08X)\n", Tolerances[t], Real(low),
                    Real(high), static_cast<unsigned>(low), static_cast<unsigned>(high));
    }
    std::printf("  %-22s %12s %14s %25s  %-11s %s\n", "inputs", "max |error|", "at", "result - exact", "undefined",
                "results");
    const auto printBand = [&](int b, const char* sign, int width) {
        const Band& band = all.Bands[b];
        if (band.Count == 0) return;
        char label[64];
        if (b == 0) {
            std::snprintf(label, sizeof label, "0");
        } else {
            std::snprintf(label, sizeof label, "%s[2^%d, 2^%d)", sign, width - 1 - FixFractionBits, width - FixFractionBits);
        }
        char errors[64] = "-";
        if (band.Undefined < band.Count) {
            std::snprintf(errors, sizeof errors, "[%.1f, %.1f]", band.LowestError, band.HighestError);
        }
        std::printf("  %-22s %12.1f %14.7f %25s  %-11llu [%.7f, %.7f]\n", label, band.MaxError, Real(band.MaxErrorAt),
                    errors, static_cast<unsigned long long>(band.Undefined), Real(band.LowestResult),
                    Real(band.HighestResult));
    };
    for (int width = 32; width >= 1; --width) printBand(32 + width, "-", width);
    printBand(0, "", 0);
    for (int width = 1; width <= 32; ++width) printBand(width, "", width);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    unsigned threads = 8;
    std::vector<std::string_view> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--threads=")) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i] + 10)));
        } else {
            wanted.push_back(arg);
        }
    }
    FixMathInit();
    bool any = false;
    for (const Function& f : Functions) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), f.Name) == wanted.end()) continue;
        Measure(f, threads);
        any = true;
    }
    if (!any) {
        std::fprintf(stderr, "no such function\n");
        return 2;
    }
    return 0;
}
