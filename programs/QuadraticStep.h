#pragma once
// The escape test and the map step of the quadratic maps in one, on the
// iterate held as WideComplex: the two squares |z|^2 is formed from are the
// squares z^2 is formed from, so each is taken once per step. Each function
// is the program's escape bound on Z followed, when Z is inside, by its
// MapStep, and leaves Z unchanged when Z is outside.

#include <algorithm>
#include <cstdint>

#include "fixmath/CxArith.h"
#include "fixmath/Fixed.h"
#include "programs/QuadraticLanes.h"
#include "viewer/FractalDef.h"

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
// test, which the bounded maps nearly always pass, spares the clamps.
constexpr PartProducts PartProductsOf(WideComplex z) {
    constexpr std::int64_t bound = std::int64_t{1} << 26;
    const bool small = static_cast<std::uint64_t>((z.Re + bound) | (z.Im + bound)) < std::uint64_t{2 * bound};
    if (small) [[likely]] {
        return {(z.Re * z.Re) >> FixFractionBits, (z.Im * z.Im) >> FixFractionBits, (z.Re * z.Im) >> FixFractionBits};
    }
    return {WideSqr(z.Re), WideSqr(z.Im), WideMul(z.Re, z.Im)};
}

// z <- z^2 - c if WrapAdd(FixSqr(Im z), FixSqr(Re z)) <= limit.
constexpr bool SquareMinusIfInside(WideComplex& z, WideComplex c, Fixed limit) {
    const PartProducts p = PartProductsOf(z);
    if (WideWrap(p.ImSquared + p.ReSquared) > limit) return false;
    z = {WideWrap(p.ReSquared - p.ImSquared - c.Re), WideWrap(2 * p.ReIm - c.Im)};
    return true;
}

// z <- i z^2 - c under the same bound: i (x + iy) is -y + ix.
constexpr bool TimesISquareMinusIfInside(WideComplex& z, WideComplex c, Fixed limit) {
    const PartProducts p = PartProductsOf(z);
    if (WideWrap(p.ImSquared + p.ReSquared) > limit) return false;
    z = {WideWrap(-2 * p.ReIm - c.Re), WideWrap(p.ReSquared - p.ImSquared - c.Im)};
    return true;
}

// The same two steps within StepIfInsideSmall's bounds (parts of z below
// 2^26, of c at most 2^24, limit at most 2^25), in plain 64-bit arithmetic:
// no product saturates (each is below 2^52) and no sum wraps, and a step
// taken keeps z's parts below 2^26. From rr + ii <= limit (the floored
// squares) follow |rr - ii| <= limit and |Re z Im z| < (limit + 2) 2^21, so
// each part of the next z is below limit + 4 + |c| < 2^26.
constexpr bool SquareMinusIfInsideSmall(WideComplex& z, WideComplex c, Fixed limit) {
    const std::int64_t reSquared = (z.Re * z.Re) >> FixFractionBits;
    const std::int64_t imSquared = (z.Im * z.Im) >> FixFractionBits;
    if (imSquared + reSquared > limit) return false;
    const std::int64_t reIm = (z.Re * z.Im) >> FixFractionBits;
    z = {reSquared - imSquared - c.Re, 2 * reIm - c.Im};
    return true;
}

constexpr bool TimesISquareMinusIfInsideSmall(WideComplex& z, WideComplex c, Fixed limit) {
    const std::int64_t reSquared = (z.Re * z.Re) >> FixFractionBits;
    const std::int64_t imSquared = (z.Im * z.Im) >> FixFractionBits;
    if (imSquared + reSquared > limit) return false;
    const std::int64_t reIm = (z.Re * z.Im) >> FixFractionBits;
    z = {-2 * reIm - c.Re, reSquared - imSquared - c.Im};
    return true;
}

// z <- z^2 - c if Im z <= limit. The real part is not bounded, but the
// steps the renderer still takes once it ends the pixels that fall into a
// cycle mostly have both parts below 2^26, where no product is clamped.
constexpr bool SquareMinusIfImaginaryInside(WideComplex& z, WideComplex c, Fixed limit) {
    if (z.Im > limit) return false;
    const PartProducts p = PartProductsOf(z);
    z = {WideWrap(p.ReSquared - p.ImSquared - c.Re), WideWrap(2 * p.ReIm - c.Im)};
    return true;
}

// A program's StepIfInside from its StepIfInsideWide, on the widened values.
template <StepIfInsideWideHook Wide>
constexpr bool StepThroughWide(Complex& z, Complex c, const FractalDef& def) {
    WideComplex wide{z.Re, z.Im};
    const bool inside = Wide(wide, {c.Re, c.Im}, def);
    z = {static_cast<Fixed>(wide.Re), static_cast<Fixed>(wide.Im)};
    return inside;
}

// The hooks of z <- z^2 - c under the bound |z|^2 <= EscapeLimit, for the
// programs of that map to take as their own: MapStep as the definition
// reads, and the fused steps on the wide iterate.
struct SquareMinusConstantSteps {
    static constexpr void MapStep(PixelState& state, const FractalDef&) {
        CxSqr(state.Z, state.Z);
        CxSub(state.Z, state.C, state.Z);
    }

    static constexpr bool StepIfInsideWide(WideComplex& z, WideComplex c, const FractalDef& def) {
        return SquareMinusIfInside(z, c, def.EscapeLimit);
    }

    static constexpr bool StepIfInsideSmall(WideComplex& z, WideComplex c, const FractalDef& def) {
        return SquareMinusIfInsideSmall(z, c, def.EscapeLimit);
    }

#if FIXFRACTALS_LANES
    LANE_CODE static LaneMask StepIfInsideLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
        return SquareMinusLanes(z, c, limit);
    }
#endif

    static constexpr bool StepIfInside(Complex& z, Complex c, const FractalDef& def) {
        return StepThroughWide<StepIfInsideWide>(z, c, def);
    }
};
