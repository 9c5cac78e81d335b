/*
 * Compiles OnArrays.inc into LaneMath::Avx512 with AVX-512 instructions enabled, on x86-64 alone.
 */
#include "lanemath/OnArrays.h"

#if LANEMATH_X86
#include <algorithm>

#include "lanemath/Avx512.h"

LANEMATH_AVX512_BEGIN
namespace LaneMath::Avx512 {
#include "lanemath/OnArrays.inc"
}  // namespace LaneMath::Avx512
LANEMATH_AVX512_END
#endif
