#pragma once
// The picture as an 8-bit indexed-colour PNG whose palette is the DAC's,
// with the view it shows, where given, as a text chunk.

#include <cstdio>
#include <string_view>

#include "tools/image/Enlargement.h"
#include "tools/image/ScreenImage.h"

// Throws std::system_error with the reason when writing the file fails, and
// std::runtime_error when the encoder does.
void WritePng(std::FILE* file, const IndexedImage& image, const DacTable& dac, Enlargement enlargement,
              std::string_view viewLine = {});

// The keyword of the text chunk that holds the view line.
inline constexpr const char* PngViewKeyword = "View";
