/*
 * Gathers the timings of a benchmark run and prints them as Markdown tables that set the variants
 * of one picture or function side by side. ReportRuns splits each benchmark's name into kind, name
 * and variant and files its time and counters in timings_ through Entry. PrintTables reads them
 * back through NamesOf and Find, so it has to come after the runs. The rows follow
 * RegistrationOrder, not the order in which the benchmarks ran.
 */
#include "bench/RatioReport.h"

#include <algorithm>
#include <cmath>

#include "bench/Registration.h"

// The list is a local static, built at the first call, so static initialisers in other source
// files can use it whatever order they run in.
std::vector<std::string>& RegistrationOrder() {
    static std::vector<std::string> order;
    return order;
}

// Cuts at the last slash: draw/zsqr/ours becomes draw/zsqr. A name without a slash comes back
// whole.
std::string WithoutVariant(const std::string& fullName) {
    const auto last = fullName.rfind('/');
    return last == std::string::npos ? fullName : fullName.substr(0, last);
}

namespace {

struct SplitName {
    std::string Kind;
    std::string Name;
    std::string Variant;
};

// The kind ends at the first slash and the variant starts after the last, so the name between may
// hold slashes itself: explore/zsqr/inside/threads gives explore, zsqr/inside and threads. With
// fewer than two slashes the whole string becomes the kind, and the empty variant makes ReportRuns
// pass over it.
SplitName Split(const std::string& full) {
    const auto first = full.find('/');
    const auto last = full.rfind('/');
    if (first == std::string::npos || first == last) return {full, "", ""};
    return {full.substr(0, first), full.substr(first + 1, last - first - 1), full.substr(last + 1)};
}

// Needs at least one value, which Find checks before calling. It sorts its own copy, and an even
// count takes the mean of the middle two: 4, 1, 3, 2 gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

}  // namespace

// Finds the entry for the three parts or adds an empty one. Use the reference before the next
// call, since adding an entry may move the others.
RatioReporter::Timing& RatioReporter::Entry(const std::string& kind, const std::string& name,
                                            const std::string& variant) {
    const auto found = std::find_if(timings_.begin(), timings_.end(), [&](const Timing& t) {
        return t.Kind == kind && t.Name == name && t.Variant == variant;
    });
    if (found != timings_.end()) return *found;
    timings_.push_back({kind, name, variant, {}, 0, 0, 0});
    return timings_.back();
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0) continue;
        const bool single = run.run_type == Run::RT_Iteration;
        // Of the aggregates only the median is kept; it is what remains when the library is told
        // to report aggregates alone.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median) continue;
        // function_name leaves out the arguments and suffixes such as /real_time, which Split
        // would otherwise take for the variant.
        const SplitName split = Split(run.run_name.function_name);
        if (split.Variant.empty()) continue;
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count per second: 2.5 ms / 1e3 * 1e9 gives 2.5e6 ns.
        const double nanoseconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        Timing& timing = Entry(split.Kind, split.Name, split.Variant);
        if (single) {
            timing.Nanoseconds.push_back(nanoseconds);
        } else {
            timing.MedianReported = nanoseconds;
        }
        const auto steps = run.counters.find("steps");
        if (steps != run.counters.end()) timing.Steps = steps->second.value;
        const auto values = run.counters.find("values");
        if (values != run.counters.end()) timing.Values = values->second.value;
    }
}

// Leaves figure untouched when it returns false. Single runs take precedence over the library's
// median; with the median alone, Repetitions is 0, meaning that their number is not known.
bool RatioReporter::Find(const std::string& kind, const std::string& name, const std::string& variant,
                         Figure& figure) const {
    const auto found = std::find_if(timings_.begin(), timings_.end(), [&](const Timing& t) {
        return t.Kind == kind && t.Name == name && t.Variant == variant;
    });
    if (found == timings_.end()) return false;
    if (!found->Nanoseconds.empty()) {
        figure = {Median(found->Nanoseconds), found->Steps, static_cast<int>(found->Nanoseconds.size()), found->Values};
    } else {
        figure = {found->MedianReported, found->Steps, 0, found->Values};
    }
    return true;
}

std::vector<std::string> RatioReporter::NamesOf(const std::string& kind) const {
    std::vector<std::string> names;
    for (const std::string& pair : RegistrationOrder()) {
        // The listed names have no variant, so the added slash gives Split its second one:
        // draw/zsqr/ yields draw and zsqr. Names that a filter kept from running are dropped
        // below.
        const SplitName split = Split(pair + "/");
        if (split.Kind != kind) continue;
        const bool ran = std::any_of(timings_.begin(), timings_.end(),
                                     [&](const Timing& t) { return t.Kind == kind && t.Name == split.Name; });
        if (ran) names.push_back(split.Name);
    }
    return names;
}

