// Measures every real elementary function against its exact value (long
// double libm) on all 2^32 raw inputs: what it prints and how to run it is in
// docs/accuracy.md.
//
//   fixaccuracy [--threads=N] [--inputs=LOW,HIGH] [FUNCTION...]

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

#include "fixmath/FixMath.h"
#include "tools/accuracy/Runs.h"

namespace {

using Accuracy::JoinedRuns;
using Accuracy::Run;
using Accuracy::RunRule;
using Accuracy::SpanRuns;

// Stands for an open end of a function's range, and for the error of an input that has no exact
// value.
constexpr long double Infinity = std::numeric_limits<long double>::infinity();
constexpr long double Pi = 3.141592653589793238462643383279502884L;

// Exact takes and returns plain units, not raw ones, and answers NaN where the function has no
// real value. Lowest and Highest are in units too, and both ends count as inside the range.
struct Function {
    const char* Name;
    Fixed (*Library)(Fixed);
    long double (*Exact)(long double);
    // The mathematical range of the function's values.
    long double Lowest;
    long double Highest;
};

// With no name on the command line the functions are measured in this order. FixSqrt is held to
// the root of |x|, so its negative inputs have an exact value and are never counted as undefined.
const Function Functions[] = {
    {"FixSqrt", FixSqrt, [](long double x) { return std::sqrt(std::fabs(x)); }, 0, Infinity},
    {"FixExp", FixExp, [](long double x) { return std::exp(x); }, 0, Infinity},
    {"FixLn", FixLn, [](long double x) { return std::log(x); }, -Infinity, Infinity},
    {"FixSin", FixSin, [](long double x) { return std::sin(x); }, -1, 1},
    {"FixCos", FixCos, [](long double x) { return std::cos(x); }, -1, 1},
    {"FixTan", FixTan, [](long double x) { return std::tan(x); }, -Infinity, Infinity},
    {"FixArcTan", FixArcTan, [](long double x) { return std::atan(x); }, -Pi / 2, Pi / 2},
    {"FixArcTanSeries", FixArcTanSeries, [](long double x) { return std::atan(x); }, -Pi / 2, Pi / 2},
    {"FixSinh", FixSinh, [](long double x) { return std::sinh(x); }, -Infinity, Infinity},
    {"FixCosh", FixCosh, [](long double x) { return std::cosh(x); }, 1, Infinity},
    {"FixTanh", FixTanh, [](long double x) { return std::tanh(x); }, -1, 1},
    {"FixArcCos", FixArcCos, [](long double x) { return std::acos(x); }, 0, Pi},
    {"FixArcSinh", FixArcSinh, [](long double x) { return std::asinh(x); }, -Infinity, Infinity},
    {"FixArcCosh", FixArcCosh, [](long double x) { return std::acosh(x); }, 0, Infinity},
};

// 2^22 raw steps make one unit, so raw 4194304 is 1.0 and raw 0x80000000 is -512. Being a long
// double, it makes each raw / RawPerUnit a floating division, exact for 32-bit raws.
constexpr long double RawPerUnit = 4194304.0L;
// SpanResult's constructor spells out one SpanRuns for each entry, and the help text names the
// four values, so both must change with this list.
constexpr std::array<long double, 4> Tolerances = {1, 4, 64, 1024};  // raw units
// Near a zero of the function a small error can flip the sign: a result of -3 raw against an exact
// 2 is off by 5 and is not counted as a wrong sign.
constexpr long double WrongSignMargin = 64;                            // raw units

// One more than a 32-bit integer holds, which is why indices and run lengths are 64 bits wide.
constexpr std::uint64_t AllInputs = std::uint64_t{1} << 32;
// The piece of work a thread takes at a time; a full sweep is 2^32 / 2^20 = 4096 spans.
constexpr std::uint64_t SpanSize = std::uint64_t{1} << 20;

// Intervals shorter than these are not listed: 1/1024 and 1/64 of a unit.
constexpr RunRule AccurateRule{std::uint64_t{1} << 12, true, 0};
// No key is ignored here, because the key is the library's result and 0 is a result like the
// others.
constexpr RunRule ConstantRule{std::uint64_t{1} << 16, false, 0};
// A minimum length of 1 keeps each wrong-sign stretch, so the number of kept runs is the number of
// intervals printed in the heading.
constexpr RunRule WrongSignRule{1, true, 0};

// Inputs are walked in signed order: index 0 is 0x80000000, the last 0x7FFFFFFF.
Fixed InputAt(std::uint64_t index) {
    // Flipping the top bit turns unsigned order into signed order: index 0x7FFFFFFF is raw -1 and
    // index 0x80000000 is raw 0. The cast drops higher bits, so an exclusive end of 2^32 must not
    // be passed in; it would give the first input again.
    return static_cast<Fixed>(static_cast<std::uint32_t>(index) ^ 0x80000000u);
}

// The inverse of InputAt, as the same flip undoes itself. The cast to 32 bits comes first so that
// a negative x is not sign-extended into the 64-bit index.
std::uint64_t IndexOf(Fixed x) { return static_cast<std::uint32_t>(x) ^ 0x80000000u; }

// The inputs swept: indices [First, End).
struct InputRange {
    // The defaults cover the full sweep; Measure compares against them to decide whether the
    // report's title names an interval.
    std::uint64_t First = 0;
    std::uint64_t End = AllInputs;
};

// Exact for each Fixed: 32 significant bits fit a double, and dividing by a power of two only
// moves the exponent.
double Real(Fixed raw) { return static_cast<double>(raw / RawPerUnit); }

// Gives printf's %X the unsigned value it expects, with the raw bits unchanged: raw -1 prints as
// FFFFFFFF.
unsigned Hex(Fixed raw) { return static_cast<std::uint32_t>(raw); }

// Per binade of |x| and sign: 0 is x = 0, 1..32 are x > 0 with 2^(b-1) <= raw
// < 2^b, 33..64 the same for x < 0 (64 holding -512 alone).
constexpr int BandCount = 65;

// The band comes from the bit width of |x|: raw 4194304 (1.0) is 23 bits wide and falls in band
// 23, and -1.0 falls in band 32 + 23 = 55.
int BandOf(Fixed x) {
    if (x == 0) return 0;
    // Negated as unsigned, since the lowest Fixed has no positive counterpart; here it becomes
    // 2^31, 32 bits wide, and lands in band 64.
    const std::uint32_t magnitude = x < 0 ? 0u - static_cast<std::uint32_t>(x) : static_cast<std::uint32_t>(x);
    const int width = 32 - std::countl_zero(magnitude);
    return x > 0 ? width : 32 + width;
}

// The starting values are neutral for Add and for the first input: a MaxError of -1 is below a
// true error of 0, and the ranges start inside out, so one value sets both their ends. An
// untouched band can therefore be merged without effect.
struct Band {
    std::uint64_t Count = 0;
    std::uint64_t Undefined = 0;    // inputs whose exact value is not a real number
    std::uint64_t OutOfRange = 0;   // results outside the function's range
    long double MaxError = -1;      // raw units
    Fixed MaxErrorAt = 0;
    long double LowestError = Infinity;  // result - exact, raw units
    long double HighestError = -Infinity;
    Fixed LowestResult = std::numeric_limits<Fixed>::max();
    Fixed HighestResult = std::numeric_limits<Fixed>::min();

