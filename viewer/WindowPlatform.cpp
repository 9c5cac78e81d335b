// The platform as a desktop window. The 320x200 screen is shown at the 4:3
// shape of a VGA monitor; the vertical retrace is emulated on the clock at
// mode 0x13's rate, and the window is presented once per retrace.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "viewer/DacTo8Bits.h"
#include "viewer/MachineState.h"
#include "viewer/Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// Mode 0x13 scans 449 lines of 800 dots at 25.175 MHz, about 70.09 frames a
// second, and the vertical sync pulse lasts two of those lines.
constexpr long long DotClockHz = 25'175'000;
constexpr auto FramePeriod = std::chrono::nanoseconds(800LL * 449 * 1'000'000'000 / DotClockHz);
constexpr auto RetraceLength = std::chrono::nanoseconds(800LL * 2 * 1'000'000'000 / DotClockHz);

constexpr int InitialWidth = 960;
constexpr int InitialHeight = 720;

struct WindowMachine {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Screen = nullptr;  // 320x200, one texel per pixel, scaled without blur
    // The shown part of Frame as 8-bit pixels, and those pixels through the
    // DAC in Pixels: SDL's blitter does the colour lookup, so that presenting
    // costs little even in an unoptimised build.
    SDL_Surface* Indexed = nullptr;
    SDL_Surface* Coloured = nullptr;

    MachineState State;
    std::array<std::uint32_t, ScreenBytes> Pixels{};

    Clock::time_point Epoch{};
    Clock::time_point NextPresent{};
    bool LastReadInRetrace = true;

    bool QuitRequested = false;
};

WindowMachine Machine;

[[noreturn]] void FailToOpen() {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", program_invocation_short_name, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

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

void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            Machine.QuitRequested = true;
        } else if (event.type == SDL_KEYDOWN && !IsLoneModifier(event.key.keysym.scancode)) {
            QueueKey(Machine.State);
        }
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
    SDL_GetRendererOutputSize(Machine.Renderer, &width, &height);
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
    std::array<SDL_Color, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const DacColour c = ReadDac(Machine.State, static_cast<std::uint8_t>(i));
        colours[i] = SDL_Color{DacComponentTo8Bits(c.Red), DacComponentTo8Bits(c.Green), DacComponentTo8Bits(c.Blue), 255};
    }
    SDL_SetPaletteColors(Machine.Indexed->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    SDL_BlitSurface(Machine.Indexed, nullptr, Machine.Coloured, nullptr);
    SDL_UpdateTexture(Machine.Screen, nullptr, Machine.Pixels.data(), ScreenWidth * 4);

    // Only the bars are cleared, so that no pixel is written twice.
    const MonitorLayout layout = LayOutMonitor();
    SDL_SetRenderDrawColor(Machine.Renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(Machine.Renderer, layout.Bars.data(), static_cast<int>(layout.Bars.size()));
    SDL_RenderCopy(Machine.Renderer, Machine.Screen, nullptr, &layout.Picture);
    SDL_RenderPresent(Machine.Renderer);
}

Clock::time_point RetraceStartAtOrBefore(Clock::time_point now) {
    const auto frames = (now - Machine.Epoch) / FramePeriod;
    return Machine.Epoch + frames * FramePeriod;
}

// Presents and reads input once per emulated frame, whatever the program is
// doing: drawing (key checks) or cycling (retrace waits).
void ServiceWindow(Clock::time_point now) {
    if (Machine.Window == nullptr || now < Machine.NextPresent) return;
    PumpEvents();
    Present();
    Machine.NextPresent = RetraceStartAtOrBefore(now) + FramePeriod;
}

// True when the renderer draws through OpenGL on a software rasterizer, as
// under a virtual X server: such a GL costs far more processor time than
// SDL's own software scaling of a 320x200 picture.
bool RendersThroughSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    const auto* name = reinterpret_cast<const char*>(getString(GlRenderer));
    return name != nullptr && (SDL_strstr(name, "llvmpipe") != nullptr || SDL_strstr(name, "softpipe") != nullptr ||
                               SDL_strstr(name, "swrast") != nullptr);
}

void CreateWindowAndRenderer() {
    Machine.Window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, InitialWidth,
                                      InitialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Machine.Window == nullptr) FailToOpen();
    Machine.Renderer = SDL_CreateRenderer(Machine.Window, -1, 0);
    if (Machine.Renderer == nullptr) FailToOpen();
}

// A Wayland display is reached through XDG_RUNTIME_DIR unless WAYLAND_DISPLAY
// is a full path; without either, trying it only prints a complaint.
bool WaylandReachable() {
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    return SDL_getenv("XDG_RUNTIME_DIR") != nullptr || (display != nullptr && display[0] == '/');
}

