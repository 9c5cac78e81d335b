#pragma once
// Whole pictures of the escape-time programs, each drawn at most once per
// test process, and the first map step of a single pixel.

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/support/HeadlessRun.h"
#include "render/RenderPlane.h"

// The first call draws the picture; later calls return the same one.
template <EscapeTimeProgram P>
const Picture& CachedPicture() {
    static const Picture picture = DrawWholePicture<P>();
    return picture;
}

// |z|^2 as the escape test forms it: a wrapping sum of two saturated squares.
constexpr Fixed EscapeModulusSquared(Complex z) { return WrapAdd(FixSqr(z.Im), FixSqr(z.Re)); }

struct PixelColour {
    int X;
    int Y;
    int Colour;
};

template <EscapeTimeProgram P>
void ExpectPixelColours(std::initializer_list<PixelColour> pixels) {
    const Picture& picture = CachedPicture<P>();
    for (const auto& p : pixels) EXPECT_EQ(PixelOf(picture, p.X, p.Y), p.Colour) << P::Name << " (" << p.X << ", " << p.Y << ")";
}

// The state of pixel (col, row) after one map step from the program's start.
template <EscapeTimeProgram P>
PixelState AfterFirstStep(int col, int row) {
    PixelState state{};
    state.Point = PlanePoint(P::Def, col, row);
    StartPixel<P>(state, P::Def);
    P::MapStep(state, P::Def);
    return state;
}
