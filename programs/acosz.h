#pragma once
// acosz: z <- arccos z + c over the pixels c, from 0, in a window from about
// -3.55 to 0.45 in x: the first step adds pi/2, which moves the window's
// middle to about 0.

#include "fixmath/CxArcCos.h"
#include "programs/MapSteps.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

struct Acosz : MapSteps<PlusConstant<CxArcCos>> {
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
};
