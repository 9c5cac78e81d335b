#pragma once
// The row a program whose map steps run in the lane sets of lanemath/ is
// counted from: each pixel's start and constant part by part, the row
// filled out to whole batches with copies of its last pixel.

#include <array>
#include <concepts>
#include <cstdint>

#include "fixmath/Fixed.h"
#include "lanemath/LaneSet.h"
#include "machine/Platform.h"

// Two registers of the widest set's sixteen lanes a batch.
inline constexpr int MapLaneBatchPixels = 32;
inline constexpr int MapLanePiecePixels = ScreenWidth;
static_assert(MapLanePiecePixels % MapLaneBatchPixels == 0);

struct MapLaneRow {
    std::array<Fixed, MapLanePiecePixels> StartRe;
    std::array<Fixed, MapLanePiecePixels> StartIm;
    std::array<Fixed, MapLanePiecePixels> ConstantRe;
    std::array<Fixed, MapLanePiecePixels> ConstantIm;
};

// CountInLanes (optional, with StepIfInside): the colours of the row's first
// `pixels` pixels (a whole number of batches' worth of the row is filled
// in) under the escape limit and step cap, counted in the set's lanes:
// false, with nothing counted, for a set the program has no lanes for.
using CountInLanesHook = bool (*)(LaneSet, const MapLaneRow&, int pixels, Fixed escapeLimit, int stepCap,
                                  std::uint8_t* colours);

template <class P>
concept MapLaneProgram = requires {
    { &P::CountInLanes } -> std::same_as<CountInLanesHook>;
};
