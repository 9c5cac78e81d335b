#pragma once
// A view: one of the programs and, for the escape-time ones, the window of
// the plane its screen shows, given by two raw corners, the step cap, and
// the colours: a scheme and a rotation of its palette. Everything else (the
// map, its start and the escape test) stays the program's own, so a
// program's own view draws that program's picture exactly. plasma has no
// plane; its views count the clouds its generator draws one after another.

#include <cstdint>
#include <optional>
#include <string_view>

#include "fixmath/Complex.h"
#include "programs/AllPrograms.h"
#include "render/FractalDef.h"
#include "render/DeepRows.h"
#include "render/RenderPlane.h"
#include "tools/view/ColourScheme.h"
#include "machine/Platform.h"

inline constexpr auto ProgramNamesInOrder = ProgramNames(AllPrograms{});
inline constexpr int ProgramCount = static_cast<int>(ProgramNamesInOrder.size());

// The format a view's corners and picture are in: 32-bit Fixed, Fixed64 or
// Fixed128. Only the programs with a deep form (DeepFormProgram) draw the
// two wide ones.
enum class ViewFormat : std::uint8_t { Fixed32, Fixed64, Fixed128 };

// A wide view's corner, exactly, as Fixed128 parts: a Fixed64 part is its
// raw value times 2^64.
using DeepCorner = ComplexOf<Fixed128>;

struct View {
    int Program = 0;  // index into ProgramNamesInOrder
    Complex TopLeft{};      // the corners of a 32-bit view
    Complex BottomRight{};
    ViewFormat Format = ViewFormat::Fixed32;
    DeepCorner DeepTopLeft{};  // the corners of a wide view
    DeepCorner DeepBottomRight{};
    std::uint32_t Cloud = 1;  // plasma's cloud, counted from 1; 1 for the others
    int Cap = MaxMapSteps;    // the step cap, MinStepCap to MaxStepCap; the programs' own for plasma
    std::uint8_t Rotation = 0;                 // rotations of the palette, 0 to 254
    ColourScheme Colours = ColourScheme::Ramp;  // the ramp for plasma

    friend constexpr bool operator==(const View&, const View&) = default;
};

// The largest extent of a view on either axis: the renderer forms the corner
// differences in 32 bits.
inline constexpr std::int64_t MaxViewExtent = 0x7FFFFFFF;
// plasma's clouds, counted from 1 while the count fits 32 bits.
inline constexpr std::uint32_t MaxCloud = 0xFFFFFFFF;

constexpr std::string_view ProgramNameOf(int program) { return ProgramNamesInOrder[static_cast<std::size_t>(program)]; }

constexpr std::optional<int> ProgramIndexNamed(std::string_view name) {
    for (int i = 0; i < ProgramCount; ++i) {
        if (ProgramNamesInOrder[static_cast<std::size_t>(i)] == name) return i;
    }
    return std::nullopt;
}

// Calls action(std::type_identity<P>{}) for the program of that index.
template <class Action>
void WithProgramAt(int program, Action&& action) {
    WithProgramNamed(AllPrograms{}, ProgramNameOf(program), action);
}

inline bool HasPlane(int program) {
    bool plane = false;
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
        if (ProgramNameOf(program) == P::Name) plane = EscapeTimeProgram<P>;
    });
    return plane;
}

inline bool HasDeepForm(int program) {
    bool deep = false;
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
        if (ProgramNameOf(program) == P::Name) deep = DeepFormProgram<P>;
    });
    return deep;
}

// A wide view's corner in its own format, and back.
template <class F>
constexpr ComplexOf<F> CornerIn(const DeepCorner& corner) {
    if constexpr (std::same_as<F, Fixed64>) {
        return {Fixed64{corner.Re.High}, Fixed64{corner.Im.High}};
    } else {
        return corner;
    }
}
constexpr DeepCorner DeepCornerOf(ComplexOf<Fixed64> corner) { return {{corner.Re.Raw, 0}, {corner.Im.Raw, 0}}; }
constexpr DeepCorner DeepCornerOf(ComplexOf<Fixed128> corner) { return corner; }

// The program's own view: its definition's corners, or its first cloud.
inline View OwnView(int program) {
    View view{.Program = program};
    ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
        if constexpr (EscapeTimeProgram<P>) {
            if (ProgramNameOf(program) == P::Name) {
                view.TopLeft = P::Def.TopLeft;
                view.BottomRight = P::Def.BottomRight;
            }
        }
    });
    return view;
}

// The definition the renderer draws the view with: the program's own but for
// the corners.
template <EscapeTimeProgram P>
constexpr FractalDef DefOfView(const View& view) {
    FractalDef def = P::Def;
    def.TopLeft = view.TopLeft;
    def.BottomRight = view.BottomRight;
    def.StepCap = view.Cap;
    return def;
}

