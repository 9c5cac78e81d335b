// The platform operations as the program's thread sees them in the window:
// the machine state shared with the window's thread, and the vertical retrace
// emulated on the clock. Nothing here waits for the display.

#include <thread>

#include "machine/Platform.h"
#include "machine/RetraceClock.h"
#include "machine/WindowTestHooks.h"
#include "machine/WindowShared.h"

WindowShared Window;

namespace {

// Touched by the program's thread only.
RetraceClock Retrace;
bool DacChanged = false;
bool FrameChanged = false;
unsigned FrameGeneration = 0;
bool Drawing = false;  // in graphics mode, before the first retrace read

// The DAC first, so that a window that sees the new frame generation sees
// at least the DAC of that moment.
void PublishChanges() {
    if (DacChanged) {
        DacChanged = false;
        const std::array<DacColour, 256> dac = CopyDac(Window.State);
        const std::lock_guard lock(Window.DacLock);
        Window.ShownDac = dac;
    }
    if (FrameChanged) {
        FrameChanged = false;
        Window.FrameGeneration.store(++FrameGeneration, std::memory_order_release);
    }
}

}  // namespace

void PlatformSetMode(std::uint8_t mode) {
    if (mode == GraphicsMode) {
        ClearFrame(Window.State);
        FrameChanged = true;
        Retrace = RetraceClock{RetraceClockType::now()};
        Drawing = true;
        ReportWindowEvent(WindowEvent::Graphics);
    }
    PublishChanges();
    Window.Mode.store(mode);
}

void PlatformWriteDac(std::uint8_t index, DacColour colour) {
    WriteDac(Window.State, index, colour);
    DacChanged = true;
}

DacColour PlatformReadDac(std::uint8_t index) { return ReadDac(Window.State, index); }

bool PlatformRetraceActive() {
    PublishChanges();
    if (Drawing) {
        Drawing = false;
        Window.Drawn.store(FrameGeneration, std::memory_order_relaxed);
        ReportWindowEvent(WindowEvent::Drawn);
    }
    const RetraceRead read = ReadRetraceStatus(Retrace, RetraceClockType::now());
    std::this_thread::sleep_until(read.AnswerAt);
    return read.Active;
}

bool PlatformKeyWaiting() {
    PublishChanges();
    return KeysWaiting(Window.State) > 0 || Window.QuitRequested.load(std::memory_order_relaxed);
}

void PlatformReadKey() { TakeKey(Window.State); }

std::uint8_t PlatformReadFrame(std::uint16_t offset) { return ReadFrame(Window.State, offset); }
void PlatformWriteFrame(std::uint16_t offset, std::uint8_t value) {
    WriteFrame(Window.State, offset, value);
    FrameChanged = true;
}
