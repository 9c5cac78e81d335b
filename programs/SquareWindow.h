#pragma once
// The constants the programs share: the window from (-2, 2) at the top left
// to (2, -2) at the bottom right, which nine of them draw, the escape bound
// 4.0 and the start value 0.1 - 0.2i.

#include "fixmath/Complex.h"
#include "render/FractalDef.h"

inline constexpr Complex SquareWindowTopLeft{-0x00800000, 0x00800000};
inline constexpr Complex SquareWindowBottomRight{0x00800000, -0x00800000};

// 4.0: every program but zpowk escapes when its bound rises above it.
inline constexpr Fixed EscapeBoundFour = 0x01000000;
// 0.1 - 0.2i, where zsqr and zpow start.
inline constexpr Complex OffsetStart{0x00066666, -0x000CCCCC};

// The definition of the programs that start from 0 and escape when the bound
// (|z|^2, or Im z in zsqrim) rises above 4.0; none of them reads Param.
inline constexpr FractalDef SquareWindowFromZero{
    .TopLeft = SquareWindowTopLeft,
    .BottomRight = SquareWindowBottomRight,
    .Param = {0, 0},
    .EscapeLimit = EscapeBoundFour,
    .Start = {0, 0},
};
