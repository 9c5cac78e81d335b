#pragma once
// The fused steps the renderer draws with on 64-bit parts (StepIfInsideWide,
// and StepIfInside through it) beside the plain form they replace: the
// escape test, then MapStep; and StepIfInsideSmall beside StepIfInsideWide
// within its bounds. Checked on a fixed-seed stream of iterates,
// constants and bounds rich in extremes.

#include <array>
#include <cstdint>

#include "programs/AllPrograms.h"
#include "tests/oracle/FunctionPairs.h"
#include "render/RenderPlane.h"

namespace Reference {

// The escape bounds of the pictures and of the arithmetic's edges, and (in
// one case of every seven) any raw value.
inline Fixed LimitOf(std::uint64_t seed, std::uint64_t c) {
    constexpr Fixed limits[] = {0x01000000, 0, -1, FixMax, static_cast<Fixed>(0x80000000u), 0x02000000};
    const std::uint64_t pick = c % 7;
    if (pick < std::size(limits)) return limits[pick];
    return ArgumentOf(seed, c, 3).Re;
}

// Parts where the products begin to saturate: the square's threshold
// (94906265^2 < 2^53 <= 94906266^2), 2^26 on either side, and the two whose
// product with FixOne lies on either side of the product's lower bound.
inline constexpr Fixed ProductEdges[] = {
    94906265, 94906266, -94906265, -94906266, 1 << 26, -(1 << 26), (1 << 26) - 1, 1 - (1 << 26),
    static_cast<Fixed>(0x80000400u), static_cast<Fixed>(0x800003FFu), FixOne, -FixOne,
};

// The stream's iterate, each part replaced by a product edge one time in four.
inline Complex IterateOf(std::uint64_t seed, std::uint64_t c) {
    Complex z = ArgumentOf(seed, c, 0);
    const std::uint64_t bits = SplitMix(seed ^ SplitMix(c * 4 + 2));
    if (bits % 4 == 0) z.Re = ProductEdges[(bits >> 8) % std::size(ProductEdges)];
    if ((bits >> 4) % 4 == 0) z.Im = ProductEdges[(bits >> 16) % std::size(ProductEdges)];
    return z;
}

template <class P>
bool FusedStepAgrees(Complex z, Complex constant, Fixed limit) {
    FractalDef def = P::Def;
    def.EscapeLimit = limit;
    PixelState plain{};
    plain.Z = z;
    plain.C = constant;
    const bool inside = EscapeTestOf<P>(plain, def);
    if (inside) P::MapStep(plain, def);

    Complex narrow = z;
    const bool narrowInside = P::StepIfInside(narrow, constant, def);
    WideComplex wide{z.Re, z.Im};
    const bool wideInside = P::StepIfInsideWide(wide, {constant.Re, constant.Im}, def);
    return narrowInside == inside && narrow == plain.Z && wideInside == inside && wide.Re == plain.Z.Re &&
           wide.Im == plain.Z.Im;
}

// Within StepIfInsideSmall's bounds: iterate parts below 2^26 in magnitude,
// constant parts in [-SmallConstantBound, SmallConstantBound), bounds at most
// SmallLimitBound; each end of each range one time in eight.
inline std::int64_t Folded(Fixed value, std::int64_t low, std::int64_t high, std::uint64_t bits) {
    if (bits % 16 == 0) return low;
    if (bits % 16 == 1) return high;
    return low + static_cast<std::int64_t>(static_cast<std::uint32_t>(value) % static_cast<std::uint64_t>(high - low + 1));
}

struct SmallCase {
    WideComplex Z;
    WideComplex Constant;
    Fixed Limit;
};

inline SmallCase SmallCaseOf(std::uint64_t seed, std::uint64_t c) {
    const Complex z = IterateOf(seed, c);
    const Complex constant = ArgumentOf(seed, c, 1);
    const std::uint64_t bits = SplitMix(seed ^ SplitMix(c * 4 + 3));
    constexpr std::int64_t iterate = (std::int64_t{1} << 26) - 1;
    constexpr std::int64_t low = -SmallConstantBound;
    constexpr std::int64_t high = SmallConstantBound - 1;
    constexpr Fixed limits[] = {SmallLimitBound, 0x01000000, 0, -1, FixMin};
    const Fixed limit = bits % 3 == 0 ? limits[(bits >> 40) % std::size(limits)]
                                      : static_cast<Fixed>(Folded(LimitOf(seed, c), FixMin, SmallLimitBound, bits >> 44));
    return {{Folded(z.Re, -iterate, iterate, bits), Folded(z.Im, -iterate, iterate, bits >> 4)},
            {Folded(constant.Re, low, high, bits >> 8), Folded(constant.Im, low, high, bits >> 12)},
            limit};
}

// StepIfInsideSmall gives what StepIfInsideWide gives, and a step taken
// leaves both parts below 2^26 in magnitude.
template <class P>
bool SmallStepAgrees(const SmallCase& small) {
    FractalDef def = P::Def;
    def.EscapeLimit = small.Limit;
    WideComplex wide = small.Z;
    const bool wideInside = P::StepIfInsideWide(wide, small.Constant, def);
    WideComplex z = small.Z;
    const bool inside = P::StepIfInsideSmall(z, small.Constant, def);
    constexpr std::int64_t bound = std::int64_t{1} << 26;
    const bool stays = !inside || (z.Re < bound && -z.Re < bound && z.Im < bound && -z.Im < bound);
    return inside == wideInside && z.Re == wide.Re && z.Im == wide.Im && stays;
}

#if FIXFRACTALS_LANES
// Four Fixed values in lanes, with noise where the lanes hold more (the high
// halves of AVX2's 64-bit lanes), which a step must not read: lane l's noise
// is noise[l] shifted right by shift.
LANE_CODE LaneBits LanesWithNoise(const std::array<Fixed, 4>& values, const std::array<std::uint64_t, 4>& noise,
                                  int shift) {
#if FIXFRACTALS_LANES_AVX2
    alignas(32) std::array<std::uint64_t, 4> lanes;
    for (int lane = 0; lane < 4; ++lane) {
        lanes[lane] = ((noise[lane] >> shift) << 32) | static_cast<std::uint32_t>(values[lane]);
    }
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes.data()));
#else
    static_cast<void>(noise);
    static_cast<void>(shift);
    return LoadLanes(values.data());
