/*
 * Compiles OnArrays.inc into LaneMath::Avx2 with AVX2 instructions enabled, on x86-64 alone.
 */
#include "lanemath/OnArrays.h"

#if LANEMATH_X86
#include <algorithm>

#include "lanemath/Avx2.h"

LANEMATH_AVX2_BEGIN
namespace LaneMath::Avx2 {
#include "lanemath/OnArrays.inc"
}  // namespace LaneMath::Avx2
LANEMATH_AVX2_END
#endif
