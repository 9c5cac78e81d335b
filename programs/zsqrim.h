#pragma once
// zsqrim: z <- z^2 - c over the pixels c, from 0, escaping only when the
// imaginary part rises above 4.0.

#include "fixmath/CxArith.h"
#include "programs/QuadraticLanes.h"
#include "programs/QuadraticStep.h"
#include "programs/SquareWindow.h"
#include "viewer/FractalDef.h"

struct Zsqrim {
    static constexpr const char* Name = "zsqrim";
    static constexpr const char* Draws =
        "the escape-time picture of z <- z^2 - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0 and escaping when Im z rises above 4";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;

    static constexpr void MapStep(PixelState& state, const FractalDef&) {
        CxSqr(state.Z, state.Z);
        CxSub(state.Z, state.C, state.Z);
    }

    static constexpr bool StepIfInsideWide(WideComplex& z, WideComplex c, const FractalDef& def) {
        return SquareMinusIfImaginaryInside(z, c, def.EscapeLimit);
    }

#if FIXFRACTALS_LANES
    LANE_CODE static LaneMask StepIfInsideLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
        return SquareMinusImaginaryLanes(z, c, limit);
    }
#endif

    static constexpr bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        return StepThroughWide<StepIfInsideWide>(z, c, def);
    }

    // No square is formed and the real part is not looked at.
    static constexpr bool EscapeTest(const PixelState& state, const FractalDef& def) {
        if (state.Z.Im > def.EscapeLimit) return false;
        return state.Count < MaxMapSteps;
    }
};
