#pragma once
// zpowk: z <- z^2.5 - k with k = -0.5 + 0.44i, starting from the pixel.

#include "fixmath/CxArith.h"
#include "fixmath/CxPow.h"
#include "programs/MapSteps.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

// z^Param - k, with k the definition's Start.
inline void PowerMinusStart(Complex& z, Complex, const FractalDef& def) {
    CxPow(z, def.Param, z);
    CxSub(z, def.Start, z);
}

struct Zpowk : MapSteps<PowerMinusStart> {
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
};
