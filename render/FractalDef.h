#pragma once
// What a program is, checked by the compiler: the constant definition of an
// escape-time program, the state of one scan of the screen, the hooks an
// escape-time program supplies, and the program with a drawing of its own.

#include <concepts>
#include <cstdint>

#include "fixmath/Complex.h"

struct FractalDef {
    Complex TopLeft;      // plane point of pixel (0, 0)
    Complex BottomRight;  // opposite corner; sets the steps
    Complex Param;        // the exponent of the power maps
    Fixed EscapeLimit;    // bound of the escape test
    Complex Start;        // start value, or the map's constant where the pixel is the start
    int StepCap = 65;     // a pixel's iteration stops after at most this many map steps
};

// The programs' own step cap, and the caps a view may have instead.
inline constexpr int MaxMapSteps = FractalDef{}.StepCap;
inline constexpr int MinStepCap = 2;
inline constexpr int MaxStepCap = 65535;

// The colour of a pixel that made `count` map steps: the count itself up to
// 255, and above that folded onto 1..255 as 1 + (count - 1) mod 255, so 0
// stays the colour of a pixel that escaped at once.
constexpr std::uint8_t ColourOfCount(int count) {
    return static_cast<std::uint8_t>(count <= 255 ? count : 1 + (count - 1) % 255);
}

struct PixelState {
    Fixed StepX;
    Fixed StepY;
    Complex Point;  // plane point of the current pixel
    Complex Z;      // the iterate
    Complex C;      // the map's constant for the current pixel
    std::int16_t Col;
    std::int16_t Row;
    std::uint16_t Count;  // map steps made; its ColourOfCount is the pixel's colour
};

// An iterate or constant held in 64-bit integers, each part a Fixed value
// sign-extended, for StepIfInsideWide: the renderer's pair loop then keeps
// both iterates in 64-bit registers, with no sign extension before each
// product.
struct WideComplex {
    std::int64_t Re;
    std::int64_t Im;
};

// What the pixel stands for in the map.
enum class PixelRole {
    Constant,    // Z starts at def.Start, C is the pixel (or a function of it)
    StartValue,  // Z starts at the pixel; the map reads def.Start itself
};

// The hooks of an escape-time program, as static member functions of exactly
// these types. Each is given the definition being drawn, which is P::Def for
// the program's own picture but may be another window of the same map.
//   MapStep (required): one step of the map, Z from Z and C.
//   SetConstant (optional): sets C once per pixel before the loop, in place
//     of C := Point.
//   EscapeTest (optional): whether to make another step, in place of the
//     renderer's InBounds.
//   StepIfInside (optional, for a map that reads only Z and C): the escape
//     test less the step cap and MapStep in one: false, with Z unchanged,
//     when Z has escaped; otherwise Z becomes the next iterate. The renderers
//     then draw with it, and as both the step and the escape test are then
//     functions of Z, C and the definition alone, a pixel whose iterate comes
//     back to an earlier value is given the step cap at once.
//   StepIfInsideWide (optional, with StepIfInside): StepIfInside on WideComplex
//     values, which it must leave sign-extended Fixed parts; the renderers
//     then draw with it in place of StepIfInside.
//   StepIfInsideSmall (optional, with StepIfInsideWide): StepIfInsideWide for
//     iterates whose parts are below 2^26 in magnitude, constants whose parts
//     lie in [-SmallConstantBound, SmallConstantBound) and bounds at most
//     SmallLimitBound, for a map whose every step from there leaves the parts
//     below 2^26; the renderers draw with it the rows whose start and
//     constants all lie there.
//   StepIfInsideLanes (optional, with StepIfInsideWide; x86-64 and
//     WebAssembly with SIMD only): the step on four iterates at once; see
//     render/Lanes.h.
//   CountInLanes (optional, with StepIfInside): a row's colours counted in
//     the lane sets of lanemath/; see render/MapLaneRow.h.
using MapStepHook = void (*)(PixelState&, const FractalDef&);
using SetConstantHook = void (*)(PixelState&, const FractalDef&);
using EscapeTestHook = bool (*)(const PixelState&, const FractalDef&);
using StepIfInsideHook = bool (*)(Complex&, Complex, const FractalDef&);
using StepIfInsideWideHook = bool (*)(WideComplex&, WideComplex, const FractalDef&);
using StepIfInsideSmallHook = StepIfInsideWideHook;
inline constexpr std::int64_t SmallConstantBound = std::int64_t{1} << 24;
inline constexpr Fixed SmallLimitBound = 1 << 25;
// The drawing of a program with a drawing of its own.
using DrawHook = void (*)();

