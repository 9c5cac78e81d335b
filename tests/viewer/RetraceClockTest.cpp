#include <gtest/gtest.h>

#include "machine/RetraceClock.h"

namespace {

using namespace std::chrono_literals;

constexpr RetraceClockType::time_point Epoch{1s};

// A retrace wait: status reads until the retrace, then until its end; the
// clock moves to each answer's time, as the sleeping reader does.
RetraceClockType::time_point WaitRetraceFrom(RetraceClock& clock, RetraceClockType::time_point now, int& reads) {
    RetraceRead read;
    do {
        read = ReadRetraceStatus(clock, now);
        now = std::max(now, read.AnswerAt);
        ++reads;
    } while (!read.Active);
    do {
        read = ReadRetraceStatus(clock, now);
        now = std::max(now, read.AnswerAt);
        ++reads;
    } while (read.Active);
    return now;
}

// Wherever the first wait starts, it returns at the end of the next retrace
// (or of the one in progress), in as few reads as a busy poll's phases.
TEST(RetraceClock, TheFirstWaitEndsAtTheEndOfTheRetraceItMeets) {
    const struct {
        const char* Where;
        std::chrono::nanoseconds After;  // from the epoch, a retrace start
        std::chrono::nanoseconds Ends;
        int Reads;
    } cases[] = {
        {"at a retrace's start", 0ns, RetraceLength, 2},
        {"inside the retrace", RetraceLength / 2, RetraceLength, 2},
        {"at the display's first moment", RetraceLength, RetraceFramePeriod + RetraceLength, 2},
        {"in the display", 5ms, RetraceFramePeriod + RetraceLength, 2},
        {"in the third frame", 2 * RetraceFramePeriod + 7ms, 3 * RetraceFramePeriod + RetraceLength, 2},
    };
    for (const auto& c : cases) {
        RetraceClock clock{Epoch};
        int reads = 0;
        EXPECT_EQ(WaitRetraceFrom(clock, Epoch + c.After, reads) - Epoch, c.Ends) << c.Where;
        EXPECT_EQ(reads, c.Reads) << c.Where;
    }
}

TEST(RetraceClock, FollowingWaitsAreOneFrameApart) {
    RetraceClock clock{Epoch};
    int reads = 0;
    auto now = WaitRetraceFrom(clock, Epoch + 3ms, reads);
    for (int frame = 2; frame <= 100; ++frame) {
        now = WaitRetraceFrom(clock, now + 1ms, reads);
        ASSERT_EQ(now - Epoch, frame * RetraceFramePeriod + RetraceLength) << frame;
    }
}

// A reader late by more than a frame meets the phase it reads at once.
TEST(RetraceClock, AReadInAnotherPhaseAnswersAtOnce) {
    RetraceClock clock{Epoch};
    const RetraceRead inRetrace = ReadRetraceStatus(clock, Epoch + 10ns);
    EXPECT_TRUE(inRetrace.Active);
    EXPECT_EQ(inRetrace.AnswerAt, Epoch + 10ns);
    const RetraceRead display = ReadRetraceStatus(clock, Epoch + 5 * RetraceFramePeriod + 1ms);
    EXPECT_FALSE(display.Active);
    EXPECT_EQ(display.AnswerAt, Epoch + 5 * RetraceFramePeriod + 1ms);
}

}  // namespace
