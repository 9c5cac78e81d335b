#pragma once
// The ramp palette as explore cycles it: rotated as the programs rotate it,
// at a speed of whole or fractional rotations per retrace, or paused.

#include <algorithm>
#include <array>

#include "tools/image/ScreenImage.h"
#include "machine/Palette.h"

// Rotations per 8 retraces, slowest to fastest; the programs make one a
// retrace.
inline constexpr std::array<int, 7> CycleSpeeds{1, 2, 4, 8, 16, 32, 64};
inline constexpr int ProgramsCycleSpeed = 3;

struct PaletteCycle {
    DacTable Colours{};
    int Speed = ProgramsCycleSpeed;  // index into CycleSpeeds
    int Eighths = 0;                 // rotations owed, in eighths
    bool Paused = false;
    std::uint8_t Rotation = 0;       // rotations made since the ramp, modulo the 255 that bring it back
};

inline PaletteCycle RampCycle() {
    PaletteCycle cycle;
    for (int i = 0; i < 256; ++i) cycle.Colours[static_cast<std::size_t>(i)] = RampColour(static_cast<std::uint8_t>(i));
    return cycle;
}

inline void RotateColours(DacTable& colours) {
    RotateEntries([&colours](std::uint8_t i) { return colours[i]; }, [&colours](std::uint8_t i, DacColour c) { colours[i] = c; });
}

// What one retrace does to the palette; returns the rotations it made.
inline int AtRetrace(PaletteCycle& cycle) {
    if (cycle.Paused) return 0;
    cycle.Eighths += CycleSpeeds[static_cast<std::size_t>(cycle.Speed)];
    int rotations = 0;
    for (; cycle.Eighths >= 8; cycle.Eighths -= 8, ++rotations) {
        RotateColours(cycle.Colours);
        cycle.Rotation = static_cast<std::uint8_t>((cycle.Rotation + 1) % 255);
    }
    return rotations;
}

inline void ChangeSpeed(PaletteCycle& cycle, int by) {
    cycle.Speed = std::clamp(cycle.Speed + by, 0, static_cast<int>(CycleSpeeds.size()) - 1);
}
