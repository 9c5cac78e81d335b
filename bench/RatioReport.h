#pragma once
// A console reporter that also keeps the time of every repetition, so that
// the end of the run can print our timings beside the double-precision ones.
// Benchmarks are named KIND/NAME/VARIANT, with the variants ours and double
// (and window for the window's renderer); the lane functions' are
// lanes/NAME/scalar beside lanes/NAME/avx512 and lanes/NAME/avx2. Each figure is the median of the
// repetitions: with --benchmark_enable_random_interleaving the repetitions of
// ours and of double are spread over the same stretch of time, so a busy
// moment of the machine moves the medians of both alike.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The Markdown tables of the pictures, of the functions and of the lane
    // functions.
    void PrintTables(std::FILE* out) const;

private:
    struct Timing {
        std::string Kind;
        std::string Name;
        std::string Variant;
        std::vector<double> Nanoseconds;  // CPU time per iteration, one per repetition
        double MedianReported = 0;        // the median aggregate, where only aggregates came
        double Steps = 0;                 // map steps per picture, 0 for a function
        double Values = 0;                // values per iteration of a lane function's benchmark
    };
    struct Figure {
        double Nanoseconds;
        double Steps;
        int Repetitions;
        double Values;
    };
    Timing& Entry(const std::string& kind, const std::string& name, const std::string& variant);
    bool Find(const std::string& kind, const std::string& name, const std::string& variant, Figure& figure) const;
    std::vector<std::string> NamesOf(const std::string& kind) const;

    std::vector<Timing> timings_;
};
