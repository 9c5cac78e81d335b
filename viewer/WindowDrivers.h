#pragma once
// Which of SDL's drivers the window uses: the display driver, chosen before
// SDL starts, and the renderer, settled before the window is shown.

#include <SDL.h>

#include <string>

// Only drivers that both show a window and read the keyboard (X11, and
// Wayland when its socket can be found) are tried, unless SDL_VIDEODRIVER
// names others.
void ChooseDisplayDriver();

// Why SDL could not start: with no display reachable, what to set.
std::string NoDisplayReason();

// SDL's first renderer for the window, with vsync, unless it would draw
// through a software OpenGL, which costs far more than SDL's own software
// scaling of a 320x200 picture: then SDL's software renderer, with OpenGL not
// even loaded where that is known beforehand. SDL_RENDER_DRIVER and
// SDL_RENDER_VSYNC still choose.
SDL_Renderer* CreateSettledRenderer(SDL_Window* window);
