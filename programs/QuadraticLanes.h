#pragma once
// The fused quadratic steps of QuadraticStep.h on four iterates at once
// (render/Lanes.h): the same products, saturations and wrapping sums, lane
// by lane.

#include "render/Lanes.h"

#if FIXFRACTALS_LANES

#include <cstdint>

#include "fixmath/Fixed.h"

// FixSqr of each part and FixMul of the two, in the low halves.
struct LaneProducts {
    __m256i ReSquared;
    __m256i ImSquared;
    __m256i ReIm;
};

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

LANE_CODE LaneProducts LanePartProductsOf(const LaneComplex& z) {
    const __m256i lowest = _mm256_set1_epi64x(-(std::int64_t{1} << 53) + (std::int64_t{1} << 32));
    const __m256i reIm = _mm256_mul_epi32(z.Re, z.Im);
    return {LaneFlooredAtMost(_mm256_mul_epi32(z.Re, z.Re)), LaneFlooredAtMost(_mm256_mul_epi32(z.Im, z.Im)),
            _mm256_blendv_epi8(LaneFlooredAtMost(reIm), _mm256_set1_epi32(FixMin), _mm256_cmpgt_epi64(lowest, reIm))};
}

// The lanes where WrapAdd(FixSqr(Im z), FixSqr(Re z)) > limit.
LANE_CODE LaneMask LaneModulusOutside(const LaneProducts& p, LaneBound limit) {
    return {_mm256_cmpgt_epi32(_mm256_add_epi32(p.ImSquared, p.ReSquared), limit.Bits)};
}

// z^2 - c from the products of z.
LANE_CODE LaneComplex LaneSquareMinus(const LaneProducts& p, const LaneComplex& c) {
    return {_mm256_sub_epi32(_mm256_sub_epi32(p.ReSquared, p.ImSquared), c.Re),
            _mm256_sub_epi32(_mm256_add_epi32(p.ReIm, p.ReIm), c.Im)};
}

// QuadraticIfInside<SquareMinusConstant>: z <- z^2 - c where |z|^2 <= limit.
LANE_CODE LaneMask SquareMinusLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
    const LaneProducts p = LanePartProductsOf(z);
    z = LaneSquareMinus(p, c);
    return LaneModulusOutside(p, limit);
}

// QuadraticIfInside<TimesISquareMinusConstant>: z <- i z^2 - c under the same bound.
LANE_CODE LaneMask TimesISquareMinusLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
    const LaneProducts p = LanePartProductsOf(z);
    z = {_mm256_sub_epi32(_mm256_sub_epi32(_mm256_setzero_si256(), _mm256_add_epi32(p.ReIm, p.ReIm)), c.Re),
         _mm256_sub_epi32(_mm256_sub_epi32(p.ReSquared, p.ImSquared), c.Im)};
    return LaneModulusOutside(p, limit);
}

// QuadraticIfInside<SquareMinusConstantImaginaryBound>: z <- z^2 - c where Im z <= limit.
LANE_CODE LaneMask SquareMinusImaginaryLanes(LaneComplex& z, const LaneComplex& c, LaneBound limit) {
    const LaneMask outside{_mm256_cmpgt_epi32(z.Im, limit.Bits)};
    z = LaneSquareMinus(LanePartProductsOf(z), c);
    return outside;
}

#endif
