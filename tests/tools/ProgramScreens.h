#pragma once
// What each program's own sequence leaves on the in-memory screen, and the
// palette the screen shows some retraces into the cycling: the references a
// snapshot is held against.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/HeadlessRun.h"
#include "tools/image/ScreenImage.h"
#include "programs/AllPrograms.h"
#include "machine/DacTo8Bits.h"
#include "machine/Palette.h"

// The program runs from start-up to exit, ended by a keystroke during its
// first rotation.
inline Picture ProgramSequencePictureNamed(std::string_view name) {
    Picture picture{};
    const bool known = WithProgramNamed(AllPrograms{}, name,
                                        [&picture]<class P>(std::type_identity<P>) { picture = DrawWholePicture<P>(); });
    EXPECT_TRUE(known) << name;
    return picture;
}

// The ramp after the given rotations: entry v of 1..255 shows the colour
// first loaded into entry 1 + ((v - 1 + k) mod 255); entry 0 stays.
inline DacTable RotatedRamp(std::uint64_t rotations) {
    DacTable table{};
    table[0] = RampColour(0);
    for (int v = 1; v < 256; ++v) {
        table[static_cast<std::size_t>(v)] = RampColour(static_cast<std::uint8_t>(1 + (v - 1 + rotations % 255) % 255));
    }
    return table;
}

template <class Colour>
std::vector<Colour> In8Bits(const DacTable& table, std::size_t entries = 256) {
    std::vector<Colour> colours;
    for (std::size_t i = 0; i < entries; ++i) {
        colours.push_back({DacComponentTo8Bits(table[i].Red), DacComponentTo8Bits(table[i].Green), DacComponentTo8Bits(table[i].Blue)});
    }
    return colours;
}
