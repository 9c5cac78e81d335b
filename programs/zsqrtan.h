#pragma once
// zsqrtan: z <- z^2 - tan c over the pixels c, from 0. The tangent is taken
// once per pixel, before the iteration.

#include <array>
#include <cstddef>

#include "fixmath/CxCircular.h"
#include "fixmath/FixCircular.h"
#include "fixmath/FixHyperbolic.h"
#include "fixmath/detail/CxCases.h"
#include "programs/QuadraticStep.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"
#include "machine/Platform.h"

// FixTan of the pixel's real part and FixTanh of its imaginary part,
// remembered on the calling thread: a picture's columns share their real
// part and its rows their imaginary part, so a picture takes one tangent a
// column and one tanh a row. Each value is kept with its argument and taken
// again only for the same argument, and both functions are pure, so any
// order of pixels and pictures gives the same values.
inline Complex PartTangents(const PixelState& state) {
    struct Remembered {
        bool Known = false;
        Fixed Argument = 0;
        Fixed Value = 0;
    };
    thread_local std::array<Remembered, ScreenWidth> columns;
    thread_local Remembered row;
    const auto remembered = [](Remembered& slot, Fixed argument, auto function) {
        if (!slot.Known || slot.Argument != argument) slot = {true, argument, function(argument)};
        return slot.Value;
    };
    Remembered spare;  // a column off the screen is not remembered
    Remembered& column = state.Col >= 0 && state.Col < ScreenWidth ? columns[static_cast<std::size_t>(state.Col)] : spare;
    return {remembered(column, state.Point.Re, FixTan), remembered(row, state.Point.Im, FixTanh)};
}

struct Zsqrtan : QuadraticSteps<SquareMinusConstant, LaneCycle::None> {
    static constexpr const char* Name = "zsqrtan";
    static constexpr const char* Draws =
        "the escape-time picture of z <- z^2 - tan c over the pixels c of the plane from -2+2i to 2-2i, starting from 0";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;

    static void SetConstant(PixelState& state, const FractalDef&) {
        const Complex parts = PartTangents(state);
        CxTanOfParts(state.Point, parts.Re, parts.Im, state.C);
    }
};
