#pragma once
// The window that shows the 320x200 screen, for the programs and for
// explore (which may show a picture of the window's own size in its place):
// the palette indices through a DAC, at the 4:3 shape of a VGA
// monitor, scaled without blur into the largest centred 4:3 rectangle with
// black bars around it; resizable, and F11 or Alt+Enter toggle desktop
// fullscreen.
//
// Its events are polled, never waited for: SDL's waiting wakes itself with
// a message to the window sent over a second connection to the X server,
// which the server may handle after the window is gone, and Xlib then ends
// the program on an X error.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "machine/Platform.h"

struct ScreenPresenter {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    bool Vsync = false;  // presenting waits for the display's refresh
    // What the next present shows, one palette index per pixel, row-major.
    std::array<std::uint8_t, ScreenBytes> Frame{};

    // The texture's pixels; SDL's blitter looks Frame up through the DAC.
    SDL_Texture* Screen = nullptr;
    std::array<std::uint32_t, ScreenBytes> Pixels{};
    SDL_Surface* Indexed = nullptr;   // over Frame
    SDL_Surface* Coloured = nullptr;  // over Pixels

    // A picture of another size, made again when the size changes.
    SDL_Texture* Sized = nullptr;
    int SizedWidth = 0;
    int SizedHeight = 0;
};

// Starts SDL's video and opens the window, hidden until SDL_ShowWindow, so
// that it is never replaced while someone may be typing into it: settling
// the renderer may recreate it. Gives an empty string, or why it failed
// (having closed what it opened).
std::string OpenPresenter(ScreenPresenter& presenter, const char* title);
// Closes the window and SDL; harmless when nothing is open.
void ClosePresenter(ScreenPresenter& presenter);

void Present(ScreenPresenter& presenter, const std::array<DacColour, 256>& dac);
// Present but for the presenting itself, for a caller that draws over the
// picture before SDL_RenderPresent.
void DrawScreen(ScreenPresenter& presenter, const std::array<DacColour, 256>& dac);
// DrawScreen for a picture of any size, its pixels 0xAARRGGBB, row-major.
void DrawSized(ScreenPresenter& presenter, const std::uint32_t* pixels, int width, int height);
// Where the picture lies in the renderer's output, in its pixels.
SDL_Rect PictureRect(const ScreenPresenter& presenter);

// F11 and Alt+Enter, which belong to the window rather than to what it shows.
bool TogglesFullscreen(const SDL_KeyboardEvent& key);
void ToggleFullscreen(const ScreenPresenter& presenter);

// A place on the picture in pixels, fractional; outside the picture the
// numbers run past 0..320 and 0..200.
struct PicturePlace {
    double Col = 0;
    double Row = 0;
};

// Where the middle of the window point (x, y), as mouse events give it,
// falls on the picture.
PicturePlace PlaceAt(const ScreenPresenter& presenter, int x, int y);

// The pixel nearest the place, on the picture.
int ColumnOf(const PicturePlace& place);
int RowOf(const PicturePlace& place);
