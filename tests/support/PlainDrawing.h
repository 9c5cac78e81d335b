#pragma once
// The picture of any window drawn the plain way, as the definition reads:
// each pixel on its own, from its point, map steps one at a time while the
// escape test holds. The renderers' faster forms are checked against it.

#include <vector>

#include "tests/support/HeadlessRun.h"
#include "render/RenderPlane.h"

// Row `row` of the window drawn at the raster's size.
template <EscapeTimeProgram P>
std::vector<std::uint8_t> PlainRow(const FractalDef& def, Raster raster, int row) {
    std::vector<std::uint8_t> colours(static_cast<std::size_t>(raster.Width));
    for (int col = 0; col < raster.Width; ++col) {
        PixelState state{};
        state.StepX = ColumnStep(def, raster);
        state.StepY = RowStep(def, raster);
        state.Col = static_cast<std::int16_t>(col);
        state.Row = static_cast<std::int16_t>(row);
        state.Point = PlanePoint(def, col, row, raster);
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
        colours[static_cast<std::size_t>(col)] = ColourOfCount(state.Count);
    }
    return colours;
}

template <EscapeTimeProgram P>
Picture DrawnPlainly(const FractalDef& def) {
    Picture picture{};
    for (int row = 0; row < ScreenHeight; ++row) {
        const std::vector<std::uint8_t> colours = PlainRow<P>(def, ScreenRaster, row);
        std::copy(colours.begin(), colours.end(), picture.begin() + row * ScreenWidth);
    }
    return picture;
}
