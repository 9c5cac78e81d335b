#pragma once
// The escape-time renderer: every pixel is a point of the program's window,
// and its colour is the number of map steps made before the iterate escaped
// or the cap of 65 steps was reached.

#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "viewer/FractalDef.h"
#include "viewer/Keyboard.h"
#include "viewer/Platform.h"
#include "viewer/Screen.h"

inline constexpr std::uint8_t IterationCap = 64;

// |Z|^2 <= EscapeLimit, with a wrapping sum of two saturated squares, and
// fewer than 65 steps made.
constexpr bool InBounds(const PixelState& state, const FractalDef& def) {
    const Fixed modulusSquared = WrapAdd(FixSqr(state.Z.Im), FixSqr(state.Z.Re));
    if (modulusSquared > def.EscapeLimit) return false;
    return state.Count <= IterationCap;
}

template <EscapeTimeProgram P>
constexpr bool EscapeTestOf(const PixelState& state, const FractalDef& def) {
    if constexpr (requires { P::EscapeTest(state, def); }) {
        return P::EscapeTest(state, def);
    } else {
        return InBounds(state, def);
    }
}

// Computes the pixel (Col, Row) from Point and plots it.
template <EscapeTimeProgram P>
void IteratePixel(PixelState& state, const FractalDef& def) {
    if constexpr (P::Role == PixelRole::StartValue) {
        state.Z = state.Point;
        state.Count = 0;
    } else {
        state.Z = def.Start;
        state.Count = 0;
        if constexpr (requires { P::SetConstant(state); }) {
            P::SetConstant(state);
        } else {
            state.C = state.Point;
        }
    }
    while (EscapeTestOf<P>(state, def)) {
        P::MapStep(state);
        ++state.Count;
    }
    PutPixel(state.Col, state.Row, state.Count);
}

// The steps between columns and rows: the corner differences divided by the
// 319 and 199 gaps, truncated toward zero.
constexpr Fixed ColumnStep(const FractalDef& def) {
    return WrapSub(def.BottomRight.Re, def.TopLeft.Re) / (ScreenWidth - 1);
}
constexpr Fixed RowStep(const FractalDef& def) {
    return WrapSub(def.BottomRight.Im, def.TopLeft.Im) / (ScreenHeight - 1);
}

// Draws rows top to bottom, each left to right, advancing the point by
// repeated wrapping additions. A waiting keystroke ends the drawing after the
// current pixel or row and is left waiting.
template <EscapeTimeProgram P>
void RenderPlane(const FractalDef& def) {
    PixelState state{};
    state.StepX = ColumnStep(def);
    state.StepY = RowStep(def);
    state.Point.Im = def.TopLeft.Im;
    for (state.Row = 0;; ++state.Row) {
        state.Point.Re = def.TopLeft.Re;
        for (state.Col = 0;; ++state.Col) {
            IteratePixel<P>(state, def);
            state.Point.Re = WrapAdd(state.Point.Re, state.StepX);
            if (KeyPressed()) return;
            if (state.Col == ScreenWidth - 1) break;
        }
        state.Point.Im = WrapAdd(state.Point.Im, state.StepY);
        if (KeyPressed()) return;
        if (state.Row == ScreenHeight - 1) return;
    }
}
