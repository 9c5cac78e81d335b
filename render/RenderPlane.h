#pragma once
// The escape-time renderer: every pixel is a point of the program's window,
// and its colour is the number of map steps made before the iterate escaped
// or the definition's step cap was reached (folded by ColourOfCount). The
// plane may be drawn at any raster of at least 2x2 pixels; the screen's is
// 320x200.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "fixmath/FixProduct.h"
#include "fixmath/Wrap.h"
#include "render/CountLanes.h"
#include "render/CycleCheck.h"
#include "render/FractalDef.h"
#include "render/MapLaneRow.h"
#include "machine/Keyboard.h"
#include "machine/Platform.h"
#include "machine/Screen.h"

// |Z|^2 <= EscapeLimit, with a wrapping sum of two saturated squares, and
// fewer than the step cap's steps made.
constexpr bool InBounds(const PixelState& state, const FractalDef& def) {
    const Fixed modulusSquared = WrapAdd(FixSqr(state.Z.Im), FixSqr(state.Z.Re));
    if (modulusSquared > def.EscapeLimit) return false;
    return state.Count < def.StepCap;
}

template <EscapeTimeProgram P>
constexpr bool EscapeTestOf(const PixelState& state, const FractalDef& def) {
    if constexpr (DeclaresEscapeTest<P>) {
        return P::EscapeTest(state, def);
    } else {
        return InBounds(state, def);
    }
}

// Sets Z, C and Count for the pixel's Point, before its first map step.
template <EscapeTimeProgram P>
constexpr void StartPixel(PixelState& state, const FractalDef& def) {
    if constexpr (P::Role == PixelRole::StartValue) {
        state.Z = state.Point;
        state.Count = 0;
    } else {
        state.Z = def.Start;
        state.Count = 0;
        if constexpr (DeclaresSetConstant<P>) {
            P::SetConstant(state, def);
        } else {
            state.C = state.Point;
        }
    }
}

// Iterates the map from the start the pixel's Point gives and leaves the
// colour in Count, without plotting it.
template <EscapeTimeProgram P>
void IterateToCount(PixelState& state, const FractalDef& def) {
    StartPixel<P>(state, def);
    while (EscapeTestOf<P>(state, def)) {
        P::MapStep(state, def);
        ++state.Count;
    }
}

// The iterate's form in the pair loop, the fused step on it and the cycle
// check that suits the step's cost: WideComplex and StepIfInsideWide (or
// StepIfInsideSmall, where Small says the row allows it) where the program
// gives them, a step of a few products; Complex and StepIfInside otherwise,
// a step of the library's functions.
template <FusedStepProgram P, bool Small = false>
struct PairStep {
    using Iterate = Complex;
    using CycleCheck = CheckpointAndPrevious<Complex>;
    static constexpr Iterate From(Complex z) { return z; }
    static constexpr bool IfInside(Iterate& z, Iterate c, const FractalDef& def) { return P::StepIfInside(z, c, def); }
};

template <FusedStepProgram P, bool Small>
    requires DeclaresStepIfInsideWide<P>
struct PairStep<P, Small> {
    using Iterate = WideComplex;
    using CycleCheck = LastCheckpoint<WideComplex>;
    static constexpr Iterate From(Complex z) { return {z.Re, z.Im}; }
    static constexpr bool IfInside(Iterate& z, Iterate c, const FractalDef& def) {
        if constexpr (Small) {
            return P::StepIfInsideSmall(z, c, def);
        } else {
            return P::StepIfInsideWide(z, c, def);
        }
    }
};

// The pixels of a picture: columns, rows.
struct Raster {
    int Width;
    int Height;
};
inline constexpr Raster ScreenRaster{ScreenWidth, ScreenHeight};

using RowColours = std::array<std::uint8_t, ScreenWidth>;

// A row is counted in pieces of up to this many pixels, whose starts are
// held on the stack: any width is drawn without a buffer per row.
inline constexpr int RowPiecePixels = ScreenWidth;

