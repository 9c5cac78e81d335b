#pragma once
// The picture as an 8-bit indexed-colour PNG whose palette is the DAC's.

#include <cstdio>

#include "tools/image/Enlargement.h"
#include "tools/image/ScreenImage.h"

// Throws std::system_error with the reason when writing the file fails, and
// std::runtime_error when the encoder does.
void WritePng(std::FILE* file, const ScreenIndices& indices, const DacTable& dac, Enlargement enlargement);