// The definition a wide view is drawn with in its format F.
template <DeepFormProgram P, class F>
constexpr DeepDef<F> DeepDefOfView(const View& view) {
    return DeepDefOf<F>(DefOfView<P>(view), CornerIn<F>(view.DeepTopLeft), CornerIn<F>(view.DeepBottomRight));
}

// Calls action(F{}) with a value of the view's wide format.
template <class Action>
void WithDeepFormat(ViewFormat format, Action&& action) {
    if (format == ViewFormat::Fixed64) {
        action(Fixed64{});
    } else {
        action(Fixed128{});
    }
}

// The extents on the plane, exact in 64 bits: positive for a view whose
// right corner lies right of and below its left corner.
constexpr std::int64_t ViewWidth(const View& view) {
    return std::int64_t{view.BottomRight.Re} - view.TopLeft.Re;
}
constexpr std::int64_t ViewHeight(const View& view) {
    return std::int64_t{view.TopLeft.Im} - view.BottomRight.Im;
}

// The steps between columns and rows, as the renderer forms them; the row
// step is positive here although rows go down the plane.
constexpr std::int64_t ColumnStepOf(const View& view, Raster raster = ScreenRaster) {
    return ViewWidth(view) / (raster.Width - 1);
}
constexpr std::int64_t RowStepOf(const View& view, Raster raster = ScreenRaster) {
    return ViewHeight(view) / (raster.Height - 1);
}

// The lower of the two raw units a count of half units falls between, or the
// unit it names: where a centre lies half an extent from a corner.
constexpr std::int64_t LowerHalf(std::int64_t halves) { return halves >= 0 ? halves / 2 : -((1 - halves) / 2); }

// What makes a view undrawable at the raster's size, or nothing for a sound
// one: the corners in order, the steps a whole raw unit or more, the extents
// within 32 bits and the cap within its range.
// A wide view's corners in format F, by the same rules as a 32-bit view's.
template <class F>
std::optional<std::string_view> DeepCornersProblem(ComplexOf<F> topLeft, ComplexOf<F> bottomRight, Raster raster) {
    constexpr bool is64 = std::same_as<F, Fixed64>;
    if (topLeft.Re == bottomRight.Re || topLeft.Im == bottomRight.Im) return "the corners make an empty window";
    if (bottomRight.Re < topLeft.Re) return "the corners are reversed: the bottom right lies left of the top left";
    if (topLeft.Im < bottomRight.Im) return "the corners are reversed: the bottom right lies above the top left";
    const F width = WrapSub(bottomRight.Re, topLeft.Re);
    const F height = WrapSub(topLeft.Im, bottomRight.Im);
    if (width < F{} || height < F{}) {
        return is64 ? "the window is wider or taller than 64 bits can step across"
                    : "the window is wider or taller than 128 bits can step across";
    }
    if (DivideTruncating(width, raster.Width - 1) == F{} || DivideTruncating(height, raster.Height - 1) == F{}) {
        return is64 ? "the window is so small that its steps fall below one raw unit of 64 bits (2^-54): write its corners in 32 "
                      "hexadecimal digits"
                    : "the window is so small that its steps fall below one raw unit of 128 bits (2^-118), the finest there is";
    }
    return std::nullopt;
}

inline std::optional<std::string_view> ViewProblem(const View& view, Raster raster = ScreenRaster) {
    if (!HasPlane(view.Program)) {
        if (view.Cloud < 1 || view.Cloud > MaxCloud) return "the cloud must be from 1 to 4294967295";
        return std::nullopt;
    }
    if (view.Format != ViewFormat::Fixed32) {
        if (!HasDeepForm(view.Program)) return "only zsqr, zsqrim and izsqr are drawn in 64 or 128 bits: give this program 8-digit corners";
        std::optional<std::string_view> problem;
        WithDeepFormat(view.Format, [&]<class F>(F) {
            problem = DeepCornersProblem(CornerIn<F>(view.DeepTopLeft), CornerIn<F>(view.DeepBottomRight), raster);
        });
        if (problem) return problem;
        if (view.Cap < MinStepCap || view.Cap > MaxStepCap) return "the step cap must be from 2 to 65535";
        return std::nullopt;
    }
    const std::int64_t width = ViewWidth(view);
    const std::int64_t height = ViewHeight(view);
    if (width == 0 || height == 0) return "the corners make an empty window";
    if (width < 0) return "the corners are reversed: the bottom right lies left of the top left";
    if (height < 0) return "the corners are reversed: the bottom right lies above the top left";
    if (width > MaxViewExtent || height > MaxViewExtent) return "the window is wider or taller than 32 bits can step across";
    if (ColumnStepOf(view, raster) < 1 || RowStepOf(view, raster) < 1) {
        return "the window is so small that its steps fall below one raw unit";
    }
    if (view.Cap < MinStepCap || view.Cap > MaxStepCap) return "the step cap must be from 2 to 65535";
    return std::nullopt;
}