template <class Iterate>
struct RowStarts {
    std::array<Iterate, RowPiecePixels> Starts;
    std::array<Iterate, RowPiecePixels> Constants;
};

// One pixel in flight in the pair loop: its iterate, constant, cycle check,
// steps counted so far and column.
template <class Step>
struct PixelRun {
    using Iterate = typename Step::Iterate;
    using CycleCheck = typename Step::CycleCheck;
    Iterate Z;
    Iterate C;
    CycleCheck Check;
    int Count;
    int Col;
    bool Escaped;
    bool Cycles;

    constexpr PixelRun(const RowStarts<Iterate>& row, int col) : Check(row.Starts[col]) { Start(row, col); }

    // Field by field, in place: copying in a whole new run is slower.
    constexpr void Start(const RowStarts<Iterate>& row, int col) {
        Z = row.Starts[col];
        C = row.Constants[col];
        Check = CycleCheck{Z};
        Count = 0;
        Col = col;
        Escaped = false;
        Cycles = false;
    }

    // A map step and the cycle check on its result: false when the iterate
    // had escaped or comes back to a checked value, and the pixel ends.
    constexpr bool Steps(const FractalDef& def) {
        if (!Step::IfInside(Z, C, def)) {
            Escaped = true;
            return false;
        }
        if (Check.Repeats(Z)) {
            Cycles = true;
            return false;
        }
        Check.AfterStep(Z);
        return true;
    }

    // Adds the steps made since the last count; a pixel on a cycle has the cap.
    constexpr void Counted(int steps, int cap) { Count = Cycles ? cap : Count + steps; }

    constexpr bool Finished(int cap) const { return Escaped || Count == cap; }

    // The pixel's remaining steps on its own.
    constexpr void RunAlone(const FractalDef& def) {
        while (Count < def.StepCap && Steps(def)) {
            if (IsCheckpointStep(++Count)) Check.Checkpoint(Z);
        }
        Counted(0, def.StepCap);
    }
};

// The colours of a row from each pixel's start and constant, two pixels in
// flight at a time: a map step is a serial chain of a few products, and two
// independent chains keep the processor busy where one would wait on its
// own results. Each pixel takes exactly the steps it takes alone, but for
// those its cycle check spares. Kept out of line: a caller holding two of
// these loops (small rows and others) made both slower. Colours the first
// colours.size() pixels of the row.
template <class Step, class Iterate>
[[gnu::noinline]] void CountPairs(const RowStarts<Iterate>& row, const FractalDef& def, std::span<std::uint8_t> colours) {
    using Run = PixelRun<Step>;
    const FractalDef local = def;  // a copy no colour store can alias
    const int cap = local.StepCap;
    const int pixels = static_cast<int>(colours.size());
    Run a{row, 0};
    if (pixels == 1) {
        a.RunAlone(local);
        colours[0] = ColourOfCount(a.Count);
        return;
    }
    int next = 2;
    Run b{row, 1};
    for (;;) {
        // Rounds of a step of a and a step of b, with one count of the
        // rounds, until one of them ends or the further one reaches the
        // step cap.
        const int room = cap - std::max(a.Count, b.Count);
        int rounds = 0;
        int aAhead = 0;  // 1 when a made its step of the round b ended in
        for (; rounds < room; ++rounds) {
            if (!a.Steps(local)) break;
            if (!b.Steps(local)) {
                aAhead = 1;
                break;
            }
            if (IsCheckpointRound(rounds)) {
                a.Check.Checkpoint(a.Z);
                b.Check.Checkpoint(b.Z);
            }
        }
        a.Counted(rounds + aAhead, cap);
        b.Counted(rounds, cap);
        if (a.Finished(cap)) {
            colours[static_cast<std::size_t>(a.Col)] = ColourOfCount(a.Count);
            if (next == pixels) {
                a = b;
                break;
            }
            a.Start(row, next++);
        }
        if (b.Finished(cap)) {
            colours[static_cast<std::size_t>(b.Col)] = ColourOfCount(b.Count);
            if (next == pixels) break;
            b.Start(row, next++);
        }
    }
    // The last pixel in flight, now a.
    a.RunAlone(local);
    colours[static_cast<std::size_t>(a.Col)] = ColourOfCount(a.Count);
}

