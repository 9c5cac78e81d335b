#pragma once
// The ramp palette and its cycling. The palette lives only in the colour
// table: every rotation reads the entries back from it.

#include <cstdint>

#include "viewer/Platform.h"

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

// After a retrace, moves entries 2..255 down one place and entry 1 to 255.
// Entry 0 is never read or written.
void RotatePalette();

// Rotates until a keystroke is waiting, then consumes it; at least one
// rotation is made.
void CyclePaletteUntilKey();
