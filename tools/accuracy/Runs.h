#pragma once
// Runs of equal keys over a long sequence of indices, found span by span on
// many threads and joined in order afterwards. A run is a maximal stretch of
// consecutive indices with one key; only the runs a rule keeps are listed.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Accuracy {

struct Run {
    std::uint64_t Start = 0;
    std::uint64_t Length = 0;
    std::int64_t Key = 0;

    std::uint64_t End() const { return Start + Length; }
};

// Which runs are worth listing: long enough, and of a key that is not the one
// ignored (the "outside" key of a yes/no property).
struct RunRule {
    std::uint64_t MinLength = 1;
    bool IgnoresKey = false;
    std::int64_t IgnoredKey = 0;

    bool Keeps(const Run& run) const {
        return run.Length >= MinLength && !(IgnoresKey && run.Key == IgnoredKey);
    }
};

// The runs of one span of consecutive indices. The runs touching its ends
// are kept whole whatever their length, as they may continue in the spans
// either side; the ones inside are complete and kept by the rule.
class SpanRuns {
public:
    SpanRuns(RunRule rule, std::uint64_t first) : Rule(rule), Current{first, 0, 0} {}

    void Add(std::int64_t key) {
        if (Current.Length > 0 && key != Current.Key) {
            Close();
            Current = Run{Current.End(), 0, key};
        }
        Current.Key = key;
        ++Current.Length;
    }

    // After the last Add.
    void Finish() {
        Last = Current;
        if (!HasFirst) First = Current;
    }

    bool IsOneRun() const { return First.Length == Last.End() - First.Start; }

    RunRule Rule;
    Run First;
    Run Last;
    std::vector<Run> Inner;

private:
    void Close() {
        if (!HasFirst) {
            First = Current;
            HasFirst = true;
        } else if (Rule.Keeps(Current)) {
            Inner.push_back(Current);
        }
    }

    Run Current;
    bool HasFirst = false;
};

// Joins the spans, given in order of their indices with no gaps, into the
// kept runs of the whole sequence.
class JoinedRuns {
public:
    explicit JoinedRuns(RunRule rule) : Rule(rule) {}

    void Append(const SpanRuns& span) {
        if (Open.Length > 0 && Open.End() == span.First.Start && Open.Key == span.First.Key) {
            Open.Length += span.First.Length;
        } else {
            Close();
            Open = span.First;
        }
        if (span.IsOneRun()) return;
        Close();
        Kept.insert(Kept.end(), span.Inner.begin(), span.Inner.end());
        Open = span.Last;
    }

    // The kept runs in order of their start.
    std::vector<Run> Finish() {
        Close();
        return Kept;
    }

private:
    void Close() {
        if (Open.Length > 0 && Rule.Keeps(Open)) Kept.push_back(Open);
        Open = Run{};
    }

    RunRule Rule;
    Run Open;
    std::vector<Run> Kept;
};

// The count longest runs, in order of their start.
inline std::vector<Run> Longest(std::vector<Run> runs, std::size_t count) {
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.Length > b.Length; });
    if (runs.size() > count) runs.resize(count);
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.Start < b.Start; });
    return runs;
}

}  // namespace Accuracy