#endif
}

// StepIfInsideLanes (StepIfInsideSmallLanes where Small) gives each lane
// what StepIfInsideWide gives it: four iterates and constants under one
// bound, with noise beside them. The mask must be all ones or 0 in each lane.
template <class P, bool Small>
LANE_LOOP bool LanesAgree(const std::array<WideComplex, 4>& iterates, const std::array<WideComplex, 4>& constants,
                          Fixed limit, const std::array<std::uint64_t, 4>& noise) {
    FractalDef def = P::Def;
    def.EscapeLimit = limit;
    std::array<std::array<Fixed, 4>, 4> parts;  // Re z, Im z, Re c, Im c by lane
    for (int lane = 0; lane < 4; ++lane) {
        parts[0][lane] = static_cast<Fixed>(iterates[lane].Re);
        parts[1][lane] = static_cast<Fixed>(iterates[lane].Im);
        parts[2][lane] = static_cast<Fixed>(constants[lane].Re);
        parts[3][lane] = static_cast<Fixed>(constants[lane].Im);
    }
    LaneComplex z{LanesWithNoise(parts[0], noise, 0), LanesWithNoise(parts[1], noise, 7)};
    const LaneComplex constant{LanesWithNoise(parts[2], noise, 13), LanesWithNoise(parts[3], noise, 19)};
    LaneMask outside;
    if constexpr (Small) {
        outside = P::StepIfInsideSmallLanes(z, constant, LaneBound{LanesOf(limit)});
    } else {
        outside = P::StepIfInsideLanes(z, constant, LaneBound{LanesOf(limit)});
    }
    const std::array<std::int32_t, 4> masks = LaneValues(outside.Bits);
    const std::array<std::int32_t, 4> re = LaneValues(z.Re);
    const std::array<std::int32_t, 4> im = LaneValues(z.Im);
    bool same = true;
    for (int lane = 0; lane < 4; ++lane) {
        WideComplex wide = iterates[lane];
        const bool inside = P::StepIfInsideWide(wide, constants[lane], def);
        same = same && masks[lane] == (inside ? 0 : -1);
        if (inside) same = same && re[lane] == wide.Re && im[lane] == wide.Im;
    }
    return same;
}

inline std::array<std::uint64_t, 4> LaneNoiseOf(std::uint64_t seed, std::uint64_t c) {
    std::array<std::uint64_t, 4> noise;
    for (int lane = 0; lane < 4; ++lane) noise[lane] = SplitMix(seed ^ SplitMix(c * 4 + lane));
    return noise;
}

// Lane l from the stream's case at the seed plus l, under the case's bound.
template <class P>
bool LaneStepAgrees(std::uint64_t seed, std::uint64_t c, Fixed limit) {
    std::array<WideComplex, 4> iterates;
    std::array<WideComplex, 4> constants;
    for (int lane = 0; lane < 4; ++lane) {
        const Complex z = IterateOf(seed + lane, c);
        const Complex constant = ArgumentOf(seed + lane, c, 1);
        iterates[lane] = {z.Re, z.Im};
        constants[lane] = {constant.Re, constant.Im};
    }
    return LanesAgree<P, false>(iterates, constants, limit, LaneNoiseOf(seed, c));
}

