// The platform in memory: a 64 KiB frame buffer, a 256-entry colour table, a
// retrace signal that alternates with every read and a scripted key queue.

#include <algorithm>
#include <limits>

#include "viewer/Headless.h"

namespace {

// The counters start at 0 and go up by one, so in practice none reaches this: no scripted key is
// due.
constexpr std::uint64_t Never = std::numeric_limits<std::uint64_t>::max();

// The member initialisers are the reset state, so a field added here is reset with the rest.
struct HeadlessMachine {
    std::array<std::uint8_t, FrameBufferBytes> Frame{};
    std::array<DacColour, 256> Dac{};
    std::uint8_t Mode = TextMode;
    bool InRetrace = false;
    // The answer the previous read gave, kept to notice the read at which a retrace ends.
    bool LastReadInRetrace = false;
    int KeysWaiting = 0;
    std::uint64_t KeyAtCheck = Never;
    std::uint64_t KeyAfterRetrace = Never;
    HeadlessCounts Counts{};
    std::array<std::uint64_t, 256> DacReadsOf{};
    std::array<std::uint64_t, 256> DacWritesOf{};
    // Indices of the first 256 colour writes, in order; later writes are counted but not recorded
    // here.
    std::array<std::uint8_t, 256> WriteOrder{};
};

HeadlessMachine Machine;

void QueueKey() {
    // A key pressed while the buffer is full is dropped.
    if (Machine.KeysWaiting < KeyBufferSize) ++Machine.KeysWaiting;
}

}  // namespace

void HeadlessReset() { Machine = HeadlessMachine{}; }

void HeadlessPressKey() { QueueKey(); }
// Counted from 1 since the last reset. The match is by equality, so a number already passed never
// fires.
void HeadlessPressKeyAtCheck(std::uint64_t n) { Machine.KeyAtCheck = n; }
void HeadlessPressKeyAfterRetrace(std::uint64_t n) { Machine.KeyAfterRetrace = n; }

int HeadlessKeysWaiting() { return Machine.KeysWaiting; }
std::uint8_t HeadlessMode() { return Machine.Mode; }
HeadlessCounts HeadlessCountsSoFar() { return Machine.Counts; }

// A view of the live buffer, which later writes change; HeadlessVisibleScreen returns a copy
// instead.
std::span<const std::uint8_t, FrameBufferBytes> HeadlessFrameBuffer() { return Machine.Frame; }
std::array<std::uint8_t, ScreenBytes> HeadlessVisibleScreen() {
    std::array<std::uint8_t, ScreenBytes> screen{};
    std::copy_n(Machine.Frame.begin(), screen.size(), screen.begin());
    return screen;
}

std::array<DacColour, 256> HeadlessDac() { return Machine.Dac; }

std::uint64_t HeadlessDacReadsOf(std::uint8_t index) { return Machine.DacReadsOf[index]; }
std::uint64_t HeadlessDacWritesOf(std::uint8_t index) { return Machine.DacWritesOf[index]; }

std::span<const std::uint8_t> HeadlessDacWriteOrder() {
    // The count runs on past the array: after 300 writes, 256 entries are returned.
    const auto recorded = std::min<std::uint64_t>(Machine.Counts.DacWrites, Machine.WriteOrder.size());
    return std::span<const std::uint8_t>(Machine.WriteOrder).first(static_cast<std::size_t>(recorded));
}

void PlatformSetMode(std::uint8_t mode) {
    ++Machine.Counts.ModeSets;
    Machine.Mode = mode;
    // Other modes leave the frame as it is, so the picture can still be read after the switch to
    // text mode.
    if (mode == GraphicsMode) Machine.Frame.fill(0);
}

void PlatformWriteDac(std::uint8_t index, DacColour colour) {
    // Tested before the count goes up, so the first write lands in slot 0.
    if (Machine.Counts.DacWrites < Machine.WriteOrder.size()) {
        Machine.WriteOrder[static_cast<std::size_t>(Machine.Counts.DacWrites)] = index;
    }
    ++Machine.Counts.DacWrites;
    ++Machine.DacWritesOf[index];
    // Keeps six bits of each component: 63 stays 63, 64 becomes 0.
    Machine.Dac[index] = DacColour{static_cast<std::uint8_t>(colour.Red & 63), static_cast<std::uint8_t>(colour.Green & 63),
                                   static_cast<std::uint8_t>(colour.Blue & 63)};
}

DacColour PlatformReadDac(std::uint8_t index) {
    ++Machine.Counts.DacReads;
    ++Machine.DacReadsOf[index];
    return Machine.Dac[index];
}

bool PlatformRetraceActive() {
    const bool active = Machine.InRetrace;
    // From reset the reads give false, true, false, so the third read counts the first retrace. A
    // key scripted for that retrace is queued here, before the caller sees the answer.
    if (!active && Machine.LastReadInRetrace) {
        ++Machine.Counts.Retraces;
        if (Machine.Counts.Retraces == Machine.KeyAfterRetrace) QueueKey();
    }
    Machine.LastReadInRetrace = active;
    Machine.InRetrace = !active;
    return active;
}

bool PlatformKeyWaiting() {
    ++Machine.Counts.KeyChecks;
    // Queued before the result is taken, so check n itself reports the key.
    if (Machine.Counts.KeyChecks == Machine.KeyAtCheck) QueueKey();
    return Machine.KeysWaiting > 0;
}

void PlatformReadKey() {
    ++Machine.Counts.KeyReads;
    // With nothing waiting it returns at once, and only the read is counted.
    if (Machine.KeysWaiting > 0) --Machine.KeysWaiting;
}

std::uint8_t PlatformReadFrame(std::uint16_t offset) { return Machine.Frame[offset]; }
void PlatformWriteFrame(std::uint16_t offset, std::uint8_t value) { Machine.Frame[offset] = value; }
