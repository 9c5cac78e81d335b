#pragma once
// The window from (-2, 2) at the top left to (2, -2) at the bottom right,
// which nine of the programs share.

#include "fixmath/Complex.h"
#include "viewer/FractalDef.h"

inline constexpr Complex SquareWindowTopLeft{-0x00800000, 0x00800000};
inline constexpr Complex SquareWindowBottomRight{0x00800000, -0x00800000};

// The definition of the programs that start from 0 and escape when the bound
// (|z|^2, or Im z in zsqrim) rises above 4.0; none of them reads Param.
inline constexpr FractalDef SquareWindowFromZero{
    .TopLeft = SquareWindowTopLeft,
    .BottomRight = SquareWindowBottomRight,
    .Param = {0, 0},
    .EscapeLimit = 0x01000000,
    .Start = {0, 0},
};
