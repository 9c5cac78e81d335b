#pragma once
// zpowk: z <- z^2.5 - k with k = -0.5 + 0.44i, starting from the pixel.

#include "fixmath/CxArith.h"
#include "fixmath/CxPow.h"
#include "programs/EscapeBound.h"
#include "programs/SquareWindow.h"
#include "viewer/FractalDef.h"

struct Zpowk {
    static constexpr const char* Name = "zpowk";
    static constexpr const char* Draws =
        "the escape-time picture of z <- z^2.5 - (-0.5 + 0.44i) starting from the pixels of the plane from -2+2i to 2-2i, escaping when |z|^2 rises above 8";
    static constexpr PixelRole Role = PixelRole::StartValue;
    static constexpr FractalDef Def{
        .TopLeft = SquareWindowTopLeft,
        .BottomRight = SquareWindowBottomRight,
        .Param = {0x00A00000, 0},            // the real exponent 2.5
        .EscapeLimit = 0x02000000,           // |z|^2 <= 8.0
        .Start = {-0x00200000, 0x001C28F5},  // k, the constant of the map
    };

    static void MapStep(PixelState& state, const FractalDef& def) {
        CxPow(state.Z, def.Param, state.Z);
        CxSub(state.Z, def.Start, state.Z);
    }

    // The escape test and MapStep in one, so that rows are drawn two pixels at a time.
    static bool StepIfInside(Complex& z, Complex, const FractalDef& def) {
        if (!InsideEscapeBound(z, def.EscapeLimit)) return false;
        CxPow(z, def.Param, z);
        CxSub(z, def.Start, z);
        return true;
    }
};