// Both parts of z offset by SmallConstantBound, as bits: the OR of these
// over many values is below 2 SmallConstantBound exactly when every part lies
// in [-SmallConstantBound, SmallConstantBound).
constexpr std::uint64_t OffsetParts(WideComplex z) {
    return static_cast<std::uint64_t>(z.Re + SmallConstantBound) | static_cast<std::uint64_t>(z.Im + SmallConstantBound);
}

// The `pixels` pixels of the row of state.Row from column state.Col, whose
// point is state.Point, left to right, as StartPixel leaves each: at(i,
// pixel) for the i-th.
template <EscapeTimeProgram P, class Action>
void ForEachPixelStart(PixelState state, int pixels, const FractalDef& def, Action&& at) {
    const int first = state.Col;
    for (int i = 0; i < pixels; ++i) {
        state.Col = static_cast<std::int16_t>(first + i);
        StartPixel<P>(state, def);
        at(i, state);
        state.Point.Re = WrapAdd(state.Point.Re, state.StepX);
    }
}

// The colours of colours.size() pixels (at most RowPiecePixels) of the row
// of state.Row from column state.Col, whose point is state.Point, for a
// program with StepIfInside.
template <FusedStepProgram P>
void CountRowInPairs(PixelState state, const FractalDef& def, std::span<std::uint8_t> colours) {
    using Iterate = typename PairStep<P>::Iterate;
    const FractalDef local = def;
    RowStarts<Iterate> row;
    [[maybe_unused]] std::uint64_t offsetParts = 0;
    ForEachPixelStart<P>(state, static_cast<int>(colours.size()), local, [&](int col, const PixelState& pixel) {
        row.Starts[col] = PairStep<P>::From(pixel.Z);
        row.Constants[col] = PairStep<P>::From(pixel.C);
        if constexpr (DeclaresStepIfInsideSmall<P>) {
            offsetParts |= OffsetParts(row.Starts[col]) | OffsetParts(row.Constants[col]);
        }
    });
    if constexpr (DeclaresStepIfInsideSmall<P>) {
        if (offsetParts < 2 * SmallConstantBound && local.EscapeLimit <= SmallLimitBound) {
            return CountPairs<PairStep<P, true>>(row, local, colours);
        }
    }
    CountPairs<PairStep<P>>(row, local, colours);
}

#if FIXFRACTALS_LANES
// CountRowInPairs eight pixels at a time; only where ProcessorHasLanes().
// The last batch is filled up with copies of the last pixel.
template <LaneStepProgram P>
void CountRowInLanes(PixelState state, const FractalDef& def, std::span<std::uint8_t> colours) {
    LaneRowStarts row;
    const int pixels = static_cast<int>(colours.size());
    [[maybe_unused]] std::uint64_t offsetParts = 0;
    ForEachPixelStart<P>(state, pixels, def, [&](int col, const PixelState& pixel) {
        row.StartRe[static_cast<std::size_t>(col)] = pixel.Z.Re;
        row.StartIm[static_cast<std::size_t>(col)] = pixel.Z.Im;
        row.ConstantRe[static_cast<std::size_t>(col)] = pixel.C.Re;
        row.ConstantIm[static_cast<std::size_t>(col)] = pixel.C.Im;
        if constexpr (SmallLaneStepProgram<P>) {
            offsetParts |= OffsetParts({pixel.Z.Re, pixel.Z.Im}) | OffsetParts({pixel.C.Re, pixel.C.Im});
        }
    });
    const int batches = (pixels + LaneBatchPixels - 1) / LaneBatchPixels;
    for (auto* part : {&row.StartRe, &row.StartIm, &row.ConstantRe, &row.ConstantIm}) {
        std::fill(part->begin() + pixels, part->begin() + batches * LaneBatchPixels, (*part)[static_cast<std::size_t>(pixels - 1)]);
    }
    const auto counted = [&] {
        if constexpr (SmallLaneStepProgram<P>) {
            if (offsetParts < 2 * SmallConstantBound && def.EscapeLimit <= SmallLimitBound) {
                return CountLaneBatches<P, true>(row, batches, def.EscapeLimit, def.StepCap);
            }
        }
        return CountLaneBatches<P, false>(row, batches, def.EscapeLimit, def.StepCap);
    }();
    std::copy_n(counted.begin(), pixels, colours.begin());
}
#endif

