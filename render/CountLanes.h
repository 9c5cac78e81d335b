#pragma once
// A row's colours counted eight pixels at a time, in two sets of four lanes
// (Lanes.h), for a program with StepIfInsideLanes.

#include "render/Lanes.h"

#if FIXFRACTALS_LANES

#include <array>
#include <cstdint>

#include "render/CycleCheck.h"
#include "render/FractalDef.h"
#include "machine/Platform.h"

inline constexpr int LaneBatchPixels = 8;
// The pixels of a piece of a row counted in lanes, in whole batches.
inline constexpr int LanePiecePixels = ScreenWidth;
static_assert(LanePiecePixels % LaneBatchPixels == 0);

// Each pixel's start and constant, part by part.
struct LaneRowStarts {
    std::array<std::int32_t, LanePiecePixels> StartRe;
    std::array<std::int32_t, LanePiecePixels> StartIm;
    std::array<std::int32_t, LanePiecePixels> ConstantRe;
    std::array<std::int32_t, LanePiecePixels> ConstantIm;
};
using LaneColours = std::array<std::uint8_t, LanePiecePixels>;

// Four consecutive values, each sign-extended into its lane.
LANE_CODE __m256i LoadLanes(const std::int32_t* values) {
    return _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values)));
}

// One pixel's count and whether it goes on, per lane, and its cycle check.
struct LaneCounts {
    LaneComplex Z;
    LaneComplex Checkpoint;
    __m256i Count;
    LaneMask Live;
};

LANE_CODE LaneCounts StartLanes(const LaneRowStarts& row, int first) {
    const LaneComplex z{LoadLanes(&row.StartRe[first]), LoadLanes(&row.StartIm[first])};
    return {z, z, _mm256_setzero_si256(), {_mm256_set1_epi32(-1)}};
}

// After a step: a lane whose iterate was outside stops with the steps it
// had made; one whose new iterate is its checkpoint again is on a cycle it
// never leaves and stops at the cap.
template <class P>
LANE_CODE void StepLanes(LaneCounts& lanes, const LaneComplex& c, LaneBound limit, __m256i cap) {
    const LaneMask outside = P::StepIfInsideLanes(lanes.Z, c, limit);
    lanes.Live.Bits = _mm256_andnot_si256(outside.Bits, lanes.Live.Bits);
    lanes.Count = _mm256_sub_epi32(lanes.Count, lanes.Live.Bits);
    const __m256i repeats = _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi32(lanes.Z.Re, lanes.Checkpoint.Re),
                                                               _mm256_cmpeq_epi32(lanes.Z.Im, lanes.Checkpoint.Im)),
                                             lanes.Live.Bits);
    lanes.Count = _mm256_blendv_epi8(lanes.Count, cap, repeats);
    lanes.Live.Bits = _mm256_andnot_si256(repeats, lanes.Live.Bits);
}

LANE_CODE void StoreCounts(const LaneCounts& lanes, std::uint8_t* colours) {
    alignas(32) std::array<std::int32_t, 8> halves;
    _mm256_store_si256(reinterpret_cast<__m256i*>(halves.data()), lanes.Count);
    for (int lane = 0; lane < 4; ++lane) colours[lane] = ColourOfCount(halves[2 * lane]);
}

// Every pixel of a batch takes its steps in step with the others until all
// have stopped: a lane that has stopped keeps stepping, unlooked at, so the
// one branch that depends on the pixels is the batch's end. Neighbouring
// pixels mostly stop after about as many steps, so little work is lost, for
// eight pixels a step in two independent chains and one pixel-dependent
// branch per batch in place of one per pixel.
template <LaneStepProgram P>
[[gnu::target("avx2"), gnu::noinline]] LaneColours CountLaneBatches(const LaneRowStarts& row, int batches, Fixed escapeLimit,
                                                                    int stepCap) {
    const LaneBound limit{_mm256_set1_epi32(escapeLimit)};
    const __m256i cap = _mm256_set1_epi32(stepCap);
    LaneColours colours;
    for (int first = 0; first < batches * LaneBatchPixels; first += LaneBatchPixels) {
        LaneCounts left = StartLanes(row, first);
        LaneCounts right = StartLanes(row, first + 4);
        const LaneComplex cLeft{LoadLanes(&row.ConstantRe[first]), LoadLanes(&row.ConstantIm[first])};
        const LaneComplex cRight{LoadLanes(&row.ConstantRe[first + 4]), LoadLanes(&row.ConstantIm[first + 4])};
        for (int steps = 1; steps <= stepCap; ++steps) {
            StepLanes<P>(left, cLeft, limit, cap);
            StepLanes<P>(right, cRight, limit, cap);
            const __m256 live = _mm256_castsi256_ps(_mm256_or_si256(left.Live.Bits, right.Live.Bits));
            if ((_mm256_movemask_ps(live) & 0b01010101) == 0) break;
            if (IsCheckpointStep(steps)) {
                left.Checkpoint = left.Z;
                right.Checkpoint = right.Z;
            }
        }
        StoreCounts(left, &colours[static_cast<std::size_t>(first)]);
        StoreCounts(right, &colours[static_cast<std::size_t>(first + 4)]);
    }
    return colours;
}

#endif
