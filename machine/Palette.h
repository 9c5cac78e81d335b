#pragma once
// The ramp palette and its cycling. The palette lives only in the colour
// table: every rotation reads the entries back from it.

#include <cstdint>

#include "machine/Platform.h"

// Entry i of the ramp: black -> cyan -> yellow -> red -> black, in four runs
// of 64 entries.
constexpr DacColour RampColour(std::uint8_t index) {
    const auto step = static_cast<std::uint8_t>(index & 63);
    const auto down = static_cast<std::uint8_t>(63 - step);
    switch (index >> 6) {
        case 0: return {0, step, step};
        case 1: return {step, 63, down};
        case 2: return {63, down, 0};
        default: return {down, 0, 0};
    }
}

// Writes all 256 entries, in the order 0, 64, 128, 192, 1, 65, ...
void SetRampPalette();

// Returns at the end of a vertical retrace.
void WaitRetrace();

// One rotation: entries 2..255 move down one place and entry 1 goes to 255,
// each entry read just before the one below it is written; entry 0 is never
// read or written.
template <class Read, class Write>
constexpr void RotateEntries(Read read, Write write) {
    const DacColour first = read(1);
    for (int i = 1; i <= 254; ++i) write(static_cast<std::uint8_t>(i), read(static_cast<std::uint8_t>(i + 1)));
    write(255, first);
}

// After a retrace, one rotation of the colour table.
void RotatePalette();

// Rotates until a keystroke is waiting, then consumes it; at least one
// rotation is made.
void CyclePaletteUntilKey();
