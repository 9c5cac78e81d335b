#include "lanemath/LaneSet.h"

#include <cstdio>
#include <cstdlib>

#include "lanemath/LaneTarget.h"

const char* LaneSetName(LaneSet set) {
    switch (set) {
        case LaneSet::None: return "none";
        case LaneSet::Avx2: return "avx2";
        case LaneSet::Avx512: return "avx512";
    }
    return "none";
}

LaneSet ProcessorLaneSet() {
#if LANEMATH_X86
    // Every AVX-512 processor has AVX2 too, which the quadratic maps' lanes use.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl")) {
        return LaneSet::Avx512;
    }
    if (__builtin_cpu_supports("avx2")) return LaneSet::Avx2;
#endif
    return LaneSet::None;
}

bool ProcessorRuns(LaneSet set) { return static_cast<int>(set) <= static_cast<int>(ProcessorLaneSet()); }

LaneSet ChosenLaneSet() {
#if LANEMATH_X86
    static const LaneSet chosen = [] {
        const LaneSetChoice choice = ChooseLaneSet(std::getenv("FIXFRACTALS_LANES"), ProcessorLaneSet());
        if (!choice.Refusal.empty()) {
            std::fprintf(stderr, "%s\n", choice.Refusal.c_str());
            std::exit(2);
        }
        return choice.Set;
    }();
    return chosen;
#else
    // No lane set is built here: nothing to choose, and no text to make, so
    // a board without an operating system links none of it.
    return LaneSet::None;
#endif
}

namespace {
// Asked once before main, so that a refused value ends the process at its
// start rather than at its first drawing.
[[maybe_unused]] const LaneSet ChosenAtStart = ChosenLaneSet();
}  // namespace
