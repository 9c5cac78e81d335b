#include "bench/RatioReport.h"

#include <algorithm>
#include <cmath>

namespace {

struct SplitName {
    std::string Kind;
    std::string Name;
    std::string Variant;
};

SplitName Split(const std::string& full) {
    const auto first = full.find('/');
    const auto last = full.rfind('/');
    if (first == std::string::npos || first == last) return {full, "", ""};
    return {full.substr(0, first), full.substr(first + 1, last - first - 1), full.substr(last + 1)};
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        const SplitName split = Split(run.run_name.function_name);
        if (split.Variant.empty()) continue;
        const double nanoseconds = run.cpu_accumulated_time / static_cast<double>(run.iterations) * 1e9;
        const auto steps = run.counters.find("steps");
        const double stepCount = steps == run.counters.end() ? 0 : steps->second.value;
        auto* known = const_cast<Best*>(Find(split.Kind, split.Name, split.Variant));
        if (known == nullptr) {
            best_.push_back({split.Kind, split.Name, split.Variant, nanoseconds, stepCount});
        } else if (nanoseconds < known->Nanoseconds) {
            known->Nanoseconds = nanoseconds;
        }
    }
}

const RatioReporter::Best* RatioReporter::Find(const std::string& kind, const std::string& name,
                                               const std::string& variant) const {
    const auto found = std::find_if(best_.begin(), best_.end(), [&](const Best& b) {
        return b.Kind == kind && b.Name == name && b.Variant == variant;
    });
    return found == best_.end() ? nullptr : &*found;
}

std::vector<std::string> RatioReporter::NamesOf(const std::string& kind) const {
    std::vector<std::string> names;
    for (const Best& b : best_) {
        if (b.Kind == kind && std::find(names.begin(), names.end(), b.Name) == names.end()) names.push_back(b.Name);
    }
    return names;
}

void RatioReporter::PrintTables(std::FILE* out) const {
    const auto perStep = [](const Best& b) { return b.Nanoseconds / b.Steps; };

    // The double maps need not take as many steps as ours (where a part
    // saturates, the double one overflows to infinity and escapes), so the
    // ratio per step is the fair one; the ratio per picture is beside it.
    std::fprintf(out, "\nPictures, one thread: ns per map step, and ours / double per step and per picture\n\n");
    std::fprintf(out, "| picture | ours ns/step | double ns/step | ratio per step | ratio per picture | window ns/step |\n");
    std::fprintf(out, "|---|---|---|---|---|---|\n");
    double stepLogSum = 0;
    double pictureLogSum = 0;
    int pairs = 0;
    std::vector<std::string> alone;
    for (const std::string& name : NamesOf("draw")) {
        const Best* ours = Find("draw", name, "ours");
        const Best* reference = Find("draw", name, "double");
        const Best* window = Find("draw", name, "window");
        if (ours == nullptr || reference == nullptr || ours->Steps == 0 || reference->Steps == 0) {
            if (ours != nullptr) alone.push_back(name);
            continue;
        }
        const double stepRatio = perStep(*ours) / perStep(*reference);
        const double pictureRatio = ours->Nanoseconds / reference->Nanoseconds;
        stepLogSum += std::log(stepRatio);
        pictureLogSum += std::log(pictureRatio);
        ++pairs;
        std::fprintf(out, "| %s | %.2f | %.2f | %.2f | %.2f |", name.c_str(), perStep(*ours), perStep(*reference),
                     stepRatio, pictureRatio);
        if (window != nullptr && window->Steps != 0) {
            std::fprintf(out, " %.2f |\n", perStep(*window));
        } else {
            std::fprintf(out, " |\n");
        }
    }
    if (pairs > 0) {
        std::fprintf(out, "| geometric mean of %d | | | %.2f | %.2f | |\n", pairs, std::exp(stepLogSum / pairs),
                     std::exp(pictureLogSum / pairs));
    }
    for (const std::string& name : alone) {
        std::fprintf(out, "\n%s: %.2f ms per picture, no double-precision counterpart\n", name.c_str(),
                     Find("draw", name, "ours")->Nanoseconds / 1e6);
    }

    std::fprintf(out, "\nFunctions: ns per call\n\n");
    std::fprintf(out, "| function | ours ns | double ns | ratio |\n");
    std::fprintf(out, "|---|---|---|---|\n");
    for (const std::string& name : NamesOf("fn")) {
        const Best* ours = Find("fn", name, "ours");
        const Best* reference = Find("fn", name, "double");
        if (ours == nullptr || reference == nullptr) continue;
        std::fprintf(out, "| %s | %.1f | %.1f | %.2f |\n", name.c_str(), ours->Nanoseconds, reference->Nanoseconds,
                     ours->Nanoseconds / reference->Nanoseconds);
    }
}
