#pragma once
// Control and inspection of the in-memory platform, for tests and tools.
//
// The retrace signal alternates with every status read (display, retrace,
// display, ...), so a retrace wait costs a few reads and never blocks.
// Keystrokes are queued as on the PC, at most 15 waiting; a script can make
// one arrive at a given key check or when a given retrace ends.

#include <array>
#include <cstdint>
#include <span>

#include "machine/MachineState.h"
#include "machine/Platform.h"

struct HeadlessCounts {
    std::uint64_t KeyChecks = 0;
    std::uint64_t KeyReads = 0;
    std::uint64_t DacReads = 0;
    std::uint64_t DacWrites = 0;
    std::uint64_t Retraces = 0;  // retraces whose end a status read has seen
    std::uint64_t ModeSets = 0;
};

// Back to the state at power-on: text mode, every frame-buffer byte and DAC
// component 0, no keystroke waiting, no script, all counts 0.
void HeadlessReset();

// A keystroke waits from now on (dropped when 15 are already waiting).
void HeadlessPressKey();
// A keystroke arrives just before the n-th key check (counting from 1 since
// the reset) is answered.
void HeadlessPressKeyAtCheck(std::uint64_t n);
// A keystroke arrives when the n-th retrace (counting from 1) ends, that is
// during the n-th palette rotation, before its colours are moved.
void HeadlessPressKeyAfterRetrace(std::uint64_t n);

int HeadlessKeysWaiting();
std::uint8_t HeadlessMode();
HeadlessCounts HeadlessCountsSoFar();

std::span<const std::uint8_t, FrameBufferBytes> HeadlessFrameBuffer();
// A copy of the part of the frame buffer the screen shows, row-major.
std::array<std::uint8_t, ScreenBytes> HeadlessVisibleScreen();
// The same copied into memory of the caller's, for a caller with little stack.
void HeadlessCopyVisibleScreen(std::span<std::uint8_t, ScreenBytes> into);
std::array<DacColour, 256> HeadlessDac();

// Reads and writes of each DAC entry since the reset.
std::uint64_t HeadlessDacReadsOf(std::uint8_t index);
std::uint64_t HeadlessDacWritesOf(std::uint8_t index);
// The indices of the first 256 DAC writes since the reset, in order.
std::span<const std::uint8_t> HeadlessDacWriteOrder();
