/*
 * Judges whether a screenshot shows a given picture, scaled into a rectangle and coloured through
 * a rotated palette. There are two ways of looking: BlockCentres() samples one screen pixel for
 * each picture pixel, which the functions for rotation, covered rows and drawing progress compare
 * in scan order, while UnexplainedPixels() visits every screen pixel and asks which picture pixels
 * could lie under it. Both take their block edges from Blocks and their expected colours from
 * ShownColour().
 */
#include "tests/window/ScreenPicture.h"

#include <algorithm>
#include <array>
#include <vector>

#include "machine/DacTo8Bits.h"
#include "machine/Palette.h"

namespace {

constexpr Rgb Black{};

// The screen columns (or rows) [Start(s), Start(s + 1)) of picture column s.
struct Blocks {
    int Origin;
    int Extent;
    int Count;
    // Multiplying before dividing spreads the remainder, and each block ends where the next
    // starts, so there are no gaps. With an extent of 1000 for 320 columns, blocks are 3 or 4
    // wide: column 0 covers 0 to 2 and column 7 covers 21 to 24.
    int Start(int s) const { return Origin + s * Extent / Count; }
    int Centre(int s) const { return Origin + (2 * s + 1) * Extent / (2 * Count); }
};

// Which picture columns (or rows) a screen column may show, and whether it
// may be bar, allowing `slack` screen pixels of doubt at every edge.
struct Candidates {
    std::array<int, 3> Picture{};
    int Count = 0;
    bool Bar = false;
};

std::vector<Candidates> CandidatesAlong(const Blocks& blocks, int screenSize, int slack) {
    std::vector<Candidates> all(static_cast<std::size_t>(screenSize));
    for (int x = 0; x < screenSize; ++x) {
        Candidates& c = all[static_cast<std::size_t>(x)];
        // The slack widens the possible bar into the rectangle; an edge pixel can therefore be
        // both bar and picture.
        c.Bar = x < blocks.Origin + slack || x >= blocks.Origin + blocks.Extent - slack;
        // The maximum avoids a division by zero for an empty rectangle, and the clamp gives
        // positions in the bars the nearest picture column.
        const int nominal = std::clamp((x - blocks.Origin) * blocks.Count / std::max(blocks.Extent, 1), 0, blocks.Count - 1);
        // Rounding down can land one column off, so the neighbours are tried too. With 1000 for
        // 320, position 3 yields nominal 0, yet column 1 starts at 3. These three tries are also
        // why the array holds three entries.
        for (int s = nominal - 1; s <= nominal + 1; ++s) {
            if (s < 0 || s >= blocks.Count) continue;
            if (x >= blocks.Start(s) - slack && x < blocks.Start(s + 1) + slack) c.Picture[static_cast<std::size_t>(c.Count++)] = s;
        }
    }
    return all;
}

std::array<Rgb, 256> ShownPalette(int rotations) {
    std::array<Rgb, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = ShownColour(static_cast<std::uint8_t>(i), rotations);
    return colours;
}

// The image read at the centre of each picture pixel's block, in scan order.
std::vector<Rgb> BlockCentres(const RgbImage& image, const ScreenRect& rect) {
    const Blocks columns{rect.X, rect.Width, ScreenWidth};
    const Blocks rows{rect.Y, rect.Height, ScreenHeight};
    std::vector<Rgb> samples;
    samples.reserve(ScreenBytes);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const int sx = columns.Centre(x);
            const int sy = rows.Centre(y);
            // A centre beyond the right or bottom of the image gets a colour that is not black, so
            // it cannot pass for a pixel of index 0 or one not yet drawn. Negative positions are
            // not caught, so the rectangle must not start left of or above the image.
            samples.push_back(sx < image.Width && sy < image.Height ? image.At(sx, sy) : Rgb{1, 2, 3});
        }
    }
    return samples;
}

bool ShowsWithRotation(const std::vector<Rgb>& samples, const Picture& picture, int rotations) {
    const auto palette = ShownPalette(rotations);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != palette[picture[i]]) return false;
    }
    return true;
}

}  // namespace

// An image without pixels counts as black.
bool AllBlack(const RgbImage& image) {
    return std::all_of(image.Pixels.begin(), image.Pixels.end(), [](const Rgb& p) { return p == Black; });
}

