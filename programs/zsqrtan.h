#pragma once
// zsqrtan: z <- z^2 - tan c over the pixels c, from 0. The tangent is taken
// once per pixel, before the iteration.

#include "fixmath/CxArith.h"
#include "fixmath/CxCircular.h"
#include "programs/QuadraticStep.h"
#include "programs/SquareWindow.h"
#include "viewer/FractalDef.h"

struct Zsqrtan {
    static constexpr const char* Name = "zsqrtan";
    static constexpr const char* Draws =
        "the escape-time picture of z <- z^2 - tan c over the pixels c of the plane from -2+2i to 2-2i, starting from 0";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;

    static void SetConstant(PixelState& state, const FractalDef&) { CxTan(state.Point, state.C); }

    static constexpr void MapStep(PixelState& state, const FractalDef&) {
        CxSqr(state.Z, state.Z);
        CxSub(state.Z, state.C, state.Z);
    }

    static constexpr bool StepIfInsideWide(WideComplex& z, WideComplex c, const FractalDef& def) {
        return SquareMinusIfInside(z, c, def.EscapeLimit);
    }

    static constexpr bool StepIfInsideSmall(WideComplex& z, WideComplex c, const FractalDef& def) {
        return SquareMinusIfInsideSmall(z, c, def.EscapeLimit);
    }

    static constexpr bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        return StepThroughWide<StepIfInsideWide>(z, c, def);
    }
};
