/*
 * Opens a TrueType font and draws text panels and box outlines over the picture with SDL's
 * renderer. The text shares one font whose size is changed in place, so measuring and rendering go
 * through SetSize first. Rendered textures stay in ScreenText between frames and are made again
 * when their words or size change. While Font is null the text functions draw nothing, so callers
 * need no check of their own; DrawBox needs no font. CloseScreenText has to run while the renderer
 * still exists, since destroying a renderer frees its textures too.
 */
#include "tools/explore/ScreenText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/view/ExploreKeys.h"
#include "viewer/PrintableText.h"

namespace {

// Where Debian's fonts-dejavu-core and other distributions put the font.
constexpr std::array<const char*, 4> FontPaths{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
};

constexpr SDL_Color TextColour{255, 255, 255, 255};
// Out of 255: the panel covers about 69% of the picture's colour with black and lets the rest
// through.
constexpr Uint8 PanelAlpha = 176;

// FontSize has to match the size the font really has, or a needed change would be skipped here;
// change the size only through this function.
void SetSize(ScreenText& text, int size) {
    if (text.FontSize == size) return;
    TTF_SetFontSize(text.Font, size);
    text.FontSize = size;
}

// The texture of the text at that size, made again only when either changes;
// lines break at newlines.
const TextTexture& Rendered(ScreenText& text, TextTexture& cached, SDL_Renderer* renderer, const std::string& words, int size) {
    if (cached.Texture != nullptr && cached.Text == words && cached.Size == size) return cached;
    if (cached.Texture != nullptr) SDL_DestroyTexture(cached.Texture);
    // Resets Texture to null and both measures to 0, so a failed rendering leaves no pointer to
    // the destroyed texture, and the next call tries again.
    cached = TextTexture{words, size};
    SetSize(text, size);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(text.Font, words.c_str(), TextColour, 0);
    if (surface == nullptr) return cached;
    cached.Texture = SDL_CreateTextureFromSurface(renderer, surface);
    cached.Width = surface->w;
    cached.Height = surface->h;
    SDL_FreeSurface(surface);
    return cached;
}

void FillPanel(SDL_Renderer* renderer, const SDL_Rect& panel) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, PanelAlpha);
    SDL_RenderFillRect(renderer, &panel);
}

// A texture that could not be made is skipped, leaving its panel without words.
void Copy(SDL_Renderer* renderer, const TextTexture& texture, int x, int y) {
    if (texture.Texture == nullptr) return;
    const SDL_Rect to{x, y, texture.Width, texture.Height};
    SDL_RenderCopy(renderer, texture.Texture, nullptr, &to);
}

// Both columns walk ExploreKeys in the same order, one line an entry, so a key and its action
// stand on the same row.
std::string Column(bool keys) {
    std::string column;
    for (const KeyAction& key : ExploreKeys) {
        column += keys ? key.Keys : key.Action;
        column += '\n';
    }
    // Drops the newline after the last entry; ExploreKeys must not be empty, as pop_back on an
    // empty string is undefined.
    column.pop_back();
    return column;
}

// One line on a panel a margin wider, centred across the picture along its
// bottom or an eighth down from its top.
void DrawLine(ScreenText& text, TextTexture& cached, SDL_Renderer* renderer, const SDL_Rect& picture, const std::string& line, bool atBottom) {
    if (text.Font == nullptr || line.empty()) return;
    // A picture 960 high gives size 30.
    int size = std::max(picture.h / 32, 8);
    SetSize(text, size);
    int width = 0;
    int height = 0;
    // Long lines shrink to fit the picture's width.
    if (TTF_SizeUTF8(text.Font, line.c_str(), &width, &height) == 0 && width > picture.w * 15 / 16) {
        size = std::max(size * picture.w * 15 / 16 / width, 6);
    }
    const TextTexture& rendered = Rendered(text, cached, renderer, line, size);
    const int margin = std::max(rendered.Height / 4, 2);
    const int x = picture.x + (picture.w - rendered.Width) / 2;
    // At the bottom two margins are left under the text, one inside the panel and one below it:
    // with height 28 and margin 7 in a picture 960 high, the text starts at 918 and the panel ends
    // at 953.
    const int y = atBottom ? picture.y + picture.h - rendered.Height - 2 * margin : picture.y + picture.h / 8;
    FillPanel(renderer, {x - 2 * margin, y - margin, rendered.Width + 4 * margin, rendered.Height + 2 * margin});
    Copy(renderer, rendered, x, y);
}

// Between the table's columns, and around it.
int ColumnGap(int size) { return size * 3 / 2; }

// The size at which the table of keys, with its gaps, fills most of the
// picture: measured at one size and scaled.
int HelpSizeFor(ScreenText& text, const SDL_Rect& picture) {
    constexpr int measuredAt = 32;
    SetSize(text, measuredAt);
    int keysWidth = 0;
    int actionsWidth = 0;
    for (const KeyAction& key : ExploreKeys) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(text.Font, std::string(key.Keys).c_str(), &w, &h);
        keysWidth = std::max(keysWidth, w);
        TTF_SizeUTF8(text.Font, std::string(key.Action).c_str(), &w, &h);
        actionsWidth = std::max(actionsWidth, w);
    }
    const int gap = ColumnGap(measuredAt);
    // One gap between the columns and one at either side, as DrawHelp lays out its panel.
    const int tableWidth = keysWidth + gap + actionsWidth + 2 * gap;
    // The extra row goes towards the panel's margins above and below.
    const int tableHeight = TTF_FontLineSkip(text.Font) * static_cast<int>(ExploreKeys.size() + 1);
    // The tighter direction decides: a table measuring 1600x800 at size 32, in a picture of
    // 1280x960, could have size 24 by width and 36 by height, and gets 24.
    return std::max(std::min(measuredAt * picture.w * 15 / 16 / tableWidth, measuredAt * picture.h * 15 / 16 / tableHeight), 6);
}

