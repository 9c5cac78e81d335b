// The window's side of a program, on the main thread: it opens the window,
// reads the keyboard and the mouse, and presents the latest frame through the
// latest DAC at the display's pace, while the program runs on its own thread.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <unistd.h>

#include "machine/RetraceClock.h"
#include "viewer/EndingSignals.h"
#include "viewer/ScreenPresenter.h"
#include "machine/WindowTestHooks.h"
#include "viewer/WindowProgram.h"
#include "machine/WindowShared.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The mouse cursor hides over the window once the mouse has rested this long.
constexpr auto CursorRest = 1s;

struct Display {
    ScreenPresenter Presenter;
    unsigned FrameCopied = 0;  // the frame generation in Presenter.Frame
    bool Shown = false;
    bool CursorShown = true;
    Clock::time_point LastMotion{};
};

Display Shown;

[[noreturn]] void FailToOpen(const char* reason) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", program_invocation_short_name, reason);
    std::fflush(stderr);
    // The program's thread may be drawing: end at once, without running the
    // destructors of what it uses.
    _exit(1);
}

// A modifier or lock key alone puts no keystroke in the PC's keyboard buffer.
bool IsLoneModifier(SDL_Scancode code) {
    constexpr SDL_Scancode modifiers[] = {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT,   SDL_SCANCODE_LCTRL,        SDL_SCANCODE_RCTRL,
                                          SDL_SCANCODE_LALT,   SDL_SCANCODE_RALT,     SDL_SCANCODE_MODE,         SDL_SCANCODE_LGUI,
                                          SDL_SCANCODE_RGUI,   SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK};
    return std::ranges::find(modifiers, code) != std::end(modifiers);
}

void ShowCursor(bool show) {
    if (show == Shown.CursorShown) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    Shown.CursorShown = show;
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Window.QuitRequested.store(true, std::memory_order_relaxed);
            ReportWindowEvent(WindowEvent::Ending);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                Window.QuitRequested.store(true, std::memory_order_relaxed);
                ReportWindowEvent(WindowEvent::Ending);
            }
            break;
        case SDL_KEYDOWN:
            if (TogglesFullscreen(event.key)) {
                if (event.key.repeat == 0) ToggleFullscreen(Shown.Presenter);
            } else if (!IsLoneModifier(event.key.keysym.scancode)) {
                QueueKey(Window.State);
                ReportWindowEvent(WindowEvent::Ending);
            }
            break;
        case SDL_MOUSEMOTION:
            Shown.LastMotion = Clock::now();
            ShowCursor(true);
            break;
        default:
            break;
    }
}

void PresentLatest() {
    const unsigned generation = Window.FrameGeneration.load(std::memory_order_acquire);
    if (generation != Shown.FrameCopied) {
        CopyVisibleScreen(Window.State, Shown.Presenter.Frame);
        Shown.FrameCopied = generation;
    }
    std::array<DacColour, 256> dac{};
    {
        const std::lock_guard lock(Window.DacLock);
        dac = Window.ShownDac;
    }
    Present(Shown.Presenter, dac);
    ReportWindowEvent(WindowEvent::Shown);
    const unsigned drawn = Window.Drawn.load(std::memory_order_relaxed);
    if (drawn != 0 && Shown.FrameCopied >= drawn) ReportWindowEvent(WindowEvent::Complete);
    DelayPresentForTests();
}

void OpenWindow() {
    // The ending signals are the program's own (PrepareWindow).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::string problem = OpenPresenter(Shown.Presenter, program_invocation_short_name);
    if (!problem.empty()) FailToOpen(problem.c_str());
    // Until now an ending signal ended the program at once: a display that
    // never answers holds the opening for ever.
    ListenForEndingSignals(true);
}

// Shows the window while the program is in graphics mode.
void FollowMode() {
    const bool graphics = Window.Mode.load() == GraphicsMode;
    if (graphics == Shown.Shown) return;
    SDL_Window* window = Shown.Presenter.Window;
    if (graphics) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
        Shown.LastMotion = Clock::now();
    } else {
        SDL_HideWindow(window);
    }
    Shown.Shown = graphics;
}

void HideCursorAtRest(Clock::time_point now) {
    if (Shown.CursorShown && now - Shown.LastMotion >= CursorRest &&
        (SDL_GetWindowFlags(Shown.Presenter.Window) & SDL_WINDOW_MOUSE_FOCUS) != 0) {
        ShowCursor(false);
    }
}

// The end of the program's sequence wakes the window's thread at once.
std::mutex EndLock;
std::condition_variable EndSignal;

// Waits until the deadline or the program's end, then handles the events
// that have arrived, so that input is read once a frame, just before the
// frame is shown.
void HandleEventsAfter(Clock::time_point deadline) {
    {
        std::unique_lock lock(EndLock);
        EndSignal.wait_until(lock, deadline, [] { return Window.ProgramEnded.load(); });
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

// The ending signals only raise the quit request, which the program's thread
// sees at its next key check.
extern "C" void RequestQuit(int) { Window.QuitRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void PrepareWindow() { EndOnSignals(RequestQuit); }

void EndProgramThread() {
    {
        const std::lock_guard lock(EndLock);
        Window.ProgramEnded.store(true);
    }
    EndSignal.notify_all();
}

// Presents once per emulated retrace, or as often as the display's refresh
// lets a present return when the renderer waits for it; either way the
// program's thread never waits for the display.
void ServeWindow() {
    OpenWindow();
    auto nextPresent = Clock::now();
    while (!Window.ProgramEnded.load()) {
        // A present that does not wait for the display's refresh (a hidden or
        // minimised window) still leaves time between presents.
        HandleEventsAfter(Shown.Shown ? nextPresent : Clock::now() + RetraceFramePeriod);
        if (Window.ProgramEnded.load()) break;
        FollowMode();
        if (!Shown.Shown) continue;
        const auto start = Clock::now();
        HideCursorAtRest(start);
        PresentLatest();
        nextPresent = start + (Shown.Presenter.Vsync ? RetraceFramePeriod / 2 : RetraceFramePeriod);
    }
    ClosePresenter(Shown.Presenter);
}
