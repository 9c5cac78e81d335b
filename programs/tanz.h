#pragma once
// tanz: z <- tan z + c over the pixels c, from 0.

#include "fixmath/CxArith.h"
#include "fixmath/CxCircular.h"
#include "programs/EscapeBound.h"
#include "programs/SquareWindow.h"
#include "viewer/FractalDef.h"

struct Tanz {
    static constexpr const char* Name = "tanz";
    static constexpr const char* Draws =
        "the escape-time picture of z <- tan z + c over the pixels c of the plane from -2+2i to 2-2i, starting from 0";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;

    static void MapStep(PixelState& state, const FractalDef&) {
        CxTan(state.Z, state.Z);
        CxAdd(state.Z, state.C, state.Z);
    }

    // The escape test and MapStep in one, so that rows are drawn two pixels at a time.
    static bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        if (!InsideEscapeBound(z, def.EscapeLimit)) return false;
        CxTan(z, z);
        CxAdd(z, c, z);
        return true;
    }
};