Rgb ShownColour(std::uint8_t index, int rotations) {
    if (index == 0) return Black;
    // The result stays within 1 to 255, so a rotation never reaches entry 0: index 255 after one
    // rotation gives 1 + 255 % 255 = 1. After 255 rotations the colours repeat.
    const auto entry = static_cast<std::uint8_t>(1 + (index - 1 + rotations) % 255);
    const DacColour c = RampColour(entry);
    return {DacComponentTo8Bits(c.Red), DacComponentTo8Bits(c.Green), DacComponentTo8Bits(c.Blue)};
}

ScreenRect MonitorRect(int width, int height) {
    // Cross-multiplying compares the shapes without fractions. A 1920x1080 window is wider than
    // 4:3 and gives 1440x1080 at x 240; 1280x1024 gives 1280x960 at y 32. An exact 4:3 window
    // takes the second path and is filled.
    if (width * 3 > height * 4) {
        const int w = height * 4 / 3;
        return {(width - w) / 2, 0, w, height};
    }
    const int h = width * 3 / 4;
    return {0, (height - h) / 2, width, h};
}

std::optional<int> RotationShown(const RgbImage& image, const ScreenRect& rect, const Picture& picture) {
    const auto samples = BlockCentres(image, rect);
    // A pixel of non-zero index narrows the rotations down to the few whose
    // colour for it is the one seen (the ramp repeats a colour at its joins).
    const auto lit = std::find_if(picture.begin(), picture.end(), [](std::uint8_t index) { return index != 0; });
    // A picture of index 0 alone looks the same under every rotation, so 0 stands for them all.
    if (lit == picture.end()) return ShowsWithRotation(samples, picture, 0) ? std::optional<int>(0) : std::nullopt;
    const Rgb seen = samples[static_cast<std::size_t>(lit - picture.begin())];
    for (int rotations = 0; rotations < 255; ++rotations) {
        // The single colour test spares most rotations the full comparison; the lowest one that
        // matches wins.
        if (ShownColour(*lit, rotations) == seen && ShowsWithRotation(samples, picture, rotations)) return rotations;
    }
    return std::nullopt;
}

std::vector<int> RowsNotShown(const RgbImage& image, const ScreenRect& rect, const Picture& picture, int rotations) {
    const auto samples = BlockCentres(image, rect);
    const auto palette = ShownPalette(rotations);
    std::vector<int> rows;
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            const auto i = static_cast<std::size_t>(row * ScreenWidth + col);
            if (samples[i] != palette[picture[i]]) {
                rows.push_back(row);
                // One wrong pixel is enough, so each row is listed once, in ascending order.
                break;
            }
        }
    }
    return rows;
}

std::optional<int> PixelsDrawnSoFar(const RgbImage& image, const ScreenRect& rect, const Picture& picture) {
    const auto samples = BlockCentres(image, rect);
    const auto palette = ShownPalette(0);
    std::size_t drawn = 0;
    while (drawn < samples.size() && samples[drawn] == palette[picture[drawn]]) ++drawn;
    // Pixels of index 0 are black whether drawn or not, so the count runs on through them: with
    // 100 drawn and the next five of index 0, it gives 105.
    for (std::size_t i = drawn; i < samples.size(); ++i) {
        if (samples[i] != Black) return std::nullopt;
    }
    return static_cast<int>(drawn);
}

long UnexplainedPixels(const RgbImage& image, const ScreenRect& rect, const Picture& picture, int rotations, int slack) {
    const auto palette = ShownPalette(rotations);
    const auto columns = CandidatesAlong({rect.X, rect.Width, ScreenWidth}, image.Width, slack);
    const auto rows = CandidatesAlong({rect.Y, rect.Height, ScreenHeight}, image.Height, slack);
    long unexplained = 0;
    for (int y = 0; y < image.Height; ++y) {
        const Candidates& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < image.Width; ++x) {
            const Candidates& column = columns[static_cast<std::size_t>(x)];
            const Rgb seen = image.At(x, y);
            // A bar along either axis is enough, because the bars run the full height or width of
            // the window.
            bool explained = (row.Bar || column.Bar) && seen == Black;
            // Every pairing of a possible row with a possible column is tried, up to nine, so a
            // pixel near a block's corner may also take the colour of the diagonal neighbour.
            for (int r = 0; r < row.Count && !explained; ++r) {
                for (int c = 0; c < column.Count && !explained; ++c) {
                    const auto index = picture[static_cast<std::size_t>(row.Picture[static_cast<std::size_t>(r)] * ScreenWidth +
                                                                        column.Picture[static_cast<std::size_t>(c)])];
                    explained = seen == palette[index];
                }
            }
            if (!explained) ++unexplained;
        }
    }
    return unexplained;
}
