#pragma once
// The picture as its 64000 palette indices, row-major, one byte each.

#include <cstdio>

#include "tools/image/ScreenImage.h"

// Throws std::system_error with the reason when the bytes cannot all be
// written.
void WriteRaw(std::FILE* file, const ScreenIndices& indices);
