#pragma once
// Runs a program's whole sequence on the in-memory platform.

#include <array>
#include <cstdint>
#include <span>

#include "machine/Headless.h"
#include "viewer/ProgramSequence.h"

using Picture = std::array<std::uint8_t, ScreenBytes>;

// The finished picture: a keystroke arrives during the first palette rotation,
// after the drawing, so the program ends after one rotation.
template <Program P>
Picture DrawWholePicture() {
    HeadlessReset();
    HeadlessPressKeyAfterRetrace(1);
    RunProgram<P>();
    return HeadlessVisibleScreen();
}

// FNV-1a over the picture: a fingerprint that pins every pixel.
inline std::uint64_t PictureChecksum(std::span<const std::uint8_t> picture) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const std::uint8_t byte : picture) {
        hash ^= byte;
        hash *= 0x100000001B3u;
    }
    return hash;
}

inline std::uint8_t PixelOf(const Picture& picture, int x, int y) {
    return picture[static_cast<std::size_t>(y * ScreenWidth + x)];
}
