#pragma once
// The picture as its palette indices (64000 for the screen), row-major, one byte each.

#include <cstdio>
#include <span>

#include "tools/image/ScreenImage.h"

// Throws std::system_error with the reason when the bytes cannot all be
// written.
void WriteRaw(std::FILE* file, std::span<const std::uint8_t> indices);
