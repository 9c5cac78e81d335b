#pragma once
// The constant definition of an escape-time program and the state of one
// scan of the screen.

#include <concepts>
#include <cstdint>

#include "fixmath/Complex.h"

struct FractalDef {
    Complex TopLeft;      // plane point of pixel (0, 0)
    Complex BottomRight;  // opposite corner; sets the steps
    Complex Param;        // the exponent of the power maps
    Fixed EscapeLimit;    // bound of the escape test
    Complex Start;        // start value, or the map's constant where the pixel is the start
};

struct PixelState {
    Fixed StepX;
    Fixed StepY;
    Complex Point;  // plane point of the current pixel
    Complex Z;      // the iterate
    Complex C;      // the map's constant for the current pixel
    std::int16_t Col;
    std::int16_t Row;
    std::uint8_t Count;  // map steps made; becomes the pixel's colour
};

// What the pixel stands for in the map.
enum class PixelRole {
    Constant,    // Z starts at Def.Start, C is the pixel (or a function of it)
    StartValue,  // Z starts at the pixel; the map reads Def.Start itself
};

// An escape-time program, chosen at compile time:
//   Name, Def, Role and MapStep(PixelState&) are required;
//   SetConstant(PixelState&) replaces C := Point, once per pixel before the loop;
//   EscapeTest(const PixelState&) replaces InBounds.
template <class P>
concept EscapeTimeProgram = requires(PixelState& state) {
    { P::Name } -> std::convertible_to<const char*>;
    { P::Def } -> std::convertible_to<FractalDef>;
    { P::Role } -> std::convertible_to<PixelRole>;
    P::MapStep(state);
};