// CountRowInPairs in the set's lanes for a program with CountInLanes: false,
// with nothing counted, where the program has none for that set.
template <FusedStepProgram P>
    requires MapLaneProgram<P>
bool CountMapRowInLanes(PixelState state, const FractalDef& def, std::span<std::uint8_t> colours, LaneSet set) {
    if (set == LaneSet::None) return false;
    MapLaneRow row;
    const int pixels = static_cast<int>(colours.size());
    ForEachPixelStart<P>(state, pixels, def, [&](int col, const PixelState& pixel) {
        row.StartRe[static_cast<std::size_t>(col)] = pixel.Z.Re;
        row.StartIm[static_cast<std::size_t>(col)] = pixel.Z.Im;
        row.ConstantRe[static_cast<std::size_t>(col)] = pixel.C.Re;
        row.ConstantIm[static_cast<std::size_t>(col)] = pixel.C.Im;
    });
    const int filled = (pixels + MapLaneBatchPixels - 1) / MapLaneBatchPixels * MapLaneBatchPixels;
    for (auto* part : {&row.StartRe, &row.StartIm, &row.ConstantRe, &row.ConstantIm}) {
        std::fill(part->begin() + pixels, part->begin() + filled, (*part)[static_cast<std::size_t>(pixels - 1)]);
    }
    return P::CountInLanes(set, row, pixels, def.EscapeLimit, def.StepCap, colours.data());
}

// CountRowInPairs in lanes where the program and the processor have them.
template <FusedStepProgram P>
void CountFusedPiece(PixelState state, const FractalDef& def, std::span<std::uint8_t> colours) {
    if constexpr (MapLaneProgram<P>) {
        if (CountMapRowInLanes<P>(state, def, colours, ChosenLaneSet())) return;
    }
#if FIXFRACTALS_LANES
    if constexpr (LaneStepProgram<P>) {
        if (ProcessorHasLanes()) return CountRowInLanes<P>(state, def, colours);
    }
#endif
    CountRowInPairs<P>(state, def, colours);
}

// The steps between columns and rows: the corner differences divided by the
// gaps between the raster's columns and rows (319 and 199 on the screen),
// truncated toward zero.
constexpr Fixed ColumnStep(const FractalDef& def, Raster raster = ScreenRaster) {
    return WrapSub(def.BottomRight.Re, def.TopLeft.Re) / (raster.Width - 1);
}
constexpr Fixed RowStep(const FractalDef& def, Raster raster = ScreenRaster) {
    return WrapSub(def.BottomRight.Im, def.TopLeft.Im) / (raster.Height - 1);
}

// The plane point of pixel (col, row): TopLeft plus col steps and row steps
// in wrapping 32-bit arithmetic, the point repeated wrapping additions of
// the steps reach.
constexpr Complex PlanePoint(const FractalDef& def, int col, int row, Raster raster = ScreenRaster) {
    const auto offset = [](int steps, Fixed step) {
        return static_cast<Fixed>(static_cast<std::uint32_t>(steps) * static_cast<std::uint32_t>(step));
    };
    return {WrapAdd(def.TopLeft.Re, offset(col, ColumnStep(def, raster))),
            WrapAdd(def.TopLeft.Im, offset(row, RowStep(def, raster)))};
}

