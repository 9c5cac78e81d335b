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

// One pixel's count and whether it goes on, per lane, and its cycle check.
struct LaneCounts {
    LaneComplex Z;
    LaneComplex Checkpoint;
    LaneBits Count;
    LaneMask Live;
};

LANE_CODE LaneCounts StartLanes(const LaneRowStarts& row, int first) {
    const LaneComplex z{LoadLanes(&row.StartRe[first]), LoadLanes(&row.StartIm[first])};
    return {z, z, LanesOf(0), {LanesOf(-1)}};
}

// After a step: a lane whose iterate was outside stops with the steps it
// had made; one whose new iterate is its checkpoint again is on a cycle it
// never leaves and stops at the cap.
template <class P, bool Small>
LANE_CODE void StepLanes(LaneCounts& lanes, const LaneComplex& c, LaneBound limit, LaneBits cap) {
    LaneMask outside;
    if constexpr (Small) {
        outside = P::StepIfInsideSmallLanes(lanes.Z, c, limit);
    } else {
        outside = P::StepIfInsideLanes(lanes.Z, c, limit);
    }
    lanes.Live.Bits = LanesWithout(lanes.Live.Bits, outside.Bits);
    lanes.Count = LanesSub(lanes.Count, lanes.Live.Bits);
    const LaneBits repeats = LanesAnd(
        LanesAnd(LanesEqual(lanes.Z.Re, lanes.Checkpoint.Re), LanesEqual(lanes.Z.Im, lanes.Checkpoint.Im)), lanes.Live.Bits);
    lanes.Count = LanesSelect(repeats, cap, lanes.Count);
    lanes.Live.Bits = LanesWithout(lanes.Live.Bits, repeats);
}

LANE_CODE void StoreCounts(const LaneCounts& lanes, std::uint8_t* colours) {
    const std::array<std::int32_t, 4> counts = LaneValues(lanes.Count);
    for (int lane = 0; lane < 4; ++lane) colours[lane] = ColourOfCount(counts[lane]);
}

// Every pixel of a batch takes its steps in step with the others until all
// have stopped: a lane that has stopped keeps stepping, unlooked at, so the
// one branch that depends on the pixels is the batch's end. Neighbouring
// pixels mostly stop after about as many steps, so little work is lost, for
// eight pixels a step in two independent chains and one pixel-dependent
// branch per batch in place of one per pixel.
// Small: with StepIfInsideSmallLanes, for a row within its bounds.
template <LaneStepProgram P, bool Small>
LANE_LOOP LaneColours CountLaneBatches(const LaneRowStarts& row, int batches, Fixed escapeLimit, int stepCap) {
    const LaneBound limit{LanesOf(escapeLimit)};
    const LaneBits cap = LanesOf(stepCap);
    LaneColours colours;
    for (int first = 0; first < batches * LaneBatchPixels; first += LaneBatchPixels) {
        LaneCounts left = StartLanes(row, first);
        LaneCounts right = StartLanes(row, first + 4);
        const LaneComplex cLeft{LoadLanes(&row.ConstantRe[first]), LoadLanes(&row.ConstantIm[first])};
        const LaneComplex cRight{LoadLanes(&row.ConstantRe[first + 4]), LoadLanes(&row.ConstantIm[first + 4])};
        for (int steps = 1; steps <= stepCap; ++steps) {
            StepLanes<P, Small>(left, cLeft, limit, cap);
            StepLanes<P, Small>(right, cRight, limit, cap);
            if (!AnyLaneSet(LanesOr(left.Live.Bits, right.Live.Bits))) break;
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
