#pragma once
// Which quadratic map a program iterates.

// The quadratic maps: z <- z^2 - c, or i z^2 - c where TimesI (i (x + iy) is
// -y + ix), escaping when WrapAdd(FixSqr(Im z), FixSqr(Re z)) rises above the
// limit, or where ImaginaryBound when Im z does. Under the imaginary bound the
// real part is not bounded, but the steps the renderer still takes once it
// ends the pixels that fall into a cycle mostly have both parts below 2^26,
// where no product is clamped.
struct QuadraticMap {
    bool TimesI;
    bool ImaginaryBound;
};
inline constexpr QuadraticMap SquareMinusConstant{.TimesI = false, .ImaginaryBound = false};
inline constexpr QuadraticMap TimesISquareMinusConstant{.TimesI = true, .ImaginaryBound = false};
inline constexpr QuadraticMap SquareMinusConstantImaginaryBound{.TimesI = false, .ImaginaryBound = true};