    void Add(const Band& b) {
        // Strictly greater, so of equal errors the one merged first stays. As Measure merges spans
        // in index order, MaxErrorAt is the lowest such index whatever the thread count.
        if (b.MaxError > MaxError) {
            MaxError = b.MaxError;
            MaxErrorAt = b.MaxErrorAt;
        }
        Count += b.Count;
        Undefined += b.Undefined;
        OutOfRange += b.OutOfRange;
        LowestError = std::min(LowestError, b.LowestError);
        HighestError = std::max(HighestError, b.HighestError);
        LowestResult = std::min(LowestResult, b.LowestResult);
        HighestResult = std::max(HighestResult, b.HighestResult);
    }
};

// What one thread finds in one span, kept apart from the others until all threads are joined. The
// first index goes to each SpanRuns because runs are stored with absolute indices, by which
// neighbouring spans are later matched.
struct SpanResult {
    explicit SpanResult(std::uint64_t first)
        : Accurate{SpanRuns(AccurateRule, first), SpanRuns(AccurateRule, first), SpanRuns(AccurateRule, first),
                   SpanRuns(AccurateRule, first)},
          Constant(ConstantRule, first),
          WrongSign(WrongSignRule, first) {}

    std::array<SpanRuns, Tolerances.size()> Accurate;
    SpanRuns Constant;
    SpanRuns WrongSign;
    std::uint64_t WrongSignCount = 0;
    std::array<Band, BandCount> Bands{};
};

// Walks indices [first, end) once and feeds each input to the bands and to the runs. It writes
// only to its own result, so spans can be measured side by side.
SpanResult MeasureSpan(const Function& f, std::uint64_t first, std::uint64_t end) {
    SpanResult r(first);
    for (std::uint64_t index = first; index < end; ++index) {
        const Fixed x = InputAt(index);
        const Fixed result = f.Library(x);
        const long double exact = f.Exact(x / RawPerUnit);
        Band& band = r.Bands[BandOf(x)];
        ++band.Count;
        band.LowestResult = std::min(band.LowestResult, result);
        band.HighestResult = std::max(band.HighestResult, result);
        const long double value = result / RawPerUnit;
        // Checked before the exact value is looked at, so results for undefined inputs count here
        // as well.
        if (value < f.Lowest || value > f.Highest) ++band.OutOfRange;

        // Stays infinite for an undefined input, which is then within no tolerance and ends an
        // accurate run.
        long double error = Infinity;
        bool wrongSign = false;
        if (std::isnan(exact)) {
            ++band.Undefined;
        } else {
            // An exact value that Fixed cannot hold is replaced by the nearest end of its range:
            // exp(10) is about 22026, so the target is FixMax and a saturated result has no error.
            // Infinite exact values are handled the same way.
            const long double target = std::clamp(exact * RawPerUnit, static_cast<long double>(FixMin),
                                                  static_cast<long double>(FixMax));
            // Positive where the library's result is too high.
            const long double signedError = result - target;
            error = std::fabs(signedError);
            band.LowestError = std::min(band.LowestError, signedError);
            band.HighestError = std::max(band.HighestError, signedError);
            if (error > band.MaxError) {
                band.MaxError = error;
                band.MaxErrorAt = x;
            }
            wrongSign = ((result < 0 && target > 0) || (result > 0 && target < 0)) && error > WrongSignMargin;
        }
        // The key is 1 inside the tolerance and 0 outside, the key that AccurateRule ignores.
        for (std::size_t t = 0; t < Tolerances.size(); ++t) r.Accurate[t].Add(error <= Tolerances[t]);
        r.Constant.Add(result);
        r.WrongSign.Add(wrongSign);
        r.WrongSignCount += wrongSign;
    }
    // Needed after the last Add: Finish stores the run still open as Last, and as First if the key
    // never changed, and JoinedRuns::Append reads both.
    for (SpanRuns& runs : r.Accurate) runs.Finish();
    r.Constant.Finish();
    r.WrongSign.Finish();
    return r;
}

// The run must hold at least one index: End() is exclusive, and the last input printed is the one
// before it.
void PrintInterval(const Run& run) {
    const Fixed low = InputAt(run.Start);
    const Fixed high = InputAt(run.End() - 1);
    std::printf("[%.7f, %.7f] (0x%08X..0x%08X)", Real(low), Real(high), Hex(low), Hex(high));
}

// withValue is meant for runs keyed by a result; the key of a yes/no run is no Fixed value.
void PrintIntervals(const char* heading, const std::vector<Run>& runs, bool withValue) {
    std::printf("  %s:%s\n", heading, runs.empty() ? " none" : "");
    for (const Run& run : runs) {
        std::printf("    ");
        PrintInterval(run);
        if (withValue) {
            const auto value = static_cast<Fixed>(run.Key);
            std::printf(" -> %.7f (0x%08X)", Real(value), Hex(value));
        }
        std::printf("\n");
    }
}

// Rows go from the most negative inputs through zero to the most positive, and bands without
// inputs are left out, as happens with --inputs.
void PrintBands(const std::array<Band, BandCount>& bands) {
    std::printf("  %-16s %10s %13s %23s %10s %10s  %s\n", "inputs", "max |err|", "at", "result - exact", "undefined",
                "off range", "results");
    const auto print = [&](int b, const char* sign, int width) {
        const Band& band = bands[b];
        if (band.Count == 0) return;
        char label[32] = "0";
        if (b == 64) {
            std::snprintf(label, sizeof label, "-512");  // 0x80000000 alone
        } else if (b != 0) {
            // A width of w bits means 2^(w-1) <= raw < 2^w, and taking off the fraction bits gives
            // units: with 22 of them, width 23 prints [2^0, 2^1).
            std::snprintf(label, sizeof label, "%s[2^%d, 2^%d)", sign, width - 1 - FixFractionBits,
                          width - FixFractionBits);
        }
        char maxError[24] = "-";
        char at[24] = "-";
        char errors[48] = "-";
        // With no defined input in the band the error fields still hold their starting values, so
        // dashes are printed instead.
        if (band.Undefined < band.Count) {
            std::snprintf(maxError, sizeof maxError, "%.1Lf", band.MaxError);
            std::snprintf(at, sizeof at, "%.7f", Real(band.MaxErrorAt));
            std::snprintf(errors, sizeof errors, "[%.1Lf, %.1Lf]", band.LowestError, band.HighestError);
        }
        std::printf("  %-16s %10s %13s %23s %10llu %10llu  [%.7f, %.7f]\n", label, maxError, at, errors,
                    static_cast<unsigned long long>(band.Undefined), static_cast<unsigned long long>(band.OutOfRange),
                    Real(band.LowestResult), Real(band.HighestResult));
    };
    for (int width = 32; width >= 1; --width) print(32 + width, "-", width);
    print(0, "", 0);
    for (int width = 1; width <= 32; ++width) print(width, "", width);
}

// Sweeps the inputs on the given number of threads, then joins the spans and prints the report
// from the calling thread. The interval must not be empty.
void Measure(const Function& f, unsigned threads, InputRange inputs) {
    // Rounded up, so a shorter last span is counted: 2^20 + 1 inputs make two spans.
    const std::size_t spanCount = (inputs.End - inputs.First + SpanSize - 1) / SpanSize;
    const auto spanStart = [&](std::size_t s) { return inputs.First + s * SpanSize; };
    std::vector<SpanResult> spans;
    spans.reserve(spanCount);
    // Every element exists before a thread starts, so the vector never moves while workers assign
    // to it.
    for (std::size_t s = 0; s < spanCount; ++s) spans.emplace_back(spanStart(s));
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // fetch_add hands each span number to exactly one worker, so no two write the same
            // element and no lock is needed. Threads that finish early simply take more spans.
            for (std::size_t s; (s = next.fetch_add(1)) < spanCount;) {
                spans[s] = MeasureSpan(f, spanStart(s), std::min(inputs.End, spanStart(s) + SpanSize));
            }
        });
    }
    // The spans may be read only after this, when all writes to them are done.
    for (auto& w : workers) w.join();

    std::vector<JoinedRuns> accurate(Tolerances.size(), JoinedRuns(AccurateRule));
    JoinedRuns constant(ConstantRule);
    JoinedRuns wrongSign(WrongSignRule);
    std::uint64_t wrongSignCount = 0;
    std::array<Band, BandCount> bands{};
    // Index order is what JoinedRuns requires; a run cut by a span border becomes one again here.
    for (const SpanResult& span : spans) {
        for (std::size_t t = 0; t < Tolerances.size(); ++t) accurate[t].Append(span.Accurate[t]);
        constant.Append(span.Constant);
        wrongSign.Append(span.WrongSign);
        wrongSignCount += span.WrongSignCount;
        for (int b = 0; b < BandCount; ++b) bands[b].Add(span.Bands[b]);
    }

    if (inputs.First == 0 && inputs.End == AllInputs) {
        std::printf("%s\n", f.Name);
    } else {
        std::printf("%s over ", f.Name);
        PrintInterval(Run{inputs.First, inputs.End - inputs.First, 0});
        std::printf("\n");
    }
    for (std::size_t t = 0; t < Tolerances.size(); ++t) {
        char heading[64];
        std::snprintf(heading, sizeof heading, "within %.0Lf raw, the longest intervals", Tolerances[t]);
        PrintIntervals(heading, Accuracy::Longest(accurate[t].Finish(), 4), false);
    }
    PrintIntervals("one result, the longest intervals", Accuracy::Longest(constant.Finish(), 8), true);
    // Kept whole before the longest are picked, because the heading states how many intervals
    // there are in all.
    const std::vector<Run> wrong = wrongSign.Finish();
    char heading[96];
    std::snprintf(heading, sizeof heading, "wrong sign on %llu inputs in %zu intervals, the longest",
                  static_cast<unsigned long long>(wrongSignCount), wrong.size());
    PrintIntervals(heading, Accuracy::Longest(wrong, 6), false);
    PrintBands(bands);
    std::printf("\n");
    // Makes a finished function's report appear at once, even when the output goes to a file or a
    // pipe.
    std::fflush(stdout);
}

