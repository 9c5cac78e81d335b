#pragma once
// The colour schemes a view may be shown in. A scheme sets only the palette:
// a pixel's index stays its folded count, and entry 0, the colour of a pixel
// that escaped at once, is black in every scheme.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tools/image/ScreenImage.h"
#include "machine/Palette.h"

enum class ColourScheme : std::uint8_t {
    Ramp,     // the programs' own palette
    Fire,     // black, red, yellow, white
    Ice,      // black, blue, cyan, white
    Grey,     // black to white
    Stretch,  // the ramp spread over the indices the picture uses
};

inline constexpr std::array<std::string_view, 5> ColourSchemeNames{"ramp", "fire", "ice", "grey", "stretch"};

constexpr std::string_view NameOf(ColourScheme scheme) { return ColourSchemeNames[static_cast<std::size_t>(scheme)]; }

constexpr std::optional<ColourScheme> ColourSchemeNamed(std::string_view name) {
    for (std::size_t i = 0; i < ColourSchemeNames.size(); ++i) {
        if (ColourSchemeNames[i] == name) return static_cast<ColourScheme>(i);
    }
    return std::nullopt;
}

constexpr ColourScheme NextScheme(ColourScheme scheme) {
    return static_cast<ColourScheme>((static_cast<std::size_t>(scheme) + 1) % ColourSchemeNames.size());
}

// A part rising from 0 at index `from` by one step every `per` indices, up
// to 63.
constexpr std::uint8_t RisingPart(int index, int from, int per) {
    return static_cast<std::uint8_t>(std::clamp((index - from) / per, 0, 63));
}

// The scheme's palette for a picture of these indices (only Stretch looks at
// them).
inline DacTable SchemeColours(ColourScheme scheme, std::span<const std::uint8_t> indices) {
    DacTable colours{};
    int lowest = 255;
    int highest = 1;
    if (scheme == ColourScheme::Stretch) {
        std::array<bool, 256> used{};
        for (const std::uint8_t index : indices) used[index] = true;
        for (int i = 1; i < 256; ++i) {
            if (!used[static_cast<std::size_t>(i)]) continue;
            lowest = std::min(lowest, i);
            highest = std::max(highest, i);
        }
    }
    for (int i = 0; i < 256; ++i) {
        DacColour& colour = colours[static_cast<std::size_t>(i)];
        switch (scheme) {
            case ColourScheme::Ramp: colour = RampColour(static_cast<std::uint8_t>(i)); break;
            case ColourScheme::Fire: colour = {RisingPart(i, 0, 2), RisingPart(i, 96, 2), RisingPart(i, 192, 1)}; break;
            case ColourScheme::Ice: colour = {RisingPart(i, 192, 1), RisingPart(i, 96, 2), RisingPart(i, 0, 2)}; break;
            case ColourScheme::Grey: colour = {RisingPart(i, 0, 4), RisingPart(i, 0, 4), RisingPart(i, 0, 4)}; break;
            case ColourScheme::Stretch: {
                // Indices lowest..highest take ramp entries 1..255 in order.
                const int spread = i < lowest || i > highest || highest == lowest
                                       ? i
                                       : 1 + (i - lowest) * 254 / (highest - lowest);
                colour = RampColour(static_cast<std::uint8_t>(i == 0 ? 0 : spread));
                break;
            }
        }
    }
    return colours;
}

// The palette after `rotations` rotations as the programs make them: entry
// i > 0 shows what entry 1 + (i - 1 + rotations) mod 255 showed.
inline DacTable RotatedColours(const DacTable& colours, std::uint64_t rotations) {
    DacTable rotated = colours;
    for (std::size_t i = 1; i < 256; ++i) rotated[i] = colours[1 + (i - 1 + rotations % 255) % 255];
    return rotated;
}
