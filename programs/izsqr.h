#pragma once
// izsqr: z <- i z^2 - c over the pixels c, from 0.

#include "fixmath/CxArith.h"
#include "programs/QuadraticWindow.h"
#include "viewer/FractalDef.h"

struct Izsqr {
    static constexpr const char* Name = "izsqr";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{
        .TopLeft = SquareWindowTopLeft,
        .BottomRight = SquareWindowBottomRight,
        .Param = {0, 0},
        .EscapeLimit = 0x01000000,  // |z|^2 <= 4.0
        .Start = {0, 0},
    };

    static constexpr void MapStep(PixelState& state) {
        CxSqr(state.Z, state.Z);
        CxMulI(state.Z, state.Z);
        CxSub(state.Z, state.C, state.Z);
    }
};
