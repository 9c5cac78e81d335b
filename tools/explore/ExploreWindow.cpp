#include "tools/explore/ExploreWindow.h"

#include <algorithm>
#include <cmath>

#include "viewer/DacTo8Bits.h"

namespace {

constexpr int InitialWidth = 960;
constexpr int InitialHeight = 720;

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

// OpenGL on a software rasterizer, as under a virtual X server, costs far
// more processor time than SDL's own scaling of a 320x200 picture.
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

}  // namespace

std::unique_ptr<ExploreWindow> ExploreWindow::Open(const std::string& title, std::string& problem) {
    ChooseOnlyRealDisplays();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    auto owned = std::make_unique<ExploreWindow>();
    ExploreWindow& window = *owned;
    const auto create = [&] {
        window.Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, InitialWidth, InitialHeight,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window.Window != nullptr) window.Renderer = SDL_CreateRenderer(window.Window, -1, 0);
        return window.Renderer != nullptr;
    };
    if (!create()) {
        problem = SDL_GetError();
        return nullptr;
    }
    if (SDL_getenv("SDL_RENDER_DRIVER") == nullptr && RendersThroughSoftwareGl(window.Renderer)) {
        SDL_DestroyRenderer(window.Renderer);
        SDL_DestroyWindow(window.Window);
        window.Renderer = nullptr;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!create()) {
            problem = SDL_GetError();
            return nullptr;
        }
    }
    constexpr Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    window.Screen = SDL_CreateTexture(window.Renderer, format, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (window.Screen != nullptr) SDL_SetTextureScaleMode(window.Screen, SDL_ScaleModeNearest);
    window.Indexed =
        SDL_CreateRGBSurfaceWithFormatFrom(window.Frame.data(), ScreenWidth, ScreenHeight, 8, ScreenWidth, SDL_PIXELFORMAT_INDEX8);
    window.Coloured = SDL_CreateRGBSurfaceWithFormatFrom(window.Pixels.data(), ScreenWidth, ScreenHeight, 32, ScreenWidth * 4, format);
    if (window.Screen == nullptr || window.Indexed == nullptr || window.Coloured == nullptr) {
        problem = SDL_GetError();
        return nullptr;
    }
    return owned;
}

ExploreWindow::~ExploreWindow() {
    if (Indexed != nullptr) SDL_FreeSurface(Indexed);
    if (Coloured != nullptr) SDL_FreeSurface(Coloured);
    if (Screen != nullptr) SDL_DestroyTexture(Screen);
    if (Renderer != nullptr) SDL_DestroyRenderer(Renderer);
    if (Window != nullptr) {
        SDL_DestroyWindow(Window);
        SDL_Quit();
    }
}

SDL_Rect ExploreWindow::PictureRect() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(Renderer, &width, &height);
    SDL_Rect picture{0, 0, width, height};
    if (width * 3 > height * 4) {
        picture.w = height * 4 / 3;
        picture.x = (width - picture.w) / 2;
    } else {
        picture.h = width * 3 / 4;
        picture.y = (height - picture.h) / 2;
    }
    return picture;
}

void ExploreWindow::Show(const CanvasPicture& picture, const DacTable& colours) {
    std::array<SDL_Color, 256> shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const DacColour c = colours[i];
        shown[i] = SDL_Color{DacComponentTo8Bits(c.Red), DacComponentTo8Bits(c.Green), DacComponentTo8Bits(c.Blue), 255};
    }
    Frame = picture;
    SDL_SetPaletteColors(Indexed->format->palette, shown.data(), 0, static_cast<int>(shown.size()));
    SDL_BlitSurface(Indexed, nullptr, Coloured, nullptr);
    SDL_UpdateTexture(Screen, nullptr, Pixels.data(), ScreenWidth * 4);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    const SDL_Rect rect = PictureRect();
    SDL_RenderCopy(Renderer, Screen, nullptr, &rect);
    SDL_RenderPresent(Renderer);
}

void ExploreWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(Window, title.c_str()); }

void ExploreWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

PicturePlace ExploreWindow::PlaceAt(int x, int y) const {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(Window, &pointsWide, &pointsHigh);
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetRendererOutputSize(Renderer, &pixelsWide, &pixelsHigh);
    const SDL_Rect rect = PictureRect();
    const double outputX = pointsWide > 0 ? (x + 0.5) * pixelsWide / pointsWide : 0;
    const double outputY = pointsHigh > 0 ? (y + 0.5) * pixelsHigh / pointsHigh : 0;
    return {(outputX - rect.x) * ScreenWidth / std::max(rect.w, 1), (outputY - rect.y) * ScreenHeight / std::max(rect.h, 1)};
}

int ColumnOf(const PicturePlace& place) { return std::clamp(static_cast<int>(std::floor(place.Col)), 0, ScreenWidth - 1); }
int RowOf(const PicturePlace& place) { return std::clamp(static_cast<int>(std::floor(place.Row)), 0, ScreenHeight - 1); }
