#pragma once
// What the program's thread and the window's (main) thread share. The
// program's thread alone changes the machine state; the window's thread reads
// the frame buffer directly and the palette through ShownDac, and queues the
// keystrokes it receives.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "machine/MachineState.h"
#include "machine/Platform.h"

struct WindowShared {
    MachineState State;
    // Closing the window and the ending signals: a keystroke that stays
    // waiting, so that the program ends by its normal sequence. Set from a
    // signal handler too, so it must stay lock-free.
    std::atomic<bool> QuitRequested{false};
    std::atomic<std::uint8_t> Mode{TextMode};
    std::atomic<bool> ProgramEnded{false};
    // Counts the program's key checks and retrace reads that followed writes
    // to the frame buffer (stored with release order, so that those writes
    // are seen with it): the window's thread copies the screen again only
    // when it has moved.
    std::atomic<unsigned> FrameGeneration{0};
    // The frame generation at the end of the drawing (0 before it ends).
    std::atomic<unsigned> Drawn{0};
    // The DAC as of the program's last key check or retrace read: never in
    // the middle of a rotation or of loading the palette.
    std::mutex DacLock;
    std::array<DacColour, 256> ShownDac{};
};

static_assert(std::atomic<bool>::is_always_lock_free);

extern WindowShared Window;
