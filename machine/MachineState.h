#pragma once
// The machine every platform emulates: the 64 KiB frame buffer, the 256-entry
// colour table (DAC) with its 6-bit components, and the keyboard buffer of at
// most 15 waiting keystrokes.
//
// One thread runs the program and alone changes the frame buffer and the
// DAC; others (a window's presenter) may read them and queue keystrokes.
// Each byte is read and written atomically with relaxed order, as it stands
// alone on the hardware; a consistent set of bytes is the reader's affair.

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "machine/Platform.h"

inline constexpr int KeyBufferSize = 15;

struct MachineState {
    std::array<std::uint8_t, FrameBufferBytes> Frame{};
    std::array<DacColour, 256> Dac{};
    std::atomic<int> KeysWaiting{0};
};

namespace machine_detail {

// The compiler's own atomic operations, which atomic_ref is built on and
// which emscripten's libc++ (without atomic_ref) has too.
inline std::uint8_t LoadByte(const std::uint8_t& byte) { return __atomic_load_n(&byte, __ATOMIC_RELAXED); }
inline void StoreByte(std::uint8_t& byte, std::uint8_t value) { __atomic_store_n(&byte, value, __ATOMIC_RELAXED); }

}  // namespace machine_detail

// Every frame-buffer byte and DAC component 0, no keystroke waiting.
void ResetMachine(MachineState& machine);

void ClearFrame(MachineState& machine);

inline std::uint8_t ReadFrame(const MachineState& machine, std::uint16_t offset) {
    return machine_detail::LoadByte(machine.Frame[offset]);
}
inline void WriteFrame(MachineState& machine, std::uint16_t offset, std::uint8_t value) {
    machine_detail::StoreByte(machine.Frame[offset], value);
}

// The part of the frame buffer the screen shows, row-major.
void CopyVisibleScreen(const MachineState& machine, std::span<std::uint8_t, ScreenBytes> into);

inline DacColour ReadDac(const MachineState& machine, std::uint8_t index) {
    const DacColour& entry = machine.Dac[index];
    return {machine_detail::LoadByte(entry.Red), machine_detail::LoadByte(entry.Green), machine_detail::LoadByte(entry.Blue)};
}
// The DAC keeps the low 6 bits of each component.
inline void WriteDac(MachineState& machine, std::uint8_t index, DacColour colour) {
    DacColour& entry = machine.Dac[index];
    machine_detail::StoreByte(entry.Red, static_cast<std::uint8_t>(colour.Red & 63u));
    machine_detail::StoreByte(entry.Green, static_cast<std::uint8_t>(colour.Green & 63u));
    machine_detail::StoreByte(entry.Blue, static_cast<std::uint8_t>(colour.Blue & 63u));
}
std::array<DacColour, 256> CopyDac(const MachineState& machine);

// A keystroke arrives; it is dropped (false) when 15 are already waiting.
bool QueueKey(MachineState& machine);
int KeysWaiting(const MachineState& machine);
// Removes the next waiting keystroke; false when none was waiting.
bool TakeKey(MachineState& machine);
