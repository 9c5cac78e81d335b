/*
 * Draws the escape-time picture of the cosine map: the base supplies the step for a single pixel,
 * while the two lane hooks pass whole rows to the circular-map lanes. From 0 the first step gives
 * cos 0 + c = 1 + c.
 */
#pragma once
// cosz: z <- cos z + c over the pixels c, from 0.

#include "fixmath/CxCircular.h"
#include "programs/CircularLanes.h"
#include "programs/MapSteps.h"
#include "programs/SquareWindow.h"
#include "render/FractalDef.h"

struct Cosz : MapSteps<PlusConstant<CxCos>> {
    static constexpr const char* Name = "cosz";
    static constexpr const char* Draws =
        "the escape-time picture of z <- cos z + c over the pixels c of the plane from -2+2i to 2-2i, starting from 0";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def = SquareWindowFromZero;

    // CircularMap::Cos has to stay the same function as the base's CxCos, or rows counted in lanes
    // would differ from the others.
    static bool CountInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, int cap, std::uint8_t* colours) {
        return CountCircularInLanes<CircularMap::Cos>(set, row, pixels, limit, cap, colours);
    }
    static bool StepOnceInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, MapLaneRow& next,
                                std::array<std::int32_t, MapLanePiecePixels>& outside) {
        return StepCircularInLanes<CircularMap::Cos>(set, row, pixels, limit, next, outside);
    }
};
