#pragma once
// MapStep and StepIfInside of a map that is not quadratic, from the map
// written once as Map(z, c, def), which takes z to the next iterate:
// StepIfInside is the renderer's escape bound on z (|z|^2 as a wrapping sum
// of two saturated squares, at most the limit), then Map.

#include "fixmath/Complex.h"
#include "fixmath/CxArith.h"
#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "render/FractalDef.h"

using MapOfIterate = void (*)(Complex& z, Complex c, const FractalDef& def);

template <MapOfIterate Map>
struct MapSteps {
    static void MapStep(PixelState& state, const FractalDef& def) { Map(state.Z, state.C, def); }

    static bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        if (WrapAdd(FixSqr(z.Im), FixSqr(z.Re)) > def.EscapeLimit) return false;
        Map(z, c, def);
        return true;
    }
};

// z <- f(z) + c, for a function f of the library.
template <void (*Function)(Complex, Complex&)>
void PlusConstant(Complex& z, Complex c, const FractalDef&) {
    Function(z, z);
    CxAdd(z, c, z);
}
