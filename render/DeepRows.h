#pragma once
// The quadratic pictures in any of the three fixed-point formats (Fixed,
// Fixed64, Fixed128): the grid is the 32-bit rule at the format's width, and
// a row's colours are counted pixel by pixel with the program's map step and
// escape test for that format, the step cap and the colour folding as at 32
// bits. A program draws this way when it gives DeepStepIfInside.

#include <concepts>
#include <cstdint>
#include <span>

#include "fixmath/FixProduct.h"
#include "fixmath/Fixed128.h"
#include "fixmath/Fixed64.h"
#include "fixmath/Wrap.h"
#include "render/CycleCheck.h"
#include "render/FractalDef.h"
#include "render/RenderPlane.h"

// The 32-bit format's forms of what Fixed64.h and Fixed128.h give the wide ones.
constexpr Fixed DivideTruncating(Fixed a, int gaps) { return a / gaps; }
constexpr Fixed WrapTimes(Fixed a, int n) {
    return static_cast<Fixed>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(n));
}

// A 32-bit constant widened exactly to the format.
template <class F>
constexpr F Widened(Fixed a) {
    if constexpr (std::same_as<F, Fixed64>) {
        return Widened64(a);
    } else if constexpr (std::same_as<F, Fixed128>) {
        return Widened128(a);
    } else {
        return a;
    }
}

template <class F>
struct ComplexOf {
    F Re;
    F Im;
    friend constexpr bool operator==(const ComplexOf&, const ComplexOf&) = default;
};

template <class F>
constexpr ComplexOf<F> Widened(Complex a) {
    return {Widened<F>(a.Re), Widened<F>(a.Im)};
}

// A window of a program's plane in the format F: its corners, and the
// program's limit and start widened.
template <class F>
struct DeepDef {
    ComplexOf<F> TopLeft;
    ComplexOf<F> BottomRight;
    F EscapeLimit;
    ComplexOf<F> Start;
    int StepCap;
};

template <class F>
constexpr DeepDef<F> DeepDefOf(const FractalDef& def, ComplexOf<F> topLeft, ComplexOf<F> bottomRight) {
    return {topLeft, bottomRight, Widened<F>(def.EscapeLimit), Widened<F>(def.Start), def.StepCap};
}

// A program drawn in every format: DeepStepIfInside<F>(z, c, limit) is its
// escape test less the step cap and its map step in one, as StepIfInside.
template <class P>
concept DeepFormProgram = EscapeTimeProgram<P> && P::Role == PixelRole::Constant && requires(ComplexOf<Fixed128>& z) {
    { P::template DeepStepIfInside<Fixed64>(std::declval<ComplexOf<Fixed64>&>(), ComplexOf<Fixed64>{}, Fixed64{}) } -> std::same_as<bool>;
    { P::template DeepStepIfInside<Fixed128>(z, ComplexOf<Fixed128>{}, Fixed128{}) } -> std::same_as<bool>;
};

// The steps between columns and rows: wrapping corner differences divided by
// the gaps, truncating toward zero.
template <class F>
constexpr ComplexOf<F> DeepSteps(const DeepDef<F>& def, Raster raster) {
    return {DivideTruncating(WrapSub(def.BottomRight.Re, def.TopLeft.Re), raster.Width - 1),
            DivideTruncating(WrapSub(def.BottomRight.Im, def.TopLeft.Im), raster.Height - 1)};
}

// The pixel's map steps, up to the cap; a pixel whose iterate comes back to
// its last checkpoint is on a cycle it never leaves and has the cap.
template <class P, class F>
constexpr int DeepCount(const DeepDef<F>& def, ComplexOf<F> c) {
    ComplexOf<F> z = def.Start;
    ComplexOf<F> seen = z;
    int count = 0;
    while (count < def.StepCap && P::template DeepStepIfInside<F>(z, c, def.EscapeLimit)) {
        ++count;
        if (z == seen) return def.StepCap;
        if (IsCheckpointStep(count)) seen = z;
    }
    return count;
}

// The colours of row `row` (colours.size() == raster.Width). Pixel (col,
// row) is TopLeft advanced by col column steps and row row steps in wrapping
// sums.
template <DeepFormProgram P, class F>
void CountDeepRow(const DeepDef<F>& def, Raster raster, int row, std::span<std::uint8_t> colours) {
    const ComplexOf<F> steps = DeepSteps(def, raster);
    ComplexOf<F> point{def.TopLeft.Re, WrapAdd(def.TopLeft.Im, WrapTimes(steps.Im, row))};
    for (int col = 0; col < raster.Width; ++col) {
        colours[static_cast<std::size_t>(col)] = ColourOfCount(DeepCount<P>(def, point));
        point.Re = WrapAdd(point.Re, steps.Re);
    }
}
