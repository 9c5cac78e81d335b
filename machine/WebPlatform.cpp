// The platform as a canvas on a web page, for a program compiled to
// WebAssembly: the retrace is emulated on the clock as in the window, and the
// canvas repainted once per emulated frame. The page paints and delivers keys
// only while the program gives the browser its turn, so a retrace wait sleeps
// until its retrace and a key check during drawing yields once a frame.
//
// The page supplies Module.showScreen, Module.showPhase and Module.resumeAfter
// (web/fractals.js); keys reach the program through WebPressKey.

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

#include "machine/DacTo8Bits.h"
#include "machine/MachineState.h"
#include "machine/Platform.h"
#include "machine/RetraceClock.h"

// The page shows the screen: 320x200 RGBA pixels, and the number of palette
// rotations made when they were taken.
EM_JS(void, ShowScreenOnPage, (const std::uint8_t* rgba, double rotations), { Module.showScreen(rgba, rotations); });

// The program's phase as the page tells it: 0 drawing, 1 cycling the
// palette, 2 back in text mode; with the drawing's length in milliseconds.
EM_JS(void, ShowPhaseOnPage, (int phase, double drawingMilliseconds), { Module.showPhase(phase, drawingMilliseconds); });

// Hands the browser its turn and resumes after the given number of
// milliseconds, or as soon as the browser has done its pending work for 0.
EM_ASYNC_JS(void, ResumeAfter, (double milliseconds), { await Module.resumeAfter(milliseconds); });

namespace {

// The page's monotonic clock (performance.now()).
using Clock = RetraceClockType;
using TimePoint = Clock::time_point;

// A program that polls the retrace again after a late turn of the page still
// sees every retrace it missed by at most this many frames, one after the
// other; a longer gap (the drawing, a page in the background) is let go.
constexpr auto LongestCatchUp = 4 * RetraceFramePeriod;

// Shorter sleeps are taken as turns of the page, not timers, which browsers
// round to whole milliseconds and delay when nested.
constexpr auto ShortestTimer = std::chrono::milliseconds(1);

// Drawing makes a key check per pixel, and a read of the page's clock costs
// more than a quick pixel: the key checks read it about this often, their
// count between reads doubled while reads come sooner and halved once later.
constexpr auto ClockReadInterval = std::chrono::microseconds(250);
constexpr unsigned MostKeyChecksPerClockRead = 4096;

enum class Phase { Drawing = 0, Cycling = 1, Ended = 2 };

struct WebMachine {
    MachineState State;
    std::array<std::uint8_t, ScreenBytes * 4> Rgba{};

    TimePoint Epoch{};
    TimePoint NextPresent{};
    // The start of the retrace the program is in (after a read in retrace)
    // or waits for (after a read in the display).
    TimePoint RetraceStart{};
    bool LastReadInRetrace = false;
    std::uint64_t RetracesEnded = 0;  // each one followed by a palette rotation
    unsigned KeyChecksSinceClockRead = 0;
    unsigned KeyChecksPerClockRead = 1;
    TimePoint LastClockRead{};

    Phase Shown = Phase::Ended;
};

WebMachine Machine;

void Present() {
    std::array<std::array<std::uint8_t, 4>, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const DacColour c = ReadDac(Machine.State, static_cast<std::uint8_t>(i));
        colours[i] = {DacComponentTo8Bits(c.Red), DacComponentTo8Bits(c.Green), DacComponentTo8Bits(c.Blue), 255};
    }
    for (std::size_t pixel = 0; pixel < ScreenBytes; ++pixel) {
        const auto& colour = colours[ReadFrame(Machine.State, static_cast<std::uint16_t>(pixel))];
        for (std::size_t k = 0; k < 4; ++k) Machine.Rgba[pixel * 4 + k] = colour[k];
    }
    ShowScreenOnPage(Machine.Rgba.data(), static_cast<double>(Machine.RetracesEnded));
}

// True (after presenting) when a new emulated frame has begun since the last
// present.
bool PresentIfFrameBegun(TimePoint now) {
    if (now < Machine.NextPresent) return false;
    Present();
    Machine.NextPresent = RetraceStartAtOrBefore(Machine.Epoch, now) + RetraceFramePeriod;
    return true;
}

