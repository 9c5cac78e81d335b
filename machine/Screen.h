#pragma once
// Screen mode switching and pixel access.

#include <cstdint>

void SetVideoMode(std::uint8_t mode);

// Both address the byte (y * 320 + x) mod 65536 of the frame buffer, in
// 16-bit unsigned arithmetic, and do not clip.
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour);
std::uint8_t GetPixel(std::int16_t x, std::int16_t y);