// Arrays rather than pointers, so that sizeof less the terminator is the length of the prefix: 10
// characters here.
constexpr char ThreadsOption[] = "--threads=";
constexpr char InputsOption[] = "--inputs=";

// LOW,HIGH in decimal: the raw inputs from LOW rounded up to HIGH rounded down.
bool ReadInputs(const char* text, InputRange& inputs) {
    char* end = nullptr;
    const double low = std::strtod(text, &end);
    if (end == text || *end != ',') return false;
    const char* highText = end + 1;
    const double high = std::strtod(highText, &end);
    // Written as !(low <= high) so that a NaN, which compares false, is refused too. 512 itself is
    // excluded because it would be raw 2^31, one past the largest Fixed.
    if (end == highText || *end != '\0' || !(low <= high) || low < -512 || high >= 512) return false;
    const auto lowRaw = static_cast<Fixed>(std::ceil(low * static_cast<double>(RawPerUnit)));
    const auto highRaw = static_cast<Fixed>(std::floor(high * static_cast<double>(RawPerUnit)));
    // Rounding inwards can leave nothing: 0.1,0.1 is 419430.4 raw at both ends, which gives 419431
    // and 419430.
    if (lowRaw > highRaw) return false;
    // End is one past HIGH's index; the sum is made in 64 bits, so the highest input gives 2^32
    // and does not wrap to 0.
    inputs = InputRange{IndexOf(lowRaw), IndexOf(highRaw) + 1};
    return true;
}

