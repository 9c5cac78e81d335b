#pragma once
// What the page's canvas must show: a program's picture drawn on the
// in-memory platform, seen through its palette after a number of rotations,
// as 0xRRGGBB values with the DAC's components widened to 8 bits.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "programs/AllPrograms.h"
#include "tools/snapshot/HeadlessDrawing.h"
#include "machine/DacTo8Bits.h"

using RgbScreen = std::array<std::uint32_t, ScreenBytes>;

inline RgbScreen ThroughDac(const std::array<std::uint8_t, ScreenBytes>& indices, const std::array<DacColour, 256>& dac) {
    RgbScreen screen{};
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const DacColour c = dac[indices[i]];
        screen[i] = std::uint32_t{DacComponentTo8Bits(c.Red)} << 16 | std::uint32_t{DacComponentTo8Bits(c.Green)} << 8 |
                    DacComponentTo8Bits(c.Blue);
    }
    return screen;
}

// Empty when no program has that name.
inline std::optional<RgbScreen> ExpectedScreen(std::string_view program, std::uint64_t rotations) {
    std::optional<RgbScreen> screen;
    WithProgramNamed(AllPrograms{}, program, [&]<class P>(std::type_identity<P>) {
        WorkerPool oneThread(1);
        DrawOnHeadless<P>(oneThread);
        RotatePaletteTimes(rotations);
        screen = ThroughDac(HeadlessVisibleScreen(), HeadlessDac());
    });
    return screen;
}
