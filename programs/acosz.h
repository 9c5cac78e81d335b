#pragma once
// acosz: z <- arccos z + c over the pixels c, from 0, in a window from about
// -3.55 to 0.45 in x: the first step adds pi/2, which moves the window's
// middle to about 0.

#include "fixmath/CxArcCos.h"
#include "fixmath/CxArith.h"
#include "programs/EscapeBound.h"
#include "programs/SquareWindow.h"
#include "viewer/FractalDef.h"

struct Acosz {
    static constexpr const char* Name = "acosz";
    static constexpr const char* Draws =
        "the escape-time picture of z <- arccos z + c over the pixels c of the plane from about -3.55+2i to 0.45-2i, starting from 0";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{
        // The x extent is one raw unit short of 4.0, which gives the same
        // column step as the square window.
        .TopLeft = {-0x00E33333, SquareWindowTopLeft.Im},
        .BottomRight = {0x001CCCCC, SquareWindowBottomRight.Im},
        .Param = {0, 0},
        .EscapeLimit = EscapeBoundFour,  // |z|^2 <= 4.0
        .Start = {0, 0},
    };

    static void MapStep(PixelState& state, const FractalDef&) {
        CxArcCos(state.Z, state.Z);
        CxAdd(state.Z, state.C, state.Z);
    }

    // The escape test and MapStep in one, so that rows are drawn two pixels at a time.
    static bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        if (!InsideEscapeBound(z, def.EscapeLimit)) return false;
        CxArcCos(z, z);
        CxAdd(z, c, z);
        return true;
    }
};
