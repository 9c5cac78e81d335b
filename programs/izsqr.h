/*
 * Iterates the square turned by i; both bases take the same map constant and must change together.
 */
#pragma once
// izsqr: z <- i z^2 - c over the pixels c, from 0.

#include "programs/DeepQuadratic.h"
#include "programs/QuadraticStep.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

struct Izsqr : QuadraticSteps<TimesISquareMinusConstant, LaneCycle::None>, DeepQuadraticSteps<TimesISquareMinusConstant> {
    static constexpr const char* Name = "izsqr";
    static constexpr const char* Draws =
        "the escape-time picture of z <- i*z^2 - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0";
    static constexpr PixelRole Role = PixelRole::Constant;
    // From 0 the steps give -c, then i c^2 - c: c = 1 goes 0, -1, -1 + i.
    static constexpr FractalDef Def = SquareWindowFromZero;
};
