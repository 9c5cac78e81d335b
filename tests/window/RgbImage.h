#pragma once
// A picture as the screen shows it: 8-bit red, green and blue per pixel.

#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Pixels;  // row-major

    Rgb At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
};
