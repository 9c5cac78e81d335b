#pragma once
// The palette cycle as an animated GIF: one frame per palette, every frame
// the same indices with its own colour table, looping for ever.

#include <cstdio>
#include <span>

#include "tools/image/Enlargement.h"
#include "tools/image/ScreenImage.h"

// Hundredths of a second per frame. The window rotates the palette about 70
// times a second; 2 (50 frames a second) is the shortest delay that players
// honour, as most of them treat shorter ones as 10.
inline constexpr int GifFrameDelay = 2;

// Frames that show 5:6 pixels carry the nearest aspect byte GIF has:
// (38 + 15) / 64, about 0.83.
inline constexpr int GifAspectOfShownPixels = 38;

// Throws std::system_error with the reason when writing the file fails, and
// std::runtime_error when the encoder does.
void WriteGif(std::FILE* file, const IndexedImage& image, std::span<const DacTable> framePalettes, Enlargement enlargement);
