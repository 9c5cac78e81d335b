/*
 * Iterates the plain square from a start off zero, so the first step already gives -0.03 - 0.04i -
 * c.
 */
#pragma once
// zsqr: z <- z^2 - c over the pixels c, from the start value 0.1 - 0.2i.

#include "programs/DeepQuadratic.h"
#include "programs/QuadraticStep.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

struct Zsqr : QuadraticSteps<SquareMinusConstant, LaneCycle::None>, DeepQuadraticSteps<SquareMinusConstant> {
    static constexpr const char* Name = "zsqr";
    static constexpr const char* Draws =
        "the escape-time picture of z <- z^2 - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0.1 - 0.2i";
    static constexpr PixelRole Role = PixelRole::Constant;
    // The limit 2^24 and parts of c up to 2^23 meet the small step's bounds of 2^25 and 2^24.
    static constexpr FractalDef Def{
        .TopLeft = SquareWindowTopLeft,
        .BottomRight = SquareWindowBottomRight,
        .Param = {0, 0},
        .EscapeLimit = EscapeBoundFour,  // |z|^2 <= 4.0
        .Start = OffsetStart,
    };
};
