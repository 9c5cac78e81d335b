/*
 * Resets, clears and copies the machine state one entry at a time through the atomic accessors,
 * and keeps the keystroke count. Keystrokes carry no key code, so queueing and taking just move
 * that count up or down.
 */
#include "machine/MachineState.h"

void ResetMachine(MachineState& machine) {
    ClearFrame(machine);
    for (int i = 0; i < 256; ++i) WriteDac(machine, static_cast<std::uint8_t>(i), DacColour{0, 0, 0});
    machine.KeysWaiting.store(0, std::memory_order_relaxed);
}

void ClearFrame(MachineState& machine) {
    // The int counter can reach 65536 and end the loop; a 16-bit one would wrap to 0 first.
    for (int offset = 0; offset < FrameBufferBytes; ++offset) WriteFrame(machine, static_cast<std::uint16_t>(offset), 0);
}

void CopyVisibleScreen(const MachineState& machine, std::span<std::uint8_t, ScreenBytes> into) {
    for (int offset = 0; offset < ScreenBytes; ++offset) {
        into[static_cast<std::size_t>(offset)] = ReadFrame(machine, static_cast<std::uint16_t>(offset));
    }
}

std::array<DacColour, 256> CopyDac(const MachineState& machine) {
    std::array<DacColour, 256> dac{};
    for (int i = 0; i < 256; ++i) dac[static_cast<std::size_t>(i)] = ReadDac(machine, static_cast<std::uint8_t>(i));
    return dac;
}

namespace {

// Moves the count of waiting keystrokes by one, unless that leaves 0..15.
bool MoveKeysWaiting(MachineState& machine, int by) {
    int waiting = machine.KeysWaiting.load(std::memory_order_relaxed);
    do {
        // With 15 waiting, one more would make 16 and is refused, as is taking one from 0.
        if (waiting + by < 0 || waiting + by > KeyBufferSize) return false;
    } while (!machine.KeysWaiting.compare_exchange_weak(waiting, waiting + by, std::memory_order_relaxed));
    return true;
}

}  // namespace

bool QueueKey(MachineState& machine) { return MoveKeysWaiting(machine, 1); }
bool TakeKey(MachineState& machine) { return MoveKeysWaiting(machine, -1); }
int KeysWaiting(const MachineState& machine) { return machine.KeysWaiting.load(std::memory_order_relaxed); }
