#pragma once
// Four iterates at once in vector registers, for the maps of a few products
// a step, on two kinds of target:
// - x86-64 processors with AVX2: the 256-bit registers, each 64-bit lane
//   holding one Fixed value in its low half. The high half is not looked at,
//   so sums and differences wrap in 32 bits as the Fixed ones do, and the
//   signed 32 x 32 -> 64-bit multiply reads the low halves alone. The code is
//   compiled for AVX2 function by function (LANE_CODE), and the renderers run
//   it only where ProcessorHasLanes(): where the lane set chosen at run time
//   (lanemath/LaneSet.h) is AVX2 or AVX-512, whose processors have AVX2.
// - WebAssembly compiled with SIMD (-msimd128): a 128-bit value of four
//   32-bit lanes, one Fixed value each. A module with SIMD instructions only
//   loads where the browser runs them, so there the lanes are always there.
// Elsewhere (WebAssembly without SIMD among others) FIXFRACTALS_LANES is 0
// and none of it exists.

#if defined(__x86_64__) && defined(__GNUC__)
#define FIXFRACTALS_LANES 1
#define FIXFRACTALS_LANES_AVX2 1
#elif defined(__wasm_simd128__)
#define FIXFRACTALS_LANES 1
#define FIXFRACTALS_LANES_AVX2 0
#else
#define FIXFRACTALS_LANES 0
#endif

#if FIXFRACTALS_LANES

#include <array>
#include <concepts>
#include <cstdint>

#include "render/FractalDef.h"

#if FIXFRACTALS_LANES_AVX2
#include <immintrin.h>

#include "lanemath/LaneSet.h"

// A function that runs on four lanes: compiled for AVX2 whatever the rest.
#define LANE_CODE [[gnu::target("avx2"), gnu::always_inline]] inline
// A loop over lanes, kept out of line, compiled for AVX2.
#define LANE_LOOP [[gnu::target("avx2"), gnu::noinline]]

using LaneBits = __m256i;

inline bool ProcessorHasLanes() { return ChosenLaneSet() != LaneSet::None; }

LANE_CODE LaneBits LanesOf(std::int32_t value) { return _mm256_set1_epi32(value); }
// Four consecutive values, each sign-extended into its lane.
LANE_CODE LaneBits LoadLanes(const std::int32_t* values) {
    return _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values)));
}
LANE_CODE std::array<std::int32_t, 4> LaneValues(LaneBits lanes) {
    alignas(32) std::array<std::int32_t, 8> halves;
    _mm256_store_si256(reinterpret_cast<__m256i*>(halves.data()), lanes);
    return {halves[0], halves[2], halves[4], halves[6]};
}
LANE_CODE LaneBits LanesAdd(LaneBits a, LaneBits b) { return _mm256_add_epi32(a, b); }
LANE_CODE LaneBits LanesSub(LaneBits a, LaneBits b) { return _mm256_sub_epi32(a, b); }
LANE_CODE LaneBits LanesGreater(LaneBits a, LaneBits b) { return _mm256_cmpgt_epi32(a, b); }
LANE_CODE LaneBits LanesEqual(LaneBits a, LaneBits b) { return _mm256_cmpeq_epi32(a, b); }
LANE_CODE LaneBits LanesAnd(LaneBits a, LaneBits b) { return _mm256_and_si256(a, b); }
LANE_CODE LaneBits LanesOr(LaneBits a, LaneBits b) { return _mm256_or_si256(a, b); }
// a without the bits of cleared.
LANE_CODE LaneBits LanesWithout(LaneBits a, LaneBits cleared) { return _mm256_andnot_si256(cleared, a); }
// ifTrue where the mask is all ones, ifFalse where it is 0.
LANE_CODE LaneBits LanesSelect(LaneBits mask, LaneBits ifTrue, LaneBits ifFalse) {
    return _mm256_blendv_epi8(ifFalse, ifTrue, mask);
}
LANE_CODE bool AnyLaneSet(LaneBits mask) { return (_mm256_movemask_ps(_mm256_castsi256_ps(mask)) & 0b01010101) != 0; }
#else
#include <wasm_simd128.h>

#define LANE_CODE [[gnu::always_inline]] inline
#define LANE_LOOP [[gnu::noinline]]

using LaneBits = v128_t;

constexpr bool ProcessorHasLanes() { return true; }

LANE_CODE LaneBits LanesOf(std::int32_t value) { return wasm_i32x4_splat(value); }
LANE_CODE LaneBits LoadLanes(const std::int32_t* values) { return wasm_v128_load(values); }
LANE_CODE std::array<std::int32_t, 4> LaneValues(LaneBits lanes) {
    std::array<std::int32_t, 4> values;
    wasm_v128_store(values.data(), lanes);
    return values;
}
LANE_CODE LaneBits LanesAdd(LaneBits a, LaneBits b) { return wasm_i32x4_add(a, b); }
LANE_CODE LaneBits LanesSub(LaneBits a, LaneBits b) { return wasm_i32x4_sub(a, b); }
LANE_CODE LaneBits LanesGreater(LaneBits a, LaneBits b) { return wasm_i32x4_gt(a, b); }
LANE_CODE LaneBits LanesEqual(LaneBits a, LaneBits b) { return wasm_i32x4_eq(a, b); }
LANE_CODE LaneBits LanesAnd(LaneBits a, LaneBits b) { return wasm_v128_and(a, b); }
LANE_CODE LaneBits LanesOr(LaneBits a, LaneBits b) { return wasm_v128_or(a, b); }
LANE_CODE LaneBits LanesWithout(LaneBits a, LaneBits cleared) { return wasm_v128_andnot(a, cleared); }
LANE_CODE LaneBits LanesSelect(LaneBits mask, LaneBits ifTrue, LaneBits ifFalse) {
    return wasm_v128_bitselect(ifTrue, ifFalse, mask);
}
LANE_CODE bool AnyLaneSet(LaneBits mask) { return wasm_v128_any_true(mask); }
#endif

// Four iterates or constants, part by part.
struct LaneComplex {
    LaneBits Re;
    LaneBits Im;
};

// Four truth values: all ones in a lane (its low half, with AVX2) for true, 0
// for false; the rest is not looked at.
struct LaneMask {
    LaneBits Bits;
};

// The escape bound in every lane.
struct LaneBound {
    LaneBits Bits;
};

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

// StepIfInsideSmallLanes (optional, with StepIfInsideLanes and
// StepIfInsideSmall): StepIfInsideLanes within StepIfInsideSmall's bounds,
// for the rows whose start and constants all lie there.
template <class P>
concept SmallLaneStepProgram = LaneStepProgram<P> && DeclaresStepIfInsideSmall<P> &&
                               requires { { &P::StepIfInsideSmallLanes } -> std::same_as<StepIfInsideLanesHook>; };

#endif
