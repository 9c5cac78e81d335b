#pragma once
// The quadratic maps' rows counted in the sixteen lanes of AVX-512 (the step
// in QuadraticMapLanes.inc, the counting in render/MapLaneBatches.inc). With
// AVX2 the four-lane form of QuadraticLanes.h counts them.

#include <array>
#include <cstdint>

#include "lanemath/Avx512.h"
#include "lanemath/LaneSet.h"
#include "programs/QuadraticMap.h"
#include "render/CycleCheck.h"
#include "render/MapLaneCounting.h"
#include "render/MapLaneRow.h"

#if LANEMATH_X86
LANEMATH_AVX512_BEGIN
namespace LaneMath::Avx512 {
#include "programs/QuadraticMapLanes.inc"
template <QuadraticMap Map, LaneCycle Cycle>
[[gnu::noinline]] void CountQuadraticBatches(const MapLaneRow& row, int pixels, Fixed limit, int cap,
                                             std::uint8_t* colours) {
    CountMapLaneBatches<QuadraticStep<Map>, Cycle>(row, pixels, limit, cap, colours);
}
template <QuadraticMap Map>
[[gnu::noinline]] void StepQuadraticOnce(const MapLaneRow& row, int pixels, Fixed limit, MapLaneRow& next,
                                         std::array<std::int32_t, MapLanePiecePixels>& outside) {
    StepMapLanesOnce<QuadraticStep<Map>>(row, pixels, limit, next, outside);
}
}  // namespace LaneMath::Avx512
LANEMATH_AVX512_END
#endif

// The CountInLanes hook of a quadratic map: AVX-512 alone.
template <QuadraticMap Map, LaneCycle Cycle>
bool CountQuadraticInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, int cap, std::uint8_t* colours) {
#if LANEMATH_X86
    if (set == LaneSet::Avx512) {
        LaneMath::Avx512::CountQuadraticBatches<Map, Cycle>(row, pixels, limit, cap, colours);
        return true;
    }
#endif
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
// stepped, for a set without this form.
template <QuadraticMap Map>
bool StepQuadraticInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, MapLaneRow& next,
                          std::array<std::int32_t, MapLanePiecePixels>& outside) {
#if LANEMATH_X86
    if (set == LaneSet::Avx512) {
        LaneMath::Avx512::StepQuadraticOnce<Map>(row, pixels, limit, next, outside);
        return true;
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
