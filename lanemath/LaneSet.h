#pragma once
// The sets of vector lanes the lane forms of the library's functions run in,
// chosen once per process at run time: the widest the processor has, or a
// narrower one named by the environment variable FIXFRACTALS_LANES (avx512,
// avx2 or none), so that one machine can run every set it has.

#include <string>

enum class LaneSet {
    None,    // no lanes: the scalar functions, two pixels at a time
    Avx2,    // eight 32-bit lanes in 256-bit registers
    Avx512,  // sixteen 32-bit lanes in 512-bit registers (F, BW, DQ and VL)
};

// The set's name as FIXFRACTALS_LANES spells it.
const char* LaneSetName(LaneSet set);

// The widest set this processor runs (None where lanes are not built).
LaneSet ProcessorLaneSet();

// Whether this processor runs the set: every set up to its widest.
bool ProcessorRuns(LaneSet set);

// The set a FIXFRACTALS_LANES value asks for on a processor whose widest set
// is `widest`: the widest for no value or an empty one, the named one if
// that processor runs it. Otherwise Refusal holds the one line saying why.
struct LaneSetChoice {
    LaneSet Set = LaneSet::None;
    std::string Refusal;
};
LaneSetChoice ChooseLaneSet(const char* requested, LaneSet widest);

// The set this process runs in, from FIXFRACTALS_LANES and the processor,
// decided before main: a value that cannot be followed ends the process
// there with its refusal on standard error and exit status 2.
LaneSet ChosenLaneSet();
