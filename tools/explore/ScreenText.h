#pragma once
// Text drawn over the picture at the window's own resolution, crisp at any
// size: the help, the status line and brief messages, each on a translucent
// dark panel, in a TrueType font found among the usual places of Debian's
// font packages. Without a font explore still runs, its text unavailable.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>

struct TextTexture {
    std::string Text;
    int Size = 0;
    SDL_Texture* Texture = nullptr;
    int Width = 0;
    int Height = 0;
};

struct ScreenText {
    TTF_Font* Font = nullptr;
    int FontSize = 0;
    // The help's size, measured again only when the picture's size changes.
    int HelpSize = 0;
    int HelpSizedForWidth = 0;
    int HelpSizedForHeight = 0;
    TextTexture Help;
    TextTexture HelpActions;
    TextTexture Status;
    TextTexture Message;
};

// Opens the font the environment variable EXPLORE_FONT names, or else the
// first found; or says once on standard error that text is unavailable.
void OpenScreenText(ScreenText& text);
void CloseScreenText(ScreenText& text);

// The table of mouse and keys in the middle of the picture, as large as fits.
void DrawHelp(ScreenText& text, SDL_Renderer* renderer, const SDL_Rect& picture);
// One line along the bottom of the picture, or near its top.
void DrawStatus(ScreenText& text, SDL_Renderer* renderer, const SDL_Rect& picture, const std::string& line);
void DrawMessage(ScreenText& text, SDL_Renderer* renderer, const SDL_Rect& picture, const std::string& line);
// The outline of a box being drawn, in the renderer's pixels.
void DrawBox(SDL_Renderer* renderer, const SDL_Rect& box);
