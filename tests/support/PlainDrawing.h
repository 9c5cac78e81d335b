#pragma once
// The picture of any window drawn the plain way, as the definition reads:
// each pixel on its own, from its point, map steps one at a time while the
// escape test holds. The renderers' faster forms are checked against it.

#include "tests/support/HeadlessRun.h"
#include "render/RenderPlane.h"

template <EscapeTimeProgram P>
Picture DrawnPlainly(const FractalDef& def) {
    Picture picture{};
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int col = 0; col < ScreenWidth; ++col) {
            PixelState state{};
            state.StepX = ColumnStep(def);
            state.StepY = RowStep(def);
            state.Col = static_cast<std::int16_t>(col);
            state.Row = static_cast<std::int16_t>(row);
            state.Point = PlanePoint(def, col, row);
            if constexpr (P::Role == PixelRole::StartValue) {
                state.Z = state.Point;
            } else {
                state.Z = def.Start;
                if constexpr (DeclaresSetConstant<P>) {
                    P::SetConstant(state, def);
                } else {
                    state.C = state.Point;
                }
            }
            while (EscapeTestOf<P>(state, def)) {
                P::MapStep(state, def);
                ++state.Count;
            }
            picture[static_cast<std::size_t>(row * ScreenWidth + col)] = state.Count;
        }
    }
    return picture;
}