void RatioReporter::PrintTables(std::FILE* out) const {
    if (timings_.empty()) return;  // nothing ran, as with --benchmark_list_tests
    const auto perStep = [](const Figure& f) { return f.Nanoseconds / f.Steps; };

    // The double maps need not take as many steps as ours (where a part
    // saturates, the double one overflows to infinity and escapes), so the
    // ratio per step is the fair one; the ratio per picture is beside it.
    std::fprintf(out, "\nPictures, one thread, medians: the drawing and the map step, ours / double\n\n");
    std::fprintf(out, "| picture | ours ms | double ms | ratio per picture | ours ns/step | double ns/step "
                      "| ratio per step | window ns/step |\n");
    std::fprintf(out, "|---|---|---|---|---|---|---|---|\n");
    double stepLogSum = 0;
    double pictureLogSum = 0;
    int pairs = 0;
    int fewestRepetitions = 0;
    std::vector<std::string> alone;
    for (const std::string& name : NamesOf("draw")) {
        Figure ours{};
        Figure reference{};
        Figure window{};
        const bool haveOurs = Find("draw", name, "ours", ours);
        // A picture needs both variants and their step counts for a row, as perStep divides by the
        // steps. One with only our timing usable is listed below the table instead.
        if (!haveOurs || !Find("draw", name, "double", reference) || ours.Steps == 0 || reference.Steps == 0) {
            if (haveOurs) alone.push_back(name);
            continue;
        }
        const double stepRatio = perStep(ours) / perStep(reference);
        const double pictureRatio = ours.Nanoseconds / reference.Nanoseconds;
        // Summed logarithms give the geometric mean, in which ratios of 0.5 and 2 cancel to 1;
        // their arithmetic mean would be 1.25.
        stepLogSum += std::log(stepRatio);
        pictureLogSum += std::log(pictureRatio);
        // The first pair sets the minimum, because starting from 0 would keep it at 0. A 0 from
        // Find carries through and suppresses the line on repetitions.
        fewestRepetitions = pairs == 0 ? std::min(ours.Repetitions, reference.Repetitions)
                                       : std::min({fewestRepetitions, ours.Repetitions, reference.Repetitions});
        ++pairs;
        std::fprintf(out, "| %s | %.3f | %.3f | %.2f | %.2f | %.2f | %.2f |", name.c_str(), ours.Nanoseconds / 1e6,
                     reference.Nanoseconds / 1e6, pictureRatio, perStep(ours), perStep(reference), stepRatio);
        // The row printed above is still open; either branch must end it.
        if (Find("draw", name, "window", window) && window.Steps != 0) {
            std::fprintf(out, " %.2f |\n", perStep(window));
        } else {
            std::fprintf(out, " |\n");
        }
    }
    if (pairs > 0) {
        std::fprintf(out, "| geometric mean of %d | | | %.2f | | | %.2f | |\n", pairs, std::exp(pictureLogSum / pairs),
                     std::exp(stepLogSum / pairs));
        if (fewestRepetitions > 0) {
            std::fprintf(out, "\n(median of at least %d repetitions each)\n", fewestRepetitions);
        }
    }
    for (const std::string& name : alone) {
        Figure ours{};
        // The result needs no check, since a name enters alone only after this same lookup
        // succeeded.
        Find("draw", name, "ours", ours);
        std::fprintf(out, "\n%s: %.2f ms per picture, no double-precision counterpart\n", name.c_str(),
                     ours.Nanoseconds / 1e6);
    }

    std::fprintf(out, "\nFunctions, medians: ns per call\n\n");
    std::fprintf(out, "| function | ours ns | double ns | ratio |\n");
    std::fprintf(out, "|---|---|---|---|\n");
    for (const std::string& name : NamesOf("fn")) {
        Figure ours{};
        Figure reference{};
        if (!Find("fn", name, "ours", ours) || !Find("fn", name, "double", reference)) continue;
        std::fprintf(out, "| %s | %.1f | %.1f | %.2f |\n", name.c_str(), ours.Nanoseconds, reference.Nanoseconds,
                     ours.Nanoseconds / reference.Nanoseconds);
    }

    const std::vector<std::string> laneNames = NamesOf("lanes");
    // This table comes last, so returning here skips nothing else.
    if (laneNames.empty()) return;
    std::fprintf(out, "\nLane functions, one thread, medians: ns per value, and each lane set / the scalar function\n\n");
    std::fprintf(out, "| function | scalar ns | avx2 ns | avx2 / scalar | avx512 ns | avx512 / scalar |\n");
    std::fprintf(out, "|---|---|---|---|---|---|\n");
    for (const std::string& name : laneNames) {
        Figure scalar{};
        // The scalar time is the divisor for the whole row, so without it the function gets no
        // row.
        if (!Find("lanes", name, "scalar", scalar) || scalar.Values == 0) continue;
        const double scalarPerValue = scalar.Nanoseconds / scalar.Values;
        std::fprintf(out, "| %s | %.2f |", name.c_str(), scalarPerValue);
        // The order must match the header's columns. A set that did not run still prints its two
        // empty cells, which keeps the later ones in place.
        for (const char* set : {"avx2", "avx512"}) {
            Figure lanes{};
            if (Find("lanes", name, set, lanes) && lanes.Values != 0) {
                const double perValue = lanes.Nanoseconds / lanes.Values;
                std::fprintf(out, " %.2f | %.2f |", perValue, perValue / scalarPerValue);
            } else {
                std::fprintf(out, " | |");
            }
        }
        std::fprintf(out, "\n");
    }
}
