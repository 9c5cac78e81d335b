#pragma once
// The window from (-2, 2) at the top left to (2, -2) at the bottom right.

#include "fixmath/Complex.h"

inline constexpr Complex SquareWindowTopLeft{-0x00800000, 0x00800000};
inline constexpr Complex SquareWindowBottomRight{0x00800000, -0x00800000};