// Whether P declares a member of the hook's name, whatever its kind or type:
// the name is looked up in a class derived from P and from a probe that
// declares it too, and the lookup is ambiguous exactly when P declares it.
namespace ProgramContractDetail {
struct MapStepProbe { static void MapStep(); };
struct SetConstantProbe { static void SetConstant(); };
struct EscapeTestProbe { static void EscapeTest(); };
struct StepIfInsideProbe { static void StepIfInside(); };
struct StepIfInsideWideProbe { static void StepIfInsideWide(); };
struct StepIfInsideSmallProbe { static void StepIfInsideSmall(); };
struct DrawProbe { static void Draw(); };
template <class P> struct MapStepLookup : P, MapStepProbe {};
template <class P> struct SetConstantLookup : P, SetConstantProbe {};
template <class P> struct EscapeTestLookup : P, EscapeTestProbe {};
template <class P> struct StepIfInsideLookup : P, StepIfInsideProbe {};
template <class P> struct StepIfInsideWideLookup : P, StepIfInsideWideProbe {};
template <class P> struct StepIfInsideSmallLookup : P, StepIfInsideSmallProbe {};
template <class P> struct DrawLookup : P, DrawProbe {};
}  // namespace ProgramContractDetail

template <class P>
concept DeclaresMapStep = !requires { &ProgramContractDetail::MapStepLookup<P>::MapStep; };
template <class P>
concept DeclaresSetConstant = !requires { &ProgramContractDetail::SetConstantLookup<P>::SetConstant; };
template <class P>
concept DeclaresEscapeTest = !requires { &ProgramContractDetail::EscapeTestLookup<P>::EscapeTest; };
template <class P>
concept DeclaresStepIfInside = !requires { &ProgramContractDetail::StepIfInsideLookup<P>::StepIfInside; };
template <class P>
concept DeclaresStepIfInsideWide = !requires { &ProgramContractDetail::StepIfInsideWideLookup<P>::StepIfInsideWide; };
template <class P>
concept DeclaresStepIfInsideSmall = !requires { &ProgramContractDetail::StepIfInsideSmallLookup<P>::StepIfInsideSmall; };
template <class P>
concept DeclaresDraw = !requires { &ProgramContractDetail::DrawLookup<P>::Draw; };

// Every hook P declares has its exact type, and MapStep is declared: a hook
// with another signature stops the compilation here instead of being passed
// over.
template <class P>
consteval bool EscapeTimeHooksMatch() {
    static_assert(DeclaresMapStep<P>, "an escape-time program needs MapStep");
    static_assert(requires { { &P::MapStep } -> std::same_as<MapStepHook>; },
                  "MapStep must be declared static void MapStep(PixelState&, const FractalDef&)");
    if constexpr (DeclaresSetConstant<P>) {
        static_assert(requires { { &P::SetConstant } -> std::same_as<SetConstantHook>; },
                      "SetConstant must be declared static void SetConstant(PixelState&, const FractalDef&)");
    }
    if constexpr (DeclaresEscapeTest<P>) {
        static_assert(requires { { &P::EscapeTest } -> std::same_as<EscapeTestHook>; },
                      "EscapeTest must be declared static bool EscapeTest(const PixelState&, const FractalDef&)");
    }
    if constexpr (DeclaresStepIfInside<P>) {
        static_assert(requires { { &P::StepIfInside } -> std::same_as<StepIfInsideHook>; },
                      "StepIfInside must be declared static bool StepIfInside(Complex&, Complex, const FractalDef&)");
    }
    if constexpr (DeclaresStepIfInsideWide<P>) {
        static_assert(DeclaresStepIfInside<P>, "StepIfInsideWide needs StepIfInside");
        static_assert(requires { { &P::StepIfInsideWide } -> std::same_as<StepIfInsideWideHook>; },
                      "StepIfInsideWide must be declared static bool StepIfInsideWide(WideComplex&, WideComplex, "
                      "const FractalDef&)");
    }
    if constexpr (DeclaresStepIfInsideSmall<P>) {
        static_assert(DeclaresStepIfInsideWide<P>, "StepIfInsideSmall needs StepIfInsideWide");
        static_assert(requires { { &P::StepIfInsideSmall } -> std::same_as<StepIfInsideSmallHook>; },
                      "StepIfInsideSmall must be declared static bool StepIfInsideSmall(WideComplex&, WideComplex, "
                      "const FractalDef&)");
    }
    return true;
}

// An escape-time program: a name, a definition and a pixel role, and its
// hooks. Drawn by the renderer (RenderPlane.h).
template <class P>
concept EscapeTimeProgram = requires {
    { P::Name } -> std::convertible_to<const char*>;
    { P::Def } -> std::convertible_to<FractalDef>;
    { P::Role } -> std::convertible_to<PixelRole>;
} && EscapeTimeHooksMatch<P>();

// An escape-time program drawn through its StepIfInside.
template <class P>
concept FusedStepProgram = EscapeTimeProgram<P> && DeclaresStepIfInside<P>;

template <class P>
consteval bool DrawHookMatches() {
    static_assert(requires { { &P::Draw } -> std::same_as<DrawHook>; }, "Draw must be declared static void Draw()");
    return true;
}

// A program with a drawing of its own, which runs in its fixed order on the
// freshly cleared graphics screen: a name and Draw.
template <class P>
concept SelfDrawingProgram = requires {
    { P::Name } -> std::convertible_to<const char*>;
} && !requires { P::Def; } && DeclaresDraw<P> && DrawHookMatches<P>();

template <class P>
concept Program = EscapeTimeProgram<P> || SelfDrawingProgram<P>;
