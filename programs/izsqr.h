#pragma once
// izsqr: z <- i z^2 - c over the pixels c, from 0.

#include "fixmath/CxArith.h"
#include "programs/QuadraticLanes.h"
#include "programs/QuadraticStep.h"
#include "programs/SquareWindow.h"
#include "viewer/FractalDef.h"

struct Izsqr {
    static constexpr const char* Name = "izsqr";
    static constexpr const char* Draws =
        "the escape-time picture of z <- i*z^2 - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;

    static constexpr void MapStep(PixelState& state, const FractalDef&) {
        CxSqr(state.Z, state.Z);
        CxMulI(state.Z, state.Z);
        CxSub(state.Z, state.C, state.Z);
    }

    static constexpr bool StepIfInsideWide(WideComplex& z, WideComplex c, const FractalDef& def) {
        return TimesISquareMinusIfInside(z, c, def.EscapeLimit);
    }

    static constexpr bool StepIfInsideSmall(WideComplex& z, WideComplex c, const FractalDef& def) {
        return TimesISquareMinusIfInsideSmall(z, c, def.EscapeLimit);
    }

#if FIXFRACTALS_LANES
    LANE_CODE static LaneMask StepIfInsideLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
        return TimesISquareMinusLanes(z, c, limit);
    }
#endif

    static constexpr bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        return StepThroughWide<StepIfInsideWide>(z, c, def);
    }
};
