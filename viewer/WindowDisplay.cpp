// The window's side of a program, on the main thread: it opens the window,
// reads the keyboard and the mouse, and presents the latest frame through the
// latest DAC at the display's pace, while the program runs on its own thread.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

#include "viewer/DacTo8Bits.h"
#include "viewer/RetraceClock.h"
#include "viewer/WindowDrivers.h"
#include "viewer/WindowTestHooks.h"
#include "viewer/WindowProgram.h"
#include "viewer/WindowShared.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int InitialWidth = 960;
constexpr int InitialHeight = 720;
// The mouse cursor hides over the window once the mouse has rested this long.
constexpr auto CursorRest = 1s;

struct Display {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    bool Vsync = false;       // presenting waits for the display's refresh
    SDL_Texture* Screen = nullptr;  // 320x200, one texel per pixel, scaled without blur
    // A copy of the shown part of the frame buffer as 8-bit pixels, and those
    // pixels through the DAC in Pixels: SDL's blitter does the colour lookup.
    std::array<std::uint8_t, ScreenBytes> Frame{};
    std::array<std::uint32_t, ScreenBytes> Pixels{};
    SDL_Surface* Indexed = nullptr;
    SDL_Surface* Coloured = nullptr;

    unsigned FrameCopied = 0;  // the frame generation in Frame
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

[[noreturn]] void FailToOpen() { FailToOpen(SDL_GetError()); }

bool IsLoneModifier(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_MODE:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_CAPSLOCK:
        case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

// F11 and Alt+Enter belong to the window, not to the program.
bool TogglesFullscreen(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

void ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(Shown.Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(Shown.Window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Window.QuitRequested.store(true, std::memory_order_relaxed);
            break;
        case SDL_KEYDOWN:
            if (TogglesFullscreen(event.key)) {
                if (event.key.repeat == 0) ToggleFullscreen();
            } else if (!IsLoneModifier(event.key.keysym.scancode)) {
                QueueKey(Window.State);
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

// The largest 4:3 rectangle centred in the window's drawable area, and the
// black bars on either side of it (empty when the window has that shape).
struct MonitorLayout {
    SDL_Rect Picture;
    std::array<SDL_Rect, 2> Bars;
};

MonitorLayout LayOutMonitor() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(Shown.Renderer, &width, &height);
    MonitorLayout layout{{0, 0, width, height}, {}};
    SDL_Rect& picture = layout.Picture;
    if (width * 3 > height * 4) {
        picture.w = height * 4 / 3;
        picture.x = (width - picture.w) / 2;
        layout.Bars = {SDL_Rect{0, 0, picture.x, height}, SDL_Rect{picture.x + picture.w, 0, width - picture.x - picture.w, height}};
    } else {
        picture.h = width * 3 / 4;
        picture.y = (height - picture.h) / 2;
        layout.Bars = {SDL_Rect{0, 0, width, picture.y}, SDL_Rect{0, picture.y + picture.h, width, height - picture.y - picture.h}};
    }
    return layout;
}

void Present() {
    const unsigned generation = Window.FrameGeneration.load(std::memory_order_acquire);
    if (generation != Shown.FrameCopied) {
        CopyVisibleScreen(Window.State, Shown.Frame);
        Shown.FrameCopied = generation;
    }
    std::array<DacColour, 256> dac{};
    {
        const std::lock_guard lock(Window.DacLock);
        dac = Window.ShownDac;
    }
    std::array<SDL_Color, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = SDL_Color{DacComponentTo8Bits(dac[i].Red), DacComponentTo8Bits(dac[i].Green), DacComponentTo8Bits(dac[i].Blue), 255};
    }
    SDL_SetPaletteColors(Shown.Indexed->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    SDL_BlitSurface(Shown.Indexed, nullptr, Shown.Coloured, nullptr);
    SDL_UpdateTexture(Shown.Screen, nullptr, Shown.Pixels.data(), ScreenWidth * 4);

    // Only the bars are cleared, so that no pixel is written twice.
    const MonitorLayout layout = LayOutMonitor();
    SDL_SetRenderDrawColor(Shown.Renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(Shown.Renderer, layout.Bars.data(), static_cast<int>(layout.Bars.size()));
    SDL_RenderCopy(Shown.Renderer, Shown.Screen, nullptr, &layout.Picture);
    SDL_RenderPresent(Shown.Renderer);
    DelayPresentForTests();
    ReportWindowEvent(WindowEvent::Shown);
    const unsigned drawn = Window.Drawn.load(std::memory_order_relaxed);
    if (drawn != 0 && Shown.FrameCopied >= drawn) ReportWindowEvent(WindowEvent::Complete);
}

// The window's own pixel format where the renderer takes it, so that scaling
// into the window copies pixels without converting each one.
Uint32 ScreenFormat() {
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(Shown.Window);
    SDL_RendererInfo info{};
    if (SDL_BYTESPERPIXEL(windowFormat) == 4 && !SDL_ISPIXELFORMAT_INDEXED(windowFormat) &&
        SDL_GetRendererInfo(Shown.Renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == windowFormat) return windowFormat;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// The window is made hidden and shown only once its renderer is settled, so
// that it is never replaced while someone may be typing into it.
void OpenWindow() {
    ChooseDisplayDriver();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) FailToOpen(NoDisplayReason().c_str());
    Shown.Window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, InitialWidth,
                                    InitialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (Shown.Window == nullptr) FailToOpen();
    Shown.Renderer = CreateSettledRenderer(Shown.Window);
    if (Shown.Renderer == nullptr) FailToOpen();
    SDL_RendererInfo info{};
    Shown.Vsync = SDL_GetRendererInfo(Shown.Renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    const Uint32 format = ScreenFormat();
    Shown.Screen = SDL_CreateTexture(Shown.Renderer, format, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (Shown.Screen == nullptr) FailToOpen();
    SDL_SetTextureScaleMode(Shown.Screen, SDL_ScaleModeNearest);
    Shown.Indexed = SDL_CreateRGBSurfaceWithFormatFrom(Shown.Frame.data(), ScreenWidth, ScreenHeight, 8, ScreenWidth, SDL_PIXELFORMAT_INDEX8);
    Shown.Coloured = SDL_CreateRGBSurfaceWithFormatFrom(Shown.Pixels.data(), ScreenWidth, ScreenHeight, 32, ScreenWidth * 4, format);
    if (Shown.Indexed == nullptr || Shown.Coloured == nullptr) FailToOpen();
}

void CloseWindow() {
    SDL_FreeSurface(Shown.Indexed);
    SDL_FreeSurface(Shown.Coloured);
    SDL_DestroyTexture(Shown.Screen);
    SDL_DestroyRenderer(Shown.Renderer);
    SDL_DestroyWindow(Shown.Window);
    SDL_Quit();
    Shown = Display{};
}

// Shows the window while the program is in graphics mode.
void FollowMode() {
    const bool graphics = Window.Mode.load() == GraphicsMode;
    if (graphics == Shown.Shown) return;
    if (graphics) {
        SDL_ShowWindow(Shown.Window);
        SDL_RaiseWindow(Shown.Window);
        Shown.LastMotion = Clock::now();
    } else {
        SDL_HideWindow(Shown.Window);
    }
    Shown.Shown = graphics;
}

void HideCursorAtRest(Clock::time_point now) {
    if (Shown.CursorShown && now - Shown.LastMotion >= CursorRest && (SDL_GetWindowFlags(Shown.Window) & SDL_WINDOW_MOUSE_FOCUS) != 0) {
        ShowCursor(false);
    }
}

// The end of the program's sequence wakes the window's thread at once.
std::mutex EndLock;
std::condition_variable EndSignal;

// Waits until the deadline or the program's end, then handles the events
// that have arrived, so that input is read once a frame, just before the
// frame is shown. SDL's own waiting for events is not used: it wakes itself
// with a message to the window sent over a second connection to the X
// server, which the server may handle after the first connection has
// destroyed the window, and the program would then end on an X error.
void HandleEventsAfter(Clock::time_point deadline) {
    {
        std::unique_lock lock(EndLock);
        EndSignal.wait_until(lock, deadline, [] { return Window.ProgramEnded.load(); });
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

}  // namespace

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
        Present();
        nextPresent = start + (Shown.Vsync ? RetraceFramePeriod / 2 : RetraceFramePeriod);
    }
    CloseWindow();
}
