#pragma once
// explore's window: the 320x200 picture shown through a palette at the 4:3
// shape of a VGA monitor, scaled without blur into the largest centred 4:3
// rectangle, black bars around it; resizable and able to go fullscreen.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/snapshot/ScreenImage.h"
#include "tools/view/Canvas.h"

// A place on the picture in pixels, fractional, as the pointer sees it.
struct PicturePlace {
    double Col = 0;
    double Row = 0;
};

class ExploreWindow {
public:
    // Opens the window, or gives nothing and the reason.
    static std::unique_ptr<ExploreWindow> Open(const std::string& title, std::string& problem);
    ExploreWindow() = default;
    ExploreWindow(const ExploreWindow&) = delete;
    ExploreWindow& operator=(const ExploreWindow&) = delete;
    ~ExploreWindow();

    void Show(const CanvasPicture& picture, const DacTable& colours);
    void SetTitle(const std::string& title);
    void ToggleFullscreen();

    // Where the window point (x, y) falls on the picture; outside it the
    // numbers run past 0..320 and 0..200.
    PicturePlace PlaceAt(int x, int y) const;

private:
    SDL_Rect PictureRect() const;

    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Screen = nullptr;
    SDL_Surface* Indexed = nullptr;   // over Frame
    SDL_Surface* Coloured = nullptr;  // over Pixels
    std::array<std::uint8_t, ScreenBytes> Frame{};
    std::array<std::uint32_t, ScreenBytes> Pixels{};
};

// The pixel nearest the place, on the picture.
int ColumnOf(const PicturePlace& place);
int RowOf(const PicturePlace& place);
