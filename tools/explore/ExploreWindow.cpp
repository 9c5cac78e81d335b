/*
 * Holds SDL's window, renderer, texture and surfaces, and turns a frame of palette indices into
 * the picture on screen. A window comes from Open, since the methods use the handles without
 * checking them. Show copies the indices into Frame, converts them through the palette into
 * Pixels, uploads those to the texture and draws it in the rectangle from PictureRect. PlaceAt
 * uses the same rectangle to lead a pointer position back to picture pixels.
 */
#include "tools/explore/ExploreWindow.h"

#include <algorithm>
#include <cmath>

#include "viewer/DacTo8Bits.h"
#include "viewer/WindowDrivers.h"

namespace {

constexpr int InitialWidth = 960;
constexpr int InitialHeight = 720;

}  // namespace

std::unique_ptr<ExploreWindow> ExploreWindow::Open(const std::string& title, std::string& problem) {
    // SDL settles on its video driver inside SDL_Init, so the choice has to be made before it.
    ChooseDisplayDriver();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        problem = NoDisplayReason();
        return nullptr;
    }
    auto owned = std::make_unique<ExploreWindow>();
    ExploreWindow& window = *owned;
    window.Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, InitialWidth, InitialHeight,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window.Window != nullptr) window.Renderer = CreateSettledRenderer(window.Window);
    if (window.Renderer == nullptr) {
        // The message is copied before the return destroys the half-made window, whose SDL calls
        // could change it.
        problem = SDL_GetError();
        return nullptr;
    }
    constexpr Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    window.Screen = SDL_CreateTexture(window.Renderer, format, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (window.Screen != nullptr) SDL_SetTextureScaleMode(window.Screen, SDL_ScaleModeNearest);
    // Both surfaces borrow the object's own arrays instead of holding pixels, so the object must
    // stay where it is for as long as they live. A row is ScreenWidth bytes here and four times
    // that in Coloured.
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
    // What depends on something goes before it: the texture before its renderer, the renderer
    // before its window. Freeing the surfaces leaves Frame and Pixels alone.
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
    // Cross-multiplying compares the shape with 4:3 in whole numbers. An output of 1920x1080 is
    // wider (5760 > 4320), so the picture is 1440 wide with 240 at each side; 960x720 is exactly
    // 4:3 and fills the output.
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
    // Indexed reads straight from Frame, so this copy is all it takes to give the blit below the
    // new picture.
    Frame = picture;
    SDL_SetPaletteColors(Indexed->format->palette, shown.data(), 0, static_cast<int>(shown.size()));
    SDL_BlitSurface(Indexed, nullptr, Coloured, nullptr);
    SDL_UpdateTexture(Screen, nullptr, Pixels.data(), ScreenWidth * 4);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    // Clearing the whole output paints the bars, which the copy into the rectangle never touches.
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
    // The pointer comes in window points, which on a high-DPI display are fewer than the
    // renderer's pixels. The half aims at the middle of the point: with 960 points and 960 pixels
    // across, x = 479 gives 479.5, which is column 159.83. A window of no size gives 0 instead of
    // dividing by zero.
    const double outputX = pointsWide > 0 ? (x + 0.5) * pixelsWide / pointsWide : 0;
    const double outputY = pointsHigh > 0 ? (y + 0.5) * pixelsHigh / pointsHigh : 0;
    return {(outputX - rect.x) * ScreenWidth / std::max(rect.w, 1), (outputY - rect.y) * ScreenHeight / std::max(rect.h, 1)};
}

// Places on the bars go to the nearest edge: a Col of -3.2 gives 0 and 320.5 gives 319.
int ColumnOf(const PicturePlace& place) { return std::clamp(static_cast<int>(std::floor(place.Col)), 0, ScreenWidth - 1); }
int RowOf(const PicturePlace& place) { return std::clamp(static_cast<int>(std::floor(place.Row)), 0, ScreenHeight - 1); }
