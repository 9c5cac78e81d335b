#pragma once
// The display and keyboard effects the programs need, and nothing more. One of
// three implementations is chosen when a program is linked: a window
// (WindowPlatform.cpp), a canvas on a web page (WebPlatform.cpp), and an
// in-memory twin for tests and tools (HeadlessPlatform.cpp, inspected
// through Headless.h).

#include <cstdint>

// One colour-table entry: red, green and blue with 6 bits each (0 to 63).
struct DacColour {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;

    friend constexpr bool operator==(const DacColour&, const DacColour&) = default;
};

inline constexpr std::uint8_t GraphicsMode = 0x13;  // 320x200, 256 colours
inline constexpr std::uint8_t TextMode = 0x03;

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;
inline constexpr int ScreenBytes = ScreenWidth * ScreenHeight;
// The frame buffer is addressed with 16 bits; its first ScreenBytes are shown.
inline constexpr int FrameBufferBytes = 65536;

// Graphics mode clears every frame-buffer byte to 0; text mode ends the
// graphics screen.
void PlatformSetMode(std::uint8_t mode);

void PlatformWriteDac(std::uint8_t index, DacColour colour);
DacColour PlatformReadDac(std::uint8_t index);

// True during a vertical retrace, false while the picture is displayed.
bool PlatformRetraceActive();

// Whether a keystroke is waiting; it stays waiting.
bool PlatformKeyWaiting();
// Removes the next waiting keystroke, if any.
void PlatformReadKey();

std::uint8_t PlatformReadFrame(std::uint16_t offset);
void PlatformWriteFrame(std::uint16_t offset, std::uint8_t value);
