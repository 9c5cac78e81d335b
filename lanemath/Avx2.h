#pragma once
// The lane functions in the eight 32-bit lanes of AVX2, in namespace
// LaneMath::Avx2: each gives every lane exactly what the library's function
// gives its value. They are compiled for those instructions alone, so code
// that calls them lies between LANEMATH_AVX2_BEGIN and
// LANEMATH_AVX2_END too, and runs only where ProcessorRuns(LaneSet::Avx2).

#include "lanemath/LaneTarget.h"

#if LANEMATH_X86

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "fixmath/FixArcTan.h"
#include "fixmath/FixConstants.h"
#include "fixmath/FixTables.h"
#include "fixmath/Fixed.h"
#include "lanemath/LaneTables.h"

LANEMATH_AVX2_BEGIN
namespace LaneMath::Avx2 {
#include "lanemath/Avx2Ops.inc"
#include "lanemath/LaneProducts.inc"
#include "lanemath/LaneQuotients.inc"
#include "lanemath/LaneExp.inc"
#include "lanemath/LaneCircular.inc"
#include "lanemath/LaneSqrt.inc"
#include "lanemath/LaneArcTan.inc"
}  // namespace LaneMath::Avx2
LANEMATH_AVX2_END

#endif
