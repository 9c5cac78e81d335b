#include "viewer/WindowDrivers.h"

#include <SDL_syswm.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// A Wayland display is reached through XDG_RUNTIME_DIR unless WAYLAND_DISPLAY
// is a full path; without either, trying it only prints a complaint.
bool WaylandReachable() {
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    return SDL_getenv("XDG_RUNTIME_DIR") != nullptr || (display != nullptr && display[0] == '/');
}

bool IsSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// True when the renderer draws through OpenGL on a software rasterizer.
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

// Whether the machine has a graphics device that OpenGL could draw with:
// without one, its OpenGL can only be a software rasterizer, and is not even
// loaded.
bool HasGraphicsDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

// Whether the window's X server lets a client draw with the graphics device
// (DRI3 or DRI2, or NVIDIA's own GLX). A virtual X server does not: OpenGL
// there is a software rasterizer, which once loaded keeps its threads and
// memory until the program ends, so it is not even tried. Other
// displays (Wayland) are asked by trying.
bool XServerLacksDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0;
        int firstEvent = 0;
        int firstError = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &firstEvent, &firstError)) return false;
    }
    return true;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // Scaled into the window's own framebuffer, not one kept through OpenGL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

void ChooseDisplayDriver() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return;
    std::array<char, 64> drivers{};
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name != "x11" && !(name == "wayland" && WaylandReachable())) continue;
        if (drivers[0] != '\0') SDL_strlcat(drivers.data(), ",", drivers.size());
        SDL_strlcat(drivers.data(), name.data(), drivers.size());
    }
    // No such driver at all: none is tried, and SDL says so.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers[0] != '\0' ? drivers.data() : "none");
}

std::string NoDisplayReason() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return SDL_GetError();
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set; run it on a desktop)";
    }
    std::string reason = "no display could be reached (";
    if (IsSet("DISPLAY")) reason += std::string("DISPLAY=") + SDL_getenv("DISPLAY");
    if (IsSet("DISPLAY") && IsSet("WAYLAND_DISPLAY")) reason += ", ";
    if (IsSet("WAYLAND_DISPLAY")) reason += std::string("WAYLAND_DISPLAY=") + SDL_getenv("WAYLAND_DISPLAY");
    return reason + "): " + SDL_GetError();
}

SDL_Renderer* CreateSettledRenderer(SDL_Window* window) {
    const char* chosen = SDL_getenv("SDL_RENDER_DRIVER");
    if (chosen != nullptr && SDL_strcmp(chosen, "software") == 0) return CreateSoftwareRenderer(window);
    if (chosen == nullptr && (!HasGraphicsDevice() || XServerLacksDirectRendering(window))) return CreateSoftwareRenderer(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (chosen != nullptr || renderer == nullptr || !RendersThroughSoftwareGl(renderer)) return renderer;
    // A device, but a software OpenGL all the same.
    SDL_DestroyRenderer(renderer);
    return CreateSoftwareRenderer(window);
}
