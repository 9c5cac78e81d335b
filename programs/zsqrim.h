#pragma once
// zsqrim: z <- z^2 - c over the pixels c, from 0, escaping only when the
// imaginary part rises above 4.0.

#include "programs/DeepQuadratic.h"
#include "programs/QuadraticStep.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

struct Zsqrim : QuadraticSteps<SquareMinusConstantImaginaryBound, LaneCycle::Checkpoint>, DeepQuadraticSteps<SquareMinusConstantImaginaryBound> {
    static constexpr const char* Name = "zsqrim";
    static constexpr const char* Draws =
        "the escape-time picture of z <- z^2 - c over the pixels c of the plane from -2+2i to 2-2i, starting from 0 and escaping when Im z rises above 4";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;

    // No square is formed and the real part is not looked at.
    static constexpr bool EscapeTest(const PixelState& state, const FractalDef& def) {
        if (state.Z.Im > def.EscapeLimit) return false;
        return state.Count < def.StepCap;
    }
};
