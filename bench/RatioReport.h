#pragma once
// A console reporter that also keeps the best time of every run, so that the
// end of the run can print our timings beside the double-precision ones.
// Benchmarks are named KIND/NAME/VARIANT, with the variants ours and double
// (and window for the window's renderer); the best of several repetitions
// is kept, which is the least disturbed by other work on the machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The Markdown tables of the pictures and of the functions.
    void PrintTables(std::FILE* out) const;

private:
    struct Best {
        std::string Kind;
        std::string Name;
        std::string Variant;
        double Nanoseconds;  // CPU time per iteration
        double Steps;        // map steps per picture, 0 for a function
    };
    const Best* Find(const std::string& kind, const std::string& name, const std::string& variant) const;
    std::vector<std::string> NamesOf(const std::string& kind) const;

    std::vector<Best> best_;
};
