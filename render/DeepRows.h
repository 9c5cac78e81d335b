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

// One pixel's run: its iterate, constant, last checkpoint and steps.
template <class F>
struct DeepRun {
    ComplexOf<F> Z;
    ComplexOf<F> C;
    ComplexOf<F> Seen;
    int Count = 0;
    bool Done = false;

    DeepRun(const DeepDef<F>& def, ComplexOf<F> c) : Z(def.Start), C(c), Seen(def.Start) {}

    // One step and the cycle check: false, with Count final, when the pixel
    // ends. A pixel whose iterate comes back to its last checkpoint is on a
    // cycle it never leaves and has the cap.
    template <class P>
    bool Step(const DeepDef<F>& def) {
        if (Count == def.StepCap || !P::template DeepStepIfInside<F>(Z, C, def.EscapeLimit)) return !(Done = true);
        ++Count;
        if (Z == Seen) {
            Count = def.StepCap;
            return !(Done = true);
        }
        if (IsCheckpointStep(Count)) Seen = Z;
        return true;
    }
};

// The pixel's map steps, up to the cap.
template <class P, class F>
constexpr int DeepCount(const DeepDef<F>& def, ComplexOf<F> c) {
    DeepRun<F> run(def, c);
    while (run.template Step<P>(def)) {
    }
    return run.Count;
}

// The colours of row `row` (colours.size() == raster.Width). Pixel (col,
// row) is TopLeft advanced by col column steps and row row steps in wrapping
// sums. Up to 64 bits two neighbouring pixels are stepped in turn, two
// independent chains of products the processor overlaps, each taking exactly
// its own steps; a 128-bit step holds too many values for two (it then took
// a quarter longer).
template <DeepFormProgram P, class F>
void CountDeepRow(const DeepDef<F>& def, Raster raster, int row, std::span<std::uint8_t> colours) {
    const ComplexOf<F> steps = DeepSteps(def, raster);
    ComplexOf<F> point{def.TopLeft.Re, WrapAdd(def.TopLeft.Im, WrapTimes(steps.Im, row))};
    int col = 0;
    constexpr bool inPairs = sizeof(F) <= sizeof(std::int64_t);
    for (; inPairs && col + 1 < raster.Width; col += 2) {
        DeepRun<F> a(def, point);
        point.Re = WrapAdd(point.Re, steps.Re);
        DeepRun<F> b(def, point);
        point.Re = WrapAdd(point.Re, steps.Re);
        while (a.template Step<P>(def) && b.template Step<P>(def)) {
        }
        while (!a.Done && a.template Step<P>(def)) {
        }
        while (!b.Done && b.template Step<P>(def)) {
        }
        colours[static_cast<std::size_t>(col)] = ColourOfCount(a.Count);
        colours[static_cast<std::size_t>(col + 1)] = ColourOfCount(b.Count);
    }
    for (; col < raster.Width; ++col) {
        colours[static_cast<std::size_t>(col)] = ColourOfCount(DeepCount<P>(def, point));
        point.Re = WrapAdd(point.Re, steps.Re);
    }
}