void PrintHelp() {
    std::printf("Measures the library's real functions against their exact values over all\n"
                "2^32 inputs, or those named, and prints per function the longest intervals\n"
                "within 1, 4, 64 and 1024 raw units, the intervals of one constant result,\n"
                "where the sign is wrong, and per binade of the input the largest error and\n"
                "the ranges of the error and of the results. A few minutes a function.\n\n"
                "Usage: fixaccuracy [--threads=N] [--inputs=LOW,HIGH] [FUNCTION...]\n"
                "\nOptions:\n"
                "  -h, --help          print this help and exit\n"
                "  --version           print the version and exit\n"
                "  --threads=N         measure on N threads, 1 to 1024 (default: up to 6)\n"
                "  --inputs=LOW,HIGH   only the inputs from LOW to HIGH, each in [-512, 512)\n"
                "\nFunctions:\n ");
    // Counts the characters already on the line, beginning with the space that ends the text
    // above; a name that would pass column 79 starts a new line.
    int column = 1;
    for (const Function& f : Functions) {
        const int width = static_cast<int>(std::strlen(f.Name)) + 1;
        if (column + width > 79) {
            std::printf("\n ");
            column = 1;
        }
        std::printf(" %s", f.Name);
        column += width;
    }
    std::printf("\n\nExit status: 0 when measured, 2 for a mistake in the command line.\n");
}

}  // namespace

