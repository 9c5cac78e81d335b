#pragma once
// The sequence every program runs, from start-up to exit. The kinds of
// program differ only in their drawing step; everything before and after it
// is the same for all of them.

#include "fixmath/CxMathInit.h"
#include "fixmath/FixMathInit.h"
#include "render/FractalDef.h"
#include "machine/Palette.h"
#include "machine/Platform.h"
#include "render/RenderPlane.h"
#include "machine/Screen.h"

// The drawing step of each kind of program, on the freshly cleared graphics
// screen with the ramp palette loaded. An escape-time picture ends early at a
// waiting keystroke; a drawing of its own runs to its end.
template <Program P>
void DrawPicture() {
    if constexpr (EscapeTimeProgram<P>) {
        RenderPlane<P>(P::Def);
    } else {
        P::Draw();
    }
}

// Start-up: the libraries, the graphics screen cleared to 0, the ramp
// palette.
inline void StartUp() {
    FixMathInit();
    CxMathInit();
    SetVideoMode(GraphicsMode);
    SetRampPalette();
}

// Start-up, then draw(): the screen it leaves is the one the palette cycling
// begins with. snapshot ends the sequence here, and supplies its own drawing
// step only to spread an escape-time picture's rows over threads.
template <class Drawing>
void StartAndDraw(Drawing draw) {
    StartUp();
    draw();
}

// The whole sequence with the program's own drawing step: start-up, drawing,
// palette cycling until a keystroke, text mode. Returns the exit status.
template <Program P>
int RunProgram() {
    StartAndDraw(DrawPicture<P>);
    CyclePaletteUntilKey();
    SetVideoMode(TextMode);
    return 0;
}
