#pragma once
// The vertical retrace of mode 0x13 emulated on a clock: frames of 449 lines
// of 800 dots at 25.175 MHz, of which the first two lines are the retrace.
//
// A status read that would see the same phase as the read before stands for
// a busy poll: it waits for the phase to change and answers the new one, so a
// retrace wait idles the processor yet returns when the polling loop would.
// Before the first read the last read counts as one in the display phase.

#include <chrono>

using RetraceClockType = std::chrono::steady_clock;

inline constexpr long long RetraceDotClockHz = 25'175'000;
inline constexpr auto RetraceFramePeriod = std::chrono::nanoseconds(800LL * 449 * 1'000'000'000 / RetraceDotClockHz);
inline constexpr auto RetraceLength = std::chrono::nanoseconds(800LL * 2 * 1'000'000'000 / RetraceDotClockHz);

struct RetraceClock {
    RetraceClockType::time_point Epoch{};  // the start of a retrace
    bool LastReadInRetrace = false;
};

// What one status read answers, and when: the caller sleeps until AnswerAt
// (not later than the read's own time when the phase differs) and returns
// Active.
struct RetraceRead {
    bool Active = false;
    RetraceClockType::time_point AnswerAt{};
};

// The start of the frame, counted from the epoch, that holds the moment.
constexpr RetraceClockType::time_point RetraceStartAtOrBefore(RetraceClockType::time_point epoch, RetraceClockType::time_point now) {
    return epoch + (now - epoch) / RetraceFramePeriod * RetraceFramePeriod;
}

constexpr RetraceRead ReadRetraceStatus(RetraceClock& clock, RetraceClockType::time_point now) {
    const RetraceClockType::time_point start = RetraceStartAtOrBefore(clock.Epoch, now);
    const bool inRetrace = now < start + RetraceLength;
    RetraceRead read{inRetrace, now};
    if (inRetrace == clock.LastReadInRetrace) {
        read = inRetrace ? RetraceRead{false, start + RetraceLength} : RetraceRead{true, start + RetraceFramePeriod};
    }
    clock.LastReadInRetrace = read.Active;
    return read;
}
