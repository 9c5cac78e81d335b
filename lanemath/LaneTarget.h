#pragma once
// Where the lane sets are built, and how code is compiled for one of them.
// On x86-64 with GCC or Clang a region of code between LANEMATH_*_BEGIN and
// LANEMATH_*_END is compiled for that set's instructions whatever the rest
// of the program is compiled for; the renderers run it only where the
// processor has them (LaneSet.h).

#if defined(__x86_64__) && defined(__GNUC__)
#define LANEMATH_X86 1
#else
#define LANEMATH_X86 0
#endif

#if LANEMATH_X86
#define LANEMATH_PRAGMA(text) _Pragma(#text)

// GCC 12 warns that its own intrinsics read an uninitialised value (the
// placeholder of an unmasked operation) once they are inlined; the warning
// is turned off in the regions alone.
#if defined(__clang__)
#define LANEMATH_TARGET_BEGIN(features) \
    LANEMATH_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define LANEMATH_TARGET_END LANEMATH_PRAGMA(clang attribute pop)
#else
#define LANEMATH_TARGET_BEGIN(features)                             \
    LANEMATH_PRAGMA(GCC push_options)                               \
    LANEMATH_PRAGMA(GCC target(features))                           \
    LANEMATH_PRAGMA(GCC diagnostic push)                            \
    LANEMATH_PRAGMA(GCC diagnostic ignored "-Wmaybe-uninitialized") \
    LANEMATH_PRAGMA(GCC diagnostic ignored "-Wuninitialized")
#define LANEMATH_TARGET_END LANEMATH_PRAGMA(GCC diagnostic pop) LANEMATH_PRAGMA(GCC pop_options)
#endif

#define LANEMATH_AVX512_BEGIN LANEMATH_TARGET_BEGIN("avx512f,avx512bw,avx512dq,avx512vl")
#define LANEMATH_AVX2_BEGIN LANEMATH_TARGET_BEGIN("avx2")
#define LANEMATH_AVX512_END LANEMATH_TARGET_END
#define LANEMATH_AVX2_END LANEMATH_TARGET_END

// A lane function: inlined into the loop of its set that calls it.
#define LANEMATH_INLINE [[gnu::always_inline]] inline
#endif
