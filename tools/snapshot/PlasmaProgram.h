#pragma once
// plasma as an entry of the program list: a name and its own drawing.

#include "fixmath/FixRandom.h"
#include "programs/plasma.h"

struct PlasmaProgram {
    static constexpr const char* Name = "plasma";

    // The program's picture is the one drawn from the generator's initial
    // words, so they are put back first.
    static void Draw() {
        SetRandom(RandomInitialState, RandomInitialMultiplier, RandomInitialIncrement);
        DrawPlasma();
    }
};
