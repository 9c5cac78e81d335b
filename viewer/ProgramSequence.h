#pragma once
// The sequence every escape-time program runs, from start-up to exit.

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "viewer/Palette.h"
#include "viewer/Platform.h"
#include "viewer/RenderPlane.h"
#include "viewer/Screen.h"

// Returns the exit status.
template <EscapeTimeProgram P>
int RunEscapeTimeProgram() {
    FixMathInit();
    CxMathInit();
    SetVideoMode(GraphicsMode);
    SetRampPalette();
    RenderPlane<P>(P::Def);
    CyclePaletteUntilKey();
    SetVideoMode(TextMode);
    return 0;
}
