#pragma once
// zsqrtan: z <- z^2 - tan c over the pixels c, from 0. The tangent is taken
// once per pixel, before the iteration.

#include "fixmath/CxArith.h"
#include "fixmath/CxCircular.h"
#include "programs/QuadraticWindow.h"
#include "viewer/FractalDef.h"

struct Zsqrtan {
    static constexpr const char* Name = "zsqrtan";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{
        .TopLeft = SquareWindowTopLeft,
        .BottomRight = SquareWindowBottomRight,
        .Param = {0, 0},
        .EscapeLimit = 0x01000000,  // |z|^2 <= 4.0
        .Start = {0, 0},
    };

    static void SetConstant(PixelState& state) { CxTan(state.Point, state.C); }

    static constexpr void MapStep(PixelState& state) {
        CxSqr(state.Z, state.Z);
        CxSub(state.Z, state.C, state.Z);
    }
};
