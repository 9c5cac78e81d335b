/*
 * Counts or steps a row for one of two maps in the widest form the caller asks for. The same step
 * source is included once in each of two namespaces, so each lane set gets its own copy under the
 * same names. The two hooks at the end turn a run-time LaneSet into a call to the matching copy,
 * while the map is fixed at compile time. Their result tells whether lanes did the work; after
 * false the outputs are as the caller left them.
 */
#pragma once
// sinz's and cosz's rows counted in the lane sets of lanemath/ (the steps
// in CircularLanes.inc, the counting in render/MapLaneBatches.inc), and
// their CountInLanes hooks.

#include <array>
#include <cstdint>

#include "lanemath/Avx2.h"
#include "lanemath/Avx512.h"
#include "lanemath/LaneSet.h"
#include "render/CycleCheck.h"
#include "render/FractalDef.h"
#include "render/MapLaneCounting.h"
#include "render/MapLaneRow.h"

// A template argument below, so sine or cosine is settled at compile time and no batch branches on
// it.
enum class CircularMap { Sin, Cos };

#if LANEMATH_X86
#include <algorithm>
#include <array>

// Standard headers are included before this point: one first included inside the namespace would
// declare its names there.
LANEMATH_AVX512_BEGIN
namespace LaneMath::Avx512 {
#include "programs/CircularLanes.inc"
// Kept out of line, so the lane code stays a function of its own between the BEGIN and END marks
// and its caller lies outside them.
template <CircularMap Map>
[[gnu::noinline]] void CountCircularBatches(const MapLaneRow& row, int pixels, Fixed limit, int cap, std::uint8_t* colours) {
    CountMapLaneBatches<Map == CircularMap::Sin ? SinPlusConstant : CosPlusConstant>(row, pixels, limit, cap, colours);
}
template <CircularMap Map>
[[gnu::noinline]] void StepCircularOnce(const MapLaneRow& row, int pixels, Fixed limit, MapLaneRow& next,
                                        std::array<std::int32_t, MapLanePiecePixels>& outside) {
    StepMapLanesOnce<Map == CircularMap::Sin ? SinPlusConstant : CosPlusConstant>(row, pixels, limit, next, outside);
}
}  // namespace LaneMath::Avx512
LANEMATH_AVX512_END

LANEMATH_AVX2_BEGIN
namespace LaneMath::Avx2 {
#include "programs/CircularLanes.inc"
// The step names here resolve to this namespace's copy, not to the Avx512 one.
template <CircularMap Map>
[[gnu::noinline]] void CountCircularBatches(const MapLaneRow& row, int pixels, Fixed limit, int cap, std::uint8_t* colours) {
    CountMapLaneBatches<Map == CircularMap::Sin ? SinPlusConstant : CosPlusConstant>(row, pixels, limit, cap, colours);
}
template <CircularMap Map>
[[gnu::noinline]] void StepCircularOnce(const MapLaneRow& row, int pixels, Fixed limit, MapLaneRow& next,
                                        std::array<std::int32_t, MapLanePiecePixels>& outside) {
    StepMapLanesOnce<Map == CircularMap::Sin ? SinPlusConstant : CosPlusConstant>(row, pixels, limit, next, outside);
}
}  // namespace LaneMath::Avx2
LANEMATH_AVX2_END
#endif

// The CountInLanes hooks of sinz and cosz.
template <CircularMap Map>
bool CountCircularInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, int cap, std::uint8_t* colours) {
#if LANEMATH_X86
    // Nothing here asks the processor what it supports, so the caller must pass a set that it can
    // run.
    switch (set) {
        case LaneSet::Avx512: LaneMath::Avx512::CountCircularBatches<Map>(row, pixels, limit, cap, colours); return true;
        case LaneSet::Avx2: LaneMath::Avx2::CountCircularBatches<Map>(row, pixels, limit, cap, colours); return true;
        case LaneSet::None: return false;
    }
#endif
    // Without LANEMATH_X86 the parameters have no other use; the casts keep the compiler from
    // warning about them.
    static_cast<void>(set);
    static_cast<void>(row);
    static_cast<void>(pixels);
    static_cast<void>(limit);
    static_cast<void>(cap);
    static_cast<void>(colours);
    return false;
}

// One step of each of the row's first `pixels` pixels (a multiple of 16) in
// the set's lanes, for the checks (StepMapLanesOnce): false, with nothing
// stepped, for a set without lanes.
template <CircularMap Map>
bool StepCircularInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, MapLaneRow& next,
                         std::array<std::int32_t, MapLanePiecePixels>& outside) {
#if LANEMATH_X86
    switch (set) {
        case LaneSet::Avx512: LaneMath::Avx512::StepCircularOnce<Map>(row, pixels, limit, next, outside); return true;
        case LaneSet::Avx2: LaneMath::Avx2::StepCircularOnce<Map>(row, pixels, limit, next, outside); return true;
        // Returns before next or outside is touched, so a check must not read them after false.
        case LaneSet::None: return false;
    }
#endif
    static_cast<void>(set);
    static_cast<void>(row);
    static_cast<void>(pixels);
    static_cast<void>(limit);
    static_cast<void>(next);
    static_cast<void>(outside);
    return false;
}
