#pragma once
// Each lane function over arrays, in one lane set's lanes: r[i] = F(x[i]),
// or F(a[i], b[i]), for i < n, whatever n. For the checks and benchmarks,
// which call them from code compiled for no set in particular; run only
// where ProcessorRuns(the set).

#include <cstddef>

#include "fixmath/Fixed.h"
#include "lanemath/LaneTarget.h"

#if LANEMATH_X86
namespace LaneMath::Avx512 {
#include "lanemath/OnArraysNames.inc"
}
namespace LaneMath::Avx2 {
#include "lanemath/OnArraysNames.inc"
}
#endif
