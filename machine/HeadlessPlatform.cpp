// The platform in memory: the machine state, a retrace signal that alternates
// with every read and a scripted key queue.

#include <algorithm>
#include <limits>

#include "machine/Headless.h"

namespace {

// A script position no count reaches, so an unset script never fires.
constexpr std::uint64_t Never = std::numeric_limits<std::uint64_t>::max();

struct HeadlessMachine {
    std::uint8_t Mode = TextMode;
    // The answer the next status read will give.
    bool InRetrace = false;
    // Both flags are false only before the first read, which keeps that display read from counting
    // as the end of a retrace.
    bool LastReadInRetrace = false;
    std::uint64_t KeyAtCheck = Never;
    std::uint64_t KeyAfterRetrace = Never;
    HeadlessCounts Counts{};
    std::array<std::uint64_t, 256> DacReadsOf{};
    std::array<std::uint64_t, 256> DacWritesOf{};
    std::array<std::uint8_t, 256> WriteOrder{};
};

MachineState State;
// Plain integers, unlike State's atomic key count, so these belong to one thread.
HeadlessMachine Machine;

}  // namespace

void HeadlessReset() {
    ResetMachine(State);
    Machine = HeadlessMachine{};
}

void HeadlessPressKey() { QueueKey(State); }
// The count must equal n exactly: an n already passed, or 0, never fires, and a second call
// replaces the first.
void HeadlessPressKeyAtCheck(std::uint64_t n) { Machine.KeyAtCheck = n; }
void HeadlessPressKeyAfterRetrace(std::uint64_t n) { Machine.KeyAfterRetrace = n; }

int HeadlessKeysWaiting() { return KeysWaiting(State); }
std::uint8_t HeadlessMode() { return Machine.Mode; }
HeadlessCounts HeadlessCountsSoFar() { return Machine.Counts; }

std::span<const std::uint8_t, FrameBufferBytes> HeadlessFrameBuffer() { return State.Frame; }
std::array<std::uint8_t, ScreenBytes> HeadlessVisibleScreen() {
    std::array<std::uint8_t, ScreenBytes> screen{};
    CopyVisibleScreen(State, screen);
    return screen;
}

void HeadlessCopyVisibleScreen(std::span<std::uint8_t, ScreenBytes> into) { CopyVisibleScreen(State, into); }

std::array<DacColour, 256> HeadlessDac() { return CopyDac(State); }

std::uint64_t HeadlessDacReadsOf(std::uint8_t index) { return Machine.DacReadsOf[index]; }
std::uint64_t HeadlessDacWritesOf(std::uint8_t index) { return Machine.DacWritesOf[index]; }

// A view into Machine, not a copy: its length is fixed at the call, and a reset zeroes the bytes
// under it.
std::span<const std::uint8_t> HeadlessDacWriteOrder() {
    const auto recorded = std::min<std::uint64_t>(Machine.Counts.DacWrites, Machine.WriteOrder.size());
    return std::span<const std::uint8_t>(Machine.WriteOrder).first(static_cast<std::size_t>(recorded));
}

void PlatformSetMode(std::uint8_t mode) {
    ++Machine.Counts.ModeSets;
    Machine.Mode = mode;
    // Other modes leave the frame as it was; no mode set touches the DAC or the waiting keys.
    if (mode == GraphicsMode) ClearFrame(State);
}

void PlatformWriteDac(std::uint8_t index, DacColour colour) {
    // The count before this write is its position, so writes 1 to 256 fill entries 0 to 255 and
    // later ones are only counted.
    if (Machine.Counts.DacWrites < Machine.WriteOrder.size()) {
        Machine.WriteOrder[static_cast<std::size_t>(Machine.Counts.DacWrites)] = index;
    }
    ++Machine.Counts.DacWrites;
    ++Machine.DacWritesOf[index];
    WriteDac(State, index, colour);
}

DacColour PlatformReadDac(std::uint8_t index) {
    ++Machine.Counts.DacReads;
    ++Machine.DacReadsOf[index];
    return ReadDac(State, index);
}

bool PlatformRetraceActive() {
    const bool active = Machine.InRetrace;
    // Reads after a reset give false, true, false: the third sees retrace 1 end and raises
    // Retraces to 1, the fifth to 2.
    if (!active && Machine.LastReadInRetrace) {
        ++Machine.Counts.Retraces;
        if (Machine.Counts.Retraces == Machine.KeyAfterRetrace) QueueKey(State);
    }
    Machine.LastReadInRetrace = active;
    Machine.InRetrace = !active;
    return active;
}

bool PlatformKeyWaiting() {
    ++Machine.Counts.KeyChecks;
    // Queued before the answer is formed, so check n itself already reports the key.
    if (Machine.Counts.KeyChecks == Machine.KeyAtCheck) QueueKey(State);
    return KeysWaiting(State) > 0;
}

void PlatformReadKey() {
    // Counts the call even when no key was waiting.
    ++Machine.Counts.KeyReads;
    TakeKey(State);
}

std::uint8_t PlatformReadFrame(std::uint16_t offset) { return ReadFrame(State, offset); }
void PlatformWriteFrame(std::uint16_t offset, std::uint8_t value) { WriteFrame(State, offset, value); }