int main(int argc, char** argv) {
    // hardware_concurrency may return 0 when the number is unknown, which the clamp turns into one
    // thread.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    InputRange inputs;
    std::vector<const Function*> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("fixaccuracy (FixFractals) %s\n", FIXFRACTALS_VERSION);
            return 0;
        }
        if (arg.starts_with(ThreadsOption)) {
            char* end = nullptr;
            const long n = std::strtol(argv[i] + sizeof ThreadsOption - 1, &end, 10);
            // An empty number reads as 0 and an overflowing one as LONG_MAX or LONG_MIN, so the
            // range check refuses them; the test of *end refuses trailing text such as 8x.
            if (*end != '\0' || n < 1 || n > 1024) {
                std::fprintf(stderr, "fixaccuracy: bad thread count: %s\n", argv[i]);
                return 2;
            }
            threads = static_cast<unsigned>(n);
            continue;
        }
        if (arg.starts_with(InputsOption)) {
            if (!ReadInputs(argv[i] + sizeof InputsOption - 1, inputs)) {
                std::fprintf(stderr, "fixaccuracy: bad input interval (LOW,HIGH with -512 <= LOW <= HIGH < 512): %s\n",
                             argv[i]);
                return 2;
            }
            continue;
        }
        const auto found = std::find_if(std::begin(Functions), std::end(Functions),
                                        [&](const Function& f) { return arg == f.Name; });
        if (found == std::end(Functions)) {
            std::fprintf(stderr, "fixaccuracy: unknown function or option: %s (fixaccuracy --help names them)\n", argv[i]);
            return 2;
        }
        // Points into the static table. A name given twice is measured twice, in the order typed.
        wanted.push_back(found);
    }
    if (wanted.empty()) {
        for (const Function& f : Functions) wanted.push_back(&f);
    }
    // Run once, before any worker thread exists to call the library's functions.
    FixMathInit();
    for (const Function* f : wanted) Measure(*f, threads, inputs);
    return 0;
}