// The font in a regular file, opened without waiting: a FIFO or a device
// named by EXPLORE_FONT could block the open or the reads for ever. Null, and
// the reason in why, when it cannot be had.
TTF_Font* OpenFontFile(const char* path, int size, std::string& why) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    // Checks the descriptor already open rather than the path, so the file examined is the one
    // read.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = "it is not a regular file";
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        // Copied before close, which may change errno.
        why = std::strerror(errno);
        close(fd);
        return nullptr;
    }
    // SDL_TRUE hands the FILE to the source, and the FILE already owns the descriptor; so each
    // failure closes just the outermost owner made so far.
    SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
    if (source == nullptr) {
        why = SDL_GetError();
        std::fclose(file);
        return nullptr;
    }
    // Closes the source whether or not the font is opened.
    TTF_Font* font = TTF_OpenFontRW(source, 1, size);
    if (font == nullptr) why = TTF_GetError();
    return font;
}

}  // namespace

void OpenScreenText(ScreenText& text) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "explore: help and status text are unavailable: %s\n", TTF_GetError());
        return;
    }
    text.FontSize = 16;
    const char* chosen = std::getenv("EXPLORE_FONT");
    // An empty EXPLORE_FONT counts as unset.
    if (chosen != nullptr && *chosen != '\0') {
        std::string why;
        text.Font = OpenFontFile(chosen, text.FontSize, why);
        if (text.Font == nullptr) {
            std::fprintf(stderr, "explore: help and status text are unavailable: cannot open the font EXPLORE_FONT names: %s\n",
                         PrintableText(why).c_str());
        }
        // Returns on failure too: a font named but not opened is not replaced by one from
        // FontPaths.
        return;
    }
    for (const char* path : FontPaths) {
        std::string why;
        // The reason for a single path is dropped; one message follows when none of them opens.
        text.Font = OpenFontFile(path, text.FontSize, why);
        if (text.Font != nullptr) return;
    }
    std::fprintf(stderr, "explore: help and status text are unavailable: no font found (Debian's fonts-dejavu-core has one)\n");
}

// Textures go first, then the font, and TTF_Quit last, since a font must be closed before the
// library shuts down. The TTF_WasInit test covers a TTF_Init that failed.
void CloseScreenText(ScreenText& text) {
    for (TextTexture* cached : {&text.Help, &text.HelpActions, &text.Status, &text.Message}) {
        if (cached->Texture != nullptr) SDL_DestroyTexture(cached->Texture);
        *cached = {};
    }
    if (text.Font != nullptr) TTF_CloseFont(text.Font);
    text.Font = nullptr;
    if (TTF_WasInit() != 0) TTF_Quit();
}

void DrawHelp(ScreenText& text, SDL_Renderer* renderer, const SDL_Rect& picture) {
    if (text.Font == nullptr) return;
    static const std::string keys = Column(true);
    static const std::string actions = Column(false);
    // HelpSizeFor measures every row and leaves the font at its measuring size; Rendered sets the
    // size again before it renders.
    if (text.HelpSizedForWidth != picture.w || text.HelpSizedForHeight != picture.h) {
        text.HelpSize = HelpSizeFor(text, picture);
        text.HelpSizedForWidth = picture.w;
        text.HelpSizedForHeight = picture.h;
    }
    const int size = text.HelpSize;
    const TextTexture& left = Rendered(text, text.Help, renderer, keys, size);
    const TextTexture& right = Rendered(text, text.HelpActions, renderer, actions, size);
    const int columnGap = ColumnGap(size);
    const int width = left.Width + columnGap + right.Width;
    const int height = std::max(left.Height, right.Height);
    const int x = picture.x + (picture.w - width) / 2;
    const int y = picture.y + (picture.h - height) / 2;
    // The panel reaches one column gap past the table at the sides and half a gap above and below.
    FillPanel(renderer, {x - columnGap, y - columnGap / 2, width + 2 * columnGap, height + columnGap});
    Copy(renderer, left, x, y);
    Copy(renderer, right, x + left.Width + columnGap, y);
}

// Status and message keep separate textures, so showing both in one frame makes neither render
// again.
void DrawStatus(ScreenText& text, SDL_Renderer* renderer, const SDL_Rect& picture, const std::string& line) {
    DrawLine(text, text.Status, renderer, picture, line, true);
}

void DrawMessage(ScreenText& text, SDL_Renderer* renderer, const SDL_Rect& picture, const std::string& line) {
    DrawLine(text, text.Message, renderer, picture, line, false);
}

// A white outline with a black one just inside it shows against both dark and light colours.
void DrawBox(SDL_Renderer* renderer, const SDL_Rect& box) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderDrawRect(renderer, &box);
    const SDL_Rect inner{box.x + 1, box.y + 1, box.w - 2, box.h - 2};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // A box two pixels or less wide or high has no room for the inner outline and stays white
    // only.
    if (inner.w > 0 && inner.h > 0) SDL_RenderDrawRect(renderer, &inner);
}