// Lane l from the small case at the seed plus l, under the bound of the
// first.
template <class P>
bool SmallLaneStepAgrees(std::uint64_t seed, std::uint64_t c) {
    std::array<WideComplex, 4> iterates;
    std::array<WideComplex, 4> constants;
    for (int lane = 0; lane < 4; ++lane) {
        const SmallCase small = SmallCaseOf(seed + lane, c);
        iterates[lane] = small.Z;
        constants[lane] = small.Constant;
    }
    return LanesAgree<P, true>(iterates, constants, SmallCaseOf(seed, c).Limit, LaneNoiseOf(seed, c));
}
#endif

#if LANEMATH_X86
// The map step of a program with lanes of lanemath/ in every set this
// process runs, lane l from the stream's case at the seed plus l, under the
// case's bound: each lane as StepIfInside gives it.
template <class P>
bool MapLaneStepAgrees(std::uint64_t seed, std::uint64_t c, Fixed limit) {
    constexpr int pixels = 32;
    MapLaneRow row{};
    std::array<Complex, pixels> iterates;
    std::array<Complex, pixels> constants;
    for (int lane = 0; lane < pixels; ++lane) {
        iterates[lane] = IterateOf(seed + lane, c);
        constants[lane] = ArgumentOf(seed + lane, c, 1);
        row.StartRe[lane] = iterates[lane].Re;
        row.StartIm[lane] = iterates[lane].Im;
        row.ConstantRe[lane] = constants[lane].Re;
        row.ConstantIm[lane] = constants[lane].Im;
    }
    FractalDef def = P::Def;
    def.EscapeLimit = limit;
    bool same = true;
    for (const LaneSet set : {LaneSet::Avx512, LaneSet::Avx2}) {
        if (static_cast<int>(set) > static_cast<int>(ChosenLaneSet())) continue;
        MapLaneRow next{};
        std::array<std::int32_t, MapLanePiecePixels> outside{};
        if (!P::StepOnceInLanes(set, row, pixels, limit, next, outside)) continue;
        for (int lane = 0; lane < pixels; ++lane) {
            Complex z = iterates[lane];
            const bool inside = P::StepIfInside(z, constants[lane], def);
            same = same && outside[lane] == (inside ? 0 : -1);
            if (inside) same = same && next.StartRe[lane] == z.Re && next.StartIm[lane] == z.Im;
        }
    }
    return same;
}
#endif

// Every program with StepIfInsideWide on cases [first, end) of the stream,
// StepIfInsideSmall on the same cases brought within its bounds, and
// StepIfInsideLanes and StepIfInsideSmallLanes (on the small cases) where
// the processor has the lanes, and the map steps in the lane sets of
// lanemath/ in each set this process runs; a disagreement is
// counted once per case.
inline Disagreement CompareFusedSteps(std::uint64_t seed, std::uint64_t first, std::uint64_t end) {
    Disagreement d;
    for (std::uint64_t c = first; c < end; ++c) {
        const Complex z = IterateOf(seed, c);
        const Complex constant = ArgumentOf(seed, c, 1);
        const Fixed limit = LimitOf(seed, c);
        bool same = true;
        ForEachProgram(AllPrograms{}, [&]<class P>(std::type_identity<P>) {
            if constexpr (EscapeTimeProgram<P> && DeclaresStepIfInsideWide<P>) {
                same = same && FusedStepAgrees<P>(z, constant, limit);
            }
            if constexpr (EscapeTimeProgram<P> && DeclaresStepIfInsideSmall<P>) {
                same = same && SmallStepAgrees<P>(SmallCaseOf(seed, c));
            }
#if LANEMATH_X86
            // Each of these cases holds 32 lanes from as many seeds: every
            // fourth one is enough.
            if constexpr (requires { &P::StepOnceInLanes; }) {
                same = same && (c % 4 != 0 || MapLaneStepAgrees<P>(seed, c, limit));
            }
#endif
#if FIXFRACTALS_LANES
            if constexpr (LaneStepProgram<P>) {
                same = same && (!ProcessorHasLanes() || LaneStepAgrees<P>(seed, c, limit));
            }
            if constexpr (SmallLaneStepProgram<P>) {
                same = same && (!ProcessorHasLanes() || SmallLaneStepAgrees<P>(seed, c));
            }
#endif
        });
        if (!same) Note(d, c);
    }
    return d;
}

}  // namespace Reference
