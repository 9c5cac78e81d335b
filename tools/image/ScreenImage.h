#pragma once
// What the screen shows: the palette index of every visible pixel, row-major,
// and the colour table.

#include <array>
#include <cstdint>

#include "machine/Platform.h"

using ScreenIndices = std::array<std::uint8_t, ScreenBytes>;
using DacTable = std::array<DacColour, 256>;
