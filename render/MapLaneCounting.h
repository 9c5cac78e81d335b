#pragma once
// The row counting of MapLaneBatches.inc in each lane set's region and
// namespace, once for every program whose map steps run in those lanes.

#include "lanemath/Avx2.h"
#include "lanemath/Avx512.h"
#include "render/CycleCheck.h"
#include "render/FractalDef.h"
#include "render/MapLaneRow.h"

#if LANEMATH_X86
#include <algorithm>
#include <array>

LANEMATH_AVX512_BEGIN
namespace LaneMath::Avx512 {
#include "render/MapLaneBatches.inc"
}  // namespace LaneMath::Avx512
LANEMATH_AVX512_END

LANEMATH_AVX2_BEGIN
namespace LaneMath::Avx2 {
#include "render/MapLaneBatches.inc"
}  // namespace LaneMath::Avx2
LANEMATH_AVX2_END
#endif
