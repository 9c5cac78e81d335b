/*
 * Reads two environment variables once at start-up, then reports window events as text lines on a
 * descriptor and delays presents. Without the variables both functions return without effect.
 */
#include "machine/WindowTestHooks.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

int NumberIn(const char* variable, int otherwise) {
    const char* value = std::getenv(variable);
    return value != nullptr ? std::atoi(value) : otherwise;
}

const int Descriptor = NumberIn("FIXFRACTALS_TEST_EVENTS_FD", -1);
const std::chrono::milliseconds PresentDelay{NumberIn("FIXFRACTALS_TEST_PRESENT_DELAY_MS", 0)};
// One flag for each WindowEvent, indexed by its value, as are the names below.
std::array<std::atomic<bool>, 5> Reported{};

}  // namespace

void ReportWindowEvent(WindowEvent event) {
    // The exchange returns the old flag, so when two threads report the same event, just one of
    // them writes the line.
    if (Descriptor < 0 || Reported[static_cast<int>(event)].exchange(true)) return;
    constexpr std::array<const char*, 5> names{"graphics", "drawn", "shown", "complete", "ending"};
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    std::array<char, 64> line{};
    const int length = std::snprintf(line.data(), line.size(), "%s %lld\n", names[static_cast<int>(event)], static_cast<long long>(now.count()));
    // One short write to a pipe is never interleaved with another's.
    [[maybe_unused]] const ssize_t written = write(Descriptor, line.data(), static_cast<std::size_t>(length));
}

void DelayPresentForTests() {
    // The default of 0 skips the sleep, and so does a negative delay.
    if (PresentDelay.count() > 0) std::this_thread::sleep_for(PresentDelay);
}
