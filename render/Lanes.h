#pragma once
// Four iterates at once in the 256-bit integer registers of x86-64
// processors with AVX2, for the maps of a few products a step. Each 64-bit
// lane holds one Fixed value in its low half; the high half is not looked
// at, so sums and differences wrap in 32 bits as the Fixed ones do, and the
// signed 32 x 32 -> 64-bit multiply reads the low halves alone.
//
// The code is compiled for AVX2 function by function (LANE_CODE), and the
// renderers run it only where ProcessorHasLanes() finds AVX2. Where the
// target is not x86-64 (WebAssembly among others) FIXFRACTALS_LANES is 0 and
// none of it exists.

#if defined(__x86_64__) && defined(__GNUC__)
#define FIXFRACTALS_LANES 1
#else
#define FIXFRACTALS_LANES 0
#endif

#if FIXFRACTALS_LANES

#include <concepts>
#include <immintrin.h>

#include "render/FractalDef.h"

// A function that runs on four lanes: compiled for AVX2 whatever the rest.
#define LANE_CODE [[gnu::target("avx2"), gnu::always_inline]] inline

// Four iterates or constants, part by part.
struct LaneComplex {
    __m256i Re;
    __m256i Im;
};

// Four truth values: all ones in the low half of a lane for true, 0 for
// false; the high half is not looked at.
struct LaneMask {
    __m256i Bits;
};

// The escape bound in every low half.
struct LaneBound {
    __m256i Bits;
};

inline bool ProcessorHasLanes() { return __builtin_cpu_supports("avx2"); }

// StepIfInsideLanes (optional, with StepIfInsideWide): StepIfInsideWide on
// four iterates, each in its lane: returns the lanes whose iterate was
// outside the bound, whose iterate it leaves unspecified, and gives the
// others the next iterate. The renderers then count a row eight pixels at
// a time with it where the processor has the lanes.
using StepIfInsideLanesHook = LaneMask (*)(LaneComplex&, const LaneComplex&, LaneBound);

namespace ProgramContractDetail {
struct StepIfInsideLanesProbe { static void StepIfInsideLanes(); };
template <class P> struct StepIfInsideLanesLookup : P, StepIfInsideLanesProbe {};
}  // namespace ProgramContractDetail

template <class P>
concept DeclaresStepIfInsideLanes =
    !requires { &ProgramContractDetail::StepIfInsideLanesLookup<P>::StepIfInsideLanes; };

template <class P>
consteval bool LaneHookMatches() {
    static_assert(DeclaresStepIfInsideWide<P>, "StepIfInsideLanes needs StepIfInsideWide");
    static_assert(requires { { &P::StepIfInsideLanes } -> std::same_as<StepIfInsideLanesHook>; },
                  "StepIfInsideLanes must be declared static LaneMask StepIfInsideLanes(LaneComplex&, "
                  "const LaneComplex&, LaneBound)");
    return true;
}

// A program drawn four lanes at a time where the processor allows.
template <class P>
concept LaneStepProgram = FusedStepProgram<P> && DeclaresStepIfInsideLanes<P> && LaneHookMatches<P>();

#endif
