/*
 * Defines the tangent map as a program type: MapSteps builds its step from CxTan, and
 * SquareWindowFromZero gives the window, the bound and the zero start.
 */
#pragma once
// tanz: z <- tan z + c over the pixels c, from 0.

#include "fixmath/CxCircular.h"
#include "programs/MapSteps.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

struct Tanz : MapSteps<PlusConstant<CxTan>> {
    static constexpr const char* Name = "tanz";
    static constexpr const char* Draws =
        "the escape-time picture of z <- tan z + c over the pixels c of the plane from -2+2i to 2-2i, starting from 0";
    // The pixel is c, not the start value, so the first step from 0 gives tan 0 + c = c.
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;
};
