#pragma once
// zpow: z <- z^(2.5 + 0.5i) - c over the pixels c, from the start value
// 0.1 - 0.2i.

#include "fixmath/CxArith.h"
#include "fixmath/CxPow.h"
#include "programs/MapSteps.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

// z^Param - c.
inline void PowerMinusConstant(Complex& z, Complex c, const FractalDef& def) {
    CxPow(z, def.Param, z);
    CxSub(z, c, z);
}

struct Zpow : MapSteps<PowerMinusConstant> {
    static constexpr const char* Name = "zpow";
    static constexpr const char* Draws =
        "the escape-time picture of z <- z^(2.5 + 0.5i) - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0.1 - 0.2i";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{
        .TopLeft = SquareWindowTopLeft,
        .BottomRight = SquareWindowBottomRight,
        .Param = {0x00A00000, 0x00200000},  // the exponent 2.5 + 0.5i
        .EscapeLimit = EscapeBoundFour,     // |z|^2 <= 4.0
        .Start = OffsetStart,
    };
};
