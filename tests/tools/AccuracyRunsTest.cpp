// fixaccuracy finds runs span by span on many threads and joins them; the
// joined runs must be the ones a single pass over the whole sequence finds,
// wherever the span boundaries fall.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tools/accuracy/Runs.h"

namespace {

using Accuracy::JoinedRuns;
using AccuracyRun = Accuracy::Run;
using Accuracy::RunRule;
using Accuracy::SpanRuns;

// Keys in runs of random lengths, some longer than any span below.
std::vector<std::int64_t> RandomKeys(std::size_t count, int distinctKeys, std::uint32_t seed) {
    // The seed alone fixes the sequence, so a failure comes back with the same keys on each run.
    std::mt19937 random(seed);
    std::vector<std::int64_t> keys;
    while (keys.size() < count) {
        const std::int64_t key = static_cast<std::int64_t>(random() % distinctKeys);
        // About a quarter of the draws give a length of 1 to 300, the others 1 to 6. Two draws in
        // a row may pick the same key; their keys then form one longer run.
        const std::size_t length = random() % 4 == 0 ? 1 + random() % 300 : 1 + random() % 6;
        // The second condition cuts the last run short, so that the result holds exactly count
        // keys.
        for (std::size_t i = 0; i < length && keys.size() < count; ++i) keys.push_back(key);
    }
    return keys;
}

// The reference: a plain scan that knows nothing of spans and shares only the rule with the joined
// result.
std::vector<AccuracyRun> RunsInOnePass(const std::vector<std::int64_t>& keys, RunRule rule) {
    std::vector<AccuracyRun> kept;
    for (std::size_t start = 0; start < keys.size();) {
        // The key at start equals itself, so end moves on by at least one and the outer loop comes
        // to its end.
        std::size_t end = start;
        while (end < keys.size() && keys[end] == keys[start]) ++end;
        const AccuracyRun run{start, end - start, keys[start]};
        if (rule.Keeps(run)) kept.push_back(run);
        start = end;
    }
    return kept;
}

// Each span is told the index of its first key, is finished before it is joined, and is joined in
// order of position. The last one may be short: 20000 keys in spans of 7 leave a single key, at
// 19999.
std::vector<AccuracyRun> RunsBySpans(const std::vector<std::int64_t>& keys, RunRule rule, std::size_t spanSize) {
    JoinedRuns joined(rule);
    for (std::size_t first = 0; first < keys.size(); first += spanSize) {
        SpanRuns span(rule, first);
        for (std::size_t i = first; i < first + spanSize && i < keys.size(); ++i) span.Add(keys[i]);
        span.Finish();
        joined.Append(span);
    }
    return joined.Finish();
}

void ExpectSameRuns(const std::vector<AccuracyRun>& expected, const std::vector<AccuracyRun>& actual) {
    // Different sizes end this helper before it indexes past the shorter list; the calling test
    // goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].Start, actual[i].Start) << "run " << i;
        EXPECT_EQ(expected[i].Length, actual[i].Length) << "run " << i;
        EXPECT_EQ(expected[i].Key, actual[i].Key) << "run " << i;
    }
}

TEST(AccuracyRunsTest, JoinedSpansFindTheRunsOfOnePass) {
    const RunRule rules[] = {
        {1, false, 0},   // every run
        {20, false, 0},  // long runs of any key, as the constant results
        {5, true, 0},    // long runs of a yes/no property that holds
    };
    for (const int distinctKeys : {2, 5}) {
        const std::vector<std::int64_t> keys = RandomKeys(20000, distinctKeys, 7u + distinctKeys);
        for (const RunRule& rule : rules) {
            const std::vector<AccuracyRun> expected = RunsInOnePass(keys, rule);
            // Two empty lists would compare equal and prove nothing.
            ASSERT_FALSE(expected.empty());
            for (const std::size_t spanSize : {1, 2, 7, 64, 1000, 20000}) {
                SCOPED_TRACE(testing::Message() << distinctKeys << " keys, min length " << rule.MinLength
                                                << ", span " << spanSize);
                ExpectSameRuns(expected, RunsBySpans(keys, rule, spanSize));
            }
        }
    }
}

TEST(AccuracyRunsTest, ARunCoveringEverySpanIsOneRun) {
    const std::vector<std::int64_t> keys(1000, 3);
    // Spans of 64 cut the 1000 keys into 16, the last of 40, so the run crosses 15 boundaries.
    ExpectSameRuns({{0, 1000, 3}}, RunsBySpans(keys, {1, false, 0}, 64));
    // The same keys under a rule that leaves out runs of key 3 give no run at all.
    EXPECT_TRUE(RunsBySpans(keys, {1, true, 3}, 64).empty());
}

TEST(AccuracyRunsTest, LongestKeepsTheLongestInOrderOfStart) {
    const std::vector<AccuracyRun> runs = {{0, 5, 1}, {5, 50, 2}, {55, 1, 1}, {56, 40, 2}, {96, 60, 1}};
    // Length picks the runs of 60 and 50, but the one of 50 starts earlier and so comes first.
    ExpectSameRuns({{5, 50, 2}, {96, 60, 1}}, Accuracy::Longest(runs, 2));
    EXPECT_EQ(5u, Accuracy::Longest(runs, 9).size());
}

}  // namespace