// Row `row`'s first pixel: its point and the steps to the next pixel.
constexpr PixelState RowStart(const FractalDef& def, Raster raster, int row) {
    PixelState state{};
    state.StepX = ColumnStep(def, raster);
    state.StepY = RowStep(def, raster);
    state.Row = static_cast<std::int16_t>(row);
    state.Point = PlanePoint(def, 0, row, raster);
    return state;
}

// Counts the pixels of the row one at a time, left to right, handing each
// colour on as take(col, colour); stops after a pixel take says false to.
template <EscapeTimeProgram P, class Take>
bool CountPixelByPixel(const FractalDef& def, Raster raster, int row, Take&& take) {
    PixelState state = RowStart(def, raster, row);
    for (int col = 0; col < raster.Width; ++col) {
        state.Col = static_cast<std::int16_t>(col);
        IterateToCount<P>(state, def);
        if (!take(col, ColourOfCount(state.Count))) return false;
        state.Point.Re = WrapAdd(state.Point.Re, state.StepX);
    }
    return true;
}

// The colours of row `row` of the raster (colours.size() == raster.Width),
// without plotting them. Each pixel depends only on its own point, so rows
// may be counted on any threads.
template <EscapeTimeProgram P>
void CountRow(const FractalDef& def, Raster raster, int row, std::span<std::uint8_t> colours) {
    if constexpr (FusedStepProgram<P>) {
        PixelState state = RowStart(def, raster, row);
        for (int first = 0; first < raster.Width; first += RowPiecePixels) {
            state.Col = static_cast<std::int16_t>(first);
            state.Point = PlanePoint(def, first, row, raster);
            const auto pixels = static_cast<std::size_t>(std::min(RowPiecePixels, raster.Width - first));
            CountFusedPiece<P>(state, def, colours.subspan(static_cast<std::size_t>(first), pixels));
        }
    } else {
        CountPixelByPixel<P>(def, raster, row, [&](int col, std::uint8_t colour) {
            colours[static_cast<std::size_t>(col)] = colour;
            return true;
        });
    }
}

// A row of the screen.
template <EscapeTimeProgram P>
RowColours CountScreenRow(const FractalDef& def, int row) {
    RowColours colours;
    CountRow<P>(def, ScreenRaster, row, colours);
    return colours;
}

inline void PlotRow(int row, const RowColours& colours) {
    for (int col = 0; col < ScreenWidth; ++col) {
        PutPixel(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), colours[static_cast<std::size_t>(col)]);
    }
}

// Draws the rows firstRow to endRow - 1, with no key checks.
template <EscapeTimeProgram P>
void RenderRows(const FractalDef& def, int firstRow, int endRow) {
    for (int row = firstRow; row < endRow; ++row) PlotRow(row, CountScreenRow<P>(def, row));
}

// Draws rows top to bottom, each left to right. A waiting keystroke ends the
// drawing after the current pixel or row and is left waiting. A program with
// StepIfInside has each row counted before it is plotted; the pixels and key
// checks still come one after the other in the same order.
template <EscapeTimeProgram P>
void RenderPlane(const FractalDef& def) {
    for (int row = 0; row < ScreenHeight; ++row) {
        const auto plotUnlessKey = [row](int col, std::uint8_t colour) {
            PutPixel(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), colour);
            return !KeyPressed();
        };
        bool whole = true;
        if constexpr (FusedStepProgram<P>) {
            const RowColours colours = CountScreenRow<P>(def, row);
            for (int col = 0; whole && col < ScreenWidth; ++col) whole = plotUnlessKey(col, colours[static_cast<std::size_t>(col)]);
        } else {
            whole = CountPixelByPixel<P>(def, ScreenRaster, row, plotUnlessKey);
        }
        if (!whole || KeyPressed()) return;
    }
}