// The screen is presented as soon as the drawing has finished, so that the
// page never tells of the cycling with a picture half drawn.
void ShowPhase(Phase phase) {
    if (Machine.Shown == phase) return;
    Machine.Shown = phase;
    const double drawing =
        phase == Phase::Cycling ? std::chrono::duration<double, std::milli>(Clock::now() - Machine.Epoch).count() : 0.0;
    if (phase != Phase::Drawing) Present();
    ShowPhaseOnPage(static_cast<int>(phase), drawing);
}

// Timers may also fire a little early, so the sleep goes on until the clock
// has reached the time.
void SleepUntil(TimePoint when) {
    for (auto left = when - Clock::now(); left > Clock::duration::zero(); left = when - Clock::now()) {
        ResumeAfter(left < ShortestTimer ? 0.0 : std::chrono::duration<double, std::milli>(left).count());
    }
}

}  // namespace

// A key pressed on the page; a full buffer drops it, as on the PC.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPressKey() { QueueKey(Machine.State); }

void PlatformSetMode(std::uint8_t mode) {
    if (mode == GraphicsMode) {
        ClearFrame(Machine.State);
        Machine.Epoch = Clock::now();
        // The cleared screen needs no present: the first comes a frame into
        // the drawing, so a drawing shorter than a frame runs straight through.
        Machine.NextPresent = Machine.Epoch + RetraceFramePeriod;
        Machine.RetraceStart = Machine.Epoch;
        Machine.LastReadInRetrace = false;
        ShowPhase(Phase::Drawing);
    } else {
        ShowPhase(Phase::Ended);
    }
}

void PlatformWriteDac(std::uint8_t index, DacColour colour) { WriteDac(Machine.State, index, colour); }
DacColour PlatformReadDac(std::uint8_t index) { return ReadDac(Machine.State, index); }

// The signal alternates with every read, each read sleeping until the clock
// reaches the change it reports, so a retrace wait returns once per retrace
// and never runs ahead of the clock. Unlike the window's RetraceClock, a late
// turn of the page loses no retrace: the palette keeps its rate. The screen
// is presented before a retrace end is counted, when the colour table holds
// exactly the rotations counted so far.
bool PlatformRetraceActive() {
    ShowPhase(Phase::Cycling);
    const TimePoint now = Clock::now();
    PresentIfFrameBegun(now);
    if (Machine.LastReadInRetrace) {
        SleepUntil(Machine.RetraceStart + RetraceLength);
        PresentIfFrameBegun(Clock::now());
        ++Machine.RetracesEnded;
        Machine.RetraceStart += RetraceFramePeriod;
    } else {
        if (now - Machine.RetraceStart > LongestCatchUp) {
            Machine.RetraceStart = RetraceStartAtOrBefore(Machine.Epoch, now) + RetraceFramePeriod;
        }
        SleepUntil(Machine.RetraceStart);
        PresentIfFrameBegun(Clock::now());
    }
    Machine.LastReadInRetrace = !Machine.LastReadInRetrace;
    return Machine.LastReadInRetrace;
}

bool PlatformKeyWaiting() {
    if (++Machine.KeyChecksSinceClockRead >= Machine.KeyChecksPerClockRead) {
        Machine.KeyChecksSinceClockRead = 0;
        const TimePoint now = Clock::now();
        if (now - Machine.LastClockRead < ClockReadInterval) {
            Machine.KeyChecksPerClockRead = std::min(2 * Machine.KeyChecksPerClockRead, MostKeyChecksPerClockRead);
        } else if (Machine.KeyChecksPerClockRead > 1) {
            Machine.KeyChecksPerClockRead /= 2;
        }
        Machine.LastClockRead = now;
        // The browser's turn is not the drawing's.
        if (PresentIfFrameBegun(now)) {
            ResumeAfter(0);
            Machine.LastClockRead = Clock::now();
        }
    }
    return KeysWaiting(Machine.State) > 0;
}

void PlatformReadKey() { TakeKey(Machine.State); }

std::uint8_t PlatformReadFrame(std::uint16_t offset) { return ReadFrame(Machine.State, offset); }
void PlatformWriteFrame(std::uint16_t offset, std::uint8_t value) { WriteFrame(Machine.State, offset, value); }