// SDL falls back to drivers that draw nowhere when no display is reachable;
// unless the user asks for one of them, only real displays are tried.
void ChooseOnlyRealDisplays() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return;
    std::array<char, 256> drivers{};
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0 || SDL_strcmp(name, "evdev") == 0) continue;
        if (SDL_strcmp(name, "wayland") == 0 && !WaylandReachable()) continue;
        if (drivers[0] != '\0') SDL_strlcat(drivers.data(), ",", drivers.size());
        SDL_strlcat(drivers.data(), name, drivers.size());
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.data());
}

// The window's own pixel format where the renderer takes it, so that scaling
// into the window copies pixels without converting each one.
Uint32 ScreenFormat() {
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(Machine.Window);
    SDL_RendererInfo info{};
    if (SDL_BYTESPERPIXEL(windowFormat) == 4 && !SDL_ISPIXELFORMAT_INDEXED(windowFormat) &&
        SDL_GetRendererInfo(Machine.Renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == windowFormat) return windowFormat;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

void OpenWindow() {
    if (Machine.Window != nullptr) return;
    ChooseOnlyRealDisplays();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) FailToOpen();
    CreateWindowAndRenderer();
    if (SDL_getenv("SDL_RENDER_DRIVER") == nullptr && RendersThroughSoftwareGl(Machine.Renderer)) {
        SDL_DestroyRenderer(Machine.Renderer);
        SDL_DestroyWindow(Machine.Window);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        CreateWindowAndRenderer();
    }
    const Uint32 format = ScreenFormat();
    Machine.Screen = SDL_CreateTexture(Machine.Renderer, format, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (Machine.Screen == nullptr) FailToOpen();
    SDL_SetTextureScaleMode(Machine.Screen, SDL_ScaleModeNearest);
    Machine.Indexed = SDL_CreateRGBSurfaceWithFormatFrom(Machine.State.Frame.data(), ScreenWidth, ScreenHeight, 8, ScreenWidth,
                                                         SDL_PIXELFORMAT_INDEX8);
    Machine.Coloured =
        SDL_CreateRGBSurfaceWithFormatFrom(Machine.Pixels.data(), ScreenWidth, ScreenHeight, 32, ScreenWidth * 4, format);
    if (Machine.Indexed == nullptr || Machine.Coloured == nullptr) FailToOpen();
    Machine.Epoch = Clock::now();
    Machine.NextPresent = Machine.Epoch;
}

void CloseWindow() {
    if (Machine.Window == nullptr) return;
    SDL_FreeSurface(Machine.Indexed);
    SDL_FreeSurface(Machine.Coloured);
    SDL_DestroyTexture(Machine.Screen);
    SDL_DestroyRenderer(Machine.Renderer);
    SDL_DestroyWindow(Machine.Window);
    SDL_Quit();
    Machine.Window = nullptr;
    Machine.Renderer = nullptr;
    Machine.Screen = nullptr;
    Machine.Indexed = nullptr;
    Machine.Coloured = nullptr;
}

}  // namespace

void PlatformSetMode(std::uint8_t mode) {
    if (mode == GraphicsMode) {
        OpenWindow();
        ClearFrame(Machine.State);
    } else {
        CloseWindow();
    }
}

void PlatformWriteDac(std::uint8_t index, DacColour colour) {
    WriteDac(Machine.State, index, colour);
}

DacColour PlatformReadDac(std::uint8_t index) { return ReadDac(Machine.State, index); }

// A read that polls the display phase again sleeps until the next retrace
// starts, and one that polls the retrace again sleeps until it ends, so that
// waiting for the retrace leaves the processor idle.
bool PlatformRetraceActive() {
    auto now = Clock::now();
    const Clock::time_point start = RetraceStartAtOrBefore(now);
    const bool inRetrace = now < start + RetraceLength;
    bool active = inRetrace;
    if (inRetrace == Machine.LastReadInRetrace) {
        if (inRetrace) {
            std::this_thread::sleep_until(start + RetraceLength);
            active = false;
        } else {
            std::this_thread::sleep_until(start + FramePeriod);
            active = true;
        }
        now = Clock::now();
    }
    Machine.LastReadInRetrace = active;
    ServiceWindow(now);
    return active;
}

bool PlatformKeyWaiting() {
    ServiceWindow(Clock::now());
    return KeysWaiting(Machine.State) > 0 || Machine.QuitRequested;
}

// Closing the window, or SIGINT or SIGTERM (which SDL turns into a quit
// event), stays a waiting keystroke, so the program ends normally.
void PlatformReadKey() {
    TakeKey(Machine.State);
}

std::uint8_t PlatformReadFrame(std::uint16_t offset) { return ReadFrame(Machine.State, offset); }
void PlatformWriteFrame(std::uint16_t offset, std::uint8_t value) { WriteFrame(Machine.State, offset, value); }
