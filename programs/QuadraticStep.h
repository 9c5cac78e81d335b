#pragma once
// The escape test and the map step of the quadratic maps in one, on the
// iterate held as WideComplex: the two squares |z|^2 is formed from are the
// squares z^2 is formed from, so each is taken once per step. Each step is
// the program's escape bound on Z followed, when Z is inside, by its
// MapStep, and leaves Z unchanged when Z is outside.

#include <algorithm>
#include <array>
#include <cstdint>

#include "fixmath/CxArith.h"
#include "fixmath/Fixed.h"
#include "programs/QuadraticLanes.h"
#include "programs/QuadraticMap.h"
#include "programs/QuadraticMapLanes.h"
#include "render/FractalDef.h"

// FixSqr of a sign-extended Fixed: a square of a 32-bit value is below 2^62,
// and its floor by 2^22 reaches 2^31 exactly when the square reaches 2^53,
// where FixSqr gives FixMax.
constexpr std::int64_t WideSqr(std::int64_t a) {
    return std::min<std::int64_t>((a * a) >> FixFractionBits, FixMax);
}

// FixMul of two sign-extended Fixed values: the product's high word is at
// least 2^21 exactly when its floor by 2^22 is at least 2^31 (FixMax), and at
// most -2^21 exactly when that floor is below -2^31 + 2^10 (FixMin).
constexpr std::int64_t WideMul(std::int64_t a, std::int64_t b) {
    const std::int64_t floored = std::min<std::int64_t>((a * b) >> FixFractionBits, FixMax);
    constexpr std::int64_t lowest = -(std::int64_t{1} << 31) + (std::int64_t{1} << 10);
    return floored < lowest ? std::int64_t{FixMin} : floored;
}

// The low 32 bits, sign-extended: the wrapping sums and differences of the
// Fixed values, taken once at the end of a chain of them.
constexpr std::int64_t WideWrap(std::int64_t a) { return static_cast<Fixed>(static_cast<std::uint32_t>(a)); }

// FixSqr of each part and FixMul of the two, sign-extended.
struct PartProducts {
    std::int64_t ReSquared;
    std::int64_t ImSquared;
    std::int64_t ReIm;
};

// With both parts in [-2^26, 2^26) every product is at most 2^52 in
// magnitude, where none saturates and each is the floored product alone: one
// test, which the bounded maps nearly always pass, spares the clamps. Small
// says the caller knows the parts lie there.
template <bool Small = false>
constexpr PartProducts PartProductsOf(WideComplex z) {
    constexpr std::int64_t bound = std::int64_t{1} << 26;
    const bool small = static_cast<std::uint64_t>((z.Re + bound) | (z.Im + bound)) < std::uint64_t{2 * bound};
    if (Small || small) [[likely]] {
        return {(z.Re * z.Re) >> FixFractionBits, (z.Im * z.Im) >> FixFractionBits, (z.Re * z.Im) >> FixFractionBits};
    }
    return {WideSqr(z.Re), WideSqr(z.Im), WideMul(z.Re, z.Im)};
}

// The map's escape test and, when Z is inside, its step. Small (under the
// modulus bound only) is the step for parts of z below 2^26, of c at most
// 2^24 and a limit at most 2^25, in plain 64-bit arithmetic: no product
// saturates (each is below 2^52) and no sum wraps, and a step taken keeps
// z's parts below 2^26. From rr + ii <= limit (the floored squares) follow
// |rr - ii| <= limit and |Re z Im z| < (limit + 2) 2^21, so each part of the
// next z is below limit + 4 + |c| < 2^26.
template <QuadraticMap Map, bool Small = false>
constexpr bool QuadraticIfInside(WideComplex& z, WideComplex c, Fixed limit) {
    static_assert(!(Small && Map.ImaginaryBound));
    const auto wrapped = [](std::int64_t a) { return Small ? a : WideWrap(a); };
    if constexpr (Map.ImaginaryBound) {
        if (z.Im > limit) return false;
    }
    const PartProducts p = PartProductsOf<Small>(z);
    if constexpr (!Map.ImaginaryBound) {
        if (wrapped(p.ImSquared + p.ReSquared) > limit) return false;
    }
    const std::int64_t squareRe = p.ReSquared - p.ImSquared;
    const std::int64_t squareIm = 2 * p.ReIm;
    if constexpr (Map.TimesI) {
        z = {wrapped(-squareIm - c.Re), wrapped(squareRe - c.Im)};
    } else {
        z = {wrapped(squareRe - c.Re), wrapped(squareIm - c.Im)};
    }
    return true;
}

// StepIfInsideSmall, and StepIfInsideSmallLanes beside it, for the maps
// under the modulus bound.
template <QuadraticMap Map>
struct SmallRowStep {};

template <QuadraticMap Map>
    requires(!Map.ImaginaryBound)
struct SmallRowStep<Map> {
    static constexpr bool StepIfInsideSmall(WideComplex& z, WideComplex c, const FractalDef& def) {
        return QuadraticIfInside<Map, true>(z, c, def.EscapeLimit);
    }

#if FIXFRACTALS_LANES
    LANE_CODE static LaneMask StepIfInsideSmallLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
        if constexpr (Map.TimesI) {
            return TimesISquareMinusLanes<true>(z, c, limit);
        } else {
            return SquareMinusLanes<true>(z, c, limit);
        }
    }
#endif
};

// The hooks of a quadratic map, for its programs to take as their own:
// MapStep as the definition reads, and the fused steps on the wide iterate
// and in lanes, the AVX-512 lanes under the program's cycle check.
template <QuadraticMap Map, LaneCycle Cycle>
struct QuadraticSteps : SmallRowStep<Map> {
    static constexpr void MapStep(PixelState& state, const FractalDef&) {
        CxSqr(state.Z, state.Z);
        if constexpr (Map.TimesI) CxMulI(state.Z, state.Z);
        CxSub(state.Z, state.C, state.Z);
    }

    static constexpr bool StepIfInsideWide(WideComplex& z, WideComplex c, const FractalDef& def) {
        return QuadraticIfInside<Map>(z, c, def.EscapeLimit);
    }

#if FIXFRACTALS_LANES
    LANE_CODE static LaneMask StepIfInsideLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
        if constexpr (Map.ImaginaryBound) {
            return SquareMinusImaginaryLanes(z, c, limit);
        } else if constexpr (Map.TimesI) {
            return TimesISquareMinusLanes(z, c, limit);
        } else {
            return SquareMinusLanes(z, c, limit);
        }
    }
#endif

    static bool CountInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, int cap, std::uint8_t* colours) {
        return CountQuadraticInLanes<Map, Cycle>(set, row, pixels, limit, cap, colours);
    }
    static bool StepOnceInLanes(LaneSet set, const MapLaneRow& row, int pixels, Fixed limit, MapLaneRow& next,
                                std::array<std::int32_t, MapLanePiecePixels>& outside) {
        return StepQuadraticInLanes<Map>(set, row, pixels, limit, next, outside);
    }

    // On the widened values.
    static constexpr bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        WideComplex wide{z.Re, z.Im};
        const bool inside = StepIfInsideWide(wide, {c.Re, c.Im}, def);
        z = {static_cast<Fixed>(wide.Re), static_cast<Fixed>(wide.Im)};
        return inside;
    }
};
