#pragma once
// The fused quadratic steps of QuadraticStep.h on four iterates at once
// (render/Lanes.h): the same products, saturations and wrapping sums, lane
// by lane.

#include "render/Lanes.h"

#if FIXFRACTALS_LANES

#include <cstdint>

#include "fixmath/Fixed.h"

// FixSqr of each part and FixMul of the two, lane by lane.
struct LaneProducts {
    LaneBits ReSquared;
    LaneBits ImSquared;
    LaneBits ReIm;
};

#if FIXFRACTALS_LANES_AVX2
// The products are exact in 64 bits. Shifting one right by 22 bits, even
// without its sign, brings bits 22 to 53 into the low half: the low 32 bits
// of its floor by 2^22. A product clamps where WideSqr and WideMul clamp it:
// at FixMax from 2^53 on (a floor of 2^31 or more), at FixMin below
// -2^53 + 2^32 (a floor below -2^31 + 2^10).
LANE_CODE __m256i LaneFlooredAtMost(__m256i product) {
    const __m256i highest = _mm256_set1_epi64x((std::int64_t{1} << 53) - 1);
    return _mm256_blendv_epi8(_mm256_srli_epi64(product, FixFractionBits), _mm256_set1_epi32(FixMax),
                              _mm256_cmpgt_epi64(product, highest));
}

// The low 32 bits of the product's floor by 2^22, unclamped.
LANE_CODE __m256i LaneFloorsOf(__m256i a, __m256i b) { return _mm256_srli_epi64(_mm256_mul_epi32(a, b), FixFractionBits); }

LANE_CODE LaneProducts LanePartProductsOf(const LaneComplex& z) {
    const __m256i lowest = _mm256_set1_epi64x(-(std::int64_t{1} << 53) + (std::int64_t{1} << 32));
    const __m256i reIm = _mm256_mul_epi32(z.Re, z.Im);
    return {LaneFlooredAtMost(_mm256_mul_epi32(z.Re, z.Re)), LaneFlooredAtMost(_mm256_mul_epi32(z.Im, z.Im)),
            _mm256_blendv_epi8(LaneFlooredAtMost(reIm), _mm256_set1_epi32(FixMin), _mm256_cmpgt_epi64(lowest, reIm))};
}
#else
// The four exact products of two sets of lanes, lanes 0 and 1 in Low and
// 2 and 3 in High, as 64-bit values.
struct LaneWideProducts {
    v128_t Low;
    v128_t High;
};

LANE_CODE LaneWideProducts LaneProductsOf(v128_t a, v128_t b) {
    return {wasm_i64x2_extmul_low_i32x4(a, b), wasm_i64x2_extmul_high_i32x4(a, b)};
}

// The low 32 bits of each product's floor by 2^22: its bits 22 to 53.
LANE_CODE v128_t LaneFloors(const LaneWideProducts& p) {
    return wasm_i32x4_shuffle(wasm_u64x2_shr(p.Low, FixFractionBits), wasm_u64x2_shr(p.High, FixFractionBits), 0, 2, 4,
                              6);
}

// Each product's high word: at least 2^21 exactly when the product is at
// least 2^53, where WideSqr and WideMul clamp it at FixMax; at most -2^21
// exactly when it is below -2^53 + 2^32, where WideMul clamps it at FixMin.
LANE_CODE v128_t LaneHighWords(const LaneWideProducts& p) { return wasm_i32x4_shuffle(p.Low, p.High, 1, 3, 5, 7); }

LANE_CODE v128_t LaneFlooredAtMost(const LaneWideProducts& p, v128_t highWords) {
    return LanesSelect(wasm_i32x4_gt(highWords, LanesOf((1 << 21) - 1)), LanesOf(FixMax), LaneFloors(p));
}

LANE_CODE v128_t LaneFloorsOf(v128_t a, v128_t b) { return LaneFloors(LaneProductsOf(a, b)); }

LANE_CODE v128_t LaneSquare(v128_t a) {
    const LaneWideProducts p = LaneProductsOf(a, a);
    return LaneFlooredAtMost(p, LaneHighWords(p));
}

LANE_CODE LaneProducts LanePartProductsOf(const LaneComplex& z) {
    const LaneWideProducts reIm = LaneProductsOf(z.Re, z.Im);
    const v128_t highWords = LaneHighWords(reIm);
    return {LaneSquare(z.Re), LaneSquare(z.Im),
            LanesSelect(wasm_i32x4_lt(highWords, LanesOf(-(1 << 21) + 1)), LanesOf(FixMin),
                        LaneFlooredAtMost(reIm, highWords))};
}
#endif

// The products of parts below 2^26 in magnitude, where none clamps.
LANE_CODE LaneProducts LaneSmallPartProductsOf(const LaneComplex& z) {
    return {LaneFloorsOf(z.Re, z.Re), LaneFloorsOf(z.Im, z.Im), LaneFloorsOf(z.Re, z.Im)};
}

// Small: z's parts are below 2^26 in magnitude (QuadraticIfInside's Small).
template <bool Small>
LANE_CODE LaneProducts LanePartProductsOf(const LaneComplex& z) {
    if constexpr (Small) {
        return LaneSmallPartProductsOf(z);
    } else {
        return LanePartProductsOf(z);
    }
}

// The lanes where WrapAdd(FixSqr(Im z), FixSqr(Re z)) > limit.
LANE_CODE LaneMask LaneModulusOutside(const LaneProducts& p, LaneBound limit) {
    return {LanesGreater(LanesAdd(p.ImSquared, p.ReSquared), limit.Bits)};
}

// z^2 - c from the products of z.
LANE_CODE LaneComplex LaneSquareMinus(const LaneProducts& p, const LaneComplex& c) {
    return {LanesSub(LanesSub(p.ReSquared, p.ImSquared), c.Re), LanesSub(LanesAdd(p.ReIm, p.ReIm), c.Im)};
}

// QuadraticIfInside<SquareMinusConstant, Small>: z <- z^2 - c where |z|^2 <= limit.
template <bool Small = false>
LANE_CODE LaneMask SquareMinusLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
    const LaneProducts p = LanePartProductsOf<Small>(z);
    z = LaneSquareMinus(p, c);
    return LaneModulusOutside(p, limit);
}

// QuadraticIfInside<TimesISquareMinusConstant, Small>: z <- i z^2 - c under the same bound.
template <bool Small = false>
LANE_CODE LaneMask TimesISquareMinusLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
    const LaneProducts p = LanePartProductsOf<Small>(z);
    z = {LanesSub(LanesSub(LanesOf(0), LanesAdd(p.ReIm, p.ReIm)), c.Re),
         LanesSub(LanesSub(p.ReSquared, p.ImSquared), c.Im)};
    return LaneModulusOutside(p, limit);
}

// QuadraticIfInside<SquareMinusConstantImaginaryBound>: z <- z^2 - c where Im z <= limit.
LANE_CODE LaneMask SquareMinusImaginaryLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
    const LaneMask outside{LanesGreater(z.Im, limit.Bits)};
    z = LaneSquareMinus(LanePartProductsOf(z), c);
    return outside;
}

#endif
