/*
 * Shows the 320x200 picture in a resizable window, scaled to a 4:3 rectangle with black bars
 * around it. DrawScreen turns the palette indices in Frame into colours in Pixels, uploads them to
 * the Screen texture and copies that into the renderer's output; DrawSized does the same for
 * ready-made pixels of another size. Neither presents the result. Drawing and mouse positions both
 * take the rectangle from LayOutMonitor, so they agree at every window size. OpenPresenter must
 * succeed before the rest is used, and ClosePresenter releases what it made.
 */
#include "viewer/ScreenPresenter.h"

#include <algorithm>
#include <cmath>

#include "machine/DacTo8Bits.h"
#include "viewer/WindowDrivers.h"

namespace {

// A 4:3 size, so a window opened at it has no bars.
constexpr int InitialWidth = 960;
constexpr int InitialHeight = 720;

// The window's own pixel format where the renderer takes it, so that scaling
// into the window copies pixels without converting each one.
Uint32 ScreenFormat(const ScreenPresenter& presenter) {
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(presenter.Window);
    SDL_RendererInfo info{};
    // Only four-byte formats will do, because Pixels holds 32 bits a pixel and is uploaded with a
    // pitch of ScreenWidth * 4.
    if (SDL_BYTESPERPIXEL(windowFormat) == 4 && !SDL_ISPIXELFORMAT_INDEXED(windowFormat) &&
        SDL_GetRendererInfo(presenter.Renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] == windowFormat) return windowFormat;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// The picture's rectangle in the renderer's output, and the black bars on
// either side of it (empty when the output has the picture's shape).
struct MonitorLayout {
    SDL_Rect Picture;
    std::array<SDL_Rect, 2> Bars;
};

MonitorLayout LayOutMonitor(const ScreenPresenter& presenter) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(presenter.Renderer, &width, &height);
    MonitorLayout layout{{0, 0, width, height}, {}};
    SDL_Rect& picture = layout.Picture;
    // Compares width/height with 4/3 without dividing. An output of 1920x1080 gives 5760 > 4320:
    // the picture is 1440 wide and starts at 240, with a bar of 240 on each side.
    if (width * 3 > height * 4) {
        picture.w = height * 4 / 3;
        picture.x = (width - picture.w) / 2;
        // The second bar takes whatever is left, so rounding leaves no gap: at 1400x1000 the
        // picture is 1333 wide and the bars are 33 and 34.
        layout.Bars = {SDL_Rect{0, 0, picture.x, height}, SDL_Rect{picture.x + picture.w, 0, width - picture.x - picture.w, height}};
    } else {
        // Too tall, or exactly 4:3. 1080x1920 gives a picture 810 high starting at 555; at 960x720
        // both bars have height 0.
        picture.h = width * 3 / 4;
        picture.y = (height - picture.h) / 2;
        layout.Bars = {SDL_Rect{0, 0, width, picture.y}, SDL_Rect{0, picture.y + picture.h, width, height - picture.y - picture.h}};
    }
    return layout;
}

// Only the bars are cleared, so that no pixel is written twice.
void CopyIntoMonitor(ScreenPresenter& presenter, SDL_Texture* picture) {
    const MonitorLayout layout = LayOutMonitor(presenter);
    SDL_SetRenderDrawColor(presenter.Renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(presenter.Renderer, layout.Bars.data(), static_cast<int>(layout.Bars.size()));
    SDL_RenderCopy(presenter.Renderer, picture, nullptr, &layout.Picture);
}

}  // namespace

// Returns an empty string on success, otherwise the reason. The presenter's pointers must be null
// on entry: a step that fails leaves the later ones untouched, and the check at the end looks for
// nulls.
std::string OpenPresenter(ScreenPresenter& presenter, const char* title) {
    // Comes before SDL_Init, which is where SDL settles on its video driver.
    ChooseDisplayDriver();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return NoDisplayReason();
    presenter.Window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, InitialWidth, InitialHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (presenter.Window != nullptr) presenter.Renderer = CreateSettledRenderer(presenter.Window);
    if (presenter.Renderer != nullptr) {
        SDL_RendererInfo info{};
        presenter.Vsync = SDL_GetRendererInfo(presenter.Renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // The texture and the Coloured surface share this format, so the blitted bytes can be
        // uploaded unchanged.
        const Uint32 format = ScreenFormat(presenter);
        presenter.Screen = SDL_CreateTexture(presenter.Renderer, format, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
        if (presenter.Screen != nullptr) SDL_SetTextureScaleMode(presenter.Screen, SDL_ScaleModeNearest);
        // Both surfaces use the presenter's own arrays without copying them, so the presenter must
        // stay in place while they exist. Freeing a surface does not free its array.
        presenter.Indexed = SDL_CreateRGBSurfaceWithFormatFrom(presenter.Frame.data(), ScreenWidth, ScreenHeight, 8, ScreenWidth,
                                                               SDL_PIXELFORMAT_INDEX8);
        presenter.Coloured =
            SDL_CreateRGBSurfaceWithFormatFrom(presenter.Pixels.data(), ScreenWidth, ScreenHeight, 32, ScreenWidth * 4, format);
    }
    if (presenter.Screen == nullptr || presenter.Indexed == nullptr || presenter.Coloured == nullptr) {
        // Copied before closing, since the SDL calls made there may replace the message.
        std::string problem = SDL_GetError();
        ClosePresenter(presenter);
        return problem;
    }
    return {};
}

// Textures go before their renderer, the renderer before its window, and SDL itself last. The
// pointers are then cleared, so that none is left dangling and the presenter can be opened again.
void ClosePresenter(ScreenPresenter& presenter) {
    SDL_FreeSurface(presenter.Indexed);
    SDL_FreeSurface(presenter.Coloured);
    if (presenter.Sized != nullptr) SDL_DestroyTexture(presenter.Sized);
    if (presenter.Screen != nullptr) SDL_DestroyTexture(presenter.Screen);
    if (presenter.Renderer != nullptr) SDL_DestroyRenderer(presenter.Renderer);
    if (presenter.Window != nullptr) SDL_DestroyWindow(presenter.Window);
    SDL_Quit();
    presenter.Window = nullptr;
    presenter.Renderer = nullptr;
    presenter.Screen = nullptr;
    presenter.Indexed = nullptr;
    presenter.Coloured = nullptr;
    presenter.Sized = nullptr;
    presenter.SizedWidth = 0;
    presenter.SizedHeight = 0;
}

// Takes width * height pixels in ARGB8888 with no padding between rows. The texture is kept from
// call to call and made anew only when the size changes.
void DrawSized(ScreenPresenter& presenter, const std::uint32_t* pixels, int width, int height) {
    if (presenter.Sized == nullptr || presenter.SizedWidth != width || presenter.SizedHeight != height) {
        if (presenter.Sized != nullptr) SDL_DestroyTexture(presenter.Sized);
        presenter.Sized = SDL_CreateTexture(presenter.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        presenter.SizedWidth = presenter.Sized != nullptr ? width : 0;
        presenter.SizedHeight = presenter.Sized != nullptr ? height : 0;
        // Nothing is drawn this time; with Sized null, the next call tries again.
        if (presenter.Sized == nullptr) return;
        SDL_SetTextureScaleMode(presenter.Sized, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(presenter.Sized, nullptr, pixels, width * 4);
    CopyIntoMonitor(presenter, presenter.Sized);
}

void DrawScreen(ScreenPresenter& presenter, const std::array<DacColour, 256>& dac) {
    std::array<SDL_Color, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = SDL_Color{DacComponentTo8Bits(dac[i].Red), DacComponentTo8Bits(dac[i].Green), DacComponentTo8Bits(dac[i].Blue), 255};
    }
    // Must precede the blit, which looks up each index of Frame in this palette.
    SDL_SetPaletteColors(presenter.Indexed->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    SDL_BlitSurface(presenter.Indexed, nullptr, presenter.Coloured, nullptr);
    SDL_UpdateTexture(presenter.Screen, nullptr, presenter.Pixels.data(), ScreenWidth * 4);
    CopyIntoMonitor(presenter, presenter.Screen);
}

// Draws and shows in one step; a caller that wants to draw over the picture first uses DrawScreen
// and presents afterwards.
void Present(ScreenPresenter& presenter, const std::array<DacColour, 256>& dac) {
    DrawScreen(presenter, dac);
    SDL_RenderPresent(presenter.Renderer);
}

// In the renderer's pixels, not in window points.
SDL_Rect PictureRect(const ScreenPresenter& presenter) { return LayOutMonitor(presenter).Picture; }

bool TogglesFullscreen(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    // Either Alt key will do; Enter without Alt is left as an ordinary key.
    return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

void ToggleFullscreen(const ScreenPresenter& presenter) {
    // The flag has more than one bit, so this is also true for a window in exclusive fullscreen.
    const bool fullscreen = (SDL_GetWindowFlags(presenter.Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(presenter.Window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Mouse events count in window points, which a high-density display makes
// fewer than the renderer's pixels.
PicturePlace PlaceAt(const ScreenPresenter& presenter, int x, int y) {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(presenter.Window, &pointsWide, &pointsHigh);
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetRendererOutputSize(presenter.Renderer, &pixelsWide, &pixelsHigh);
    const SDL_Rect rect = LayOutMonitor(presenter).Picture;
    // The half aims at the middle of the point. With 960 points over 1920 pixels, x = 0 gives
    // output 1.0, which is column 0.17 of a picture filling the width.
    const double outputX = pointsWide > 0 ? (x + 0.5) * pixelsWide / pointsWide : 0;
    const double outputY = pointsHigh > 0 ? (y + 0.5) * pixelsHigh / pointsHigh : 0;
    // Not limited to the picture: over a bar the place is negative or past the last column or row.
    // The max avoids dividing by zero when the picture has no size.
    return {(outputX - rect.x) * ScreenWidth / std::max(rect.w, 1), (outputY - rect.y) * ScreenHeight / std::max(rect.h, 1)};
}

// A place over a bar goes to the nearest edge: -12.3 gives column 0 and 340 gives 319.
int ColumnOf(const PicturePlace& place) { return std::clamp(static_cast<int>(std::floor(place.Col)), 0, ScreenWidth - 1); }
int RowOf(const PicturePlace& place) { return std::clamp(static_cast<int>(std::floor(place.Row)), 0, ScreenHeight - 1); }
